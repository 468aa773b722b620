// Speed of the coil calculation: the arithmetic alone, the page step over field texts (run on
// every Calculate, Enter and change of type or direction) and the diameter linkage (run on
// every keystroke in a multi-layer diameter field).

#include "coil/CoilCalc.h"

#include <benchmark/benchmark.h>

namespace {

CoilTexts freshPage()
{
    CoilTexts texts;
    texts.fill(QStringLiteral("0"));
    return texts;
}

void set(CoilTexts &texts, CoilField field, const char *text)
{
    texts[std::size_t(field)] = QString::fromLatin1(text);
}

} // namespace

static void BM_CalcCoil(benchmark::State &state)
{
    const CoilValues single {10, 0, 20, 10, 0.5, 0, 0, 0};
    const CoilValues multi {100, 160, 10, 20, 1, 5, 15, 25};
    for (auto _ : state) {
        benchmark::DoNotOptimize(fnCalcCoil(CoilType::SingleLayer, CoilWant::Inductance, single));
        benchmark::DoNotOptimize(fnCalcCoil(CoilType::SingleLayer, CoilWant::Turns, single));
        benchmark::DoNotOptimize(fnCalcCoil(CoilType::MultiLayer, CoilWant::Inductance, multi));
        benchmark::DoNotOptimize(fnCalcCoil(CoilType::MultiLayer, CoilWant::Turns, multi));
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_CalcCoil);

static void BM_CalcCoilTexts(benchmark::State &state)
{
    CoilTexts page = freshPage();
    set(page, CoilField::N, "100");
    set(page, CoilField::L, "10");
    set(page, CoilField::Dk, "20");
    set(page, CoilField::H, "5");
    set(page, CoilField::Dp, "1");
    for (auto _ : state) {
        // A fresh copy each time, so the result text is really written and filtered.
        CoilTexts texts = page;
        benchmark::DoNotOptimize(
                prCalcCoilTexts(CoilType::MultiLayer, CoilWant::Inductance, texts, u','));
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_CalcCoilTexts);

static void BM_CoilLinkage(benchmark::State &state)
{
    CoilTexts page = freshPage();
    set(page, CoilField::D1, "10");
    set(page, CoilField::D2, "20");
    for (auto _ : state) {
        CoilTexts texts = page;
        fnCoilLinkage(CoilField::D1, texts, u',');
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_CoilLinkage);

BENCHMARK_MAIN();
