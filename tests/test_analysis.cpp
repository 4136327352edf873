// The antenna's figures from a sweep, against figures worked out on paper.
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <random>

#include "Analysis.h"
#include "RfMath.h"
#include "Trend.h"

namespace {

// Points 100 kHz apart from 1000 kHz with the given SWR and X (R 50); without X, a resistance
// of that SWR (R = 50 SWR, X 0), so that the reflection agrees with the reading.
std::vector<AnalysisPoint> Sweep(const std::vector<double>& swr, const std::vector<double>& x)
{
    std::vector<AnalysisPoint> points;
    for (size_t i = 0; i < swr.size(); ++i)
        points.push_back(
            {1000.0 + 100 * i, swr[i], x.empty() ? 50 * swr[i] : 50, x.empty() ? 0 : x[i]});
    return points;
}

struct Range
{
    double swrMax, from, to;
    bool openLow, openHigh;
};

TEST(Analysis, ResonancesMinimumAndRanges)
{
    const struct
    {
        const char* name;
        std::vector<AnalysisPoint> points;
        std::vector<double> resonances;
        int minimum;
        std::vector<Range> ranges;
    } cases[] = {
        {"one clean resonance between two points: 1000 + 100 * 10/40",
         Sweep({3, 3, 3}, {-10, 30, 40}),
         {1025},
         0,
         {}},
        {"whole ohms wavering about 0 are one crossing, at the line through them; the "
         "minimum is the middle of the points tied at X 0",
         Sweep({3, 3, 3, 3, 3, 3, 3, 3}, {-9, -6, -3, 1, -1, 3, 6, 9}),
         {1350},
         3,
         {}},
        {"a single point beyond the resolution is noise, not two resonances",
         Sweep({3, 3, 3, 3, 3, 3, 3, 3}, {-9, -6, -3, -4, 3, -5, -6, -8}),
         {},
         2,
         {}},
        {"two dips, two 2:1 ranges; 1.5 touched at one point",
         Sweep({3, 1.5, 3, 3, 1.8, 3}, {}),
         {},
         1,
         {{2, 1066.6667, 1133.3333, false, false},
          {2, 1383.3333, 1416.6667, false, false},
          {1.5, 1100, 1100, false, false}}},
        {"ranges open at each end",
         Sweep({1.2, 1.8, 3, 1.9}, {}),
         {},
         0,
         {{2, 1000, 1116.6667, true, false},
          {2, 1290.9091, 1300, false, true},
          {1.5, 1000, 1050, true, false}}},
        {"no point under 2", Sweep({2.5, 2.01, 4}, {}), {}, 1, {}},
        {"one point: no crossing to see",
         Sweep({1.1}, {0}),
         {},
         0,
         {{2, 1000, 1000, true, true}, {1.5, 1000, 1000, true, true}}},
        {"equal minima side by side: the middle of the run, the lower of two middles",
         Sweep({2.5, 1.7, 1.7, 1.7, 1.7, 2.5}, {}),
         {},
         2,
         {{2, 1062.5, 1437.5, false, false}}},
        {"an infinite SWR beside a range: the edge at the point",
         Sweep({INFINITY, 1.5, INFINITY}, {}),
         {},
         1,
         {{2, 1100, 1100, false, false}, {1.5, 1100, 1100, false, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SweepAnalysis a = Analyse(c.points);
        EXPECT_EQ(a.Points, c.points.size());
        ASSERT_EQ(a.ResonancesKHz.size(), c.resonances.size());
        for (size_t i = 0; i < c.resonances.size(); ++i)
            EXPECT_NEAR(a.ResonancesKHz[i], c.resonances[i], 1e-9);
        EXPECT_EQ(a.MinimumIndex, c.minimum);
        ASSERT_EQ(a.Ranges.size(), c.ranges.size());
        for (size_t i = 0; i < c.ranges.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(a.Ranges[i].SwrMax, c.ranges[i].swrMax);
            EXPECT_NEAR(a.Ranges[i].FromKHz, c.ranges[i].from, 1e-4);
            EXPECT_NEAR(a.Ranges[i].ToKHz, c.ranges[i].to, 1e-4);
            EXPECT_EQ(a.Ranges[i].OpenLow, c.ranges[i].openLow);
            EXPECT_EQ(a.Ranges[i].OpenHigh, c.ranges[i].openHigh);
        }
    }
    const SweepAnalysis none = Analyse({});
    EXPECT_EQ(none.Points, 0u);
    EXPECT_EQ(none.MinimumIndex, -1);
}

TEST(Analysis, FiguresOfAPointNeverNaN)
{
    // 14 MHz, R 50, X 88: Γ = j88/(100+j88) = (7744 + j8800)/17744, |Γ| = 0.6607, RL 3.60 dB,
    // |Z| = √10244 = 101.21, 60.4°, Q 1.76, L = 88/(2π · 14 MHz) = 1000.4 nH.
    const PointFigures l = FiguresOf(14000, 50, 88);
    EXPECT_NEAR(l.GammaRe, 7744.0 / 17744, 1e-12);
    EXPECT_NEAR(l.GammaIm, 8800.0 / 17744, 1e-12);
    EXPECT_NEAR(l.ReturnLossDb, 3.600, 1e-3);
    EXPECT_NEAR(l.ZMagnitude, 101.2126, 1e-4);
    EXPECT_NEAR(l.PhaseDegrees, 60.396, 1e-3);
    EXPECT_NEAR(l.Q, 1.76, 1e-12);
    EXPECT_EQ(l.Kind, PointFigures::Inductive);
    EXPECT_NEAR(l.Nanohenry, 1000.4, 0.05);
    // X -100 at 14 MHz: C = 1/(2π · 14 MHz · 100) = 113.68 pF.
    const PointFigures c = FiguresOf(14000, 50, -100);
    EXPECT_EQ(c.Kind, PointFigures::Capacitive);
    EXPECT_NEAR(c.Picofarad, 113.682, 1e-3);

    const struct
    {
        const char* name;
        double r, x;
        double magnitude, loss;
        bool q;
    } edges[] = {
        {"a perfect match", 50, 0, 0, INFINITY, true},
        {"a short: R 0 and X 0", 0, 0, 1, 0, false},
        {"R below 0", -10, 0, 1.5, -20 * std::log10(1.5), false},
        {"Z = -50 ohm", -50, 0, INFINITY, -INFINITY, false},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE(e.name);
        const PointFigures f = FiguresOf(7000, e.r, e.x);
        for (double v : {f.GammaRe, f.GammaIm, f.GammaMagnitude, f.ReturnLossDb, f.ZMagnitude,
                         f.PhaseDegrees, f.Q, f.Nanohenry, f.Picofarad})
            EXPECT_FALSE(std::isnan(v));
        if (std::isinf(e.magnitude))
            EXPECT_EQ(f.GammaMagnitude, e.magnitude);
        else
            EXPECT_NEAR(f.GammaMagnitude, e.magnitude, 1e-12);
        if (std::isinf(e.loss))
            EXPECT_EQ(f.ReturnLossDb, e.loss);
        else
            EXPECT_NEAR(f.ReturnLossDb, e.loss, 1e-9);
        EXPECT_EQ(f.HasQ, e.q);
        EXPECT_EQ(f.Kind, PointFigures::Neither);
    }
}

// Each shared formula on its edge cases, the expected values worked on paper.
TEST(RfMath, EdgeCasesOfEachFormula)
{
    const double inf = INFINITY, nan = NAN;
    const struct
    {
        Complex z;
        double z0;
        Complex gamma;
    } reflections[] = {
        {{50, 0}, 50, {0, 0}},        {{0, 0}, 50, {-1, 0}},
        {{100, 0}, 50, {1.0 / 3, 0}}, {{50, 50}, 50, {0.2, 0.4}}, // 50j (100 - 50j) / 12500
        {{inf, 0}, 50, {1, 0}},                                   // an open circuit
        {{nan, 0}, 50, {1, 0}},       {{-50, 0}, 50, {-inf, 0}},  // no finite reflection
        {{112.5, 0}, 75, {0.2, 0}},
    };
    for (const auto& c : reflections) {
        SCOPED_TRACE(std::to_string(c.z.real()) + " " + std::to_string(c.z.imag()));
        const Complex g = ReflectionOf(c.z, c.z0);
        if (std::isinf(c.gamma.real())) {
            EXPECT_EQ(g.real(), c.gamma.real());
            EXPECT_EQ(g.imag(), 0);
            continue;
        }
        EXPECT_NEAR(g.real(), c.gamma.real(), 1e-15);
        EXPECT_NEAR(g.imag(), c.gamma.imag(), 1e-15);
        if (std::isfinite(c.z.real()) && c.gamma != Complex(1, 0)) {
            const Complex z = ImpedanceOf(c.gamma, c.z0);
            EXPECT_NEAR(z.real(), c.z.real(), 1e-12);
            EXPECT_NEAR(z.imag(), c.z.imag(), 1e-12);
        }
    }
    EXPECT_EQ(ImpedanceOf({1, 0}, 50), Complex(inf, 0));

    const std::pair<double, double> swrOfMagnitude[] = {{0, 1},   {1.0 / 3, 2}, {0.5, 3},
                                                        {1, inf}, {1.5, inf},   {nan, inf}};
    for (const auto& [magnitude, swr] : swrOfMagnitude)
        EXPECT_DOUBLE_EQ(SwrOfMagnitude(magnitude), swr) << magnitude;
    const std::pair<double, double> magnitudeOfSwr[] = {{1, 0},   {2, 1.0 / 3}, {3, 0.5},
                                                        {inf, 1}, {nan, 1},     {0.5, 0}};
    for (const auto& [swr, magnitude] : magnitudeOfSwr)
        EXPECT_DOUBLE_EQ(SwrReflection(swr), magnitude) << swr;
    const std::pair<double, double> losses[] = {{0, inf}, {1, 0}, {0.1, 20}, {inf, -inf}};
    for (const auto& [magnitude, loss] : losses)
        EXPECT_DOUBLE_EQ(ReturnLossDb(magnitude), loss) << magnitude;
}

// The trend follows one resonance from sweep to sweep: the one nearest the last point, the
// first point's nearest the SWR minimum; without a resonance, the minimum's frequency.
TEST(Trend, FollowsTheResonanceNearestTheLastPoint)
{
    auto analysis = [](std::vector<double> resonances, double minimumKHz, double swr) {
        SweepAnalysis a;
        a.Points = 10;
        a.MinimumIndex = 3;
        a.MinimumKHz = minimumKHz;
        a.MinimumSwr = swr;
        a.ResonancesKHz = std::move(resonances);
        return a;
    };
    SweepTrend trend;
    trend.Add(analysis({7010, 7150}, 7140, 1.3), 100, 1); // nearest the minimum: 7150
    trend.Add(analysis({7020, 7156}, 7020, 1.2), 110, 2); // nearest 7150: 7156, not the minimum
    trend.Add(analysis({}, 7161, 1.4), 120, 3);           // no resonance: the minimum
    trend.Add(analysis({7163}, 7163, 1.1), 130, 4);
    trend.Add(analysis({7166}, 7166, 1.05), 140, 4); // the same sweep built again
    trend.Add(SweepAnalysis(), 150, 5);              // no points: nothing
    const struct
    {
        double time, khz;
        bool resonant;
        double swr;
    } want[] = {{100, 7150, true, 1.3},
                {110, 7156, true, 1.2},
                {120, 7161, false, 1.4},
                {140, 7166, true, 1.05}};
    ASSERT_EQ(trend.Points().size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const TrendPoint& p = trend.Points()[i];
        EXPECT_EQ(p.Time, want[i].time) << i;
        EXPECT_EQ(p.KHz, want[i].khz) << i;
        EXPECT_EQ(p.Resonant, want[i].resonant) << i;
        EXPECT_EQ(p.MinimumSwr, want[i].swr) << i;
    }

    // Only the last 50 stay.
    for (int i = 0; i < 60; ++i)
        trend.Add(analysis({7000.0 + i}, 7000 + i, 1.5), 200 + i, 10 + i);
    ASSERT_EQ(trend.Points().size(), SweepTrend::Most);
    EXPECT_EQ(trend.Points().front().KHz, 7010);
    EXPECT_EQ(trend.Points().back().KHz, 7059);
}

// A point no load can have (R below 0) is a gap: no resonance, minimum or range edge comes from
// it, even beside points that are measured.
TEST(Analysis, ImpossiblePointsAreGaps)
{
    const std::vector<AnalysisPoint> points = {
        {14000, 2.5, 40, -10}, {14010, 1.8, -2, 5}, {14020, 1.9, 48, -3}, {14030, 2.1, 45, 4}};
    const SweepAnalysis a = Analyse(points);
    ASSERT_EQ(a.MinimumIndex, 2);
    EXPECT_EQ(a.MinimumSwr, 1.9);
    // X changes sign 14000 -> 14010 and 14010 -> 14020 across the gap: no resonance; it does
    // 14020 -> 14030: 14020 + 10 * 3 / 7.
    ASSERT_EQ(a.ResonancesKHz.size(), 1u);
    EXPECT_NEAR(a.ResonancesKHz[0], 14020 + 10.0 * 3 / 7, 1e-9);
    // SWR <= 2 from 14020 (the first point after the gap) to the crossing of 2 at 14025.
    ASSERT_FALSE(a.Ranges.empty());
    EXPECT_EQ(a.Ranges[0].FromKHz, 14020);
    EXPECT_NEAR(a.Ranges[0].ToKHz, 14025, 1e-9);
    // A gap first: the minimum is still the lowest SWR of a real point.
    const std::vector<AnalysisPoint> gapFirst = {{7000, NAN, -5, 0}, {7010, 1.5, 50, 1}};
    EXPECT_EQ(Analyse(gapFirst).MinimumIndex, 1);
    EXPECT_EQ(LowestSwrIndex(gapFirst), 1);
}

} // namespace

namespace {

// An antenna with noise on its reflection, as a VNA's file holds it: X wavers about 0 near the
// resonance, which is still one resonance, at its true frequency.
TEST(Analysis, NoiseOnTheReflectionMakesOneResonance)
{
    // The simulator's antenna over its widest sweep, 1000 to 31004 kHz a kHz apart: X changes
    // by 0.008 ohm a kHz, so the noise's 0.06 ohm makes it waver over tens of kHz.
    const double span = 30004, resonance = 1000 + 0.45 * span;
    std::mt19937 random(47);
    std::uniform_real_distribution<double> noise(-0.001, 0.001);
    std::vector<AnalysisPoint> points;
    int wavering = 0; // sign changes of X within 100 kHz of the resonance
    for (int i = 0; i < 30005; ++i) {
        const double f = 1000 + i;
        const std::complex<double> z(std::max(1.0, 55 + 20 * (f - resonance) / span),
                                     120 * (f / resonance - resonance / f) * resonance / span);
        const std::complex<double> gamma =
            (z - 50.0) / (z + 50.0) + std::complex<double>(noise(random), noise(random));
        const std::complex<double> measured = 50.0 * (1.0 + gamma) / (1.0 - gamma);
        const double g = std::abs(gamma);
        points.push_back({f, (1 + g) / (1 - g), measured.real(), measured.imag()});
        if (i > 0 && std::fabs(f - resonance) < 100 &&
            (points[i - 1].X < 0) != (measured.imag() < 0))
            ++wavering;
    }
    ASSERT_GT(wavering, 2) << "the noise must make X waver, or this shows nothing";
    const SweepAnalysis a = Analyse(points);
    ASSERT_EQ(a.ResonancesKHz.size(), 1u) << wavering << " sign changes";
    EXPECT_NEAR(a.ResonancesKHz[0], resonance, 5.0) << wavering << " sign changes";
}

} // namespace

namespace {

// At the analyser's field limits (R 9999, X -99 or 999) R and X say only that the true value
// is beyond: such a point is no lowest SWR while a point within the fields is there.
TEST(Analysis, APointAtTheFieldsLimitIsNoMinimum)
{
    const std::vector<AnalysisPoint> points = {
        {1000, 6.00, 300, 0}, {1100, 9.99, 50, -99}, {1200, 7.00, 350, 10}};
    EXPECT_EQ(Analyse(points).MinimumIndex, 0);
    const std::vector<AnalysisPoint> clipped = {{1000, 9.99, 50, -99}, {1100, 8.5, 50, 999}};
    EXPECT_EQ(Analyse(clipped).MinimumIndex, 1) << "all at a limit: the lowest reading";
}

} // namespace
