// The live filter on a real numeric field, typed into as a user does.

#include "common/NumericEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLocale>
#include <QMimeData>
#include <QTest>

class TestLiveFilter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void typing_data();
    void typing();
    void letterInTheMiddleKeepsTheRest();
    void programWriteStartsAtTheFront();
    void manyCharactersAtOnce_data();
    void manyCharactersAtOnce();

private:
    QWidget *window = nullptr;
    TMyNumberEdit *field = nullptr;
};

void TestLiveFilter::init()
{
    window = new QWidget;
    field = new TMyNumberEdit(window);
    field->setText(QString());
    connect(field, &QLineEdit::textChanged, field, [this] { prApplyNumberEditFilter(field); });
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    field->setFocus();
    QCOMPARE(QApplication::focusWidget(), field);
}

void TestLiveFilter::cleanup()
{
    delete window;
    QLocale::setDefault(QLocale::c());
}

void TestLiveFilter::typing_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // clang-format off
    QTest::newRow("comma alone")       << ru << ","   << "0,"  << 2;
    QTest::newRow("zero then five")    << ru << "05"  << "5"   << 1;
    QTest::newRow("zero comma five")   << ru << "0,5" << "0,5" << 3;
    QTest::newRow("minus alone")       << ru << "-"   << ""    << 0;
    QTest::newRow("letters refused")   << ru << "1x2" << "12"  << 2;
    QTest::newRow("single zero")       << ru << "0"   << "0"   << 1;
    QTest::newRow("stop: zero dropped") << en << "0.5" << ".5" << 2;
    QTest::newRow("stop: comma refused") << en << "1,5" << "15" << 2;
    QTest::newRow("stop: alone")       << en << "."   << "."   << 1;
    // clang-format on
}

void TestLiveFilter::typing()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QLocale::setDefault(locale);
    QTest::keyClicks(QApplication::focusWidget(), keys);
    QCOMPARE(field->text(), text);
    QCOMPARE(field->cursorPosition(), caret);
}

void TestLiveFilter::letterInTheMiddleKeepsTheRest()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTest::keyClicks(field, "125");
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClicks(field, "q");
    QCOMPARE(field->text(), QStringLiteral("125"));
    QCOMPARE(field->cursorPosition(), 1);
    QTest::keyClicks(field, "-");
    QCOMPARE(field->text(), QStringLiteral("125"));
    // Deleting everything leaves the field empty; nothing puts a 0 back.
    QTest::keyClick(field, Qt::Key_End);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
}

void TestLiveFilter::programWriteStartsAtTheFront()
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    field->writeText(QStringLiteral("12.5"));
    QCOMPARE(field->cursorPosition(), 0);
    // The filter then drops the leading zero and moves the caret to the end.
    field->writeText(QStringLiteral("0.50"));
    QCOMPARE(field->text(), QStringLiteral(".50"));
    QCOMPARE(field->cursorPosition(), 3);
}

void TestLiveFilter::manyCharactersAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    for (const char *how : {"Ctrl+V", "drop", "input method"}) {
        // A change that would leave an unreadable text is refused whole; a readable one is
        // taken and filtered.
        QTest::newRow(QByteArray(how) + ", Cyrillic") << how << QString::fromUtf8("3Ж4") << "12";
        QTest::newRow(QByteArray(how) + ", NUL") << how << QStringLiteral("3") + QChar(0) << "12";
        QTest::newRow(QByteArray(how) + ", digits") << how << "34"
                                                    << "1234";
        QTest::newRow(QByteArray(how) + ", separator") << how << ",5"
                                                       << "12,5";
    }
}

void TestLiveFilter::manyCharactersAtOnce()
{
    QFETCH(QString, how);
    QFETCH(QString, text);
    QFETCH(QString, after);
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QTest::keyClicks(field, "12");
    if (how == QLatin1String("Ctrl+V")) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QLatin1String("drop")) {
        QMimeData data;
        data.setText(text);
        const QPoint end(field->width() - 2, field->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field, &drop);
    } else {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(field, &event);
    }
    QCOMPARE(field->text(), after);
}

QTEST_MAIN(TestLiveFilter)
#include "tst_livefilter.moc"
