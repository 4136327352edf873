// The antenna model through nec2c: a 21-segment dipole over 201 frequencies as the window draws
// it, and the fit of its length to a sweep of one 2 % longer.
#include <benchmark/benchmark.h>

#include "ModelFit.h"
#include "NecRun.h"

namespace {

AntennaModel Dipole(double metres)
{
    AntennaModel m;
    m.LengthMetres = metres;
    return m;
}

void BM_ModelDipole201(benchmark::State& state)
{
    if (NecProgram().empty()) {
        state.SkipWithError("nec2c is not installed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelCurve(Dipole(10.3), 14000, 14350, 201));
}
BENCHMARK(BM_ModelDipole201)->Unit(benchmark::kMillisecond);

void BM_FitDipole(benchmark::State& state)
{
    if (NecProgram().empty()) {
        state.SkipWithError("nec2c is not installed");
        return;
    }
    const std::vector<AnalysisPoint> measured = ModelCurve(Dipole(10.3 * 1.02), 14000, 14350, 351);
    const CurveAt curveAt = [](double scale, double from, double to, int count) {
        AntennaModel m = Dipole(10.3);
        m.Scale = scale;
        return ModelCurve(m, from, to, count);
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(FitToSweep(measured, curveAt, false));
}
BENCHMARK(BM_FitDipole)->Unit(benchmark::kMillisecond);

} // namespace
