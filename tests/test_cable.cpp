// The coax measured from its open and shorted sweeps, against lines worked out by hand and
// the simulator's own line arithmetic.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cmath>
#include <gtest/gtest.h>

#include <QTableWidget>

#include "CableWindow.h"
#include "Helpers.h"
#include "SweepFiles.h"
#include "ToolsMenu.h"
#include "WindowFixture.h"

#include "CableMeasure.h"
#include "Feedline.h"
#include "SweepParser.h"
#include "SweepText.h"

namespace {

const SweepPlan Wide{10000, 2, 91}; // "1-10 MHz": 1000 to 10000 kHz, 100 kHz apart

std::vector<AnalysisPoint> Points(const std::string& text)
{
    SweepStreamReader reader;
    reader.Feed(text);
    std::vector<AnalysisPoint> points;
    for (const SweepPoint& p : reader.Points())
        points.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
    return points;
}

std::vector<AnalysisPoint> Sweep(SimLoad load, const SimCable& cable, const SweepPlan& plan = Wide)
{
    return Points(CableSweepText(plan, load, cable));
}

// 20 m of VF 0.66: a quarter wave at 0.66 c / 80 m = 2473.29 kHz.
constexpr double F1 = 0.66 * 299792.458 / 80;

TEST(Cable, ALosslessLineWorkedByHand)
{
    const SimCable line{50, 0.66, 20, 0};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line));
    // Open: series at F1 and 3 F1 (2473, 7420), parallel at 2 F1 and 4 F1 (4947, 9893);
    // shorted: series at 2 F1 and 4 F1, parallel at F1 and 3 F1.
    const struct
    {
        LineEnd end;
        bool series;
        int n;
    } expected[] = {{LineEnd::Open, true, 1},  {LineEnd::Short, false, 1},
                    {LineEnd::Open, false, 2}, {LineEnd::Short, true, 2},
                    {LineEnd::Open, true, 3},  {LineEnd::Short, false, 3},
                    {LineEnd::Open, false, 4}, {LineEnd::Short, true, 4}};
    ASSERT_EQ(m.Resonances.size(), std::size(expected));
    for (const auto& e : expected) {
        const auto found = std::find_if(m.Resonances.begin(), m.Resonances.end(), [&](auto& r) {
            return r.End == e.end && r.Series == e.series && r.QuarterWaves == e.n;
        });
        ASSERT_NE(found, m.Resonances.end()) << e.n;
        EXPECT_NEAR(found->KHz, e.n * F1, found->UncertaintyKHz) << e.n;
    }
    ASSERT_TRUE(m.ElectricalMetres.Known);
    EXPECT_NEAR(m.ElectricalMetres.Value, 20 / 0.66, m.ElectricalMetres.Uncertainty);
    EXPECT_LT(m.ElectricalMetres.Uncertainty, 0.5);
    EXPECT_TRUE(m.Has(CableNote::NoPhysicalFigure));
    // No loss to see: the series R reads 0 and the SWR stays at 9.99.
    EXPECT_FALSE(m.LossDbAt10MHz.Known);
    EXPECT_TRUE(m.Has(CableNote::LossBelowResolution));
    EXPECT_GT(m.LossUpperBoundDb, 0);
    ASSERT_TRUE(m.Z0.Known);
    EXPECT_NEAR(m.Z0.Value, 50, 1);

    const CableMeasurement typedLength =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line), 20);
    EXPECT_NEAR(typedLength.VelocityFactor.Value, 0.66, typedLength.VelocityFactor.Uncertainty);
    const CableMeasurement typedVf =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line), 0, 0.66);
    EXPECT_NEAR(typedVf.LengthMetres.Value, 20, typedVf.LengthMetres.Uncertainty);
}

TEST(Cable, OneSweepWithTwoResonancesIsEnough)
{
    const SimCable line{50, 0.66, 20, 0};
    const CableMeasurement m = MeasureCable(Sweep(SimLoad::Open, line), {});
    EXPECT_FALSE(m.Has(CableNote::NoResonanceShort)) << "not taken: no finding";
    ASSERT_TRUE(m.ElectricalMetres.Known);
    EXPECT_NEAR(m.ElectricalMetres.Value, 20 / 0.66, m.ElectricalMetres.Uncertainty);
    EXPECT_FALSE(m.Z0.Known) << "Z0 needs both ends";
}

// The ends mixed up, a sweep or both: the resonances' kinds then fit no quarter wave the
// spacing allows, and no length is given.
TEST(Cable, EndsMixedUpGiveNoLength)
{
    const SimCable line{50, 0.66, 20, 5};
    const std::vector<AnalysisPoint> open = Sweep(SimLoad::Open, line),
                                     shorted = Sweep(SimLoad::Short, line);
    for (const auto& [asOpen, asShort] :
         {std::pair{shorted, std::vector<AnalysisPoint>{}}, std::pair{shorted, open}}) {
        const CableMeasurement m = MeasureCable(asOpen, asShort);
        EXPECT_FALSE(m.ElectricalMetres.Known) << m.ElectricalMetres.Value;
        EXPECT_TRUE(m.Has(CableNote::OrderNotFixed));
    }
}

// A length typed longer than the line is electrically would be a VF above 1: refused, and the
// line applied is the electrical one.
TEST(Cable, ALengthLongerThanTheElectricalOneIsNoVelocityFactor)
{
    const SimCable line{50, 0.66, 20, 5};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line), 35);
    EXPECT_TRUE(m.Has(CableNote::LengthBeyondElectrical));
    EXPECT_FALSE(m.VelocityFactor.Known);
    EXPECT_FALSE(m.LengthMetres.Known);
    EXPECT_TRUE(m.ElectricalMetres.Known);
}

TEST(Cable, TheLossOfALossyLineRecovered)
{
    // 5 dB per 100 m at 10 MHz over 20 m: 1 dB at 10 MHz, as √f below it.
    const SimCable line{50, 0.66, 20, 5};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line), 20);
    ASSERT_TRUE(m.LossDbAt10MHz.Known);
    EXPECT_NEAR(m.LossDbAt10MHz.Value, 1.0, 2 * m.LossDbAt10MHz.Uncertainty);
    EXPECT_LT(m.LossDbAt10MHz.Uncertainty, 0.2);
    ASSERT_TRUE(m.LossDbPer100mAt10MHz.Known);
    EXPECT_NEAR(m.LossDbPer100mAt10MHz.Value, 5, 2 * m.LossDbPer100mAt10MHz.Uncertainty);
    // Each series resonance's own reading: 50 tanh(αℓ) ohm, αℓ = 1 dB √(f / 10 MHz) / 8.686.
    for (const LineResonance& r : m.Resonances)
        if (r.Series) {
            const double db = std::sqrt(r.KHz / 10000);
            EXPECT_NEAR(r.LossDb, db, 0.2 * db + 2 * r.LossUncertaintyDb) << r.KHz;
        }
}

TEST(Cable, ImpedanceOf50And75Ohm)
{
    for (const double z0 : {50.0, 75.0}) {
        const SimCable line{z0, 0.82, 15, 3};
        const CableMeasurement m =
            MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line));
        ASSERT_TRUE(m.Z0.Known) << z0;
        EXPECT_NEAR(m.Z0.Value, z0, std::max(1.0, 2 * m.Z0.Uncertainty)) << z0;
        EXPECT_LT(m.Z0Spread, 2) << z0;
        EXPECT_NEAR(m.ElectricalMetres.Value, 15 / 0.82, m.ElectricalMetres.Uncertainty) << z0;
    }
}

TEST(Cable, AShortLineHasNoResonanceInTheSweep)
{
    // 2 m of VF 0.66: a quarter wave only at 24.7 MHz.
    const SimCable line{50, 0.66, 2, 0};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line));
    EXPECT_TRUE(m.Resonances.empty());
    EXPECT_TRUE(m.Has(CableNote::NoResonanceOpen));
    EXPECT_TRUE(m.Has(CableNote::NoResonanceShort));
    EXPECT_FALSE(m.ElectricalMetres.Known);
}

// A line whose every resonance in the band falls at one frequency: open series and shorted
// parallel at 3 f1 only. No order can be read from one frequency, so no length is given,
// unless the sweep reaches below half of it and shows nothing there (then n = 1).
TEST(Cable, ResonancesAtOneFrequencyFixNoLength)
{
    const SweepPlan high{200000, 2, 101}; // "20-30 MHz"
    for (const double metres : {5.0, 6.0, 6.5, 7.5, 8.2}) {
        SCOPED_TRACE(metres);
        const SimCable line{50, 0.66, metres, 2};
        const CableMeasurement m =
            MeasureCable(Sweep(SimLoad::Open, line, high), Sweep(SimLoad::Short, line, high));
        // Never a wrong length: none, or the true one within what it says.
        const double electrical = metres / 0.66;
        if (m.ElectricalMetres.Known)
            EXPECT_NEAR(m.ElectricalMetres.Value, electrical, 2 * m.ElectricalMetres.Uncertainty);
        else
            EXPECT_TRUE(m.Has(CableNote::OneFrequency) || m.Has(CableNote::OneResonance));
    }
    // 6 m: f1 = 0.66 c / 24 m = 8244.29 kHz; in 20-30 MHz only 3 f1 = 24732.9 kHz.
    const SimCable six{50, 0.66, 6, 2};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, six, high), Sweep(SimLoad::Short, six, high));
    EXPECT_EQ(m.Resonances.size(), 2u);
    EXPECT_FALSE(m.ElectricalMetres.Known);
    EXPECT_TRUE(m.Has(CableNote::OneFrequency));
    EXPECT_NEAR(m.OneFrequencyKHz, 3 * 0.66 * 299792.458 / 24, 100);

    // 2 m swept from 10 MHz: one frequency, 24732.9 kHz, and nothing down to under half of it:
    // a quarter wave there, 2 / 0.66 = 3.030 m electrically.
    const SweepPlan wide{100000, 2, 201}; // 10-30 MHz
    const SimCable two{50, 0.66, 2, 2};
    const CableMeasurement one =
        MeasureCable(Sweep(SimLoad::Open, two, wide), Sweep(SimLoad::Short, two, wide));
    ASSERT_TRUE(one.ElectricalMetres.Known);
    EXPECT_NEAR(one.ElectricalMetres.Value, 2 / 0.66, 2 * one.ElectricalMetres.Uncertainty);
    EXPECT_LT(one.ElectricalMetres.Uncertainty, 0.05);
    // A low sweep that stops short of the frequency proves nothing: 6 m open over 20-30 MHz
    // and shorted over 1-3 MHz (its 8244 kHz quarter wave unseen) gives no length.
    const CableMeasurement apart = MeasureCable(
        Sweep(SimLoad::Open, six, high), Sweep(SimLoad::Short, six, SweepPlan{10000, 2, 21}));
    EXPECT_FALSE(apart.ElectricalMetres.Known) << apart.ElectricalMetres.Value;
    EXPECT_TRUE(apart.Has(CableNote::OneResonance));
}

// The loss from |Γ| against the line's own Z0: within what it says for 46 to 75 ohm lines.
TEST(Cable, TheLossOfLinesNotOf50Ohm)
{
    for (const double z0 : {46.0, 50.0, 53.5, 60.0, 75.0}) {
        SCOPED_TRACE(z0);
        // 4.6 dB per 100 m at 10 MHz over 20 m: 0.920 dB.
        const SimCable line{z0, 0.66, 20, 4.6};
        const CableMeasurement m =
            MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line), 20);
        ASSERT_TRUE(m.LossDbAt10MHz.Known);
        EXPECT_NEAR(m.LossDbAt10MHz.Value, 0.920, m.LossDbAt10MHz.Uncertainty)
            << "± " << m.LossDbAt10MHz.Uncertainty;
        EXPECT_LT(m.LossDbAt10MHz.Uncertainty, 0.1);
    }
}

// Two sweeps that are not one line open and shorted: no figure from them.
TEST(Cable, APairThatIsNotOneLineIsRefused)
{
    const SimCable line{50, 0.66, 20, 5}, none{50, 0.66, 0, 0};
    const SweepPlan twenty{140000, 4, 351}, tenToTwenty{100000, 2, 101};
    const struct
    {
        const char* name;
        std::vector<AnalysisPoint> open, shorted;
    } pairs[] = {
        // A 20 m dipole as "open", a 1-10 MHz shorted line as "short": no frequency in common.
        {"antenna and line", Sweep(SimLoad::Antenna, none, twenty), Sweep(SimLoad::Short, line)},
        // Both over 10-20 MHz: Z_open · Z_short is no one Z0.
        {"overlapping", Sweep(SimLoad::Antenna, none, tenToTwenty),
         Sweep(SimLoad::Short, line, tenToTwenty)},
    };
    for (const auto& pair : pairs) {
        SCOPED_TRACE(pair.name);
        const CableMeasurement m = MeasureCable(pair.open, pair.shorted);
        EXPECT_FALSE(m.ElectricalMetres.Known) << m.ElectricalMetres.Value;
        EXPECT_FALSE(m.LossDbAt10MHz.Known);
        EXPECT_TRUE(m.Has(CableNote::Z0Varies) || m.Has(CableNote::NotAlternating) ||
                    m.Has(CableNote::OrderNotFixed));
    }
}

// 150 m at 12 dB per 100 m over 20-30 MHz: some 28 dB each way, a matched load to the analyser.
TEST(Cable, ATooLossyLineIsSaidSo)
{
    const SweepPlan high{200000, 2, 101};
    const SimCable line{50, 0.66, 150, 12};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, line, high), Sweep(SimLoad::Short, line, high));
    EXPECT_TRUE(m.Has(CableNote::LooksMatched));
    EXPECT_FALSE(m.ElectricalMetres.Known);
}

// A VNA's shorted stub reads R -1e-8 (calibration noise) at half its points: they keep their
// place, and the resonances are found. Beyond noise a point stays out.
TEST(Cable, MeasuredRAHairBelowZeroIsNoise)
{
    const struct
    {
        double r, kept;
    } cases[] = {{-1e-8, 0}, {-0.99, 0}, {0, 0}, {3, 3}, {-1.5, -1.5}, {-40, -40}};
    for (const auto& c : cases)
        EXPECT_EQ(MeasuredPoint(14000, 1.5, c.r, 10).R, c.kept) << c.r;

    const SimCable line{50, 0.66, 20, 0};
    std::vector<AnalysisPoint> noisy;
    for (const AnalysisPoint& p : Sweep(SimLoad::Short, line)) {
        const double hz = p.KHz * 1000;
        const Complex z = CableInputImpedance(p.KHz, SimLoad::Short, line);
        (void)hz;
        // A lossless line reads R 0 exactly; the VNA says a hair below at every other point.
        noisy.push_back(MeasuredPoint(p.KHz, p.Swr, noisy.size() % 2 ? -1e-8 : z.real(), z.imag()));
    }
    const std::vector<LineResonance> found = LineResonances(noisy, LineEnd::Short);
    EXPECT_EQ(found.size(), 4u) << "parallel at F1 and 3 F1, series at 2 F1 and 4 F1";
}

TEST(Cable, StubLengths)
{
    // λ/4 at 7050 kHz on VF 0.66: 0.66 x 299792458 / (4 x 7050000) = 7.01642 m.
    EXPECT_NEAR(StubMetres(0.66, 7050, 1), 7.01642, 1e-5);
    EXPECT_NEAR(StubMetres(0.66, 7050, 2), 14.0328, 1e-4);
    EXPECT_NEAR(StubMetres(1, 14175, 1), 5.2873, 1e-4);
}

// Measured, applied as the chart's feedline: the simulator's antenna behind that line comes
// back to the antenna's own impedance.
TEST(Cable, TheMeasuredLineGivesBackTheAntenna)
{
    const SimCable line{50, 0.66, 20, 5};
    const CableMeasurement m =
        MeasureCable(Sweep(SimLoad::Open, line), Sweep(SimLoad::Short, line));
    ASSERT_TRUE(m.ElectricalMetres.Known && m.LossDbAt10MHz.Known && m.Z0.Known);
    Feedline measured;
    measured.Name = "measured";
    measured.Z0 = m.Z0.Value;
    measured.VelocityFactor = 1; // the phase needs only the electrical length
    measured.LengthMetres = m.ElectricalMetres.Value;
    measured.LossDbPer100mAt10MHz = m.LossDbAt10MHz.Value * 100 / m.ElectricalMetres.Value;
    const SweepPlan band{140000, 4, 351}; // 20 m
    const std::vector<AnalysisPoint> antenna = Points(SweepText(band));
    const std::vector<AnalysisPoint> seen =
        AntennaSide(measured, Sweep(SimLoad::Antenna, line, band));
    ASSERT_EQ(seen.size(), antenna.size());
    const SweepAnalysis own = Analyse(antenna), back = Analyse(seen);
    ASSERT_EQ(own.ResonancesKHz.size(), 1u);
    ASSERT_EQ(back.ResonancesKHz.size(), 1u);
    EXPECT_NEAR(back.ResonancesKHz[0], own.ResonancesKHz[0], 5);
    // Each point's uncertainty: the measured figures moved by theirs, and the reading through
    // the line by its whole ohms, each alone; the antenna's own reading is whole ohms too.
    // Where that reading is at the analyser's field end (X -99) it is no reference.
    const std::vector<AnalysisPoint> through = Sweep(SimLoad::Antenna, line, band);
    std::vector<Feedline> moved;
    for (const double sign : {-1.0, 1.0}) {
        Feedline f = measured;
        f.LengthMetres += sign * m.ElectricalMetres.Uncertainty;
        moved.push_back(f);
        f = measured;
        f.LossDbPer100mAt10MHz += sign * m.LossDbAt10MHz.Uncertainty * 100 / f.LengthMetres;
        moved.push_back(f);
        f = measured;
        f.Z0 += sign * m.Z0.Uncertainty;
        moved.push_back(f);
    }
    int compared = 0;
    for (size_t i = 0; i < seen.size(); ++i) {
        if (antenna[i].X <= -99)
            continue;
        const double hz = seen[i].KHz * 1000;
        const Complex reading(through[i].R, through[i].X), back(seen[i].R, seen[i].X);
        double spread = 0;
        for (const Feedline& f : moved)
            spread = std::max(spread, std::abs(AntennaImpedance(f, hz, reading) - back));
        for (const Complex nudge :
             {Complex(0.5, 0), Complex(-0.5, 0), Complex(0, 0.5), Complex(0, -0.5)})
            spread =
                std::max(spread, std::abs(AntennaImpedance(measured, hz, reading + nudge) - back));
        EXPECT_LE(std::abs(back - Complex(antenna[i].R, antenna[i].X)), spread + 0.71)
            << seen[i].KHz << " kHz";
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

} // namespace

namespace {

// tavrik-cli cable on files written as "В файл" or sweep --output writes them.
class CableCli : public ::testing::Test
{
protected:
    std::string Write(const std::string& name, const std::string& text)
    {
        SweepStreamReader reader;
        reader.Feed(text);
        WriteSweepFile(dir.File(name), FilePointsOf(reader.Points()), ProgramLine());
        return dir.File(name);
    }
    int Run(const QStringList& arguments)
    {
        QProcess cli;
        cli.start(TAVRIK_CLI, QStringList{"cable"} + arguments);
        EXPECT_TRUE(cli.waitForFinished(10000));
        out = cli.readAllStandardOutput();
        err = cli.readAllStandardError();
        return cli.exitCode();
    }
    TempDir dir;
    QByteArray out, err;
};

TEST_F(CableCli, TheFiguresAsJsonAndTheFailuresThatSayWhy)
{
    const SimCable line{50, 0.66, 20, 5};
    const QString open =
        QString::fromStdString(Write("open.csv", CableSweepText(Wide, SimLoad::Open, line)));
    const QString shorted =
        QString::fromStdString(Write("short.csv", CableSweepText(Wide, SimLoad::Short, line)));
    ASSERT_EQ(Run({"--open", open, "--short", shorted, "--vf", "0.66", "--json"}), 0)
        << err.constData();
    const QJsonObject j = QJsonDocument::fromJson(out).object();
    const QJsonObject u = j.value("uncertainty").toObject();
    EXPECT_NEAR(j.value("electrical_length_m").toDouble(), 20 / 0.66,
                u.value("electrical_length_m").toDouble());
    EXPECT_NEAR(j.value("length_m").toDouble(), 20, u.value("length_m").toDouble());
    EXPECT_DOUBLE_EQ(j.value("vf").toDouble(), 0.66);
    EXPECT_NEAR(j.value("loss_db_per_100m_at_10mhz").toDouble(), 5,
                2 * u.value("loss_db_per_100m_at_10mhz").toDouble());
    EXPECT_NEAR(j.value("z0_ohm").toDouble(), 50, 1);
    EXPECT_EQ(j.value("resonances").toArray().size(), 8);
    EXPECT_EQ(j.value("resonances")[0]["end"].toString(), "open");
    EXPECT_EQ(j.value("resonances")[0]["kind"].toString(), "series");

    // Without a length or a velocity factor: those are null, and the notes say why.
    ASSERT_EQ(Run({"--open", open, "--short", shorted, "--json"}), 0);
    const QJsonObject bare = QJsonDocument::fromJson(out).object();
    EXPECT_TRUE(bare.value("vf").isNull());
    EXPECT_TRUE(bare.value("loss_db_per_100m_at_10mhz").isNull());
    EXPECT_TRUE(bare.value("notes").toArray().contains("give --length or --vf for the velocity "
                                                       "factor or the length"));

    const SimCable shortLine{50, 0.66, 2, 0};
    const QString o2 =
        QString::fromStdString(Write("o2.csv", CableSweepText(Wide, SimLoad::Open, shortLine)));
    const QString s2 =
        QString::fromStdString(Write("s2.csv", CableSweepText(Wide, SimLoad::Short, shortLine)));
    EXPECT_EQ(Run({"--open", o2, "--short", s2}), 1);
    EXPECT_TRUE(err.contains("neither sweep holds a resonance")) << err.constData();
    EXPECT_TRUE(err.contains("o2.csv") && err.contains("s2.csv"));
    EXPECT_TRUE(err.contains("under 7.5 m electrically")) << "c / (4 x 10 MHz) = 7.49 m";
    EXPECT_EQ(Run({"--open", open, "--short", open}), 1);
    EXPECT_TRUE(err.contains("not one line open and shorted"));
    EXPECT_EQ(Run({"--open", open, "--short", shorted, "--vf", "0.66", "--length", "20"}), 2);
    EXPECT_EQ(Run({"--open", open}), 2);

    // The text's words in the JSON too.
    ASSERT_EQ(Run({"--open", open, "--short", shorted, "--json"}), 0);
    EXPECT_EQ(QJsonDocument::fromJson(out).object()["resonances"][1]["end"].toString(), "shorted");
    // Every resonance at 3 f1 = 24732.9 kHz: no length, and where to sweep.
    const SweepPlan high{200000, 2, 101};
    const SimCable six{50, 0.66, 6, 2}, lossy{50, 0.66, 150, 12};
    EXPECT_EQ(
        Run({"--open",
             QString::fromStdString(Write("o6.csv", CableSweepText(high, SimLoad::Open, six))),
             "--short",
             QString::fromStdString(Write("s6.csv", CableSweepText(high, SimLoad::Short, six)))}),
        1);
    EXPECT_TRUE(err.contains("every resonance is at one frequency, 247")) << err.constData();
    EXPECT_TRUE(err.contains("sweep a band that starts below 123")) << err.constData();
    EXPECT_EQ(
        Run({"--open",
             QString::fromStdString(Write("ol.csv", CableSweepText(high, SimLoad::Open, lossy))),
             "--short",
             QString::fromStdString(Write("sl.csv", CableSweepText(high, SimLoad::Short, lossy)))}),
        1);
    EXPECT_TRUE(err.contains("looks like a matched load") && err.contains("sweep a lower one"))
        << err.constData();
}

} // namespace

namespace {

class CableTool : public WindowTest
{
};

TEST_F(CableTool, MeasuredThroughTheWindowAndApplied)
{
    const SimCable line{50, 0.66, 20, 5};
    Simulator open({"--full-speed", "--load", "open", "--cable", "z0=50,vf=0.66,length=20,loss=5"});
    TForm1& w =
        Start(PortsSection(2, open.Device()) + "[com]\r\nnumb=2\r\n[band]\r\nline=1-10 MHz\r\n");
    w.Tools->MeasureCable->trigger();
    auto* tool = w.findChild<CableWindow*>("CableWindow");
    ASSERT_TRUE(tool);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_FALSE(tool->Apply->isEnabled());
    BoxAnswerer boxes; // the scanning notice
    Click(tool->SweepOpen);
    ASSERT_TRUE(WaitFor([&] { return tool->OpenState->text().startsWith("1-10 MHz"); }, 15000))
        << tool->OpenState->text();
    EXPECT_TRUE(tool->OpenState->text().contains("91 точка"));
    // The shorted end from a file, as "Из файла..." takes it.
    tool->SetSweep(LineEnd::Short, Sweep(SimLoad::Short, line), "short.csv");
    tool->Length->setText("20");
    QTest::keyClick(tool->Length, Qt::Key_Return); // ends the typing, and starts no sweep
    EXPECT_FALSE(w.Session->Receiving());
    const QString figures = tool->Figures->text();
    // 20 m / 0.66 = 30.30 m; VF 0.66; 5 dB per 100 m.
    EXPECT_TRUE(figures.contains("Электрическая длина (длина / VF): 30.")) << figures;
    EXPECT_NEAR(tool->Measurement().VelocityFactor.Value, 0.66,
                tool->Measurement().VelocityFactor.Uncertainty);
    EXPECT_EQ(tool->Resonances->rowCount(), 8);
    tool->StubKHz->setText("7050");
    // λ/4 at 7050 kHz with the measured VF (0.660 ± 0.002): 7.02 ± 0.02 m.
    EXPECT_TRUE(tool->Stub->text().contains("Отрезок λ/4 на 7050 кГц: 7.0")) << tool->Stub->text();
    ASSERT_TRUE(tool->Apply->isEnabled());
    Click(tool->Apply);
    EXPECT_EQ(w.Session->Line().Name, "measured");
    EXPECT_TRUE(w.Session->AntennaSide());
    EXPECT_NEAR(w.Session->Line().LengthMetres, 20, 1e-9);
    EXPECT_NEAR(w.Session->Line().LossDbPer100mAt10MHz, 5, 0.2);
    form->close();
    const std::string ini = ReadFile(ConfigPath());
    EXPECT_NE(ini.find("cable=measured"), std::string::npos);
    form.reset();
    TForm1& again = Start();
    EXPECT_EQ(again.Session->Line().Name, "measured") << "kept as measured, not as the default";
    EXPECT_NEAR(again.Session->Line().VelocityFactor, 0.66, 0.01);
}

// "Старт" failing (no such port) takes no later sweep for the end asked for.
// A figure the sweeps do not give is said, with what takes its place, before "Применить".
TEST_F(CableTool, WhatApplyingAssumesIsSaidFirst)
{
    TForm1& w = Start();
    w.Tools->MeasureCable->trigger();
    auto* tool = w.findChild<CableWindow*>("CableWindow");
    ASSERT_TRUE(tool);
    const SimCable lossless{50, 0.66, 20, 0};
    tool->SetSweep(LineEnd::Open, Sweep(SimLoad::Open, lossless), "open.csv");
    EXPECT_TRUE(tool->Apply->isEnabled());
    QString said = tool->Figures->text();
    EXPECT_TRUE(said.contains("«Применить как кабель» примет: волновое сопротивление 50 Ом (для "
                              "него нужны оба сканирования)"))
        << said;
    tool->SetSweep(LineEnd::Short, Sweep(SimLoad::Short, lossless), "short.csv");
    said = tool->Figures->text();
    EXPECT_FALSE(said.contains("волновое сопротивление 50 Ом")) << "measured now";
    EXPECT_TRUE(said.contains("потери 0 дБ (меньше разрешения анализатора: не больше")) << said;
}

TEST_F(CableTool, AFailedStartAwaitsNothing)
{
    TForm1& w = Start(PortsSection(2, dir.File("no-such-device")) +
                      "[com]\r\nnumb=2\r\n[band]\r\nline=1-10 MHz\r\n");
    w.Tools->MeasureCable->trigger();
    auto* tool = w.findChild<CableWindow*>("CableWindow");
    ASSERT_TRUE(tool);
    BoxAnswerer boxes;
    Click(tool->SweepOpen);
    ASSERT_TRUE(WaitFor([&] { return !boxes.Texts().isEmpty(); }));
    EXPECT_EQ(tool->OpenState->text(), "нет");
}

} // namespace

namespace {

// An antenna on 20 m taken as "open", and a shorted 75 ohm line on 1-10 MHz whose seventh
// quarter wave falls on the antenna's resonance (electrical 37.058 m): two things, not one
// cable. Beside them the same line open, which is one cable with the short.
TEST(Cable, AnAntennaAndALineThatHappenToAgreeInFrequencyAreNoCable)
{
    const SweepPlan twenty{140000, 4, 351};
    const std::vector<AnalysisPoint> antenna =
        Sweep(SimLoad::Antenna, SimCable{50, 0.66, 0, 0}, twenty);
    const SweepAnalysis a = Analyse(antenna);
    ASSERT_EQ(a.ResonancesKHz.size(), 1u);
    const double electrical = 7 * 299792.458 / (4 * a.ResonancesKHz[0]);
    ASSERT_NEAR(electrical, 37.058, 0.01);
    const SimCable line{75, 0.66, 0.66 * electrical, 3};
    const std::vector<AnalysisPoint> shorted = Sweep(SimLoad::Short, line),
                                     open = Sweep(SimLoad::Open, line);

    const CableMeasurement two = MeasureCable(antenna, shorted, 0.66 * electrical);
    EXPECT_TRUE(two.Has(CableNote::NotOneCable));
    EXPECT_FALSE(two.ElectricalMetres.Known);
    EXPECT_FALSE(two.LossDbAt10MHz.Known);
    EXPECT_FALSE(two.VelocityFactor.Known);

    // The line itself: 3 dB per 100 m of 24.46 m is 0.73 dB at 10 MHz.
    const CableMeasurement one = MeasureCable(open, shorted, 0.66 * electrical);
    EXPECT_FALSE(one.Has(CableNote::NotOneCable));
    ASSERT_TRUE(one.ElectricalMetres.Known);
    EXPECT_NEAR(one.ElectricalMetres.Value, electrical, 3 * one.ElectricalMetres.Uncertainty);
    ASSERT_TRUE(one.LossDbAt10MHz.Known);
    EXPECT_NEAR(one.LossDbAt10MHz.Value, 0.03 * 0.66 * electrical,
                3 * one.LossDbAt10MHz.Uncertainty);

    // From files, as tavrik-cli cable reads them.
    TempDir dir;
    auto file = [&](const char* name, const std::vector<AnalysisPoint>& points) {
        std::vector<FilePoint> kept;
        for (const AnalysisPoint& p : points)
            kept.push_back({p.KHz * 1000, p.Swr, p.R, p.X});
        WriteSweepFile(dir.File(name), kept, "test");
        return QString::fromStdString(dir.File(name));
    };
    const Ran cli = RunProgram(TAVRIK_CLI, {"cable", "--open", file("antenna.csv", antenna),
                                            "--short", file("short.csv", shorted)});
    EXPECT_EQ(cli.status, 1);
    EXPECT_TRUE(cli.err.contains("these two sweeps are not one cable")) << cli.err;
    EXPECT_TRUE(cli.out.isEmpty()) << cli.out;
}

} // namespace
