// The antenna's NEC model: nec2c run here on decks this test writes itself, compared point by
// point; antennas whose figures the books give; nec2c's answer read strictly; a user's deck
// taken for its geometry alone; and the fit, from a table and through nec2c.
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "Failure.h"
#include "Helpers.h"
#include "Interpolate.h"
#include "ModelFit.h"
#include "ModelTool.h"
#include "ModelWindow.h"
#include "NecRun.h"
#include "ReportTool.h"
#include "Reports.h"
#include "RfMath.h"
#include "SimulatorSweeps.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepSession.h"
#include "SweepStore.h"
#include "SweepText.h"
#include "TApdComPort.h"
#include "ToolsMenu.h"
#include "WindowFixture.h"

namespace {

constexpr double C = 299792458;

Ran Execute(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    return RunProgram(program, arguments, 60000, folder);
}

// nec2c's table read the simplest way: the third line after each heading, columns 7 and 8.
std::vector<std::pair<double, double>> NecTable(const QString& deck)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("t.nec"));
    file.open(QIODevice::WriteOnly);
    file.write(deck.toUtf8());
    file.close();
    Execute("nec2c", {"-it.nec", "-ot.out"}, dir.path());
    QFile out(dir.filePath("t.out"));
    out.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(out.readAll()).split('\n');
    std::vector<std::pair<double, double>> rows;
    for (int i = 0; i + 3 < lines.size(); ++i)
        if (lines[i].contains("ANTENNA INPUT PARAMETERS")) {
            const QStringList f = lines[i + 3].simplified().split(' ');
            rows.push_back({f.value(6).toDouble(), f.value(7).toDouble()});
        }
    return rows;
}

bool NecInstalled()
{
    return !NecProgram().empty();
}

// What a fit sees of a model: its curve at a scale, computed by nec2c.
CurveAt Through(const AntennaModel& model)
{
    return [model](double scale, double from, double to, int count) {
        AntennaModel m = model;
        m.Scale = scale;
        return ModelCurve(m, from, to, count);
    };
}

AntennaModel Dipole(double length, ModelGround ground = ModelGround::Free, double height = 10)
{
    AntennaModel m;
    m.Shape = ModelShape::Dipole;
    m.LengthMetres = length;
    m.Ground = ground;
    m.HeightMetres = height;
    return m;
}

} // namespace

TEST(Model, TheCurveIsNec2csOwnTableForTheWiresWrittenHere)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    struct Case
    {
        const char* name;
        AntennaModel model;
        QString geometry; // the same antenna's wires, written out by hand
    };
    AntennaModel vertical;
    vertical.Shape = ModelShape::Vertical;
    vertical.LengthMetres = 5.2;
    vertical.HeightMetres = 0;
    vertical.Ground = ModelGround::Perfect;
    AntennaModel v;
    v.Shape = ModelShape::InvertedV;
    v.LengthMetres = 10.5;
    v.ApexDegrees = 90;
    v.HeightMetres = 9;
    // The inverted V's legs: 10.5 m less a 0.5 m feed wire, each at 45 degrees from vertical.
    const double gap = 10.5 / 21, leg = (10.5 - gap) / 2, d = leg * std::sqrt(0.5);
    const Case cases[] = {
        {"dipole", Dipole(10.3), "GW 1 21 -5.15 0 10 5.15 0 10 0.001\nGE 0\nEX 0 1 11 0 1 0\n"},
        {"vertical on perfect ground", vertical,
         "GW 1 11 0 0 0 0 0 5.2 0.001\nGE 1\nGN 1\nEX 0 1 1 0 1 0\n"},
        {"inverted V", v,
         QString("GW 1 10 %1 0 %2 %3 0 9 0.001\nGW 2 1 %3 0 9 %4 0 9 0.001\n"
                 "GW 3 10 %4 0 9 %5 0 %2 0.001\nGE 0\nEX 0 2 1 0 1 0\n")
             .arg(-gap / 2 - d, 0, 'f', 6)
             .arg(9 - d, 0, 'f', 6)
             .arg(-gap / 2, 0, 'f', 6)
             .arg(gap / 2, 0, 'f', 6)
             .arg(gap / 2 + d, 0, 'f', 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::pair<double, double>> table =
            NecTable("CM test\nCE\n" + c.geometry + "FR 0 21 0 0 13.9 0.025\nXQ\nEN\n");
        const std::vector<AnalysisPoint> curve = ModelCurve(c.model, 13900, 14400, 21);
        ASSERT_EQ(table.size(), 21u);
        ASSERT_EQ(curve.size(), 21u);
        for (size_t i = 0; i < table.size(); ++i) {
            EXPECT_DOUBLE_EQ(curve[i].KHz, 13900 + 25.0 * i);
            // nec2c prints five digits: the same wires give the same figures, rounding alike.
            EXPECT_NEAR(curve[i].R, table[i].first, std::abs(table[i].first) * 2e-4 + 1e-3) << i;
            EXPECT_NEAR(curve[i].X, table[i].second, std::abs(table[i].second) * 2e-4 + 2e-3) << i;
            const double g = std::abs(std::complex<double>(curve[i].R - 50, curve[i].X) /
                                      std::complex<double>(curve[i].R + 50, curve[i].X));
            EXPECT_NEAR(curve[i].Swr, (1 + g) / (1 - g), 1e-9);
        }
    }
}

TEST(Model, KnownAntennasHaveTheFiguresTheBooksGive)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    // A thin half-wave dipole in free space resonates a few per cent below c / 2L, near 70 ohm.
    const double length = 10.3, ideal = C / (2 * length) / 1000;
    const std::vector<AnalysisPoint> dipole = ModelCurve(Dipole(length), ideal * 0.9, ideal, 201);
    const SweepAnalysis a = Analyse(dipole);
    ASSERT_EQ(a.ResonancesKHz.size(), 1u);
    EXPECT_GT(a.ResonancesKHz[0], ideal * 0.95);
    EXPECT_LT(a.ResonancesKHz[0], ideal * 0.985);
    const ValuesAt atResonance = InterpolateAt(dipole, a.ResonancesKHz[0]);
    EXPECT_NEAR(atResonance.R, 71, 5);

    // A quarter-wave vertical on perfect ground: half a dipole, R near 36 ohm.
    AntennaModel vertical;
    vertical.Shape = ModelShape::Vertical;
    vertical.LengthMetres = length / 2;
    vertical.HeightMetres = 0;
    vertical.Ground = ModelGround::Perfect;
    const std::vector<AnalysisPoint> monopole = ModelCurve(vertical, ideal * 0.9, ideal, 201);
    const SweepAnalysis m = Analyse(monopole);
    ASSERT_EQ(m.ResonancesKHz.size(), 1u);
    EXPECT_NEAR(InterpolateAt(monopole, m.ResonancesKHz[0]).R, 36, 4);

    // The 1:49 end-fed: the wire's own impedance over 49, and its SWR from that.
    AntennaModel endFed = ResonantModel(ModelShape::EndFed, 14175);
    const std::vector<AnalysisPoint> seen = ModelCurve(endFed, 14000, 14350, 15);
    endFed.TransformerRatio = 1;
    const std::vector<AnalysisPoint> wire = ModelCurve(endFed, 14000, 14350, 15);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_NEAR(seen[i].R, wire[i].R / 49, 1e-9);
        EXPECT_NEAR(seen[i].X, wire[i].X / 49, 1e-9);
        const double g = std::abs(std::complex<double>(wire[i].R / 49 - 50, wire[i].X / 49) /
                                  std::complex<double>(wire[i].R / 49 + 50, wire[i].X / 49));
        EXPECT_NEAR(seen[i].Swr, (1 + g) / (1 - g), 1e-9);
    }
    // Its wire's end is high: kilohms, brought near 50 ohm.
    EXPECT_GT(wire[7].R, 1000);
    EXPECT_LT(seen[7].Swr, 3);
}

// A deck nec2c cannot compute is refused before it runs, naming the card and why: a zero-length
// wire would hang nec2c, a GS of 1e30 make it print R = -2.9e34 ohm and exit 0.
TEST(Model, DecksOutsideNecsLimitsAreRefusedBeforeItRuns)
{
    const struct
    {
        const char* deck;
        const char* said;
    } bad[] = {
        {"GW 1 21 0 0 10 0 0 10 0.001\nGE 0\nEN\n", "провод нулевой длины"},
        {"GW 1 21 0 -5 10 0 5 10 0.001\nGS 0 0 1e30\nGE 0\nEN\n", "масштаб вне"},
        {"GW 1 21 0 -5 10 0 5 10 0.001\nGS 0 0 0\nGE 0\nEN\n", "масштаб вне"},
        // 10 m in 2000 segments of 5 mm against a 5 mm radius.
        {"GW 1 2000 0 -5 10 0 5 10 0.005\nGE 0\nEN\n", "короче двух радиусов"},
        // 3 segments of 3.3 m at 30 MHz, where a quarter wave is 2.5 m.
        {"GW 1 3 0 -5 10 0 5 10 0.001\nGE 0\nEN\n", "длиннее четверти волны на 30000 кГц"},
        {"GW 1 21 0 -5 10 0 5 10\nGE 0\nEN\n", "нет концов и радиуса"},
        {"GW 1 21 0 -5 10 0 5 1e999 0.001\nGE 0\nEN\n", "не конечное число"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.deck);
        try {
            CheckDeck(c.deck, 30000);
            ADD_FAILURE() << "not refused";
        } catch (const Failure& f) {
            EXPECT_NE(f.Message().find(c.said), std::string::npos) << f.Message();
            EXPECT_NE(f.Message().find("Карта модели «G"), std::string::npos) << f.Message();
        }
    }
    // A dipole of ours and a user's sound wire pass; a GS that makes metres of millimetres too.
    EXPECT_NO_THROW(CheckDeck(NecDeck(Dipole(20.3), 1000, 29, 1001), 30000));
    EXPECT_NO_THROW(CheckDeck("GW 1 21 0 -5150 10000 0 5150 10000 1\nGS 0 0 0.001\nEN\n", 30000));
    if (!NecInstalled())
        return;
    // Through the command line, at once: no ten seconds waiting for a nec2c that hangs.
    TempDir dir;
    WriteFile(dir.File("zero.nec"), bad[0].deck);
    QElapsedTimer clock;
    clock.start();
    const Ran ran =
        Execute(TAVRIK_CLI,
                {"model", "--deck", QString::fromStdString(dir.File("zero.nec")), "--band", "20"});
    EXPECT_EQ(ran.status, 1);
    EXPECT_TRUE(ran.err.contains("a wire of zero length")) << ran.err.toStdString();
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(Model, NecsAnswerIsReadStrictly)
{
    const std::string block = "                               --------- FREQUENCY --------\n"
                              "                                FREQUENCY : 1.4000E+01 MHz\n"
                              "                        --------- ANTENNA INPUT PARAMETERS "
                              "---------\n"
                              "  TAG   SEG       VOLTAGE (VOLTS) ...\n"
                              "  No:   No:     REAL      IMAGINARY ...\n"
                              "    1    11  1.0000E+00  0.0000E+00  1.3764E-02  2.5943E-03  "
                              "7.0162E+01 -1.3225E+01  1.3764E-02  2.5943E-03  6.8818E-03\n";
    // nec2c prints five digits: the frequency asked is the point's.
    const std::vector<ModelPoint> read = ParseNecOutput(block + block, {14000, 14000.4});
    ASSERT_EQ(read.size(), 2u);
    EXPECT_DOUBLE_EQ(read[0].KHz, 14000);
    EXPECT_DOUBLE_EQ(read[1].KHz, 14000.4);
    EXPECT_DOUBLE_EQ(read[0].R, 70.162);
    EXPECT_DOUBLE_EQ(read[0].X, -13.225);
    std::string garbled = block;
    garbled.replace(garbled.find("7.0162E+01"), 10, "7.01x2E+01");
    const std::string noTable = block.substr(0, block.find("                        ---"));
    std::string belowZero = block; // what a GS of 1e30 made nec2c print
    belowZero.replace(belowZero.find("7.0162E+01"), 10, "-2.912E+34");
    const std::pair<const char*, std::string> bad[] = {
        {"a figure that is no number", garbled},
        {"R below zero", belowZero + block},
        {"a frequency without its table", noTable + block},
        {"a table cut short", block.substr(0, block.size() - 60)},
        {"fewer frequencies than asked", block},
        {"more frequencies than asked", block + block + block},
        {"nothing at all", ""},
    };
    for (const auto& [what, text] : bad) {
        SCOPED_TRACE(what);
        EXPECT_THROW(ParseNecOutput(text, {14000, 14000}), Failure);
    }
    EXPECT_THROW(ParseNecOutput(block, {14010}), Failure) << "another frequency than asked";

    // Without nec2c, a model says which package to install.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    try {
        ModelCurve(Dipole(10), 14000, 14350, 3);
        ADD_FAILURE() << "no failure without nec2c";
    } catch (const Failure& f) {
        EXPECT_NE(f.Message().find("установите пакет nec2c"), std::string::npos) << f.Message();
    }
    qputenv("PATH", path);
}

TEST(Model, AUsersDeckGivesItsGeometryAlone)
{
    const std::string deck = "CM made elsewhere\nCE\n"
                             "GW 1 9 0 -2 10 0 2 10 0.001\n"
                             "gw,2,15,0,-5,9,0,5,9,0.001\n"
                             "GS 0 0 1\n"
                             "GE 0\nGN 1\n"
                             "EX 0 2 8 0 1 0\n"
                             "FR 0 500 0 0 1 1\n"
                             "WG output.nec\n"
                             "NE 0 100 100 100 0 0 0 1 1 1\n"
                             "RP 0 361 361 1000 0 0 1 1\n"
                             "XQ\nEN\n";
    const DeckGeometry g = DeckGeometryOf(deck);
    EXPECT_EQ(g.Segments, 24);
    EXPECT_EQ(g.FeedTag, 2);
    EXPECT_EQ(g.FeedSegment, 8);
    AntennaModel model;
    model.Shape = ModelShape::Deck;
    model.DeckGeometry = g.Cards;
    model.DeckFeedTag = g.FeedTag;
    model.DeckFeedSegment = g.FeedSegment;
    const QString ours = QString::fromStdString(NecDeck(model, 14000, 10, 36));
    for (const char* card : {"\nGW 1 9", "\ngw,2,15", "\nGS 0 0 1", "\nEX 0 2 8 0 1 0",
                             "\nFR 0 36 0 0 14.0000000000 0.0100000000", "\nPT -1", "\nXQ", "\nEN"})
        EXPECT_TRUE(ours.contains(card)) << card << "\n" << ours;
    for (const char* card : {"WG", "NE ", "RP ", "FR 0 500", "GN 1"})
        EXPECT_FALSE(ours.contains(card)) << card << "\n" << ours;

    const std::pair<const char*, std::string> refused[] = {
        {"no wire", "CM nothing\nGE 0\n"},
        {"a card with a shell's characters", "GW 1 9 0 0 0 0 0 1 0.001 ; rm -rf ~\n"},
        {"too many segments", "GW 1 1500 0 0 0 0 0 1 0.001\nGW 2 600 0 0 2 0 0 3 0.001\n"},
        {"too many segments by copies", "GW 1 200 0 0 1 0 0 2 0.001\nGM 1 10 0 0 0 0.5 0 0 1\n"},
        {"a feed on a wire it does not have", "GW 1 9 0 0 1 0 0 2 0.001\nEX 0 5 3 0 1 0\n"},
        {"a feed past its wire's end", "GW 1 9 0 0 1 0 0 2 0.001\nEX 0 1 12 0 1 0\n"},
        {"too large", std::string(MostDeckBytes + 1, 'C')},
        {"a wire of no segments", "GW 1 0 0 0 0 0 0 1 0.001\n"},
    };
    for (const auto& [what, text] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(DeckGeometryOf(text), Failure);
    }
    // Without an EX card it is fed in the middle of its first wire; tag 0 counts segments
    // through the whole structure, as NEC does.
    const DeckGeometry unfed = DeckGeometryOf("GW 7 11 0 -2 10 0 2 10 0.001\n");
    EXPECT_EQ(unfed.FeedTag, 7);
    EXPECT_EQ(unfed.FeedSegment, 6);
    const DeckGeometry absolute =
        DeckGeometryOf("GW 1 5 0 0 1 0 0 2 0.001\nGW 2 9 0 1 1 0 1 2 0.001\nEX 0 0 10 0 1 0\n");
    EXPECT_EQ(absolute.FeedTag, 0);
    EXPECT_EQ(absolute.FeedSegment, 10);
    // Not a file: refused before a byte is read.
    EXPECT_THROW(ReadDeckFile("/dev/zero"), Failure);
}

TEST(Model, UsersDecksRunAsNec2cRunsThem)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    // Each deck as kept, run through nec2c: patches keep their SC card, copies their tags.
    const std::pair<const char*, std::string> decks[] = {
        {"a dipole fed by its EX card", "GW 1 21 0 -5.15 10 0 5.15 10 0.001\nEX 0 1 11 0 1 0\n"},
        {"a dipole fed by an absolute segment",
         "GW 1 21 0 -5.15 10 0 5.15 10 0.001\nEX 0 0 11 0 1 0\n"},
        {"a patch beside a wire", "GW 1 21 0 -5.15 10 0 5.15 10 0.001\n"
                                  "SM 2 2 3 -1 9 3 1 9\nSC 0 0 0 3 1 11\nEX 0 1 11 0 1 0\n"},
        {"copies of a wire", "GW 1 21 0 -5.15 10 0 5.15 10 0.001\nGM 1 1 0 0 0 3 0 0 1\n"
                             "EX 0 1 11 0 1 0\n"},
    };
    for (const auto& [what, text] : decks) {
        SCOPED_TRACE(what);
        const DeckGeometry g = DeckGeometryOf(text);
        AntennaModel m;
        m.Shape = ModelShape::Deck;
        m.DeckGeometry = g.Cards;
        m.DeckFeedTag = g.FeedTag;
        m.DeckFeedSegment = g.FeedSegment;
        const std::vector<AnalysisPoint> curve = ModelCurve(m, 14000, 14350, 8);
        ASSERT_EQ(curve.size(), 8u);
        EXPECT_GT(curve[0].R, 1);
    }
    // nec2c's own complaint reaches the user.
    AntennaModel below;
    below.Shape = ModelShape::Deck;
    below.DeckGeometry = "GW 1 21 0 -5.15 -1 0 5.15 -1 0.001\n";
    below.Ground = ModelGround::Perfect;
    try {
        ModelCurve(below, 14000, 14350, 3);
        ADD_FAILURE() << "a wire under the ground ran";
    } catch (const Failure& f) {
        EXPECT_NE(f.Message().find("GROUND"), std::string::npos) << f.Message();
    }
}

TEST(Model, EveryShapeIsSizedToResonateAtItsTarget)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    const RunModel run = [](const AntennaModel& m, double from, double to, int count) {
        return SampledModelCurve(m, from, to, count, NecPointsFor(m.Ground, count));
    };
    struct Case
    {
        const char* name;
        ModelShape shape;
        ModelGround ground;
        double height, behaves;
    };
    const Case cases[] = {
        {"dipole that behaves 10 % longer", ModelShape::Dipole, ModelGround::Free, 10, 1.1},
        {"inverted V", ModelShape::InvertedV, ModelGround::Free, 10, 1},
        {"raised vertical", ModelShape::Vertical, ModelGround::Free, 3, 1},
        {"vertical on average ground", ModelShape::Vertical, ModelGround::Average, 0, 1},
        {"square loop", ModelShape::Loop, ModelGround::Free, 10, 1},
        {"end-fed", ModelShape::EndFed, ModelGround::Free, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AntennaModel m = ResonantModel(c.shape, 14175);
        m.Ground = c.ground;
        m.HeightMetres = c.height;
        m.Scale = c.behaves;
        const ModelCut cut = ModelCutFor(m, m.LengthMetres, 14175, run);
        ASSERT_TRUE(cut.Valid);
        // The wire cut to the length given, behaving as this one does, its radials as they
        // were: nec2c finds it tuned to the target (the end-fed by its lowest SWR).
        AntennaModel cutWire = m;
        cutWire.LengthMetres = cut.LengthMetres;
        const SweepAnalysis a = Analyse(run(cutWire, 14000, 14350, 71));
        const double tune = c.shape == ModelShape::EndFed ? a.MinimumKHz
                            : a.ResonancesKHz.empty()     ? 0
                                                          : NearestResonance(a, 14175);
        EXPECT_NEAR(tune, 14175, 14175 * 1e-3);
    }
}

TEST(Model, TheFitFindsTheScaleOfATable)
{
    // A series resonance that moves as 1 / scale, the measured one 5 % longer: no nec2c.
    auto rlc = [](double scale, double khz) {
        const double f0 = 14100 / scale, q = 12;
        return AnalysisPoint{khz, 0, 60, 60 * q * (khz / f0 - f0 / khz)};
    };
    CurveAt table = [&](double scale, double from, double to, int count) {
        std::vector<AnalysisPoint> points;
        for (int i = 0; i < count; ++i) {
            AnalysisPoint p = rlc(scale, from + (to - from) * i / std::max(1, count - 1));
            p.Swr = SwrOfMagnitude(std::abs(ReflectionOf({p.R, p.X})));
            points.push_back(p);
        }
        return points;
    };
    const std::vector<AnalysisPoint> measured = table(1.05, 13200, 13700, 51);
    std::vector<double> progress;
    const ModelFit fit =
        FitToSweep(measured, table, false, [&](double p) { progress.push_back(p); });
    ASSERT_TRUE(fit.Done);
    EXPECT_NEAR(fit.Scale, 1.05, 1e-3);
    EXPECT_TRUE(fit.Good);
    EXPECT_LT(fit.RmsGamma, 1e-3);
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ(progress.back(), 1);
    // A loss at the feed found where it is asked for.
    std::vector<AnalysisPoint> lossy = measured;
    for (AnalysisPoint& p : lossy)
        p.R += 8;
    const ModelFit withLoss = FitToSweep(lossy, table, true);
    EXPECT_NEAR(withLoss.LossOhms, 8, 0.2);
    EXPECT_NEAR(withLoss.Scale, 1.05, 1e-3);

    // Cancelled at once.
    std::atomic<bool> cancel{false};
    EXPECT_THROW(FitToSweep(
                     measured, table, false, [&](double) { cancel = true; }, &cancel),
                 ModelCancelled);
}

TEST(Model, AFitFindsADipoleTwoPerCentLongerAndSaysWhenNothingFits)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    // "Measured": the model of a dipole 2 % longer, as an analyser rounds it, in a .s1p.
    const AntennaModel asked = Dipole(10.3);
    std::vector<FilePoint> file;
    // Its frequencies off nec2c's printed grid, as an analyser's own are.
    for (const AnalysisPoint& p : ModelCurve(Dipole(10.3 * 1.02), 14000.6, 14350.6, 351)) {
        const double r = std::round(p.R), x = std::round(p.X);
        file.push_back({p.KHz * 1000, SwrOfMagnitude(std::abs(ReflectionOf({r, x}))), r, x});
    }
    TempDir dir;
    WriteSweepFile(dir.File("longer.s1p"), file, "test");
    const std::vector<AnalysisPoint> measured =
        AnalysisPointsOf(ReadSweepFile(dir.File("longer.s1p")));
    const ModelFit fit = FitToSweep(measured, Through(asked), false);
    ASSERT_TRUE(fit.Done);
    EXPECT_NEAR(fit.Scale, 1.02, 1.02 * 0.003);
    EXPECT_TRUE(fit.Good) << fit.RmsGamma;
    const QString said = FitText(asked, fit);
    EXPECT_TRUE(said.startsWith("Измеренная антенна ведет себя как диполь 10.5")) << said;
    EXPECT_TRUE(said.contains("на 2.0 % длиннее модели 10.30 м")) << said;

    // The cut for a target: the wire is 10.30 m and behaves 2 % longer; cut to the length
    // given, it behaves as a dipole 2 % longer than that, which nec2c must find resonant there.
    AntennaModel behaves = asked;
    behaves.Scale = fit.Scale;
    const RunModel run = [](const AntennaModel& m, double from, double to, int count) {
        return ModelCurve(m, from, to, count);
    };
    const ModelCut cut = ModelCutFor(behaves, 10.3, 14175, run);
    ASSERT_TRUE(cut.Valid);
    const SweepAnalysis cutWire =
        Analyse(ModelCurve(Dipole(cut.LengthMetres * 1.02), 14100, 14250, 151));
    ASSERT_EQ(cutWire.ResonancesKHz.size(), 1u);
    EXPECT_NEAR(cutWire.ResonancesKHz[0], 14175, 14175 * 0.003);
    EXPECT_NEAR(cut.ChangeMetres, 10.3 - cut.LengthMetres, 1e-12);
    EXPECT_GT(cut.ChangeMetres, 0.1) << "a longer antenna resonates low: shorten";
    const QString cutSaid = ModelCutText(behaves, cut);
    EXPECT_TRUE(cutSaid.contains(": укоротить на ")) << cutSaid;
    EXPECT_TRUE(cutSaid.contains("с плеча"));

    // A vertical's cut moves its radiator alone: re-run with the radials as they were, it
    // resonates at the target.
    AntennaModel vertical;
    vertical.Shape = ModelShape::Vertical;
    vertical.LengthMetres = vertical.RadialMetres = 5.1;
    vertical.HeightMetres = 3;
    const ModelCut up = ModelCutFor(vertical, 5.1, 14175, run);
    ASSERT_TRUE(up.Valid);
    AntennaModel cutVertical = vertical;
    cutVertical.LengthMetres = up.LengthMetres;
    const SweepAnalysis v = Analyse(ModelCurve(cutVertical, 13800, 14550, 151));
    ASSERT_FALSE(v.ResonancesKHz.empty());
    EXPECT_NEAR(NearestResonance(v, 14175), 14175, 14175 * 0.002);

    // A coarse sweep: only the lowest point under SWR 5; it and its neighbours are fitted.
    const ModelFit coarse =
        FitToSweep(ModelCurve(Dipole(10.3 * 1.02), 12000, 16000, 21), Through(asked), false);
    EXPECT_NEAR(coarse.Scale, 1.02, 1.02 * 0.003) << coarse.RmsGamma;
    // A sweep over several bands fits the one resonance it has.
    std::vector<AnalysisPoint> wide = ModelCurve(Dipole(20.5 * 1.02), 6500, 22500, 161);
    const ModelFit across = FitToSweep(wide, Through(Dipole(20.5)), false);
    EXPECT_TRUE(across.Good) << across.RmsGamma;
    EXPECT_NEAR(across.Scale, 1.02, 1.02 * 0.003);

    // Something else: the simulator's antenna on 40 m, its resonance moved far above the band.
    SweepStore store;
    store.BeginSweep();
    SweepPlan forty;
    ASSERT_TRUE(PlanForCommand(':', forty));
    std::string text = SweepText(forty, 3000);
    const int count = ParseSweep(text, store);
    const std::vector<AnalysisPoint> other = AnalysisPointsOf(store.CurrentSweep, count);
    const ModelFit poor =
        FitToSweep(other, Through(ResonantModel(ModelShape::Dipole, 7100)), false);
    EXPECT_FALSE(poor.Good) << poor.RmsGamma << " at " << poor.Scale;
    EXPECT_TRUE(FitText(asked, poor).startsWith("Модель не объясняет сканирование"));
}

TEST(Model, TheCommandLineModelsFitsAndSaysWhatIsWrong)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    const Ran ran = Execute(TAVRIK_CLI, {"model", "--dipole", "10.3", "--band", "20", "--points",
                                         "36", "--target", "14175", "--json"});
    ASSERT_EQ(ran.status, 0) << ran.err;
    const QJsonObject o = QJsonDocument::fromJson(ran.out.toUtf8()).object();
    EXPECT_EQ(o["shape"].toString(), "dipole");
    EXPECT_EQ(o["points"].toArray().size(), 36);
    EXPECT_EQ(o["lengths_m"][0].toDouble(), 10.3);
    EXPECT_TRUE(o["fit"].isNull());
    ASSERT_EQ(o["resonances_khz"].toArray().size(), 1);
    EXPECT_NEAR(o["resonances_khz"][0].toDouble(), 14126, 10);
    EXPECT_EQ(o["advice"]["direction"].toString(), "shorten");
    EXPECT_NEAR(o["advice"]["length_m"].toDouble(),
                10.3 * o["resonances_khz"][0].toDouble() / 14175, 0.02);

    TempDir dir;
    WriteFile(dir.File("mine.nec"), "CM\nGW 1 21 0 -5.15 10 0 5.15 10 0.001\nGE 0\nEN\n");
    const Ran deck =
        Execute(TAVRIK_CLI, {"model", "--deck", QString::fromStdString(dir.File("mine.nec")),
                             "--band", "20", "--json"});
    ASSERT_EQ(deck.status, 0) << deck.err;
    const QJsonObject d = QJsonDocument::fromJson(deck.out.toUtf8()).object();
    EXPECT_NEAR(d["resonances_khz"][0].toDouble(), o["resonances_khz"][0].toDouble(), 1);
    // The deck says its heights; the fed segment's middle is at z 10 m.
    EXPECT_TRUE(d["height_m"].isNull()) << deck.out.toStdString();
    EXPECT_DOUBLE_EQ(d["feed_height_m"].toDouble(), 10);

    const std::pair<QStringList, int> bad[] = {
        {{"model", "--band", "20"}, 2},
        {{"model", "--dipole", "10", "--loop", "20", "--band", "20"}, 2},
        {{"model", "--dipole", "-1", "--band", "20"}, 2},
        {{"model", "--dipole", "10", "--band", "11"}, 2},
        {{"model", "--dipole", "10", "--ground", "mud", "--band", "20"}, 2},
        {{"model", "--dipole", "10", "--band", "20", "--ground", "average", "--height", "0"}, 1},
    };
    for (const auto& [arguments, status] : bad) {
        const Ran r = Execute(TAVRIK_CLI, arguments);
        EXPECT_EQ(r.status, status) << arguments.join(' ').toStdString() << ": " << r.err;
        EXPECT_FALSE(r.err.isEmpty());
    }
}

class ModelWindowTest : public WindowTest
{
protected:
    Simulator sim{{"--full-speed"}};
    BoxAnswerer boxes;
};

TEST_F(ModelWindowTest, TheModelIsDrawnBesideTheSweepFittedAndCancelled)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    Start(PortsSection(2, sim.Device()) + "[chart]\r\nlive=0\r\n");
    ChooseBand("40 m");
    // "Measured": a 40 m dipole 2 % longer than the one modelled, 10 m over average ground, as
    // the analyser sends it (whole ohms, X within its field).
    SweepPlan forty;
    ASSERT_TRUE(PlanForCommand(':', forty));
    const double band = forty.startTenths / 10.0;
    ASSERT_EQ(forty.stepCode, 4);
    const double step = 1; // kHz a point
    const double top = band + step * (forty.points - 1);
    const std::vector<AnalysisPoint> truth =
        ModelCurve(Dipole(20.5 * 1.02, ModelGround::Average), band, top, forty.points);
    char line[64];
    std::snprintf(line, sizeof line, "F0=%6d N%6d S%2d\r\n", forty.startTenths, forty.points,
                  forty.stepCode);
    std::string text = line;
    for (const AnalysisPoint& p : truth) {
        std::snprintf(line, sizeof line, "%4.2f %4d %3d  \r\n", std::min(p.Swr, 9.99),
                      static_cast<int>(std::lround(std::min(p.R, 9999.0))),
                      static_cast<int>(std::lround(std::clamp(p.X, -99.0, 999.0))));
        text += line;
    }
    form->Session->BuildText(text + "\r\n");
    ASSERT_TRUE(RunUntil([&] { return form->Session->State() == SweepState::Built; }, 10000));
    const std::shared_ptr<const SweepBuild> built = form->Session->Result();
    ASSERT_EQ(built->Current.size(), truth.size());
    ASSERT_DOUBLE_EQ(built->Current.back().KHz, top) << "the plan's step";

    // "Модель антенны..." in the antenna's menu: sized for the band shown, drawn dashed.
    QSignalSpy done(form->Models, &ModelTool::Done);
    form->Tools->AntennaModel->trigger();
    ModelWindow& w = *form->Models->Window;
    EXPECT_TRUE(w.isVisible());
    // Sized by the model itself for the band's target, 7100 kHz: nec2c, on wires written here,
    // finds that length resonant there.
    ASSERT_TRUE(done.wait(10000));
    const double sized = w.Length->value();
    const std::vector<std::pair<double, double>> resonant =
        NecTable(QString("CM\nCE\nGW 1 21 %1 0 10 %2 0 10 0.001\nGE 0\nEX 0 1 11 0 1 0\n"
                         "FR 0 2 0 0 7.098 0.004\nXQ\nEN\n")
                     .arg(-sized / 2, 0, 'f', 6)
                     .arg(sized / 2, 0, 'f', 6));
    ASSERT_EQ(resonant.size(), 2u);
    EXPECT_LT(resonant[0].second, 0) << "below 7100 kHz X is negative";
    EXPECT_GT(resonant[1].second, 0) << "above it positive";
    w.Length->setValue(20.5);
    w.Ground->setCurrentIndex(2); // average
    Click(w.Compute);
    ASSERT_TRUE(done.wait(10000));
    const std::vector<AnalysisPoint>& drawn = form->Chart1->Model().Points();
    ASSERT_EQ(drawn.size(), 201u);
    EXPECT_DOUBLE_EQ(drawn.front().KHz, band);
    EXPECT_DOUBLE_EQ(drawn.back().KHz, top);
    // The same figures nec2c gives for the same wires over the same ground, written here.
    const std::vector<std::pair<double, double>> table =
        NecTable(QString("CM\nCE\nGW 1 21 -10.25 0 10 10.25 0 10 0.001\nGE 1\n"
                         "GN 2 0 0 0 13 0.005\nEX 0 1 11 0 1 0\nFR 0 201 0 0 %1 %2\nXQ\nEN\n")
                     .arg(band / 1000, 0, 'f', 6)
                     .arg((top - band) / 200 / 1000, 0, 'f', 6));
    ASSERT_EQ(table.size(), 201u);
    for (size_t i : {size_t(0), size_t(100), size_t(200)}) {
        EXPECT_NEAR(drawn[i].R, table[i].first, std::abs(table[i].first) * 2e-4) << i;
        EXPECT_NEAR(drawn[i].X, table[i].second, std::abs(table[i].second) * 2e-4 + 2e-3) << i;
    }
    EXPECT_TRUE(form->Chart1->Model().Label().contains("диполь 20.50 м"));
    EXPECT_TRUE(form->Chart1->SummaryText().contains("Модель: резонанс") ||
                form->Chart1->toolTip().contains("Модель: резонанс"));
    EXPECT_TRUE(w.Result->text().contains("модель дает")) << w.Result->text();

    // The fit: a progress bar, then the length in a ham's words.
    Click(w.Fit);
    EXPECT_TRUE(w.Progress->isVisible());
    EXPECT_FALSE(w.Compute->isEnabled());
    ASSERT_TRUE(done.wait(20000));
    EXPECT_FALSE(w.Progress->isVisible());
    EXPECT_TRUE(w.Result->text().startsWith("Измеренная антенна ведет себя как диполь 20.9"))
        << w.Result->text();
    EXPECT_TRUE(w.Result->text().contains("на 2.0 % длиннее модели 20.50 м")) << w.Result->text();
    EXPECT_TRUE(form->Chart1->Model().Label().contains("подогнана"));
    // The report to share carries the model, dashed and named.
    const QString page = QString::fromStdString(dir.File("model.html"));
    form->Reports->Write(page, false, {});
    const QString html = QString::fromStdString(ReadFile(page.toStdString()));
    EXPECT_TRUE(html.contains("polyline class=\"model\"")) << "the model's curves";
    EXPECT_TRUE(html.contains(form->Chart1->Model().Label().toHtmlEscaped()));
    form->grab().save(QString::fromStdString(StartFolder() + "/model-chart.png"));
    w.grab().save(QString::fromStdString(StartFolder() + "/model-window.png"));

    // Cancelled at once.
    Click(w.Fit);
    Click(w.Cancel);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_LT(timer.elapsed(), 1000);
    EXPECT_EQ(w.Result->text(), "Расчет модели отменен");

    Click(w.Remove);
    EXPECT_FALSE(form->Chart1->Model().Shown());
    EXPECT_FALSE(form->Chart1->SummaryText().contains("Модель:"));
}

namespace {

std::string ReadProcFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    return text;
}

// The ids of the running processes whose parent is `parent` and whose name is `name`.
std::vector<long long> ChildrenNamed(long long parent, const std::string& name)
{
    std::vector<long long> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string stat = ReadProcFile(entry.path() / "stat");
        // pid (comm) state ppid ...
        const size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        long long ppid = 0;
        char state = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %lld", &state, &ppid) == 2 &&
            ppid == parent && stat.substr(open + 1, close - open - 1) == name && state != 'Z')
            found.push_back(std::stoll(stat.substr(0, open)));
    }
    return found;
}

bool Running(long long pid)
{
    const std::string stat = ReadProcFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    return close != std::string::npos && stat.size() > close + 2 && stat[close + 2] != 'Z';
}

std::vector<std::string> OurFolders(const std::string& temp)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temp))
        if (entry.path().filename().string().rfind("tavrik-nec-", 0) == 0)
            names.push_back(entry.path().filename().string());
    return names;
}

// Whatever ends a fit, nec2c ends with it and its folder goes; after a SIGKILL, at the next start.
TEST(Model, ASignalInTheMiddleOfAFitEndsNec2cAndItsFolder)
{
    if (!NecInstalled())
        GTEST_SKIP() << "nec2c is not installed";
    TempDir dir;
    const std::string temp = dir.File("tmp");
    std::filesystem::create_directory(temp);
    WriteSweepFile(dir.File("m.s1p"), SimulatorsSweep('8'), "test");
    WriteFile(dir.File("big.nec"), "CM\nGW 1 1501 0 -5.15 10 0 5.15 10 0.001\nGE 0\nEN\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", QString::fromStdString(temp));
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGKILL}) {
        SCOPED_TRACE(signal);
        QProcess cli;
        cli.setProcessEnvironment(env);
        // A wire of many segments keeps nec2c busy for seconds with each run.
        cli.start(TAVRIK_CLI, {"model", "--fit", QString::fromStdString(dir.File("m.s1p")),
                               "--deck", QString::fromStdString(dir.File("big.nec"))});
        ASSERT_TRUE(cli.waitForStarted());
        std::vector<long long> nec;
        QElapsedTimer waited;
        waited.start();
        while (nec.empty() && waited.elapsed() < 20000) {
            QTest::qWait(5);
            nec = ChildrenNamed(cli.processId(), "nec2c");
        }
        ASSERT_FALSE(nec.empty()) << "nec2c never ran";
        QTest::qWait(100); // well into its run
        ASSERT_EQ(kill(static_cast<pid_t>(cli.processId()), signal), 0);
        ASSERT_TRUE(cli.waitForFinished(10000));
        EXPECT_EQ(cli.exitStatus(), QProcess::CrashExit); // ended by the signal, as asked
        waited.restart();
        while (Running(nec[0]) && waited.elapsed() < 5000)
            QTest::qWait(10);
        EXPECT_FALSE(Running(nec[0]));
        if (signal != SIGKILL) {
            EXPECT_TRUE(OurFolders(temp).empty());
        }
    }
    // The killed run's folder is removed by the next start.
    ASSERT_EQ(OurFolders(temp).size(), 1u);
    QProcess next;
    next.setProcessEnvironment(env);
    next.start(TAVRIK_CLI, {"model", "--dipole", "10.3", "--band", "20", "--points", "3"});
    ASSERT_TRUE(next.waitForFinished(20000));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_TRUE(OurFolders(temp).empty());
}

} // namespace
