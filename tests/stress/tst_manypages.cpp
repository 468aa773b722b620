// Opening many pages and closing the program. Run under LeakSanitizer (build-asan), a leak
// of any page's controls, calculator or pictures fails the test run at exit; without it the
// test still checks that 200 pages of each kind open, register and go away with the window.

#include "tests/common/PageFixture.h"

#include <QPushButton>

#include <memory>

class TestManyPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prSetupApplication(); }
    void twoHundredPagesOfEachKind();
};

void TestManyPages::twoHundredPagesOfEachKind()
{
    auto form = std::make_unique<TMyFormMain>();
    form->show();
    QAction *trans = PageTest::menuEntry(*form, "menuCalcTransformer");
    QAction *coil = PageTest::menuEntry(*form, "menuCalcCoil");
    QVERIFY(trans && coil);
    for (int i = 0; i < 200; ++i) {
        trans->trigger();
        coil->trigger();
        if (i % 20 == 0) {
            // Close every twentieth pair of pages; they stay alive until the program ends.
            QTest::mouseClick(form->pageControl()->currentWidget()->findChild<QPushButton *>(
                                      QStringLiteral("btnClose")),
                              Qt::LeftButton);
            QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    QCOMPARE(form->pageControl()->count(), 401);
    QCOMPARE(StatusLabelRegistry.size(), 401);
    QCOMPARE(TransRegistry.size(), 400);
    QCOMPARE(InductionRegistry.size(), 401);
    QVERIFY(TransRegistry.value(399) && !InductionRegistry.value(399));
    QVERIFY(InductionRegistry.value(400) && !TransRegistry.value(400));

    // Closing the program: the window and everything its pages own go.
    QPointer<QObject> lastPage = form->pageControl()->widget(400);
    QPointer<QObject> lastCalculator = InductionRegistry[400];
    form->prMenuExitClick();
    form.reset();
    QVERIFY(lastPage.isNull());
    QVERIFY(lastCalculator.isNull());
}

QTEST_MAIN(TestManyPages)
#include "tst_manypages.moc"
