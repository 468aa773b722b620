// The numeric edit field: its typed-length limit holds for every way a user puts text in, never
// for texts the program writes; Enter and focus entry are reported; the error mark's font.

#include "common/NumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

class TestNumericEdit : public QObject
{
    Q_OBJECT

private:
    QWidget *m_window = nullptr;
    TMyNumberEdit *m_edit = nullptr;
    TMyNumberEdit *m_other = nullptr;

    // Puts `text` into the field the way `how` says, at the caret or over the selection.
    void put(const QString &how, const QString &text);

private Q_SLOTS:
    void init();
    void cleanup();

    void typedLimit_data();
    void typedLimit();
    void programWritesNotCut();
    void enterAndFocusReported();
    void marking();
};

void TestNumericEdit::init()
{
    m_window = new QWidget;
    m_edit = new TMyNumberEdit(m_window);
    m_edit->setGeometry(0, 0, 80, 20);
    m_edit->setTypedLimit(3);
    m_other = new TMyNumberEdit(m_window);
    m_other->setGeometry(0, 30, 80, 20);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_edit->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_edit);
}

void TestNumericEdit::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestNumericEdit::put(const QString &how, const QString &text)
{
    QWidget *focused = QApplication::focusWidget();
    if (how == QLatin1String("typing")) {
        QTest::keyClicks(focused, text);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    if (how == QLatin1String("Ctrl+V")) {
        QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("Shift+Insert")) {
        QTest::keyClick(focused, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == QLatin1String("context menu")) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                m_edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(m_edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text().startsWith(QLatin1String("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        paste->trigger();
        menu->close();
    } else if (how == QLatin1String("drop")) {
        QMimeData data;
        data.setText(text);
        const QPointF end(m_edit->width() - 2, m_edit->height() / 2);
        QDragEnterEvent enter(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_edit, &enter);
        QDragMoveEvent move(end.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_edit, &move);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_edit, &drop);
        QVERIFY(drop.isAccepted());
    } else if (how == QLatin1String("input method")) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(m_edit, &event);
    }
}

void TestNumericEdit::typedLimit_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    const QStringList ways = {"typing",       "Ctrl+V", "Shift+Insert",
                              "context menu", "drop",   "input method"};
    for (const QString &how : ways) {
        const QByteArray tag = how.toUtf8();
        QTest::newRow(tag + ", empty field") << how << QString() << false << "12345"
                                             << "123";
        QTest::newRow(tag + ", one place left") << how << "12" << false << "345"
                                                << "123";
        QTest::newRow(tag + ", full field") << how << "123" << false << "4"
                                            << "123";
        QTest::newRow(tag + ", replacing the selection") << how << "123" << true << "98"
                                                         << "98";
    }
    // A field already longer than the limit (written by the program) takes nothing typed,
    // but may be shortened.
    QTest::newRow("over-long field") << "typing"
                                     << "12345" << false << "6"
                                     << "12345";
}

void TestNumericEdit::typedLimit()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, text);
    QFETCH(QString, after);
    m_edit->writeText(before);
    if (selectAll) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(m_edit->selectedText(), before);
    } else {
        m_edit->end(false);
    }
    if (how == QLatin1String("drop") && selectAll) {
        // A drop lands at the mouse position and replaces nothing; the limit counts the
        // whole text.
        after = before;
    }
    put(how, text);
    QCOMPARE(m_edit->text(), after);

    // Deleting is never refused.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(m_edit->text(), after.left(after.size() - 1));
}

void TestNumericEdit::programWritesNotCut()
{
    QSignalSpy changed(m_edit, &QLineEdit::textChanged);
    m_edit->writeText(QStringLiteral("105754321"));
    QCOMPARE(m_edit->text(), QStringLiteral("105754321"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_edit->cursorPosition(), 0);
    m_edit->writeText(QStringLiteral("105754321"));
    QCOMPARE(changed.count(), 1);
    m_edit->setReadOnly(true);
    m_edit->writeText(QStringLiteral("-0,001234"));
    QCOMPARE(m_edit->text(), QStringLiteral("-0,001234"));
    QCOMPARE(changed.count(), 2);
}

void TestNumericEdit::enterAndFocusReported()
{
    QSignalSpy enter(m_edit, &TMyNumberEdit::enterPressed);
    QSignalSpy focus(m_other, &TMyNumberEdit::focusEntered);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
    QCOMPARE(enter.count(), 2);
    m_edit->setReadOnly(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(enter.count(), 3);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), m_other);
    QCOMPARE(focus.count(), 1);
    QTest::mouseClick(m_edit, Qt::LeftButton);
    QTest::mouseClick(m_other, Qt::LeftButton);
    QCOMPARE(focus.count(), 2);
}

void TestNumericEdit::marking()
{
    QFont font = m_edit->font();
    font.setItalic(true);
    font.setUnderline(true);
    m_edit->setFont(font);
    m_edit->setMarked(true);
    QVERIFY(m_edit->isMarked());
    QVERIFY(m_edit->font().bold());
    QVERIFY(m_edit->font().strikeOut());
    QCOMPARE(m_edit->palette().color(QPalette::Text), QColor(Qt::red));
    m_edit->setMarked(false);
    QVERIFY(!m_edit->isMarked());
    QVERIFY(!m_edit->font().bold());
    QVERIFY(!m_edit->font().strikeOut());
    QVERIFY(m_edit->font().italic());
    QVERIFY(m_edit->font().underline());
    QCOMPARE(m_edit->palette().color(QPalette::Text),
             QApplication::palette().color(QPalette::WindowText));
}

QTEST_MAIN(TestNumericEdit)
#include "tst_numericedit.moc"
