#pragma once
// The main window and its pages, driven as a user drives them, for the window tests and the
// page benchmarks: the window is shown and made active, pages are opened through their menu
// entries, keys go to whatever widget has the focus, and results are read back from the
// fields, the winding-table cells and the status bar.
//
// Nothing here asserts. A step that can fail returns false or nullptr (and says why on the
// test log), and is [[nodiscard]], so every caller checks it, usually with QVERIFY.

#include "app/MainForm.h"
#include "app/PageControl.h"
#include "coil/Induction.h"
#include "common/NumericEdit.h"
#include "transformer/CreateTransformerSimple.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace PageTest {

inline QWidget *focused()
{
    return QApplication::focusWidget();
}

// The menu entry with this object name, or nullptr.
inline QAction *menuEntry(const TMyFormMain &form, const char *name)
{
    auto *entry = form.findChild<QAction *>(QLatin1String(name));
    if (!entry)
        qWarning("no menu entry %s", name);
    return entry;
}

// Opens the entry's menu on the menu bar and clicks the entry.
[[nodiscard]] inline bool chooseMenuEntry(TMyFormMain &form, const char *name)
{
    QAction *entry = menuEntry(form, name);
    auto *menu = entry ? qobject_cast<QMenu *>(entry->parent()) : nullptr;
    if (!menu)
        return false;
    QMenuBar *bar = form.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
        qWarning("menu %s did not open", qPrintable(menu->objectName()));
        return false;
    }
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    if (!QTest::qWaitFor([menu] { return !menu->isVisible(); })) {
        qWarning("menu %s stayed open after choosing %s", qPrintable(menu->objectName()), name);
        return false;
    }
    return true;
}

// The calculator of the active page, or nullptr when it is a page of another kind.
inline TMyTrans *currentTransformer(const TMyFormMain &form)
{
    return TransRegistry.value(form.pageControl()->currentIndex());
}

inline TMyInduction *currentCoil(const TMyFormMain &form)
{
    return InductionRegistry.value(form.pageControl()->currentIndex());
}

// Triggers the page's menu action and lets the new page be laid out and painted before the
// user touches it.
template<typename Page>
[[nodiscard]] Page *openPage(TMyFormMain &form, const char *entryName,
                             Page *(*current)(const TMyFormMain &))
{
    QAction *entry = menuEntry(form, entryName);
    if (!entry)
        return nullptr;
    const int before = form.pageControl()->count();
    entry->trigger();
    QApplication::processEvents();
    if (form.pageControl()->count() != before + 1) {
        qWarning("%s opened no page", entryName);
        return nullptr;
    }
    return current(form);
}

[[nodiscard]] inline TMyTrans *openTransformerPage(TMyFormMain &form)
{
    return openPage(form, "menuCalcTransformer", currentTransformer);
}

[[nodiscard]] inline TMyInduction *openCoilPage(TMyFormMain &form)
{
    return openPage(form, "menuCalcCoil", currentCoil);
}

// The numeric field of that name on the active page, or nullptr.
inline TMyNumberEdit *field(const TMyFormMain &form, const QString &name)
{
    return form.pageControl()->currentWidget()->findChild<TMyNumberEdit *>(name);
}

// A click near the left end of the widget, where a field's text starts.
inline void clickInto(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(2, widget->height() / 2));
}

// Types each character into whatever has the focus at that moment (a grid hands the keys on to
// its in-place editor once that is open).
inline void typeKeys(const QString &text)
{
    for (QChar ch : text) {
        if (ch.unicode() < 0x80)
            QTest::keyClick(focused(), char(ch.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focused(), Qt::Key_unknown, QString(ch), {});
    }
}

// Clicks into the field, selects its text and types `text` over it, as a user replaces a
// value. Fails when the click does not give the field the focus.
[[nodiscard]] inline bool typeInto(QWidget *field, const QString &text)
{
    if (!field)
        return false;
    clickInto(field);
    if (focused() != field) {
        qWarning("a click into %s left the focus on %s", qPrintable(field->objectName()),
                 focused() ? qPrintable(focused()->objectName()) : "nothing");
        return false;
    }
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    typeKeys(text);
    return true;
}

// Types "fieldName=text" entries of the active page one after another.
[[nodiscard]] inline bool typeAll(const TMyFormMain &form, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString name = entry.section(QLatin1Char('='), 0, 0);
        TMyNumberEdit *edit = field(form, name);
        if (!edit)
            qWarning("no field %s on the page", qPrintable(name));
        if (!typeInto(edit, entry.section(QLatin1Char('='), 1)))
            return false;
    }
    return true;
}

inline void pressEnter()
{
    QTest::keyClick(focused(), Qt::Key_Return);
}

inline QModelIndex cellIndex(const QTableWidget *grid, int column, int row)
{
    return grid->model()->index(row, column);
}

inline QString cellText(const QTableWidget *grid, int column, int row)
{
    return grid->item(row, column)->text();
}

inline void clickCell(QTableWidget *grid, int column, int row)
{
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(cellIndex(grid, column, row)).center());
}

// Clicks the cell, types `text` and presses Enter. Fails when the cell does not become current.
[[nodiscard]] inline bool typeCell(QTableWidget *grid, int column, int row, const QString &text)
{
    clickCell(grid, column, row);
    if (grid->currentIndex() != cellIndex(grid, column, row)) {
        qWarning("cell %d,%d did not become current", column, row);
        return false;
    }
    typeKeys(text);
    pressEnter();
    // The editor closes on Enter through a queued call, before the user's next action.
    QCoreApplication::processEvents();
    return true;
}

// Owns a main window that is shown and active, the way the user finds it after start-up.
class Window
{
public:
    [[nodiscard]] bool open()
    {
        m_form = std::make_unique<TMyFormMain>();
        m_form->show();
        m_form->activateWindow();
        return QTest::qWaitForWindowActive(m_form.get());
    }
    void close() { m_form.reset(); }

    TMyFormMain *get() const { return m_form.get(); }
    TMyFormMain *operator->() const { return m_form.get(); }
    TMyFormMain &operator*() const { return *m_form; }

    TMyPageControl *pages() const { return m_form->pageControl(); }
    QString status() const { return m_form->statusText(); }

private:
    std::unique_ptr<TMyFormMain> m_form;
};

} // namespace PageTest
