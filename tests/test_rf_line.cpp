// The feedline's correction and the L networks, against figures worked out by hand or by a
// second formula.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "Failure.h"
#include "Feedline.h"
#include "Matching.h"

namespace {

constexpr double C = 299792458;

Feedline Line(double z0, double vf, double metres, double loss)
{
    Feedline line;
    line.Z0 = z0;
    line.VelocityFactor = vf;
    line.LengthMetres = metres;
    line.LossDbPer100mAt10MHz = loss;
    return line;
}

// The length of `fraction` of a wavelength on the line at `hz`.
double Wavelengths(double fraction, double vf, double hz)
{
    return fraction * vf * C / hz;
}

void ExpectNear(Complex got, Complex want, double relative)
{
    EXPECT_NEAR(got.real(), want.real(), relative * std::abs(want)) << got << " vs " << want;
    EXPECT_NEAR(got.imag(), want.imag(), relative * std::abs(want)) << got << " vs " << want;
}

double Swr50(Complex z)
{
    const double g = std::abs((z - 50.0) / (z + 50.0));
    return (1 + g) / (1 - g);
}

TEST(Feedline, AttenuationAndPhasePerMetreByHand)
{
    // 2 dB/100 m at 10 MHz, VF 0.66. At 40 MHz: α = 2 x √4 / 100 / 8.685889638 =
    // 0.04 / 8.685889638; β = 2π 40e6 / (0.66 x 299792458) = 251327412.29 / 197863022.28.
    const Feedline line = Line(50, 0.66, 10, 2.0);
    const Complex at40 = PropagationPerMetre(line, 40e6);
    EXPECT_NEAR(at40.real(), 0.004605170186, 1e-12);
    EXPECT_NEAR(at40.imag(), 1.270209104213, 1e-11);
    // At 10 MHz, 100 m lose the quoted 2 dB: 8.685889638 α x 100.
    EXPECT_NEAR(DbPerNeper * PropagationPerMetre(line, 10e6).real() * 100, 2.0, 1e-12);
    // At 2.5 MHz half the loss of 10 MHz (√(1/4)).
    EXPECT_NEAR(PropagationPerMetre(line, 2.5e6).real(), 0.01 / 8.685889638, 1e-15);
}

// A lossless half wave repeats its load; a quarter wave turns Z into Z0² / Z, both ways.
TEST(Feedline, LosslessHalfAndQuarterWaves)
{
    const double hz = 14e6;
    const struct
    {
        const char* what;
        double z0, fraction;
        Complex measured, antenna;
    } cases[] = {
        {"half wave, 75 ohm, resistive", 75, 0.5, {25, 0}, {25, 0}},
        {"half wave, 75 ohm, reactive", 75, 0.5, {10, -30}, {10, -30}},
        {"half wave, 450 ohm", 450, 0.5, {300, -200}, {300, -200}},
        {"full wave", 50, 1.0, {100, 50}, {100, 50}},
        // 50² / 25 = 100, 50² / 100 = 25.
        {"quarter wave, 25 measured", 50, 0.25, {25, 0}, {100, 0}},
        {"quarter wave, 100 measured", 50, 0.25, {100, 0}, {25, 0}},
        // 2500 / (20 + j40) = 2500 (20 - j40) / 2000 = 25 - j50.
        {"quarter wave, reactive", 50, 0.25, {20, 40}, {25, -50}},
        // 75² / 50 = 112.5.
        {"quarter wave, 75 ohm", 75, 0.25, {50, 0}, {112.5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Feedline line = Line(c.z0, 0.66, Wavelengths(c.fraction, 0.66, hz), 0);
        ExpectNear(AntennaImpedance(line, hz, c.measured), c.antenna, 1e-9);
    }

    // A whole sweep through a line a half wave long at 7 MHz: a quarter wave at 3.5 MHz, a
    // full wave at 14. SWR against 50 ohm: 100 ohm is 2, 25 ohm is 2, 50 + j50 is (3 + √5) / 2.
    const Feedline line = Line(50, 1, Wavelengths(0.5, 1, 7e6), 0);
    const std::vector<AnalysisPoint> measured = {
        {3500, 9, 25, 0}, {7000, 9, 50, 50}, {14000, 9, 100, 0}};
    const std::vector<AnalysisPoint> antenna = AntennaSide(line, measured);
    const AnalysisPoint want[] = {
        {3500, 2, 100, 0}, {7000, (3 + std::sqrt(5.0)) / 2, 50, 50}, {14000, 2, 100, 0}};
    ASSERT_EQ(antenna.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(want[i].KHz);
        EXPECT_EQ(antenna[i].KHz, want[i].KHz);
        EXPECT_NEAR(antenna[i].Swr, want[i].Swr, 1e-9);
        EXPECT_NEAR(antenna[i].R, want[i].R, 1e-9 * 100);
        EXPECT_NEAR(antenna[i].X, want[i].X, 1e-9 * 100);
    }
}

// Against the reflection travelling the line: Γ at the antenna (against Z0) is the measured
// one times e^(2γl), so a lossy line's SWR at the antenna is higher.
TEST(Feedline, ALossyLineAgainstTheTravellingReflection)
{
    const struct
    {
        const char* what;
        Feedline line;
        double hz;
        Complex measured;
    } cases[] = {
        {"RG-58, 30 m at 14 MHz", ParseFeedline("RG-58:30"), 14e6, {60, 15}},
        {"RG-174, 12 m at 28 MHz", ParseFeedline("RG-174:12"), 28e6, {35, -20}},
        {"RG-213, 50 m at 3.6 MHz", ParseFeedline("rg-213:50"), 3.6e6, {70, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const double z0 = c.line.Z0; // 50 ohm for these, so SWR against Z0 is against 50
        const double alpha =
            c.line.LossDbPer100mAt10MHz / 100 / 8.685889638 * std::sqrt(c.hz / 10e6);
        const double beta = 2 * Pi * c.hz / (c.line.VelocityFactor * C);
        const double l = c.line.LengthMetres;
        const Complex gammaIn = (c.measured - z0) / (c.measured + z0);
        const Complex gammaAnt = gammaIn * std::exp(2 * l * Complex(alpha, beta));
        const Complex want = z0 * (1.0 + gammaAnt) / (1.0 - gammaAnt);
        const Complex got = AntennaImpedance(c.line, c.hz, c.measured);
        ExpectNear(got, want, 1e-9);
        const double swrIn = Swr50(c.measured), swrAnt = Swr50(got);
        EXPECT_GT(swrAnt, swrIn);
        EXPECT_NEAR(std::abs((got - 50.0) / (got + 50.0)),
                    std::abs(gammaIn) * std::exp(2 * alpha * l), 1e-9);
        const std::vector<AnalysisPoint> side =
            AntennaSide(c.line, {{c.hz / 1e3, swrIn, c.measured.real(), c.measured.imag()}});
        EXPECT_NEAR(side[0].Swr, swrAnt, 1e-9 * swrAnt);
    }

    // 1200 m of RG-174 at 28 MHz: αl = 10.8 x 12 / 8.685889638 x √2.8 = 24.9 Np. No antenna
    // could make the analyser read 60 + j15 through it, so the antenna's R comes out negative,
    // near -Z0, as the travelling reflection has it too.
    const Feedline endless = ParseFeedline("RG-174:1200");
    const Complex gammaIn = (Complex(60, 15) - 50.0) / (Complex(60, 15) + 50.0);
    const double alphaL = 10.8 * 12 / 8.685889638 * std::sqrt(2.8);
    const double betaL = 2 * Pi * 28e6 / (0.66 * C) * 1200;
    const Complex gammaAnt = gammaIn * std::exp(2.0 * Complex(alphaL, betaL));
    const Complex want = 50.0 * (1.0 + gammaAnt) / (1.0 - gammaAnt);
    ExpectNear(AntennaImpedance(endless, 28e6, {60, 15}), want, 1e-9);
    EXPECT_LT(want.real(), -49.999);
}

// Where Z0 - Zm tanh γl is 0, or nearly, the antenna end is an open circuit or a huge
// impedance, never NaN; a matched reading is a matched antenna, however long the line.
TEST(Feedline, ThePoleOfTheCorrectionIsNeverNaN)
{
    const double hz = 14e6;
    // 100 dB per 100 m over 40 km: 4000 dB, tanh γl is 1.
    const Feedline endless = Line(75, 0.66, 40000, 100);
    ExpectNear(AntennaImpedance(endless, hz, {75, 0}), {75, 0}, 1e-12);
    const Feedline line = Line(50, 0.66, 3.3, 0.5);
    ExpectNear(AntennaImpedance(line, hz, {50, 0}), {50, 0}, 1e-12);

    const Complex t = std::tanh(PropagationPerMetre(line, hz) * line.LengthMetres);
    const Complex pole = 50.0 / t;
    for (int k = -3; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Complex measured = pole * (1 + k * 1e-16);
        const Complex z = AntennaImpedance(line, hz, measured);
        EXPECT_FALSE(std::isnan(z.real()) || std::isnan(z.imag())) << z;
        const std::vector<AnalysisPoint> side =
            AntennaSide(line, {{hz / 1e3, 1, measured.real(), measured.imag()}});
        EXPECT_FALSE(std::isnan(side[0].R) || std::isnan(side[0].X));
        EXPECT_GT(side[0].Swr, 1e6);
    }
    // An open circuit measured through a quarter wave is a short at the antenna; through no
    // line at all it stays open, as R infinite and X 0.
    const Feedline quarter = Line(50, 1, Wavelengths(0.25, 1, hz), 0);
    EXPECT_LT(std::abs(AntennaImpedance(quarter, hz, {INFINITY, 0})), 1e-9);
    const Complex open = AntennaImpedance(Line(50, 1, 0, 0), hz, {INFINITY, 0});
    EXPECT_EQ(open, Complex(INFINITY, 0));
    const auto side = AntennaSide(Line(50, 1, 0, 0), {{14000, INFINITY, INFINITY, 0}});
    EXPECT_EQ(side[0].Swr, INFINITY);
}

// What the chart draws: whole ohms, an open circuit held at 1e6, both sweeps of a store.
TEST(Feedline, TheStoreAtTheAntennaEnd)
{
    const int hz = 14000000;
    SweepStore store;
    store.BeginSweep();
    store.BeginSweep();
    // A lossless quarter wave: 55 ohm is 2500 / 55 = 45.45 at the antenna; through an eighth
    // wave (tanh jπ/4 = j) -j50 measured is the pole, an open circuit.
    store.CurrentSweep.Points[0] = {1.1f, 55, 0, hz / 1000};
    store.CurrentSweep.Points[1] = {2.0f, 20, 40, hz / 1000};
    store.CurrentSweep.FilledCount = 2;
    store.PreviousSweep.Points[0] = {1.0f, 100, 0, hz / 1000};
    store.PreviousSweep.FilledCount = 1;
    store.LastPointIndex = 1;
    const SweepStore side = AntennaSideStore(Line(50, 1, Wavelengths(0.25, 1, hz), 0), store);
    const SweepPoint& a = side.CurrentSweep.Points[0];
    EXPECT_EQ(a.R, 45);
    EXPECT_EQ(a.X, 0);
    EXPECT_NEAR(a.Swr, 50 / (2500.0 / 55), 1e-6) << "from 45.45, not from the rounded 45";
    EXPECT_EQ(side.CurrentSweep.Points[1].R, 25); // (20 + j40)' = 25 - j50
    EXPECT_EQ(side.CurrentSweep.Points[1].X, -50);
    EXPECT_EQ(side.PreviousSweep.Points[0].R, 25);
    EXPECT_EQ(side.CurrentSweep.FilledCount, 2);
    EXPECT_EQ(side.PreviousSweep.FilledCount, 1);
    EXPECT_EQ(side.SweepCount, 2);
    EXPECT_EQ(side.LastPointIndex, 1);
    EXPECT_EQ(store.CurrentSweep.Points[0].R, 55) << "the measured store is left as it was";

    SweepPoint pole[] = {{9.9f, 0, -50, hz / 1000}};
    MoveToAntennaSide(Line(50, 1, Wavelengths(0.125, 1, hz), 0), pole, 1);
    // tan π/4 is not exactly 1 in doubles: the reactance runs off, held at the limit.
    EXPECT_EQ(std::max(std::abs(pole[0].R), std::abs(pole[0].X)), 1000000);
    EXPECT_TRUE(std::isnan(pole[0].Swr)) << "|Γ| 1: no SWR, a gap in the curve";
}

TEST(Feedline, TheLineAsTyped)
{
    const struct
    {
        const char* text;
        const char* name; // nullptr: a failure whose message holds `said`
        double z0, vf, metres, loss;
        const char* said;
    } cases[] = {
        {"RG-213:25", "RG-213", 50, 0.66, 25, 2.0, ""},
        {" rg213 : 7.5 ", "RG-213", 50, 0.66, 7.5, 2.0, ""},
        {"LMR-400:0", "LMR-400", 50, 0.85, 0, 1.3, ""},
        {"Twin-450:12", "twin-450", 450, 0.91, 12, 0.3, ""},
        {"rg-8x:10", "RG-8X", 50, 0.82, 10, 3.3, ""},
        {"z0=75,vf=0.8,length=12.5,loss=1.5", "custom", 75, 0.8, 12.5, 1.5, ""},
        {" LOSS=1 , length=3, VF=1, z0=450 ", "custom", 450, 1, 3, 1, ""},
        {"RG-999:25", nullptr, 0, 0, 0, 0, "unknown cable \"RG-999\": the cables are RG-58, "},
        {"RG-213", nullptr, 0, 0, 0, 0, "\"RG-213\" gives no length"},
        {":25", nullptr, 0, 0, 0, 0, "unknown cable \"\""},
        {"RG-213:abc", nullptr, 0, 0, 0, 0, "the length \"abc\" is not a number"},
        {"RG-213:inf", nullptr, 0, 0, 0, 0, "the length \"inf\" is not a number"},
        {"RG-213:-1", nullptr, 0, 0, 0, 0, "the length \"-1\" is out of range"},
        {"z0=50,vf=0.66,length=25", nullptr, 0, 0, 0, 0, "missing loss"},
        {"vf=0.66", nullptr, 0, 0, 0, 0, "missing z0, length, loss"},
        {"z0=50,vf=1.5,length=25,loss=2", nullptr, 0, 0, 0, 0, "vf=\"1.5\" is out of range"},
        {"z0=0,vf=1,length=25,loss=2", nullptr, 0, 0, 0, 0, "z0=\"0\" is out of range"},
        {"z0=50,vf=1,length=25,loss=-2", nullptr, 0, 0, 0, 0, "loss=\"-2\" is out of range"},
        {"z0=50,z0=60,vf=1,length=2,loss=1", nullptr, 0, 0, 0, 0, "z0 is given twice"},
        {"z0=50,vf=1,len=2,loss=1", nullptr, 0, 0, 0, 0, "unknown key \"len\""},
        {"z0=50,vf=1,length=2,loss=1,", nullptr, 0, 0, 0, 0, "\"\" is not KEY=VALUE"},
        {"z0=5O,vf=1,length=2,loss=1", nullptr, 0, 0, 0, 0, "z0=\"5O\" is not a number"},
        {"  ", nullptr, 0, 0, 0, 0, "no feedline given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (!c.name) {
            try {
                ParseFeedline(c.text);
                ADD_FAILURE() << "no failure";
            } catch (const Failure& failure) {
                EXPECT_NE(failure.Message().find(c.said), std::string::npos) << failure.Message();
            }
            continue;
        }
        const Feedline line = ParseFeedline(c.text);
        EXPECT_EQ(line.Name, c.name);
        EXPECT_EQ(line.Z0, c.z0);
        EXPECT_EQ(line.VelocityFactor, c.vf);
        EXPECT_EQ(line.LengthMetres, c.metres);
        EXPECT_EQ(line.LossDbPer100mAt10MHz, c.loss);
    }
    // Every cable of the table by its own name.
    std::vector<std::string> names;
    for (const Cable& cable : Cables()) {
        names.push_back(cable.Name);
        EXPECT_EQ(ParseFeedline(std::string(cable.Name) + ":1").Z0, cable.Z0);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"RG-58", "RG-8X", "RG-213", "LMR-400", "RG-59",
                                               "RG-6", "RG-174", "twin-450", "twin-300"}));
}

// ω at 14 MHz; element values are written below as reactance or susceptance over ω.
const double W = 2 * Pi * 14e6;

// The input impedance by plain series and parallel arithmetic.
Complex Through(const LNetwork& n, Complex load, double hz)
{
    const double w = 2 * Pi * hz;
    const auto x = [w](const MatchElement& e) {
        return e.Kind == MatchElement::Inductor ? w * e.Value : -1 / (w * e.Value);
    };
    const auto series = [&](Complex z) {
        return n.Series.Kind == MatchElement::Absent ? z : z + Complex(0, x(n.Series));
    };
    const auto shunt = [&](Complex z) {
        return n.Shunt.Kind == MatchElement::Absent
                   ? z
                   : 1.0 / (1.0 / z + 1.0 / Complex(0, x(n.Shunt)));
    };
    return n.ShuntAt == LNetwork::AtLoad ? series(shunt(load)) : shunt(series(load));
}

struct Want
{
    LNetwork::Side side;
    MatchElement::Type series;
    double seriesValue;
    MatchElement::Type shunt;
    double shuntValue;
};

TEST(Matching, NetworksAtFourteenMegahertzByHand)
{
    using E = MatchElement;
    const auto L = E::Inductor;
    const auto Cap = E::Capacitor;
    const auto None = E::Absent;
    const struct
    {
        Complex load;
        std::vector<Want> networks;
    } cases[] = {
        // R < 50: only the shunt at the source; Xt² = 25 x 25: the series +-25, and the shunt
        // then cancels B' of 1 / (25 +- j25), -+0.02 S.
        {{25, 0},
         {{LNetwork::AtSource, L, 25 / W, Cap, 0.02 / W},
          {LNetwork::AtSource, Cap, 1 / (25 * W), L, 1 / (0.02 * W)}}},
        // G = 0.01: only at the load; Bt² = 0.01/50 - 0.0001, Bt = +-0.01, leaving -+j50.
        {{100, 0},
         {{LNetwork::AtLoad, L, 50 / W, Cap, 0.01 / W},
          {LNetwork::AtLoad, Cap, 1 / (50 * W), L, 1 / (0.01 * W)}}},
        // Y = 0.01 - j0.01; Bt = +-0.01: a shunt of +0.02 S leaves 50 - j50, or none leaves
        // 50 + j50, for the series alone; at the source R = 50 gives that one again.
        {{50, 50},
         {{LNetwork::AtLoad, L, 50 / W, Cap, 0.02 / W},
          {LNetwork::AtLoad, Cap, 1 / (50 * W), None, 0}}},
        // |Z|² = 1000: G = 0.01, B = 0.03; Bt = +-0.01 leaves -+j50. At the source Xt² = 10 x
        // 40, Xt = +-20: the series +50 or +10, leaving 1 / (10 +- j20) = 0.02 -+ j0.04.
        {{10, -30},
         {{LNetwork::AtLoad, L, 50 / W, L, 1 / (0.02 * W)},
          {LNetwork::AtLoad, Cap, 1 / (50 * W), L, 1 / (0.04 * W)},
          {LNetwork::AtSource, L, 50 / W, Cap, 0.04 / W},
          {LNetwork::AtSource, L, 10 / W, L, 1 / (0.04 * W)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.load);
        const std::vector<LNetwork> got = DesignLNetworks(c.load, 14e6);
        ASSERT_EQ(got.size(), c.networks.size());
        for (size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(i);
            const Want& w = c.networks[i];
            EXPECT_EQ(got[i].ShuntAt, w.side);
            EXPECT_EQ(got[i].Series.Kind, w.series);
            EXPECT_NEAR(got[i].Series.Value, w.seriesValue, 1e-12 * w.seriesValue);
            EXPECT_EQ(got[i].Shunt.Kind, w.shunt);
            EXPECT_NEAR(got[i].Shunt.Value, w.shuntValue, 1e-12 * w.shuntValue);
            const Complex in = Through(got[i], c.load, 14e6);
            EXPECT_NEAR(in.real(), 50, 50e-9) << in;
            EXPECT_NEAR(in.imag(), 0, 50e-9) << in;
            // The library's own figure agrees.
            ExpectNear(MatchedImpedance(got[i], c.load, 14e6), in, 1e-12);
        }
    }
}

TEST(Matching, MatchedLoadsNeedNothingAndLossyOnesCannotBeMatched)
{
    // SWR 1.04 and 50/48 = 1.0417 need nothing; 53/50 = 1.06 does.
    EXPECT_TRUE(DesignLNetworks({52, 0}, 14e6).empty());
    EXPECT_TRUE(DesignLNetworks({48, 0}, 14e6).empty());
    EXPECT_TRUE(DesignLNetworks({50, 0}, 14e6).empty());
    EXPECT_EQ(DesignLNetworks({53, 0}, 14e6).size(), 2u);
    for (const Complex load :
         {Complex(0, 10), Complex(-5, 0), Complex(INFINITY, 0), Complex(NAN, 3)}) {
        SCOPED_TRACE(::testing::Message() << load);
        EXPECT_THROW(DesignLNetworks(load, 14e6), Failure);
    }
    try {
        DesignLNetworks({-5, 20}, 14e6);
    } catch (const Failure& failure) {
        EXPECT_NE(failure.Message().find("R is -5 ohm"), std::string::npos) << failure.Message();
    }
}

// A 25 ohm resistor over 1-40 MHz through the series L and shunt C made for 14 MHz: u = f /
// 14 MHz, Z = 1 / (1 / (25 + j25u) + j0.02u).
double ResistorThroughLC(double hz)
{
    const double u = hz / 14e6;
    const Complex z = 1.0 / (1.0 / Complex(25, 25 * u) + Complex(0, 0.02 * u));
    return Swr50(z);
}

// Where ResistorThroughLC crosses 2 between `a` and `b`, by bisection.
double CrossingByBisection(double a, double b)
{
    const bool rising = ResistorThroughLC(a) < 2;
    for (int i = 0; i < 200; ++i) {
        const double m = (a + b) / 2;
        ((ResistorThroughLC(m) < 2) == rising ? a : b) = m;
    }
    return a;
}

TEST(Matching, TheSwrTwoRangeOfASweepThroughTheNetwork)
{
    std::vector<AnalysisPoint> sweep;
    for (int khz = 1000; khz <= 40000; khz += 10)
        sweep.push_back({double(khz), 2, 25, 0});
    const std::vector<LNetwork> networks = DesignLNetworks({25, 0}, 14e6);
    ASSERT_EQ(networks.size(), 2u);
    const LNetwork& lc = networks[0];
    ASSERT_EQ(lc.Series.Kind, MatchElement::Inductor);

    const std::vector<double> swr = MatchedSwr(sweep, lc);
    ASSERT_EQ(swr.size(), sweep.size());
    for (size_t i = 0; i < sweep.size(); i += 97)
        EXPECT_NEAR(swr[i], ResistorThroughLC(sweep[i].KHz * 1e3), 1e-9) << sweep[i].KHz;

    // The SWR is under 2 at 1 MHz (1.41 at 10, lower still below) and rises past 2 a little
    // above 19.5 MHz (2.055 at 20): the range is open below and ends where it crosses.
    const double edgeKHz = CrossingByBisection(15e6, 25e6) / 1e3;
    for (const double at : {14000.0, 1000.0, 9876.5, 19000.0}) {
        SCOPED_TRACE(at);
        const std::optional<SwrRange> range = MatchedRange(sweep, lc, at);
        ASSERT_TRUE(range);
        EXPECT_EQ(range->SwrMax, 2.0);
        EXPECT_TRUE(range->OpenLow);
        EXPECT_EQ(range->FromKHz, 1000);
        EXPECT_FALSE(range->OpenHigh);
        EXPECT_NEAR(range->ToKHz, edgeKHz, 0.05); // linear over 10 kHz steps
    }
    EXPECT_FALSE(MatchedRange(sweep, lc, 25000)) << "above the edge: a different range, if any";
    EXPECT_FALSE(MatchedRange(sweep, lc, 45000)) << "outside the sweep";

    const SweepMatch match = MatchSweep(sweep, 14000);
    ASSERT_EQ(match.Networks.size(), 2u);
    ASSERT_TRUE(match.Networks[0].Swr2);
    EXPECT_NEAR(match.Networks[0].Swr2->ToKHz, edgeKHz, 0.05);
    EXPECT_THROW(MatchSweep(sweep, 999), Failure);
}

// 2 ohm, matched at 14 MHz with a loaded Q of √(50/2 - 1) = 4.9, swept only at 12 and 16 MHz:
// both are above SWR 2, so the sweep cannot show the range.
TEST(Matching, AMatchNarrowerThanTheStepHasNoRange)
{
    const std::vector<AnalysisPoint> sweep = {{12000, 9, 2, 0}, {16000, 9, 2, 0}};
    for (const LNetwork& n : DesignLNetworks({2, 0}, 14e6)) {
        for (const double khz : {12000.0, 16000.0}) {
            const Complex in = Through(n, {2, 0}, khz * 1e3);
            EXPECT_GT(Swr50(in), 2) << khz;
        }
        EXPECT_FALSE(MatchedRange(sweep, n, 14000));
        // Where it is a point of its own, the range is that point.
        const std::vector<AnalysisPoint> three = {sweep[0], {14000, 9, 2, 0}, sweep[1]};
        const std::optional<SwrRange> range = MatchedRange(three, n, 14000);
        ASSERT_TRUE(range);
        EXPECT_GT(range->FromKHz, 12000);
        EXPECT_LT(range->ToKHz, 16000);
    }
}

} // namespace
