// Speed of the window-free routines that run on every keystroke and every calculation.

#include "common/NumericField.h"
#include "transformer/TransformerCalc.h"

#include <benchmark/benchmark.h>

using namespace Transformer;

static void BM_FormatNumber(benchmark::State &state)
{
    const double values[] = {0.0, 0.125, 2.5, 12.5, 99.96, 1362.4, -500.0, 1e-7};
    for (auto _ : state) {
        for (double v : values)
            benchmark::DoNotOptimize(fnFormatNumber(v, u','));
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_FormatNumber);

static void BM_ReadNumber(benchmark::State &state)
{
    const QString texts[] = {QStringLiteral("0"),     QStringLiteral("12,5"), QStringLiteral(" 7 "),
                             QStringLiteral("1,2,3"), QStringLiteral("1362"), QStringLiteral("abc"),
                             QStringLiteral("5e"),    QStringLiteral("0,95")};
    for (auto _ : state) {
        for (const QString &t : texts)
            benchmark::DoNotOptimize(fnReadNumber(t, u','));
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_ReadNumber);

static void BM_EditFilter(benchmark::State &state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(prNumberEditFilter({QStringLiteral("0012,5"), 6}, u','));
        benchmark::DoNotOptimize(prNumberEditFilter({QStringLiteral("12a5"), 3}, u','));
    }
}
BENCHMARK(BM_EditFilter);

// Runs whole calculations of `page`, each on a fresh copy.
static void runCalculations(benchmark::State &state, const TransModel &page)
{
    for (auto _ : state) {
        TransModel model = page;
        benchmark::DoNotOptimize(prCalcOnPage(model));
    }
}

// A fresh page with the core dimensions A, H, B, C.
static TransModel pageWithCore(const char *a, const char *h, const char *b, const char *c)
{
    TransModel page = fnFreshTransPage(u',');
    page.field(TransField::A) = QLatin1String(a);
    page.field(TransField::H) = QLatin1String(h);
    page.field(TransField::B) = QLatin1String(b);
    page.field(TransField::C) = QLatin1String(c);
    return page;
}

// One whole calculation of a page holding the worked example.
static void BM_CalcOnPage(benchmark::State &state)
{
    TransModel page = pageWithCore("25", "32", "12", "38");
    page.cell(1, 2) = QStringLiteral("12");
    page.cell(2, 2) = QStringLiteral("2");
    runCalculations(state, page);
}
BENCHMARK(BM_CalcOnPage);

// The same with all five secondaries filled.
static void BM_CalcOnPageFiveSecondaries(benchmark::State &state)
{
    TransModel page = pageWithCore("40", "50", "20", "60");
    for (int r = 2; r <= 6; ++r) {
        page.cell(1, r) = QStringLiteral("12");
        page.cell(2, r) = QStringLiteral("1,5");
    }
    runCalculations(state, page);
}
BENCHMARK(BM_CalcOnPageFiveSecondaries);

BENCHMARK_MAIN();
