// Latencies and memory inside the running program, measured on the real widgets.
//
//   bench_pages open trans|coil N   opens N pages of one kind through the menu action; prints
//                                   each page's open time (menu choice to the new page painted),
//                                   also as the process's CPU time over that span (which other
//                                   programs on a busy machine do not inflate), and the
//                                   resident size after the first and the last page
//   bench_pages enter N             Enter in a field of a transformer page with all five
//                                   secondaries filled, N times, a core dimension changed
//                                   before each: time until the calculation has written every
//                                   result and the status bar's label holds the status text
//                                   (its repaint follows in the next paint of the window)
//   bench_pages key N               a keystroke in a numeric field, N times: time to the
//                                   filtered text (a digit that stays and a letter the filter
//                                   removes, each typed and then taken back)
//
// Output lines are "name value" pairs (times in microseconds, sizes in KiB) for
// bench/run-benchmarks.sh. Runs on whatever platform QT_QPA_PLATFORM names (the script uses
// xcb under Xvfb). Times are taken with QElapsedTimer.

#include "ResidentSize.h"

#include "tests/common/PageFixture.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// CPU time used by this process (all its threads), in nanoseconds; where the system has no
// process clock, std::clock() stands in for it.
qint64 processCpuNs()
{
#ifdef CLOCK_PROCESS_CPUTIME_ID
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
    return qint64(double(std::clock()) / CLOCKS_PER_SEC * 1e9);
#endif
}

// Notes the first paint of a given widget (the new tab sheet).
class PaintWatch : public QObject
{
public:
    QObject *target = nullptr;
    bool painted = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == target && event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QAction *menuAction(TMyFormMain &form, const char *name)
{
    QAction *action = PageTest::menuEntry(form, name);
    if (!action)
        std::exit(2);
    return action;
}

int openPages(TMyFormMain &form, bool transformer, int count)
{
    QAction *action = menuAction(form, transformer ? "menuCalcTransformer" : "menuCalcCoil");
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer clock;
    for (int i = 1; i <= count; ++i) {
        watch.painted = false;
        watch.target = nullptr;
        const qint64 cpuStart = processCpuNs();
        clock.start();
        action->trigger();
        const qint64 built = clock.nsecsElapsed();
        watch.target = form.pageControl()->currentWidget();
        while (!watch.painted && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 shown = clock.nsecsElapsed();
        const qint64 cpu = processCpuNs() - cpuStart;
        std::printf("page %d built_us %.1f shown_us %.1f cpu_us %.1f\n", i, built / 1e3,
                    shown / 1e3, cpu / 1e3);
        if (!watch.painted) {
            std::fprintf(stderr, "page %d was not painted within 5 s\n", i);
            return 1;
        }
        if (i == 1) {
            settle();
            std::printf("rss_after_first %ld\n", residentKiB());
        }
    }
    settle();
    std::printf("rss_after_last %ld\n", residentKiB());
    qApp->removeEventFilter(&watch);
    return 0;
}

void report(const char *name, std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    for (qint64 v : ns)
        std::printf("%s %.2f\n", name, v / 1e3);
}

TMyTrans *openFilledTransformerPage(TMyFormMain &form)
{
    TMyTrans *page = PageTest::openTransformerPage(form);
    settle();
    if (!page) {
        std::fprintf(stderr, "no transformer page\n");
        std::exit(2);
    }
    const QChar sep = QLocale().decimalPoint().front();
    page->editA->setText(QStringLiteral("40"));
    page->editH->setText(QStringLiteral("50"));
    page->editB->setText(QStringLiteral("20"));
    page->editC->setText(QStringLiteral("60"));
    for (int r = 2; r <= 6; ++r) {
        page->sgTransOutput->item(r, 1)->setText(QStringLiteral("12"));
        page->sgTransOutput->item(r, 2)->setText(QStringLiteral("1") + sep + QStringLiteral("5"));
    }
    return page;
}

int measureEnter(TMyFormMain &form, int count)
{
    TMyTrans *page = openFilledTransformerPage(form);
    page->editA->setFocus();
    settle();
    QTest::keyClick(page->editA, Qt::Key_Return);
    settle();
    const QString expected = form.statusText();
    std::printf("status_text_after_enter %s\n", qPrintable(expected.isEmpty() ? "-" : expected));
    std::vector<qint64> ns;
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        // Change a core dimension and empty the status text first (outside the timing), so
        // that each Enter really recalculates, rewrites the results and sets the status text.
        page->editA->setText(i % 2 ? QStringLiteral("40") : QStringLiteral("41"));
        form.prNewTextStatusBar(QString());
        clock.start();
        QTest::keyClick(page->editA, Qt::Key_Return);
        const qint64 t = clock.nsecsElapsed();
        if (form.statusText() != expected) {
            std::fprintf(stderr, "Enter did not show the status text\n");
            return 1;
        }
        ns.push_back(t);
        if (i % 50 == 0)
            settle();
    }
    report("enter_us", ns);
    return 0;
}

int measureKey(TMyFormMain &form, int count)
{
    TMyTrans *page = openFilledTransformerPage(form);
    TMyNumberEdit *field = page->editVp;
    field->setFocus();
    field->setCursorPosition(int(field->text().size()));
    settle();
    const QString before = field->text();
    std::vector<qint64> digit;
    std::vector<qint64> letter;
    QElapsedTimer clock;
    for (int i = 0; i < count; ++i) {
        clock.start();
        QTest::keyClick(field, Qt::Key_5);
        digit.push_back(clock.nsecsElapsed());
        if (field->text() != before + u'5') {
            std::fprintf(stderr, "typing 5 gave %s\n", qPrintable(field->text()));
            return 1;
        }
        QTest::keyClick(field, Qt::Key_Backspace);
        clock.start();
        QTest::keyClick(field, Qt::Key_X);
        letter.push_back(clock.nsecsElapsed());
        if (field->text() != before) {
            std::fprintf(stderr, "the filter left %s\n", qPrintable(field->text()));
            return 1;
        }
        if (i % 50 == 0)
            settle();
    }
    report("key_digit_us", digit);
    report("key_letter_us", letter);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    // "phases": where the start-up time goes, one line per step.
    const bool phases = argc > 1 && std::strcmp(argv[1], "phases") == 0;
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    if (phases)
        std::printf("phase_application_us %.0f\n", clock.nsecsElapsed() / 1e3);
    clock.start();
    prSetupApplication();
    if (phases) {
        std::printf("phase_setup_us %.0f\n", clock.nsecsElapsed() / 1e3);
        clock.start();
        TMyFormMain form;
        std::printf("phase_mainform_us %.0f\n", clock.nsecsElapsed() / 1e3);
        clock.start();
        PaintWatch watch;
        watch.target = &form;
        app.installEventFilter(&watch);
        form.show();
        while (!watch.painted)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        std::printf("phase_show_paint_us %.0f\n", clock.nsecsElapsed() / 1e3);
        return 0;
    }
    const QStringList args = app.arguments();
    const QString mode = args.value(1);
    TMyFormMain form;
    form.show();
    settle();
    std::printf("rss_idle %ld\n", residentKiB());

    int rc = 2;
    if (mode == QLatin1String("open")) {
        rc = openPages(form, args.value(2) != QLatin1String("coil"), args.value(3, "500").toInt());
    } else if (mode == QLatin1String("enter")) {
        rc = measureEnter(form, args.value(2, "1000").toInt());
    } else if (mode == QLatin1String("key")) {
        rc = measureKey(form, args.value(2, "1000").toInt());
    } else {
        std::fprintf(stderr, "usage: bench_pages open trans|coil N | enter N | key N\n");
    }
    std::fflush(stdout);
    return rc;
}
