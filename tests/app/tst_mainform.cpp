// The main window as the user meets it: start state, menu, opening, switching and closing
// pages, the About entry, leaving the program, and the start page's links and layout.

#include "app/MainMenu.h"
#include "app/PageControl.h"
#include "common/MultiLanguage.h"
#include "common/NumericField.h"
#include "common/PictureScramble.h"
#include "common/StoredPicture.h"
#include "common/Tahoma.h"
#include "tests/common/PageFixture.h"

#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSizeGrip>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

using PageTest::chooseMenuEntry;

// Receives the requests handed to the desktop instead of a browser or mail program.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void catchUrl(const QUrl &url) { urls.append(url); }
};

class TestMainForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void startState();
    void tahomaEverywhere();
    void namesItselfForDesktop();
    void menuBar();
    void menuEntries_data();
    void menuEntries();
    void disabledEntryDoesNothing();
    void pagesKeepTheirIndexes();
    void newPageLeavesStatusBar();
    void pagesLaidOutBeforeShowing();
    void closingPages();
    void tabRowKeepsEveryTabReachable_data();
    void tabRowKeepsEveryTabReachable();
    void scrollArrowsOnlyScroll();
    void userSwitchesSkipHiddenTabs();
    void eachPageKeepsItsStatusText();
    void aboutBringsStartPageBack();
    void exitCloses_data();
    void exitCloses();
    void linksHandRequestsToDesktop();
    void qtTextsFollowTheSystemLanguage();
    void startPageLayout();
    void storedPicturesEmbedded_data();
    void storedPicturesEmbedded();
    void startPictureUnscrambledOnce();

private:
    // Opens the entry's menu on the menu bar and clicks the entry, as the user does.
    [[nodiscard]] bool choose(const char *itemName) { return chooseMenuEntry(*form, itemName); }
    // Scrolls the tab row with its arrows until the tab is wholly in view, then clicks it.
    void clickTab(int index);
    // Clicks the current page's close button.
    void closeCurrentPage();
    // Checks the tab row as the user sees it: the current tab wholly in view, the visible tabs
    // side by side with no room for hidden ones, no gap after the last tab while tabs are cut
    // off on the left, and the arrows shown exactly when the tabs overflow.
    void checkTabRow();
    // Walks the row from end to end with its arrows; returns the visible tabs that were wholly
    // in view at some point. Each enabled arrow must move the row.
    QList<int> tabsReachedWithArrows();
    QAction *item(const char *name) const { return form->findChild<QAction *>(name); }

    PageTest::Window form;
    UrlCatcher catcher;
};

void TestMainForm::initTestCase()
{
    prSetupApplication();
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "catchUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "catchUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "catchUrl");
}

void TestMainForm::init()
{
    catcher.urls.clear();
    QVERIFY(form.open());
}

void TestMainForm::cleanup()
{
    form.close();
}

void TestMainForm::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

// The tabs wholly inside the part of the row that is not covered by the arrows.
static QList<int> tabsInView(const TMyTabRow *row)
{
    QList<int> shown;
    for (int i = 0; i < row->count(); ++i) {
        const QRect tab = row->tabRect(i);
        if (!tab.isEmpty() && row->visibleArea().contains(tab))
            shown.append(i);
    }
    return shown;
}

static QList<int> visibleTabs(const TMyPageControl *pages)
{
    QList<int> visible;
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->isTabVisible(i))
            visible.append(i);
    }
    return visible;
}

void TestMainForm::clickTab(int index)
{
    TMyTabRow *row = form->pageControl()->tabBar();
    auto *left = row->findChild<QToolButton *>("ScrollLeftButton");
    auto *right = row->findChild<QToolButton *>("ScrollRightButton");
    QVERIFY(left && right);
    for (int step = 0; step <= row->count() && !tabsInView(row).contains(index); ++step) {
        QToolButton *arrow = row->tabRect(index).left() < 0 ? left : right;
        QVERIFY2(arrow->isVisible() && arrow->isEnabled(), qPrintable(QString::number(index)));
        QTest::mouseClick(arrow, Qt::LeftButton);
    }
    QVERIFY2(tabsInView(row).contains(index), qPrintable(QString::number(index)));
    QTest::mouseClick(row, Qt::LeftButton, {}, row->tabRect(index).center());
}

void TestMainForm::closeCurrentPage()
{
    auto *close = form->pageControl()->currentWidget()->findChild<QPushButton *>("btnClose");
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
}

void TestMainForm::checkTabRow()
{
    const TMyPageControl *pages = form->pageControl();
    const TMyTabRow *row = pages->tabBar();
    const QList<int> visible = visibleTabs(pages);
    QVERIFY(!visible.isEmpty());
    QVERIFY(pages->isTabVisible(pages->currentIndex()));
    QVERIFY2(tabsInView(row).contains(pages->currentIndex()),
             qPrintable(QString::number(pages->currentIndex())));
    QCOMPARE(pages->currentWidget(), pages->widget(pages->currentIndex()));
    QVERIFY(pages->currentWidget()->isVisible());

    int width = 0;
    for (int k = 0; k < visible.size(); ++k) {
        const QRect tab = row->tabRect(visible[k]);
        if (k > 0)
            QCOMPARE(tab.left(), row->tabRect(visible[k - 1]).right() + 1);
        width += tab.width();
    }
    for (int i = 0; i < pages->count(); ++i)
        QCOMPARE(row->tabRect(i).isEmpty(), !pages->isTabVisible(i));

    const QRect area = row->visibleArea();
    const bool overflow = width > row->width();
    QCOMPARE(row->findChild<QToolButton *>("ScrollLeftButton")->isVisible(), overflow);
    QCOMPARE(row->findChild<QToolButton *>("ScrollRightButton")->isVisible(), overflow);
    if (!overflow) {
        QCOMPARE(row->tabRect(visible.first()).left(), 0);
        QCOMPARE(tabsInView(row), visible);
    } else if (row->tabRect(visible.first()).left() < 0) {
        QVERIFY(row->tabRect(visible.last()).right() >= area.right());
    }
}

QList<int> TestMainForm::tabsReachedWithArrows()
{
    TMyTabRow *row = form->pageControl()->tabBar();
    QList<int> reached = tabsInView(row);
    for (const char *name : {"ScrollLeftButton", "ScrollRightButton"}) {
        auto *arrow = row->findChild<QToolButton *>(name);
        for (int step = 0; arrow->isVisible() && arrow->isEnabled(); ++step) {
            if (step > row->count()) {
                QTest::qFail("an arrow stays enabled without end", __FILE__, __LINE__);
                return {};
            }
            const QList<QRect> before = [row] {
                QList<QRect> rects;
                for (int i = 0; i < row->count(); ++i)
                    rects.append(row->tabRect(i));
                return rects;
            }();
            QTest::mouseClick(arrow, Qt::LeftButton);
            QList<QRect> after;
            for (int i = 0; i < row->count(); ++i)
                after.append(row->tabRect(i));
            if (after == before) {
                QTest::qFail(qPrintable(QStringLiteral("%1 is enabled but does not move the row")
                                                .arg(QLatin1String(name))),
                             __FILE__, __LINE__);
                return {};
            }
            for (int i : tabsInView(row)) {
                if (!reached.contains(i))
                    reached.append(i);
            }
        }
    }
    std::sort(reached.begin(), reached.end());
    return reached;
}

void TestMainForm::startState()
{
    TMyPageControl *pages = form->pageControl();
    QCOMPARE(form->objectName(), QStringLiteral("MyFormMain"));
    QCOMPARE(MyFormMain, form.get());
    QCOMPARE(QApplication::applicationName(), QStringLiteral("Wendrel"));
    QCOMPARE(CurrentLanguage, 1);
    QCOMPARE(pages->count(), 1);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(pages->tabText(0), fnLangString(421));
    QCOMPARE(form->windowTitle(), fnLangString(431));
    QCOMPARE(form->statusText(), fnLangString(722));
    QCOMPARE(StatusLabelRegistry.size(), 1);

    // Neither maximised nor resized.
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->size(), form->minimumSize());
    QVERIFY(!form->statusBar()->isSizeGripEnabled());
    QVERIFY(!form->statusBar()->findChild<QSizeGrip *>()
            || !form->statusBar()->findChild<QSizeGrip *>()->isVisible());

    // Outer size 780 x 556 less the frame in use; the page control fills the width below the
    // menu bar and is 18 pixels shorter than the rest of the client area.
    const QMargins frame = form->frameInUse();
    QCOMPARE(form->width() + frame.left() + frame.right(), 780);
    QCOMPARE(form->height() + frame.top() + frame.bottom(), 556);
    if (frame == MainFormDefaultFrame)
        QCOMPARE(form->size(), QSize(764, 525));
    else // a window manager's frame
        QCOMPARE(form->frameGeometry().size(), QSize(780, 556));
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(10, 10));
    const QRect pageArea(pages->mapTo(form.get(), QPoint(0, 0)), pages->size());
    QCOMPARE(pageArea.topLeft(), QPoint(0, form->menuBar()->height()));
    QCOMPARE(pageArea.width(), form->width());
    QCOMPARE(pageArea.height(), form->height() - form->menuBar()->height() - 18);

    QCOMPARE(form->font().pointSize(), 8);
    QCOMPARE(form->menuBar()->font().pointSize(), 8);
}

// Tahoma 8 pt everywhere, the menus included.
void TestMainForm::tahomaEverywhere()
{
    if (!QFile::exists(fnTahomaFile("tahoma.ttf")))
        QSKIP("Tahoma is not installed (package fonts-wine)");
    QCOMPARE(QFontInfo(form->font()).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(form->font()).pixelSize(), 11);
    QCOMPARE(form->menuBar()->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form->findChild<QMenu *>("menuCalc")->font().family(), QStringLiteral("Tahoma"));
    QCOMPARE(form->pageControl()->tabBar()->font().family(), QStringLiteral("Tahoma"));
}

void TestMainForm::namesItselfForDesktop()
{
    // The desktop matches the window to the installed entry by this name, and finds the
    // icon through the entry.
    const QString id = QGuiApplication::desktopFileName();
    QVERIFY(!id.isEmpty());
    QVERIFY(QFile::exists(QStringLiteral(WENDREL_SOURCE_DIR "/app/desktop/") + id
                          + QStringLiteral(".desktop")));
    QVERIFY(QFile::exists(QStringLiteral(WENDREL_SOURCE_DIR "/app/desktop/") + id
                          + QStringLiteral(".metainfo.xml")));

    // The window icon is the drawn icon at its small sizes, the 16-pixel one included.
    const QIcon icons[] = {form->windowIcon(), QApplication::windowIcon()};
    for (const QIcon &icon : icons) {
        QVERIFY(!icon.isNull());
        const QList<QSize> sizes = icon.availableSizes();
        for (int size : {16, 32, 48, 64})
            QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    }
}

void TestMainForm::menuBar()
{
    const QList<QAction *> bar = form->menuBar()->actions();
    QCOMPARE(bar.size(), qsizetype(MainMenus.size()));
    for (std::size_t i = 0; i < MainMenus.size(); ++i) {
        QMenu *menu = bar[qsizetype(i)]->menu();
        QVERIFY(menu);
        QCOMPARE(menu->objectName(), QLatin1String(MainMenus[i].name));
        QCOMPARE(menu->title(), fnLangString(MainMenus[i].text));
        QVERIFY(bar[qsizetype(i)]->isEnabled());
        QCOMPARE(menu->actions().size(), qsizetype(MainMenus[i].entries.size()));
    }
    // Only four commands can be chosen; everything else is shown disabled.
    QStringList live;
    for (const QAction *menu : bar) {
        for (const QAction *entry : menu->menu()->actions()) {
            if (!entry->isSeparator() && entry->isEnabled())
                live << entry->objectName();
        }
    }
    QCOMPARE(live,
             QStringList({"menuFileExit", "menuCalcTransformer", "menuCalcCoil", "menuHelpAbout"}));
}

void TestMainForm::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("text"); // -1: separator
    QTest::addColumn<bool>("enabled");

    for (const MenuInfo &menu : MainMenus) {
        int position = 0;
        for (const MenuEntry &entry : menu.entries) {
            QTest::newRow(entry.name)
                    << QString::fromLatin1(menu.name) << position++
                    << QString::fromLatin1(entry.name) << entry.text << entry.enabled;
        }
    }
}

void TestMainForm::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(int, text);
    QFETCH(bool, enabled);

    QMenu *owner = form->findChild<QMenu *>(menu);
    QVERIFY(owner);
    QAction *entry = owner->actions().value(position);
    QVERIFY(entry);
    QCOMPARE(entry->objectName(), name);
    QCOMPARE(entry->isSeparator(), text < 0);
    // A separator has no text, which would be drawn beside its line.
    QCOMPARE(entry->text(), text < 0 ? QString() : fnLangString(text));
    QCOMPARE(entry->isEnabled(), enabled);
    QVERIFY(entry->shortcut().isEmpty());
    QVERIFY(!entry->isCheckable());
    QVERIFY(entry->icon().isNull());
}

void TestMainForm::disabledEntryDoesNothing()
{
    QMenu *calc = form->findChild<QMenu *>("menuCalc");
    QMenuBar *bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(calc->menuAction()).center());
    QTRY_VERIFY(calc->isVisible());
    QTest::mouseClick(calc, Qt::LeftButton, {},
                      calc->actionGeometry(item("menuCalcFilter")).center());
    QCOMPARE(form->pageControl()->count(), 1);
    QCOMPARE(form->statusText(), fnLangString(722));
    QVERIFY(form->isVisible());
}

void TestMainForm::pagesKeepTheirIndexes()
{
    QVERIFY(choose("menuCalcTransformer"));
    QCOMPARE(form->pageControl()->currentIndex(), 1);
    QVERIFY(choose("menuCalcCoil"));
    QCOMPARE(form->pageControl()->currentIndex(), 2);
    QVERIFY(choose("menuCalcTransformer"));
    QCOMPARE(form->pageControl()->currentIndex(), 3);
    QCOMPARE(form->pageControl()->count(), 4);
    QCOMPARE(form->fnNewestTabSheet(), form->pageControl()->widget(3));

    QCOMPARE(TransRegistry.size(), 4);
    QVERIFY(!TransRegistry[0] && TransRegistry[1] && !TransRegistry[2] && TransRegistry[3]);
    QVERIFY(TransRegistry[1] != TransRegistry[3]);
    QCOMPARE(TransRegistry[1]->parent(), form->pageControl()->widget(1));
    QCOMPARE(TransRegistry[3]->parent(), form->pageControl()->widget(3));
    QCOMPARE(InductionRegistry.size(), 3);
    QVERIFY(!InductionRegistry[0] && !InductionRegistry[1] && InductionRegistry[2]);
    QCOMPARE(InductionRegistry[2]->parent(), form->pageControl()->widget(2));
    QCOMPARE(StatusLabelRegistry.size(), 4);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(StatusLabelRegistry[i]);
        QCOMPARE(StatusLabelRegistry[i]->parent(), form->pageControl()->widget(i));
        QVERIFY(!StatusLabelRegistry[i]->isVisible());
    }
}

void TestMainForm::newPageLeavesStatusBar()
{
    // A new page starts with an empty status text; the bar keeps showing the old text until
    // somebody sets the new page's text. Its sheet already has its final geometry.
    form->prCreateNewPage();
    QCOMPARE(form->pageControl()->currentIndex(), 1);
    QCOMPARE(StatusLabelRegistry.size(), 2);
    QVERIFY(StatusLabelRegistry[1]->text().isEmpty());
    QCOMPARE(form->statusText(), fnLangString(722));
    QCOMPARE(form->fnNewestTabSheet()->size(), form->pageControl()->widget(0)->size());
    QVERIFY(form->fnNewestTabSheet()->width() > 700);

    form->prNewTextStatusBar(QStringLiteral("new page"));
    QCOMPARE(form->statusText(), QStringLiteral("new page"));
    QCOMPARE(StatusLabelRegistry[0]->text(), fnLangString(722));
}

void TestMainForm::pagesLaidOutBeforeShowing()
{
    // Page builders place controls by the page's size while the window may still be hidden:
    // the geometry they see then is the one the shown window has.
    form.close();
    TMyFormMain hidden;
    QVERIFY(!hidden.isVisible());
    hidden.prCreateNewPage();
    const QRect hiddenStart = hidden.pageControl()->widget(0)->geometry();
    const QRect hiddenNewest = hidden.fnNewestTabSheet()->geometry();
    const QPoint hiddenExit = hidden.findChild<QPushButton *>("btnExit")->pos();
    QVERIFY(hiddenNewest.height() > 400);

    hidden.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hidden));
    QCOMPARE(hidden.fnNewestTabSheet()->geometry(), hiddenNewest);
    QCOMPARE(hiddenStart, hiddenNewest);
    QCOMPARE(hidden.findChild<QPushButton *>("btnExit")->pos(), hiddenExit);
    hidden.pageControl()->setCurrentIndex(0);
    QCOMPARE(hidden.pageControl()->widget(0)->geometry(), hiddenStart);
}

void TestMainForm::closingPages()
{
    QVERIFY(choose("menuCalcTransformer"));
    QVERIFY(choose("menuCalcCoil"));
    QVERIFY(choose("menuCalcTransformer"));
    for (int i = 1; i < 4; ++i)
        StatusLabelRegistry[i]->setText(QStringLiteral("page %1").arg(i));
    TMyPageControl *pages = form->pageControl();

    // Closing page 2 of four: page 3 comes to the front with its own text.
    clickTab(2);
    QCOMPARE(pages->currentIndex(), 2);
    QCOMPARE(form->statusText(), QStringLiteral("page 2"));
    form->prClosePage();
    QCOMPARE(pages->count(), 4);
    QVERIFY(!pages->isTabVisible(2));
    QCOMPARE(pages->currentIndex(), 3);
    QCOMPARE(pages->currentWidget(), pages->widget(3));
    QVERIFY(pages->widget(3)->isVisible());
    QCOMPARE(form->statusText(), QStringLiteral("page 3"));

    // Closing the last tab of the row activates the visible tab to its left.
    form->prClosePage();
    QCOMPARE(pages->count(), 4);
    QVERIFY(!pages->isTabVisible(3));
    QCOMPARE(pages->currentIndex(), 1);
    QVERIFY(pages->widget(1)->isVisible());
    QCOMPARE(form->statusText(), QStringLiteral("page 1"));

    // Nothing was freed or renumbered.
    QCOMPARE(TransRegistry.size(), 4);
    QVERIFY(TransRegistry[3]);
    QCOMPARE(InductionRegistry.size(), 3);
    QVERIFY(InductionRegistry[2]);
    QCOMPARE(StatusLabelRegistry.size(), 4);
    QCOMPARE(StatusLabelRegistry[2]->text(), QStringLiteral("page 2"));
    QCOMPARE(StatusLabelRegistry[3]->text(), QStringLiteral("page 3"));

    // New pages still go to the end.
    QVERIFY(choose("menuCalcCoil"));
    QCOMPARE(pages->currentIndex(), 4);
    QCOMPARE(InductionRegistry.size(), 5);
    QVERIFY(InductionRegistry[4]);
}

// Pages opened, closed and chosen in many orders: every visible tab stays reachable with the
// arrows, the current one is always in view and closed tabs leave no gap.
void TestMainForm::tabRowKeepsEveryTabReachable_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("current");

    // Steps: "open" a transformer page, "close" the current page, "about", "tab N" (clicked,
    // scrolled into view with the arrows first).
    const QStringList eight(8, QStringLiteral("open"));
    QTest::newRow("close the last, About, first tab")
            << eight + QStringList {"close", "about", "tab 1"} << 1;
    QTest::newRow("close several, About, first tab")
            << eight + QStringList {"tab 3", "close", "tab 6", "close",
                                    "tab 8", "close", "about", "tab 1"}
            << 1;
    QTest::newRow("close the current in the middle") << eight + QStringList {"tab 4", "close"} << 5;
    QTest::newRow("close the last twice, then the tab before")
            << eight + QStringList {"close", "close", "tab 5"} << 5;
    QTest::newRow("reopen via the menu after closing")
            << eight + QStringList {"close", "about", "tab 1", "open"} << 9;
    QTest::newRow("close until the row fits")
            << eight + QStringList {"close", "close", "close", "tab 2", "close", "about"} << 0;
    QTest::newRow("twelve pages, close from the left") << QStringList(12, QStringLiteral("open"))
                    + QStringList {"tab 1", "close", "close", "close", "tab 11"}
                                                       << 11;
}

void TestMainForm::tabRowKeepsEveryTabReachable()
{
    QFETCH(QStringList, steps);
    QFETCH(int, current);

    TMyPageControl *pages = form->pageControl();
    bool overflowed = false;
    for (const QString &step : steps) {
        if (step == QLatin1String("open"))
            QVERIFY(choose("menuCalcTransformer"));
        else if (step == QLatin1String("close"))
            closeCurrentPage();
        else if (step == QLatin1String("about"))
            QVERIFY(choose("menuHelpAbout"));
        else
            clickTab(step.mid(4).toInt());
        if (QTest::currentTestFailed())
            return;
        overflowed = overflowed
                || pages->tabBar()->findChild<QToolButton *>("ScrollLeftButton")->isVisible();
        checkTabRow();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->statusText(), StatusLabelRegistry[pages->currentIndex()]->text());
    }
    QVERIFY(overflowed);
    QCOMPARE(pages->currentIndex(), current);
    QVERIFY(tabsInView(pages->tabBar()).size() > 2);
    QCOMPARE(tabsReachedWithArrows(), visibleTabs(pages));
    // Walking with the arrows leaves the current page as it was.
    QCOMPARE(pages->currentIndex(), current);
}

void TestMainForm::scrollArrowsOnlyScroll()
{
    for (int i = 0; i < 8; ++i)
        QVERIFY(choose("menuCalcTransformer"));
    form->prNewTextStatusBar(QStringLiteral("page 8"));
    TMyTabRow *row = form->pageControl()->tabBar();
    auto *left = row->findChild<QToolButton *>("ScrollLeftButton");
    auto *right = row->findChild<QToolButton *>("ScrollRightButton");
    QVERIFY(left->isVisible() && left->isEnabled());
    QVERIFY(right->isVisible() && !right->isEnabled());

    // Scrolled to the far left, the current tab goes out of view but stays current.
    while (left->isEnabled())
        QTest::mouseClick(left, Qt::LeftButton);
    QCOMPARE(row->tabRect(0).left(), 0);
    QVERIFY(!tabsInView(row).contains(8));
    QCOMPARE(form->pageControl()->currentIndex(), 8);
    QCOMPARE(form->statusText(), QStringLiteral("page 8"));
    QVERIFY(right->isEnabled());

    // Choosing a page brings its tab back into view.
    clickTab(2);
    QCOMPARE(form->pageControl()->currentIndex(), 2);
    QVERIFY(choose("menuCalcTransformer"));
    QVERIFY(tabsInView(row).contains(9));
    QVERIFY(!right->isEnabled());
}

// Ctrl+Tab, Ctrl+Shift+Tab, the wheel and the arrow keys on the focused row change the page
// as a click does, passing over closed pages; a change made by the program is not the user's
// and leaves the status bar alone.
void TestMainForm::userSwitchesSkipHiddenTabs()
{
    for (int i = 0; i < 3; ++i) {
        QVERIFY(choose("menuCalcTransformer"));
        form->prNewTextStatusBar(QStringLiteral("page %1").arg(i + 1));
    }
    clickTab(2);
    closeCurrentPage();
    TMyPageControl *pages = form->pageControl();
    QCOMPARE(pages->currentIndex(), 3);

    QWidget *field = pages->currentWidget()->findChild<QLineEdit *>();
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(form->statusText(), fnLangString(722));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(pages->currentIndex(), 3);
    QCOMPARE(form->statusText(), QStringLiteral("page 3"));
    QVERIFY(pages->currentWidget()->isAncestorOf(QApplication::focusWidget()));

    TMyTabRow *row = pages->tabBar();
    QWheelEvent up(QPointF(5, 5), row->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(row, &up);
    QCOMPARE(pages->currentIndex(), 1);
    QCOMPARE(form->statusText(), QStringLiteral("page 1"));

    row->setFocus();
    QTest::keyClick(row, Qt::Key_Right);
    QCOMPARE(pages->currentIndex(), 3);
    QCOMPARE(form->statusText(), QStringLiteral("page 3"));

    pages->setCurrentIndex(0);
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(form->statusText(), QStringLiteral("page 3"));
    pages->setCurrentIndex(2); // closed: refused
    QCOMPARE(pages->currentIndex(), 0);
}

void TestMainForm::eachPageKeepsItsStatusText()
{
    QVERIFY(choose("menuCalcTransformer"));
    form->prNewTextStatusBar(QStringLiteral("transformer text"));
    QVERIFY(choose("menuCalcCoil"));
    form->prNewTextStatusBar(QStringLiteral("coil text"));

    clickTab(0);
    QCOMPARE(form->pageControl()->currentIndex(), 0);
    QCOMPARE(form->statusText(), fnLangString(722));
    clickTab(1);
    QCOMPARE(form->statusText(), QStringLiteral("transformer text"));
    form->prNewTextStatusBar(QStringLiteral("changed"));
    clickTab(2);
    QCOMPARE(form->statusText(), QStringLiteral("coil text"));
    clickTab(1);
    QCOMPARE(form->statusText(), QStringLiteral("changed"));

    // Hovering a menu entry does not wipe the status text.
    QMenu *calc = form->findChild<QMenu *>("menuCalc");
    QMenuBar *bar = form->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(calc->menuAction()).center());
    QTRY_VERIFY(calc->isVisible());
    QTest::mouseMove(calc, calc->actionGeometry(item("menuCalcCoil")).center());
    QTest::keyClick(calc, Qt::Key_Down);
    QCOMPARE(form->statusText(), QStringLiteral("changed"));
    QTest::keyClick(calc, Qt::Key_Escape);
}

void TestMainForm::aboutBringsStartPageBack()
{
    QVERIFY(choose("menuCalcTransformer"));
    form->prNewTextStatusBar(QStringLiteral("calculator"));
    StatusLabelRegistry[0]->setText(QStringLiteral("stale"));

    QVERIFY(choose("menuHelpAbout"));
    QCOMPARE(form->pageControl()->currentIndex(), 0);
    QCOMPARE(form->statusText(), fnLangString(722));
    QCOMPARE(StatusLabelRegistry[0]->text(), fnLangString(722));
    QCOMPARE(form->pageControl()->count(), 2);
    QVERIFY(form->pageControl()->isTabVisible(1));
    QCOMPARE(StatusLabelRegistry[1]->text(), QStringLiteral("calculator"));
    clickTab(1);
    QCOMPARE(form->statusText(), QStringLiteral("calculator"));
}

void TestMainForm::exitCloses_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("menu") << false;
    QTest::newRow("exit button") << true;
}

void TestMainForm::exitCloses()
{
    QFETCH(bool, byButton);
    QVERIFY(choose("menuCalcTransformer"));
    QVERIFY(choose("menuCalcCoil"));
    if (byButton) {
        QVERIFY(choose("menuHelpAbout"));
        auto *exit = form->findChild<QPushButton *>("btnExit");
        QVERIFY(exit);
        QTest::mouseClick(exit, Qt::LeftButton);
    } else {
        QVERIFY(choose("menuFileExit"));
    }
    // No window is left open, so the application's loop ends.
    QVERIFY(!form->isVisible());
    for (const QWidget *w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
}

void TestMainForm::linksHandRequestsToDesktop()
{
    auto *web = form->findChild<QLabel *>("labelWebLink");
    auto *mail = form->findChild<QLabel *>("labelMailLink");
    QVERIFY(web && mail);
    QCOMPARE(web->text(), fnLangString(435));
    QCOMPARE(mail->text(), fnLangString(436));

    // The captions beside the links do nothing.
    for (const char *caption : {"labelWebCaption", "labelMailCaption", "labelTitle"})
        QTest::mouseClick(form->findChild<QLabel *>(caption), Qt::LeftButton);
    QVERIFY(catcher.urls.isEmpty());

    // Each link hands over exactly its own text (made known here, so that the test does not
    // depend on the addresses of the text table).
    web->setText(QStringLiteral("https://wendrel.example.org/"));
    web->resize(web->sizeHint());
    QTest::mouseClick(web, Qt::LeftButton);
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls[0], QUrl(QStringLiteral("https://wendrel.example.org/")));

    // The subject holds an encoded space, which the request must keep as it is.
    mail->setText(QStringLiteral("author@example.org"));
    mail->resize(mail->sizeHint());
    QTest::mouseClick(mail, Qt::LeftButton);
    QCOMPARE(catcher.urls.size(), 2);
    QVERIFY(fnLangString(434).contains(QLatin1String("%20")));
    QCOMPARE(catcher.urls[1].toEncoded(),
             "mailto:author@example.org?subject=" + fnLangString(434).toUtf8());

    // A right click is no request.
    QTest::mouseClick(mail, Qt::RightButton);
    QCOMPARE(catcher.urls.size(), 2);
}

// Under a Russian locale Qt's own texts are Russian too: the context menu of a field offers
// «Копировать» and «Выделить всё», not "Copy" and "Select All".
void TestMainForm::qtTextsFollowTheSystemLanguage()
{
    if (!QFile::exists(fnQtTranslationsPath() + QStringLiteral("/qtbase_ru.qm")))
        QSKIP("Qt's Russian translation is not installed (package qt6-translations-l10n)");
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    prSetupApplication();
    QLocale::setDefault(QLocale::c());

    QVERIFY(choose("menuCalcTransformer"));
    auto *field = form->pageControl()->currentWidget()->findChild<QLineEdit *>("editA");
    QVERIFY(field);
    QTest::mouseClick(field, Qt::LeftButton);
    QContextMenuEvent request(QContextMenuEvent::Mouse, field->rect().center(),
                              field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &request);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = field->findChild<QMenu *>()) && menu->isVisible());
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
    QVERIFY2(texts.contains(QStringLiteral("Копировать")), qPrintable(texts.join(u'|')));
    QVERIFY2(texts.contains(QStringLiteral("Выделить всё")), qPrintable(texts.join(u'|')));
    QVERIFY(!texts.contains(QStringLiteral("Copy")));
    menu->close();
}

void TestMainForm::startPageLayout()
{
    QWidget *sheet = form->pageControl()->widget(0);
    auto label = [&](const char *name) {
        auto *l = sheet->findChild<QLabel *>(name);
        return l;
    };
    QLabel *picture = label("imageAbout");
    QLabel *title = label("labelTitle");
    QLabel *notice = label("labelNotice");
    QLabel *webCaption = label("labelWebCaption");
    QLabel *web = label("labelWebLink");
    QLabel *mailCaption = label("labelMailCaption");
    QLabel *mail = label("labelMailLink");
    auto *exit = sheet->findChild<QPushButton *>("btnExit");
    QVERIFY(picture && title && notice && webCaption && web && mailCaption && mail && exit);

    QCOMPARE(picture->pos(), QPoint(0, 0));
    QCOMPARE(picture->size(), form->imgAbout.image().size());
    QCOMPARE(title->text(), fnLangString(432));
    QCOMPARE(notice->text(), fnLangString(433));
    QCOMPARE(webCaption->text(), QStringLiteral("WWW:"));
    QCOMPARE(mailCaption->text(), QStringLiteral("E-mail:"));

    QCOMPARE(title->pos(), QPoint(450, 30));
    QCOMPARE(notice->pos(),
             QPoint(450 + fnRoundHalfEven((title->width() - notice->width()) / 2.0), 50));
    QCOMPARE(webCaption->pos(), QPoint(450, 90));
    QCOMPARE(web->pos(), QPoint(450 + webCaption->width() + 4, 90));
    QCOMPARE(mailCaption->pos(), QPoint(450, 110));
    QCOMPARE(mail->pos(), QPoint(450 + mailCaption->width() + 4, 110));
    QCOMPARE(webCaption->width(), webCaption->fontMetrics().horizontalAdvance(webCaption->text()));

    for (QLabel *l : {title, notice, webCaption, web, mailCaption, mail}) {
        QCOMPARE(l->font().pointSize(), 10);
        QCOMPARE(l->font().family(), form->font().family());
    }
    for (QLabel *l : {web, mail}) {
        QVERIFY(l->font().underline());
        QCOMPARE(l->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
    }
    for (QLabel *l : {title, notice, webCaption, mailCaption}) {
        QVERIFY(!l->font().underline());
        QCOMPARE(l->cursor().shape(), Qt::ArrowCursor);
    }

    QCOMPARE(exit->text(), fnLangString(503));
    QCOMPARE(exit->size(), QSize(75, 25));
    QCOMPARE(exit->font().pointSize(), 8);
    const QPoint sheetPlace = sheet->mapTo(form->pageControl(), QPoint(0, 0));
    QVERIFY(sheetPlace.y() > 0);
    QCOMPARE(exit->pos(), QPoint(sheetPlace.x() + 6, sheetPlace.y() + sheet->height() - 25 - 31));
    QVERIFY(sheet->rect().contains(exit->geometry()));
}

void TestMainForm::storedPicturesEmbedded_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bits");
    for (const StoredPictureInfo &info : StoredPictures)
        QTest::newRow(info.name) << QString::fromLatin1(info.name) << info.size
                                 << info.bitsPerPixel;
}

void TestMainForm::storedPicturesEmbedded()
{
    // Every stored picture is built into the program, at its size and colour depth.
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(int, bits);
    const QString file = QStringLiteral(":/pictures/%1.bmp").arg(name);
    QVERIFY(QFile::exists(file));
    const QImage picture(file);
    QCOMPARE(picture.size(), size);
    QCOMPARE(picture.format(), bits == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
}

void TestMainForm::startPictureUnscrambledOnce()
{
    QImage expected(QStringLiteral(":/pictures/imgAbout.bmp"));
    prUnscramblePicture(expected);
    QCOMPARE(form->imgAbout.image(), expected);
    QCOMPARE(form->imgAbout.image().size(), QSize(400, 240));
    // The picture shows with its bottom-left colour see-through.
    const QImage shown = form->findChild<QLabel *>("imageAbout")->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(400, 240));
    QCOMPARE(qAlpha(shown.pixel(0, 239)), 0);
}

QTEST_MAIN(TestMainForm)
#include "tst_mainform.moc"
