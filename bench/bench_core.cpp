// Speed of the window-free routines that run on every keystroke and every calculation.

#include "common/NumericField.h"

#include <benchmark/benchmark.h>

static void BM_FormatNumber(benchmark::State &state)
{
    const double values[] = { 0.0, 0.125, 2.5, 12.5, 99.96, 1362.4, -500.0, 1e-7 };
    for (auto _ : state) {
        for (double v : values)
            benchmark::DoNotOptimize(fnFormatNumber(v, u','));
    }
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_FormatNumber);

static void BM_ReadNumber(benchmark::State &state)
{
    const QString texts[] = { QStringLiteral("0"),     QStringLiteral("12,5"),
                              QStringLiteral(" 7 "),   QStringLiteral("1,2,3"),
                              QStringLiteral("1362"),  QStringLiteral("abc"),
                              QStringLiteral("5e"),    QStringLiteral("0,95") };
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
        benchmark::DoNotOptimize(prNumberEditFilter({ QStringLiteral("0012,5"), 6 }, u','));
        benchmark::DoNotOptimize(prNumberEditFilter({ QStringLiteral("12a5"), 3 }, u','));
    }
}
BENCHMARK(BM_EditFilter);

BENCHMARK_MAIN();
