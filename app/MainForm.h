#pragma once
// The main window: menu bar, page control, status bar and the start page.
//
// Pages are only ever appended, and closing one only hides its tab, so a page's index is
// fixed for the whole run. Each page's status text is kept in a label of the status-label
// registry, indexed by page; the status bar shows the text of the active page. Calculator
// pages are built by prCreateTransPage and prCreateInductionPage on the newest tab sheet.

#include <QImage>
#include <QMainWindow>
#include <QVector>

class QLabel;
class QTabWidget;

class TMyFormMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMyFormMain(QWidget *parent = nullptr);
    ~TMyFormMain() override;

    // Appends a tab page, makes it active and the newest tab sheet, gives it an empty status
    // text. The status bar is not updated.
    void prCreateNewPage();
    // Hides the active page's tab and shows the status text of the page that becomes active.
    void prClosePage();
    // Shows the status text of the active page.
    void prOnPageChange();
    // Makes `text` the active page's status text and shows it.
    void prNewTextStatusBar(const QString &text);

    QTabWidget *pageControl() const { return m_pageControl; }
    QWidget *newestTabSheet() const { return m_newestTabSheet; }
    // The text the status bar shows now.
    QString statusText() const;

    // The stored pictures, scrambled (imgAbout is unscrambled once, by the start page).
    QImage imgAbout;
    QImage ImageIn11, ImageIn12, ImageIn13, ImageIn14, ImageIn15;
    QImage ImageIn01, ImageIn02;
    QImage ImageTr01, ImageTr02, ImageTr03, ImageTr04, ImageTr05, ImageTr06;

private:
    void FormCreate();

    QTabWidget *m_pageControl = nullptr;
    QWidget *m_newestTabSheet = nullptr;
    QLabel *m_statusLabel = nullptr; // permanent label of the status bar
};

// Application-wide set-up that must precede every widget: the Tahoma 8 pt font (loaded from
// Debian's fonts-wine when fontconfig does not find it). main() and the widget tests call it.
void prSetupApplication();

// The main window, set when it is created and before it builds its contents.
extern TMyFormMain *MyFormMain;
// One hidden label per page holding that page's status text, indexed by page.
extern QVector<QLabel *> StatusLabelRegistry;
