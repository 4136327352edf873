// The band plan, the coverage of each band and values between points, against figures worked
// out by hand.
#include <cmath>
#include <gtest/gtest.h>

#include "BandPlan.h"
#include "Interpolate.h"
#include "Survey.h"

namespace {

SweepAnalysis Swept(double start, double stop, std::vector<SwrRange> ranges)
{
    SweepAnalysis a;
    a.Points = 100;
    a.StartKHz = start;
    a.StopKHz = stop;
    a.Ranges = std::move(ranges);
    return a;
}

TEST(BandPlan, RegionsDifferWhereTheAllocationsDo)
{
    const auto edges = [](int region, const char* name) {
        for (const HamBand& b : HamBands(region))
            if (b.Name == name)
                return std::make_pair(b.FromKHz, b.ToKHz);
        return std::make_pair(-1.0, -1.0);
    };
    EXPECT_EQ(HamBands(1).size(), 10u);
    EXPECT_EQ(edges(1, "160 m"), std::make_pair(1810.0, 2000.0));
    EXPECT_EQ(edges(2, "160 m"), std::make_pair(1800.0, 2000.0));
    EXPECT_EQ(edges(1, "80 m"), std::make_pair(3500.0, 3800.0));
    EXPECT_EQ(edges(2, "80 m"), std::make_pair(3500.0, 4000.0));
    EXPECT_EQ(edges(3, "80 m"), std::make_pair(3500.0, 3900.0));
    EXPECT_EQ(edges(1, "40 m"), std::make_pair(7000.0, 7200.0));
    EXPECT_EQ(edges(3, "40 m"), std::make_pair(7000.0, 7300.0));
    EXPECT_EQ(edges(2, "60 m"), std::make_pair(5351.5, 5366.5));
    EXPECT_EQ(edges(1, "10 m"), std::make_pair(28000.0, 29700.0));
    EXPECT_EQ(edges(7, "80 m"), edges(1, "80 m")) << "an unknown region reads as region 1";

    // 1000-10000 kHz holds 160, 80, 60 and 40 m; 30 m begins above it. Touching is no overlap.
    std::vector<std::string> names;
    for (const HamBand& b : BandsOverlapping(1, 1000, 10000))
        names.push_back(b.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"160 m", "80 m", "60 m", "40 m"}));
    EXPECT_TRUE(BandsOverlapping(1, 7200, 7300).empty());
    EXPECT_EQ(BandsOverlapping(2, 7200, 7300).size(), 1u);
}

TEST(BandPlan, CoverageOfEachBand)
{
    const struct
    {
        const char* what;
        SweepAnalysis analysis;
        int region;
        double inSweep, covered, fraction;
        bool whole, wholeInSweep;
    } cases[] = {
        // 107 of 350 kHz: 30.57 %.
        {"20 m, a dip inside",
         Swept(14000, 14350,
               {{2.0, 14105, 14212, false, false}, {1.5, 14127, 14187.5, false, false}}),
         1, 350, 107, 107.0 / 350, false, true},
        // The range runs past the band on both sides: clipped to 14000-14350.
        {"20 m, wider than the band", Swept(13900, 14500, {{2.0, 13950, 14400, false, false}}), 1,
         350, 350, 1, true, true},
        // 40 m of region 1 is 7000-7200; the sweep begins at 7100: 100 kHz inside, 60 covered.
        {"40 m beyond the start", Swept(7100, 7400, {{2.0, 7100, 7160, true, false}}), 1, 100, 60,
         60.0 / 200, false, false},
        // Region 2's 40 m is 7000-7300: 200 kHz of it inside 7100-7400.
        {"40 m, region 2", Swept(7100, 7400, {{2.0, 7100, 7160, true, false}}), 2, 200, 60,
         60.0 / 300, false, false},
        {"nowhere", Swept(10000, 10200, {{2.0, 10000, 10050, true, false}}), 1, 50, 0, 0, false,
         true},
        // Two pieces: 10100-10110 and 10140-10150, 20 of 50 kHz.
        {"two pieces",
         Swept(10000, 10200,
               {{2.0, 10090, 10110, false, false}, {2.0, 10140, 10170, false, false}}),
         1, 50, 20, 0.4, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto coverage = CoverageOf(c.analysis, c.region);
        ASSERT_EQ(coverage.size(), 1u);
        EXPECT_DOUBLE_EQ(coverage[0].InSweepKHz, c.inSweep);
        EXPECT_DOUBLE_EQ(coverage[0].CoveredKHz, c.covered);
        EXPECT_DOUBLE_EQ(coverage[0].Fraction, c.fraction);
        EXPECT_EQ(coverage[0].Whole(), c.whole);
        EXPECT_EQ(coverage[0].WholeInSweep, c.wholeInSweep);
    }
    const auto pieces = CoverageOf(cases[5].analysis, 1)[0].Covered;
    EXPECT_EQ(pieces, (std::vector<std::pair<double, double>>{{10100, 10110}, {10140, 10150}}));
    EXPECT_TRUE(CoverageOf(SweepAnalysis(), 1).empty()) << "no points, no bands";
}

// 40 m is 7000-7300 kHz in regions 2 and 3 but the analyser sweeps 7000-7200: a sweep under
// SWR 2 throughout is all of the swept part there, never "partly", and the row says the band
// reaches beyond it. In region 1 (7000-7200) it is the whole band.
TEST(Survey, ABandWiderThanItsSweepIsJudgedOnThePartSwept)
{
    std::vector<SweepPoint> sweep;
    for (int khz = 7000; khz <= 7200; khz += 2)
        sweep.push_back({1.5f, 60, khz < 7100 ? -5 : 5, khz});
    const SurveyRow wide = SurveyRowOf("40 m", sweep, 2);
    EXPECT_TRUE(wide.BeyondSweep);
    EXPECT_EQ(wide.SweptKHz, 200);
    EXPECT_EQ(wide.BandKHz, 300);
    EXPECT_NEAR(wide.CoveredKHz, 200, 1e-9);
    EXPECT_EQ(PercentDown(wide.Percent), 66);
    EXPECT_EQ(wide.Says, SurveyRow::WholeSwept);
    EXPECT_STREQ(VerdictText(wide.Says), "весь сканированный участок");
    const SurveyRow narrow = SurveyRowOf("40 m", sweep, 1);
    EXPECT_FALSE(narrow.BeyondSweep);
    EXPECT_EQ(narrow.Says, SurveyRow::Whole);
    EXPECT_EQ(PercentDown(narrow.Percent), 100);
}

// Shown percentages round down: 99.6 % is no whole band.
TEST(BandPlan, PercentagesShownRoundDown)
{
    const std::pair<double, int> cases[] = {{0, 0},
                                            {41.9, 41},
                                            {66.67, 66},
                                            {99.6, 99},
                                            {99.99, 99},
                                            {100, 100},
                                            {100 * (350.0 / 350.0), 100},
                                            {100 * (0.7 / 0.7), 100}};
    for (const auto& [percent, shown] : cases)
        EXPECT_EQ(PercentDown(percent), shown) << percent;
}

TEST(Interpolate, LinearInFrequencyInsideTheSweepOnly)
{
    const std::vector<AnalysisPoint> points = {
        {1000, 2.0, 50, -10}, {1010, 1.5, 60, 10}, {1030, 3.0, 80, 50}};
    const struct
    {
        double khz;
        bool inside;
        double swr, r, x;
    } cases[] = {
        {1000, true, 2.0, 50, -10},  {1005, true, 1.75, 55, 0}, {1010, true, 1.5, 60, 10},
        {1025, true, 2.625, 75, 40}, {1030, true, 3.0, 80, 50}, {999.9, false, 0, 0, 0},
        {1030.1, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.khz);
        const ValuesAt v = InterpolateAt(points, c.khz);
        EXPECT_EQ(v.Inside, c.inside);
        EXPECT_DOUBLE_EQ(v.Swr, c.swr);
        EXPECT_DOUBLE_EQ(v.R, c.r);
        EXPECT_DOUBLE_EQ(v.X, c.x);
    }
    EXPECT_FALSE(InterpolateAt({}, 1000).Inside);
    // An open circuit in a file: SWR and R infinite at 2000 kHz; the nearer point's stands.
    const std::vector<AnalysisPoint> open = {{2000, INFINITY, INFINITY, 0}, {2100, 3, 80, 40}};
    EXPECT_EQ(InterpolateAt(open, 2040).Swr, INFINITY);
    EXPECT_EQ(InterpolateAt(open, 2060).R, 80);
    EXPECT_DOUBLE_EQ(InterpolateAt(open, 2060).X, 24);
}

TEST(BandPlan, TheDefaultTargetIsTheCentreOfTheBandNearestTheResonance)
{
    auto swept = [](double start, double stop, std::vector<double> resonances, double minimum) {
        SweepAnalysis a = Swept(start, stop, {});
        a.ResonancesKHz = std::move(resonances);
        a.MinimumKHz = minimum;
        return a;
    };
    const struct
    {
        const char* what;
        SweepAnalysis analysis;
        int region;
        double target;
    } cases[] = {
        {"20 m", swept(14000, 14350, {14157}, 14155), 1, 14175},
        // 1000-10000 kHz, resonant at 5050: 60 m (5351.5-5366.5) is nearest, its centre 5359.
        {"1-10 MHz", swept(1000, 10000, {5050}, 5000), 1, 5359},
        // Two resonances: the one nearer the sweep's centre (5500) is 7100, inside 40 m.
        {"two resonances", swept(1000, 10000, {1900, 7100}, 1900), 2, 7150},
        {"no resonance: the minimum", swept(1000, 10000, {}, 3700), 1, 3650},
        {"no band in the sweep", swept(11000, 13000, {12000}, 12000), 1, 12000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(DefaultTargetKHz(c.analysis, c.region), c.target);
    }
}

} // namespace
