#include "MainForm.h"

#include "coil/Induction.h"
#include "common/MultiLanguage.h"
#include "transformer/CreateTransformerSimple.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

TMyFormMain *MyFormMain = nullptr;

void prSetupApplication()
{
    QApplication::setApplicationName(QStringLiteral("Wendrel"));
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
}
QVector<QLabel *> StatusLabelRegistry;

namespace {
QImage loadStoredPicture(const char *name)
{
    return QImage(QStringLiteral(":/pictures/%1.bmp").arg(QLatin1String(name)));
}
} // namespace

TMyFormMain::TMyFormMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MyFormMain"));
    MyFormMain = this;
    imgAbout = loadStoredPicture("imgAbout");
    ImageIn11 = loadStoredPicture("ImageIn11");
    ImageIn12 = loadStoredPicture("ImageIn12");
    ImageIn13 = loadStoredPicture("ImageIn13");
    ImageIn14 = loadStoredPicture("ImageIn14");
    ImageIn15 = loadStoredPicture("ImageIn15");
    ImageIn01 = loadStoredPicture("ImageIn01");
    ImageIn02 = loadStoredPicture("ImageIn02");
    ImageTr01 = loadStoredPicture("ImageTr01");
    ImageTr02 = loadStoredPicture("ImageTr02");
    ImageTr03 = loadStoredPicture("ImageTr03");
    ImageTr04 = loadStoredPicture("ImageTr04");
    ImageTr05 = loadStoredPicture("ImageTr05");
    ImageTr06 = loadStoredPicture("ImageTr06");
    FormCreate();
}

TMyFormMain::~TMyFormMain()
{
    if (MyFormMain == this)
        MyFormMain = nullptr;
    StatusLabelRegistry.clear();
    TransRegistry.clear();
    InductionRegistry.clear();
}

// Placeholder shell: the full window (menu, start page, fixed size) is built elsewhere.
void TMyFormMain::FormCreate()
{
    CurrentLanguage = 1;
    setFixedSize(770, 530);
    m_pageControl = new QTabWidget(this);
    setCentralWidget(m_pageControl);
    m_statusLabel = new QLabel(this);
    statusBar()->addPermanentWidget(m_statusLabel, 1);
    statusBar()->setSizeGripEnabled(false);
    prCreateNewPage();
    prNewTextStatusBar(fnLangString(722));
}

void TMyFormMain::prCreateNewPage()
{
    m_newestTabSheet = new QWidget;
    {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->addTab(m_newestTabSheet, QString());
        m_pageControl->setCurrentIndex(m_pageControl->count() - 1);
    }
    const int i = m_pageControl->currentIndex();
    StatusLabelRegistry.resize(i + 1);
    StatusLabelRegistry[i] = new QLabel;
    StatusLabelRegistry[i]->setParent(m_newestTabSheet);
    StatusLabelRegistry[i]->hide();
}

void TMyFormMain::prClosePage()
{
    {
        const QSignalBlocker blocker(m_pageControl);
        m_pageControl->setTabVisible(m_pageControl->currentIndex(), false);
    }
    prOnPageChange();
}

void TMyFormMain::prOnPageChange()
{
    m_statusLabel->setText(StatusLabelRegistry.value(m_pageControl->currentIndex())->text());
}

void TMyFormMain::prNewTextStatusBar(const QString &text)
{
    StatusLabelRegistry[m_pageControl->currentIndex()]->setText(text);
    prOnPageChange();
}

QString TMyFormMain::statusText() const
{
    return m_statusLabel->text();
}
