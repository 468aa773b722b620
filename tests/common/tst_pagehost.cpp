// Both calculator pages built against a stand-in host instead of the main window: a page
// needs nothing of its window but the host interface, and it reports back through it.

#include "coil/Induction.h"
#include "common/MultiLanguage.h"
#include "common/NumericEdit.h"
#include "common/PageHost.h"
#include "transformer/CreateTransformerSimple.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <array>
#include <memory>

namespace {

// A host whose newest tab sheet is a plain widget at a page index other pages never had.
class StandInHost : public TMyPageHost
{
public:
    StandInHost()
    {
        for (std::size_t i = 0; i < m_pictures.size(); ++i)
            m_pictures[i] = std::make_unique<TMyStoredPicture>(PictureId(i));
        m_sheet.resize(760, 480);
    }

    QWidget *fnNewestTabSheet() const override { return &m_sheet; }
    int fnActivePageIndex() const override { return PageIndex; }
    QSize fnPageControlSize() const override { return {764, 484}; }
    void prSetTabCaption(int index, const QString &caption) override
    {
        captions << QStringLiteral("%1:%2").arg(index).arg(caption);
    }
    void prNewTextStatusBar(const QString &text) override { statusTexts << text; }
    void prClosePage() override { ++closings; }
    const QImage &fnStoredPicture(PictureId id) const override
    {
        return m_pictures[std::size_t(id)]->image();
    }

    static constexpr int PageIndex = 3;
    QStringList captions;
    QStringList statusTexts;
    int closings = 0;

private:
    mutable QWidget m_sheet;
    std::array<std::unique_ptr<TMyStoredPicture>, StoredPictureCount> m_pictures;
};

// Checks that the page just built on `host` is registered at the host's page index, owned by
// the host's sheet and named in its tab by text `caption` and the index; `page` is the page.
template<typename Page>
void checkRegistered(const StandInHost &host, const QVector<Page *> &registry, int caption,
                     Page *&page)
{
    page = nullptr;
    QCOMPARE(registry.size(), StandInHost::PageIndex + 1);
    page = registry.at(StandInHost::PageIndex);
    QVERIFY(page);
    QCOMPARE(page->parent(), host.fnNewestTabSheet());
    QCOMPARE(host.captions, QStringList {QStringLiteral("3:") + fnLangString(caption) + u'3'});
}

} // namespace

class TestPageHost : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { CurrentLanguage = 1; }
    void cleanup();
    void transformerPage();
    void coilPage();
};

void TestPageHost::cleanup()
{
    CurrentLanguage = 0;
    TransRegistry.clear();
    InductionRegistry.clear();
}

void TestPageHost::transformerPage()
{
    StandInHost host;
    prCreateTransPage(host);
    TMyTrans *trans = nullptr;
    checkRegistered(host, TransRegistry, 701, trans);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(host.statusTexts.last(), fnLangString(723));

    // A calculation and the close button report to the host.
    trans->editA->setText(QStringLiteral("25"));
    trans->editH->setText(QStringLiteral("32"));
    trans->editB->setText(QStringLiteral("12"));
    trans->editC->setText(QStringLiteral("38"));
    trans->btnCalc->click();
    QCOMPARE(host.statusTexts.last(), fnLangString(725));
    QCOMPARE(host.closings, 0);
    trans->btnClose->click();
    QCOMPARE(host.closings, 1);
}

void TestPageHost::coilPage()
{
    StandInHost host;
    prCreateInductionPage(host);
    TMyInduction *coil = nullptr;
    checkRegistered(host, InductionRegistry, 750, coil);
    if (QTest::currentTestFailed())
        return;
    // The right panel fills the page control's width and height as the host gives them.
    QCOMPARE(coil->PanelInduction->geometry(), QRect(338, 10, 764 - 338 - 16, 484 - 48));
    QCOMPARE(host.statusTexts.last(), fnLangString(764));

    coil->rbN->setChecked(true);
    QCOMPARE(host.statusTexts.last(), fnLangString(767));
    coil->btnClose->click();
    QCOMPARE(host.closings, 1);
}

QTEST_MAIN(TestPageHost)
#include "tst_pagehost.moc"
