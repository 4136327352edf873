// tavrik-cli as a script runs it.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Analysis.h"
#include "Helpers.h"
#include "JournalSweep.h"
#include "SimulatorSweeps.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepText.h"

namespace {

Ran Cli(const QStringList& arguments, int ms = 20000)
{
    return RunProgram(TAVRIK_CLI, arguments, ms);
}

std::vector<FilePoint> SimulatorsTwentyMetres()
{
    return SimulatorsSweep('8');
}

TEST(Cli, SweepsTheSimulatorIntoAFile)
{
    TempDir dir;
    Simulator sim;
    const Ran run = Cli({"sweep", "--port", QString::fromStdString(sim.Device()), "--band", "20 m",
                         "--output", QString::fromStdString(dir.File("a.csv")), "--idle", "0.5"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("5992 bytes, 351 points")) << run.err.toStdString();
    const auto got = ReadSweepFile(dir.File("a.csv"));
    const auto want = SimulatorsTwentyMetres();
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].FrequencyHz, want[i].FrequencyHz) << i;
        ASSERT_EQ(static_cast<float>(got[i].Swr), static_cast<float>(want[i].Swr)) << i;
        ASSERT_EQ(got[i].R, want[i].R) << i;
        ASSERT_EQ(got[i].X, want[i].X) << i;
    }

    // A port number through the "ports" section, CSV on standard output, quietly.
    WriteFile(dir.File("config.ini"), PortsSection(5, sim.Device()));
    const Ran quiet = Cli({"sweep", "--port", "5", "--band", "20 m", "--config",
                           QString::fromStdString(dir.File("config.ini")), "-q", "--idle", "0.5"});
    ASSERT_EQ(quiet.status, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.err, "");
    EXPECT_TRUE(quiet.out.startsWith("frequency_hz,swr,r_ohm,x_ohm\n14000000,")) << quiet.out;
    EXPECT_EQ(quiet.out.count('\n'), 352);
}

TEST(Cli, ASilentAnalyserTimesOutWithoutAFile)
{
    TempDir dir;
    Pty silent;
    const Ran run =
        Cli({"sweep", "--port", QString::fromStdString(silent.Device()), "--band", "40 m",
             "--timeout", "1", "--output", QString::fromStdString(dir.File("a.s1p"))});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("no complete sweep from " +
                                 QString::fromStdString(silent.Device()) + " within 1 s"))
        << run.err.toStdString();
    EXPECT_EQ(silent.Read(50), ":") << "the band's command byte went out";
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("a.s1p"))));
}

TEST(Cli, ConvertsBetweenEveryPairOfFormats)
{
    TempDir dir;
    const auto points = SimulatorsTwentyMetres();
    WriteSweepFile(dir.File("start.csv"), points, "test");
    const QStringList chain = {"start.csv", "a.s1p", "b.txt", "c.csv", "d.txt", "e.s1p", "f.csv"};
    for (int i = 0; i + 1 < chain.size(); ++i) {
        const Ran run = Cli({"convert", QString::fromStdString(dir.File(chain[i].toStdString())),
                             QString::fromStdString(dir.File(chain[i + 1].toStdString()))});
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
    }
    // Only the frequencies and the whole ohms survive every format exactly.
    const auto end = ReadSweepFile(dir.File("f.csv"));
    ASSERT_EQ(end.size(), points.size());
    for (size_t i = 0; i < end.size(); ++i) {
        ASSERT_EQ(end[i].FrequencyHz, points[i].FrequencyHz);
        ASSERT_NEAR(end[i].R, points[i].R, 1e-6);
        ASSERT_NEAR(end[i].X, points[i].X, 1e-6);
    }
}

TEST(Cli, StatusesOfUsageAndFailure)
{
    TempDir dir;
    const struct
    {
        QStringList arguments;
        int status;
        const char* said; // on standard error, or standard output for help
    } cases[] = {
        {{}, 2, "Usage: tavrik-cli COMMAND [options]"},
        {{"--version"}, 0, "tavrik-cli 1."},
        {{"--help"}, 0, "Commands:"},
        {{"sweep", "--help"}, 0, "--timeout"},
        {{"dance"}, 2, "unknown command 'dance'"},
        {{"sweep", "--band", "20 m"}, 2, "sweep needs --port and --band"},
        {{"sweep", "--port", "/dev/null", "--band", "21m"}, 2, "unknown band '21m'"},
        // The custom band by its name in either language: past the band, to the port.
        {{"sweep", "--port", "/nonexistent/tty", "--band", "custom"}, 1, "cannot open the port "},
        {{"sweep", "--port", "/nonexistent/tty", "--band", "Заданный"}, 1, "cannot open the port "},
        // Messages of the code shared with the window, which speaks Russian, in English.
        {{"sweep", "--port", "0", "--band", "20 m"}, 2, "port 0 means choosing a port"},
        {{"sweep", "--port", "/x", "--band", "20 m", "--output", "a.s2p"},
         2,
         "unknown file format of a.s2p: the extension must be .s1p, .csv or .txt"},
        {{"sweep", "--port", QString::fromStdString(dir.File("none")), "--band", "20 m"},
         1,
         "cannot open the port "},
        {{"convert", "a.csv"}, 2, "convert takes two files"},
        {{"convert", QString::fromStdString(dir.File("none.csv")), "b.txt"},
         1,
         "cannot read the file "},
        {{"report", QString::fromStdString(dir.File("folder.csv"))}, 1, "not a regular file"},
        // 14000 and 14000.4 kHz are both 14000 in whole kHz.
        {{"convert", QString::fromStdString(dir.File("close.csv")),
          QString::fromStdString(dir.File("close.txt"))},
         1,
         "the .txt format keeps frequencies in whole kHz: points 1 (14000000 Hz) and 2 "
         "(14000400 Hz) would fall together"},
    };
    std::filesystem::create_directory(dir.File("folder.csv"));
    WriteFile(dir.File("close.csv"), "frequency_hz,swr,r_ohm,x_ohm\n"
                                     "14000000,1.5,50,20\n"
                                     "14000400,1.5,50,20\n");
    const QRegularExpression cyrillic(R"(\p{Cyrillic})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE((run.err + run.out).contains(QString::fromUtf8(c.said)))
            << (run.err + run.out).toStdString();
        // The band list's own label is a name, not a language.
        EXPECT_FALSE(QString(run.err).remove("Заданный").contains(cyrillic)) << run.err;
    }
}

} // namespace

namespace {

Ran CliTo(const QStringList& arguments, const QString& outputFile)
{
    QProcess process;
    process.setStandardOutputFile(outputFile);
    process.start(TAVRIK_CLI, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
        return {-1, {}, "did not end"};
    }
    return {process.exitCode(), {}, QString::fromUtf8(process.readAllStandardError())};
}

TEST(Cli, OutputThatCannotBeWrittenIsAFailure)
{
    TempDir dir;
    WriteSweepFile(dir.File("a.csv"), SimulatorsTwentyMetres(), "test");
    const QString file = QString::fromStdString(dir.File("a.csv"));
    for (const QStringList& arguments :
         {QStringList{"report", file}, QStringList{"report", "--json", file},
          QStringList{"--version"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Ran run = CliTo(arguments, "/dev/full");
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains("cannot write standard output: No space left on device"))
            << run.err;
    }
    Simulator sim;
    const Ran sweep = CliTo({"sweep", "--port", QString::fromStdString(sim.Device()), "--band",
                             "20 m", "--idle", "0.5", "-q"},
                            "/dev/full");
    EXPECT_EQ(sweep.status, 1);
    EXPECT_TRUE(sweep.err.contains("cannot write standard output")) << sweep.err;
}

// What the analyser sent before a fault is kept: the points before it are written, and the
// command says how many and where, with status 1.
TEST(Cli, ALostAnalyserOrAGarbledRecordKeepsThePointsBefore)
{
    TempDir dir;
    const auto whole = SimulatorsTwentyMetres();
    const struct
    {
        QStringList fault;
        size_t kept;
        const char* said;
    } cases[] = {
        // 2000 bytes: the 23 of the header, then 116 records of 17 with a byte after the last.
        {{"--hangup-after", "2000"}, 116, "was lost after 2000 bytes"},
        {{"--corrupt-record", "100"}, 100, "record 101 of the sweep does not convert"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault.join(' ').toStdString());
        Simulator sim(QStringList{"--full-speed"} + c.fault);
        const std::string out = dir.File("kept.csv");
        const Ran run = Cli({"sweep", "--port", QString::fromStdString(sim.Device()), "--band",
                             "20 m", "--idle", "0.5", "--output", QString::fromStdString(out)});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err;
        EXPECT_TRUE(run.err.contains(QString("the %1 points").arg(c.kept) + ' ')) << run.err;
        EXPECT_TRUE(run.err.contains("written to " + QString::fromStdString(out))) << run.err;
        const auto kept = ReadSweepFile(out);
        ASSERT_EQ(kept.size(), c.kept);
        for (size_t i = 0; i < kept.size(); ++i) {
            ASSERT_EQ(kept[i].FrequencyHz, whole[i].FrequencyHz) << i;
            ASSERT_EQ(kept[i].R, whole[i].R) << i;
        }
    }
}

// `swrKept`: the file holds the analyser's SWR (a .s1p holds only the impedance).
void ExpectSameSweep(const std::vector<FilePoint>& got, const std::vector<FilePoint>& want,
                     bool swrKept)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].FrequencyHz, want[i].FrequencyHz) << i;
        if (swrKept) {
            ASSERT_EQ(static_cast<float>(got[i].Swr), static_cast<float>(want[i].Swr)) << i;
        }
        // A .s1p keeps the impedance as a reflection with 12 digits.
        ASSERT_NEAR(got[i].R, want[i].R, 1e-6) << i;
        ASSERT_NEAR(got[i].X, want[i].X, 1e-6) << i;
    }
}

// A run of sweeps of an antenna being cut: one whole file per sweep, and a report line each.
TEST(Cli, RepeatWritesOneFileAndOneReportPerSweep)
{
    TempDir dir;
    Simulator sim({"--full-speed", "--drift", "5"});
    const Ran run = Cli({"sweep", "--port", QString::fromStdString(sim.Device()), "--band", "20 m",
                         "--repeat", "3", "--output", QString::fromStdString(dir.File("d-{n}.s1p")),
                         "--report", "--idle", "0.5"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << run.out;
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const std::string file = dir.File("d-" + std::to_string(n) + ".s1p");
        ExpectSameSweep(ReadSweepFile(file), SimulatorsSweep('8', 5.0 * (n - 1)), false);
        const QJsonObject report = QJsonDocument::fromJson(lines[n - 1].toUtf8()).object();
        EXPECT_EQ(report["file"].toString(), QString::fromStdString(file));
        EXPECT_EQ(report["sweep"].toInt(), n);
        // The simulated antenna is resonant 45 % into the band, 5 kHz higher each sweep; X is
        // sent in whole ohms, so the interpolated crossing lies within a kHz of it.
        EXPECT_NEAR(report["resonances_khz"].toArray().at(0).toDouble(), 14157.5 + 5 * (n - 1),
                    1.0);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3)
        << "nothing but the three files";

    // A folder: the files are named by the band and the sweep's number.
    const Ran folder =
        Cli({"sweep", "--port", QString::fromStdString(sim.Device()), "--band", "30 m", "--repeat",
             "1", "--output", QString::fromStdString(dir.Path()), "--idle", "0.5", "-q"});
    ASSERT_EQ(folder.status, 0) << folder.err;
    EXPECT_EQ(ReadSweepFile(dir.File("30m-1.s1p")).size(), 51u);
}

// Ctrl+C in the middle of a run: the sweeps complete before it are kept whole, the one under
// way is dropped, and the run counts as done.
TEST(Cli, AnInterruptedRunLeavesOnlyWholeFiles)
{
    TempDir dir;
    Simulator sim(
        QStringList{}); // the analyser's own pace: about a second for the 51 points of 30 m
    QProcess process;
    process.start(TAVRIK_CLI, {"sweep", "--port", QString::fromStdString(sim.Device()), "--band",
                               "30 m", "--repeat", "0", "--output",
                               QString::fromStdString(dir.File("r-{n}.csv")), "--idle", "0.3"});
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir.File("r-2.csv")); }, 15000));
    QTest::qWait(400); // into the third sweep
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_TRUE(process.readAllStandardError().contains("interrupted")) << "says why it ended";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
        const std::string name = entry.path().filename().string();
        ASSERT_EQ(name, "r-" + std::to_string(files) + ".csv") << "no other file";
    }
    EXPECT_GE(files, 2);
    for (int n = 1; n <= files; ++n)
        ExpectSameSweep(ReadSweepFile(dir.File("r-" + std::to_string(n) + ".csv")),
                        SimulatorsSweep('9', 0), true);
}

TEST(Cli, OptionsThatCouldNeverWorkAreUsageErrors)
{
    const struct
    {
        QStringList arguments;
        const char* said;
    } cases[] = {
        {{"--idle", "2147484"}, "--idle takes a number of seconds above 0 and at most 2147483"},
        {{"--timeout", "1e12"}, "--timeout takes a number of seconds above 0 and at most 2147483"},
        {{"--idle", "0.0004"}, "--idle takes at least 0.1 s"},
        {{"--timeout", "0.5"}, "--timeout takes at least 1 s"},
        {{"--config", "/nonexistent/config.ini"},
         "the settings file '/nonexistent/config.ini' does not exist"},
        {{"--repeat", "-1", "--report"}, "--repeat takes a number of sweeps"},
        {{"--repeat", "3"}, "--repeat writes one file per sweep"},
        {{"--repeat", "3", "--output", "/tmp/one.s1p"},
         "--output names an existing folder or a pattern holding {n}"},
        {{"--repeat", "3", "--output", "/tmp/d-{n}.xls"}, "/tmp/d-1.xls"},
        {{"--report"}, "--report prints on standard output, where the sweep would go"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run =
            Cli(QStringList{"sweep", "--port", "/dev/null", "--band", "20 m"} + c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err;
    }
}

TEST(Cli, JsonIsValidWhateverTheFileIsCalled)
{
    TempDir dir;
    WriteSweepFile(dir.File("a.csv"), SimulatorsTwentyMetres(), "test");
    for (const std::string name :
         {"%1 %2.csv", "say \"hi\".csv", "back\\slash.csv", "tab\there.csv"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name);
        WriteFile(path, ReadFile(dir.File("a.csv")));
        const Ran run = Cli({"report", "--json", QString::fromStdString(path)});
        ASSERT_EQ(run.status, 0) << run.err;
        QJsonParseError error;
        const QJsonObject got = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
        EXPECT_EQ(got["file"].toString(), QString::fromStdString(path));
        EXPECT_EQ(got["points"].toInt(), 351);
        EXPECT_EQ(got["start_khz"].toDouble(), 14000);
    }
}

TEST(Cli, TheSimulatorsHelpIsAnAnswer)
{
    QProcess sim;
    sim.start(ANALYSER_SIM, {"--help"});
    ASSERT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
    EXPECT_TRUE(sim.readAllStandardOutput().startsWith("usage: tavrik-analyser-sim"));
}

// Two dips under SWR 2 in 40 m, their edges where the SWR crosses 2.0 between points 50 kHz
// apart: 2.5 -> 1.5 at 7025, 2.0 at 7200 itself, 2.5 -> 1.5 at 7275 and 1.5 -> 2.5 at 7325.
const char* const DipsCsv = "frequency_hz,swr,r_ohm,x_ohm\n"
                            "6950000,3,25,-60\n"
                            "7000000,2.5,30,-40\n"
                            "7050000,1.5,40,-10\n"
                            "7100000,1.2,50,10\n"
                            "7150000,1.5,60,20\n"
                            "7200000,2,70,30\n"
                            "7250000,2.5,80,40\n"
                            "7300000,1.5,60,10\n"
                            "7350000,2.5,50,-20\n";
// Under SWR 2 from the start to 3950 (1.5 -> 2.5 between 3900 and 4000), then above it through
// 60 m and into the first 50 kHz of 40 m.
const char* const WideCsv = "frequency_hz,swr,r_ohm,x_ohm\n"
                            "3400000,1.5,50,20\n"
                            "3900000,1.5,50,20\n"
                            "4000000,2.5,50,20\n"
                            "5000000,3,50,20\n"
                            "7050000,3,50,20\n";
// Between 40 and 30 m.
const char* const NoBandCsv = "frequency_hz,swr,r_ohm,x_ohm\n"
                              "8000000,1.5,50,0\n"
                              "9000000,1.5,50,0\n";

TEST(Cli, ReportsBandCoverageAndValuesBetweenPoints)
{
    TempDir dir;
    const QStringList files = {QString::fromStdString(dir.File("dips.csv")),
                               QString::fromStdString(dir.File("wide.csv")),
                               QString::fromStdString(dir.File("none.csv"))};
    WriteFile(dir.File("dips.csv"), DipsCsv);
    WriteFile(dir.File("wide.csv"), WideCsv);
    WriteFile(dir.File("none.csv"), NoBandCsv);

    struct Band
    {
        const char* name;
        double from, to, inSweep, covered, fraction;
    };
    const struct
    {
        QStringList region;
        std::vector<Band> perFile[3];
    } cases[] = {
        // Region 1: 40 m ends at 7200, 80 m at 3800.
        {{},
         {{{"40 m", 7000, 7200, 200, 175, 175.0 / 200}},
          {{"80 m", 3500, 3800, 300, 300, 1},
           {"60 m", 5351.5, 5366.5, 15, 0, 0},
           {"40 m", 7000, 7200, 50, 0, 0}},
          {}}},
        // Region 2: 40 m reaches 7300, taking in 25 kHz of the second dip; 80 m 4000.
        {{"--region", "2"},
         {{{"40 m", 7000, 7300, 300, 175 + 25, 200.0 / 300}},
          {{"80 m", 3500, 4000, 500, 450, 450.0 / 500},
           {"60 m", 5351.5, 5366.5, 15, 0, 0},
           {"40 m", 7000, 7300, 50, 0, 0}},
          {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region.join(' ').toStdString());
        const Ran run = Cli(QStringList{"report", "--json", "--bands"} + c.region + files);
        ASSERT_EQ(run.status, 0) << run.err;
        const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3) << run.out;
        for (int f = 0; f < 3; ++f) {
            SCOPED_TRACE(files[f].toStdString());
            const QJsonObject report = QJsonDocument::fromJson(lines[f].toUtf8()).object();
            ASSERT_TRUE(report["bands"].isArray()) << lines[f];
            EXPECT_FALSE(report.contains("at"));
            const QJsonArray bands = report["bands"].toArray();
            ASSERT_EQ(bands.size(), static_cast<qsizetype>(c.perFile[f].size())) << lines[f];
            for (int b = 0; b < bands.size(); ++b) {
                const Band& want = c.perFile[f][b];
                const QJsonObject got = bands[b].toObject();
                EXPECT_EQ(got["name"].toString(), want.name);
                EXPECT_EQ(got["from_khz"].toDouble(), want.from);
                EXPECT_EQ(got["to_khz"].toDouble(), want.to);
                EXPECT_EQ(got["in_sweep_khz"].toDouble(), want.inSweep);
                EXPECT_EQ(got["covered_khz"].toDouble(), want.covered);
                // Twelve significant digits, no fewer.
                EXPECT_NEAR(got["covered_fraction"].toDouble(), want.fraction, 1e-12);
            }
        }
    }

    // In the order given: 7074 is 24/50 of the way from 7050 to 7100, 7030 3/5 of the way from
    // 7000 to 7050, 7100 and 6950 points of their own; 6900 and 7400 lie outside.
    const Ran at = Cli({"report", "--json", "--at", "7074,6900,7030,7100,6950,7400", files[0]});
    ASSERT_EQ(at.status, 0) << at.err;
    const QJsonObject report = QJsonDocument::fromJson(at.out.toUtf8()).object();
    EXPECT_FALSE(report.contains("bands"));
    const struct
    {
        double khz;
        bool inside;
        double swr, r, x;
    } values[] = {
        {7074, true, 1.5 - 0.3 * 0.48, 40 + 10 * 0.48, -10 + 20 * 0.48},
        {6900, false, 0, 0, 0},
        {7030, true, 2.5 - 1.0 * 0.6, 30 + 10 * 0.6, -40 + 30 * 0.6},
        {7100, true, 1.2, 50, 10},
        {6950, true, 3, 25, -60},
        {7400, false, 0, 0, 0},
    };
    const QJsonArray got = report["at"].toArray();
    ASSERT_EQ(got.size(), std::size(values)) << at.out;
    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i].khz);
        const QJsonObject v = got[static_cast<qsizetype>(i)].toObject();
        EXPECT_EQ(v["frequency_khz"].toDouble(), values[i].khz);
        if (!values[i].inside) {
            for (const char* key : {"swr", "r_ohm", "x_ohm"})
                EXPECT_TRUE(v[key].isNull()) << key;
            continue;
        }
        EXPECT_NEAR(v["swr"].toDouble(), values[i].swr, 1e-12);
        EXPECT_NEAR(v["r_ohm"].toDouble(), values[i].r, 1e-12);
        EXPECT_NEAR(v["x_ohm"].toDouble(), values[i].x, 1e-12);
    }
}

TEST(Cli, ReportsBandsAndValuesAsTextLines)
{
    TempDir dir;
    WriteFile(dir.File("dips.csv"), DipsCsv);
    WriteFile(dir.File("wide.csv"), WideCsv);
    WriteFile(dir.File("none.csv"), NoBandCsv);
    const Ran run = Cli({"report", "--bands", "--region", "2", "--at", "7030.5,6900",
                         QString::fromStdString(dir.File("dips.csv")),
                         QString::fromStdString(dir.File("wide.csv")),
                         QString::fromStdString(dir.File("none.csv"))});
    ASSERT_EQ(run.status, 0) << run.err;
    // 7030.5: 0.61 of the way from 7000 to 7050, SWR 2.5 - 0.61 = 1.89, R 30 + 6.1, X -40 + 18.3.
    for (const char* line : {
             "  40 m           SWR <= 2 on 7025-7200 and 7275-7300 kHz, 200 of 300 kHz (66 %)\n"
             "  at 7030.5 kHz  SWR 1.89  R 36.1  X -21.7\n"
             "  at 6900 kHz    outside the sweep\n",
             "  80 m           SWR <= 2 on 3500-3950 kHz, 450 of 500 kHz (90 %)\n"
             "  60 m           nowhere\n"
             "  40 m           nowhere (band extends beyond the sweep)\n",
             "  bands          none in the sweep\n",
         })
        EXPECT_TRUE(run.out.contains(line)) << line << "\nin\n" << run.out;
    // Region 1's 80 m ends at 3800, under the dip.
    const Ran whole = Cli({"report", "--bands", QString::fromStdString(dir.File("wide.csv"))});
    EXPECT_TRUE(whole.out.contains("  80 m           whole band\n")) << whole.out;
}

TEST(Cli, ReportOptionsOutOfRangeAreUsageErrors)
{
    TempDir dir;
    WriteFile(dir.File("dips.csv"), DipsCsv);
    const struct
    {
        QStringList arguments;
        const char* said;
    } cases[] = {
        {{"--bands", "--region", "4"}, "--region takes 1, 2 or 3, not '4'"},
        {{"--bands", "--region", "0"}, "--region takes 1, 2 or 3"},
        {{"--region", "2"}, "--region is for --bands"},
        {{"--at", "abc"}, "--at takes frequencies in kHz separated by commas, not 'abc'"},
        {{"--at", "7030,"}, "not ''"},
        {{"--at", "7030,inf"}, "not 'inf'"},
        {{"--at", "nan"}, "not 'nan'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run = Cli(QStringList{"report"} + c.arguments +
                            QStringList{QString::fromStdString(dir.File("dips.csv"))});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.contains(c.said)) << run.err;
    }
}

// SWR against 50 ohm, by the reflection.
double Swr50(std::complex<double> z)
{
    const double g = std::abs((z - 50.0) / (z + 50.0));
    return (1 + g) / (1 - g);
}

// A resistor of `r` ohm at `khz` through the two networks that match 25 ohm at 14 MHz, u = f /
// 14 MHz: series L of +j25 and shunt C of +j0.02 S there, or series C of -j25 and shunt L of
// -j0.02 S.
double ThroughLC(double khz, double r)
{
    const double u = khz / 14000;
    return Swr50(1.0 / (1.0 / std::complex<double>(r, 25 * u) + std::complex<double>(0, 0.02 * u)));
}
double ThroughCL(double khz, double r)
{
    const double u = khz / 14000;
    return Swr50(1.0 /
                 (1.0 / std::complex<double>(r, -25 / u) + std::complex<double>(0, -0.02 / u)));
}

// Where a straight line through (f1, s1) and (f2, s2) crosses SWR 2.
double CrossesTwo(double f1, double s1, double f2, double s2)
{
    return f1 + (f2 - f1) * (2 - s1) / (s2 - s1);
}

// R is 20 ohm at 13 MHz and 30 at 15, so 25 at 14 MHz: under 50, matched only with the shunt at
// the source. ω = 2π 14e6 = 87964594.3: 25 / ω = 284 nH, 0.02 / ω = 227 pF, 1 / (25 ω) =
// 455 pF, 50 / ω = 568 nH.
const char* const TwentyFiveCsv = "frequency_hz,swr,r_ohm,x_ohm\n"
                                  "7000000,2,25,0\n"
                                  "13000000,2.5,20,0\n"
                                  "15000000,1.6667,30,0\n"
                                  "28000000,2,25,0\n";

TEST(Cli, MatchGivesTheNetworksAndTheirBandwidths)
{
    TempDir dir;
    WriteFile(dir.File("load.csv"), TwentyFiveCsv);
    const QString file = QString::fromStdString(dir.File("load.csv"));
    const Ran run = Cli({"match", file, "--at", "14000", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const QJsonObject got = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(got["frequency_khz"].toDouble(), 14000);
    EXPECT_EQ(got["r_ohm"].toDouble(), 25);
    EXPECT_EQ(got["x_ohm"].toDouble(), 0);
    EXPECT_FALSE(got.contains("feedline"));

    const double w = 2 * 3.14159265358979323846 * 14e6;
    // The LC network is under SWR 2 down to 7 MHz and crosses 2 between 15 and 28 MHz; the CL
    // one crosses between 7 and 13 MHz and stays under to 28 MHz.
    ASSERT_LT(ThroughLC(7000, 25), 2);
    ASSERT_LT(ThroughCL(28000, 25), 2);
    const struct
    {
        const char *seriesType, *shuntType;
        double series, shunt, from, to;
    } want[] = {
        {"L", "C", 25 / w, 0.02 / w, 7000,
         CrossesTwo(15000, ThroughLC(15000, 30), 28000, ThroughLC(28000, 25))},
        {"C", "L", 1 / (25 * w), 1 / (0.02 * w),
         CrossesTwo(7000, ThroughCL(7000, 25), 13000, ThroughCL(13000, 20)), 28000},
    };
    const QJsonArray networks = got["networks"].toArray();
    ASSERT_EQ(networks.size(), 2) << run.out;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject n = networks[i].toObject();
        EXPECT_EQ(n["shunt_at"].toString(), "source");
        EXPECT_EQ(n["series"]["type"].toString(), want[i].seriesType);
        EXPECT_NEAR(n["series"]["value"].toDouble(), want[i].series, 1e-12 * want[i].series);
        EXPECT_EQ(n["shunt"]["type"].toString(), want[i].shuntType);
        EXPECT_NEAR(n["shunt"]["value"].toDouble(), want[i].shunt, 1e-12 * want[i].shunt);
        EXPECT_NEAR(n["swr2_from_khz"].toDouble(), want[i].from, 1e-6);
        EXPECT_NEAR(n["swr2_to_khz"].toDouble(), want[i].to, 1e-6);
    }

    const Ran text = Cli({"match", file, "--at", "14000"});
    ASSERT_EQ(text.status, 0) << text.err;
    for (const char* part :
         {"at 14000 kHz: R 25.0 ohm, X 0.0 ohm, SWR 2.00\n",
          "  shunt at input   series L 284 nH    shunt C 227 pF     SWR <= 2 on <7000-",
          "  shunt at input   series C 455 pF    shunt L 568 nH     SWR <= 2 on "})
        EXPECT_TRUE(text.out.contains(part)) << part << "\nin\n" << text.out;
    EXPECT_EQ(text.out.count('\n'), 3);

    // 5 ohm at 1.8 MHz, ω = 11309733.6: Xt = ±√(5 x 45) = ±15 leaves 1 / (5 ± j15) = 0.02 ∓ j0.06.
    // 15 / ω = 1.326 µH, 0.06 / ω = 5305 pF, 1 / (15 ω) = 5895 pF, 1 / (0.06 ω) = 1.474 µH.
    WriteFile(dir.File("low.csv"), "frequency_hz,swr,r_ohm,x_ohm\n"
                                   "1800000,10,5,0\n"
                                   "2000000,10,5,0\n");
    const Ran low = Cli({"match", QString::fromStdString(dir.File("low.csv")), "--at", "1800"});
    ASSERT_EQ(low.status, 0) << low.err;
    for (const char* part :
         {"series L 1.33 µH   shunt C 5310 pF", "series C 5890 pF   shunt L 1.47 µH"})
        EXPECT_TRUE(low.out.contains(QString::fromUtf8(part))) << part << "\nin\n" << low.out;
}

TEST(Cli, MatchRefusesWhatCannotBeMatched)
{
    TempDir dir;
    WriteFile(dir.File("load.csv"), TwentyFiveCsv);
    // -10 ohm at 14 MHz, 50 + j1 (SWR 1.02) at 21 MHz.
    WriteFile(dir.File("odd.csv"), "frequency_hz,swr,r_ohm,x_ohm\n"
                                   "14000000,9,-10,5\n"
                                   "21000000,1.02,50,1\n");
    const QString load = QString::fromStdString(dir.File("load.csv"));
    const QString odd = QString::fromStdString(dir.File("odd.csv"));
    const struct
    {
        QStringList arguments;
        int status;
        const char* said;
    } cases[] = {
        {{"match", load}, 2, "match needs --at"},
        {{"match", load, "--at", "abc"}, 2, "--at takes one frequency in kHz above 0, not 'abc'"},
        {{"match", load, "--at", "5000"},
         2,
         "--at 5000 kHz lies outside the sweep, 7000-28000 kHz"},
        {{"match", load, load, "--at", "14000"}, 2, "match takes one file"},
        {{"match", load, "--at", "14000", "--feedline", "RG-213"}, 2, "--feedline: \"RG-213\""},
        {{"match", odd, "--at", "14000"}, 1, "at 14000 kHz R is -10 ohm"},
        {{"match", odd, "--at", "21000"}, 0, "SWR 1.02 is at most 1.05: no network needed"},
        {{"--help"}, 0, "  match "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE((run.err + run.out).contains(QString::fromUtf8(c.said)))
            << (run.err + run.out).toStdString();
    }
    const Ran none = Cli({"match", odd, "--at", "21000", "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(none.out.toUtf8()).object()["networks"].toArray().size(), 0)
        << none.out;
}

// Numbers within `relative` of each other, everything else equal.
void ExpectSameJson(const QJsonValue& got, const QJsonValue& want, const QString& where)
{
    SCOPED_TRACE(where.toStdString());
    if (want.isDouble()) {
        ASSERT_TRUE(got.isDouble());
        EXPECT_NEAR(got.toDouble(), want.toDouble(),
                    1e-9 * std::max(1.0, std::fabs(want.toDouble())));
    } else if (want.isArray()) {
        ASSERT_EQ(got.toArray().size(), want.toArray().size());
        for (int i = 0; i < want.toArray().size(); ++i)
            ExpectSameJson(got.toArray()[i], want.toArray()[i],
                           where + "[" + QString::number(i) + "]");
    } else if (want.isObject()) {
        ASSERT_EQ(got.toObject().keys(), want.toObject().keys());
        for (const QString& key : want.toObject().keys())
            ExpectSameJson(got.toObject()[key], want.toObject()[key], where + "." + key);
    } else {
        EXPECT_EQ(got, want);
    }
}

// 299792458 / 14e6 = 21.413747 m exactly: half a wave at 7 MHz at VF 1, whole half waves at 14,
// 21 and 28 MHz, so the antenna's end reads as the analyser's.
TEST(Cli, AHalfWaveFeedlineLeavesTheSweepAsItWas)
{
    TempDir dir;
    const struct
    {
        double hz, r, x;
    } points[] = {{7e6, 50, 20}, {14e6, 100, -30}, {21e6, 50, 50}, {28e6, 25, -10}};
    std::string csv = "frequency_hz,swr,r_ohm,x_ohm\n";
    for (const auto& p : points)
        csv += QString("%1,%2,%3,%4\n")
                   .arg(p.hz, 0, 'f', 0)
                   .arg(Swr50({p.r, p.x}), 0, 'g', 17)
                   .arg(p.r)
                   .arg(p.x)
                   .toStdString();
    WriteFile(dir.File("in.csv"), csv);
    const QString in = QString::fromStdString(dir.File("in.csv"));
    const QString halfWave = "z0=50,vf=1,length=21.413747,loss=0";

    const Ran convert =
        Cli({"convert", "--feedline", halfWave, in, QString::fromStdString(dir.File("out.csv"))});
    ASSERT_EQ(convert.status, 0) << convert.err;
    const auto got = ReadSweepFile(dir.File("out.csv"));
    ASSERT_EQ(got.size(), std::size(points));
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].FrequencyHz, points[i].hz);
        EXPECT_NEAR(got[i].R, points[i].r, 1e-9);
        EXPECT_NEAR(got[i].X, points[i].x, 1e-9);
        EXPECT_NEAR(got[i].Swr, Swr50({points[i].r, points[i].x}), 1e-9);
    }

    const Ran plain = Cli({"report", "--json", "--at", "10000", in});
    const Ran through = Cli({"report", "--json", "--at", "10000", "--feedline", halfWave, in});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(through.status, 0) << through.err;
    QJsonObject antenna = QJsonDocument::fromJson(through.out.toUtf8()).object();
    const QJsonObject line = antenna.take("feedline").toObject();
    EXPECT_EQ(antenna.take("points_r_below_zero_at_antenna").toInt(-1), 0);
    ExpectSameJson(antenna, QJsonDocument::fromJson(plain.out.toUtf8()).object(), "report");
    EXPECT_EQ(line, (QJsonObject{{"name", "custom"},
                                 {"z0_ohm", 50},
                                 {"vf", 1},
                                 {"length_m", 21.413747},
                                 {"loss_db_per_100m_at_10mhz", 0}}));

    const Ran text = Cli({"report", "--feedline", "rg213:25", in});
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out.startsWith(in + "\n  feedline       RG-213, 25 m, Z0 50 ohm, VF 0.66, 2 "
                                         "dB/100 m at 10 MHz: at the antenna\n  points         4,"))
        << text.out;

    // A line that loses more than the mismatch measured: no file gets R below 0, and the
    // report counts those points.
    const QString lossy = "z0=50,vf=0.66,length=100,loss=20";
    const Ran refused =
        Cli({"convert", "--feedline", lossy, in, QString::fromStdString(dir.File("no.csv"))});
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains("4 of 4 points have R below 0 at the antenna")) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("no.csv")));
    const Ran counted = Cli({"report", "--json", "--feedline", lossy, in});
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(
        QJsonDocument::fromJson(counted.out.toUtf8())["points_r_below_zero_at_antenna"].toInt(), 4);
    EXPECT_TRUE(Cli({"report", "--feedline", lossy, in}).out.contains("  warning        4 of 4"));

    for (const QStringList& arguments :
         {QStringList{"convert", "--feedline", "RG-999:3", in, "b.csv"},
          QStringList{"report", "--feedline", "z0=50", in}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Ran bad = Cli(arguments);
        EXPECT_EQ(bad.status, 2);
        EXPECT_TRUE(bad.err.contains(arguments[0] == "convert"
                                         ? "--feedline: unknown cable \"RG-999\""
                                         : "--feedline: missing vf, length, loss"))
            << bad.err;
    }
}

} // namespace

namespace {

// Every band of the simulator's multiband antenna, a line and a file each; a lost analyser
// fails the bands after it on their own lines.
TEST(Cli, SurveyOfEveryBand)
{
    TempDir dir;
    Simulator sim({"--full-speed", "--multiband"});
    const QString port = QString::fromStdString(sim.Device());
    const Ran all = Cli({"survey", "--port", port, "--idle", "0.5", "--output-dir",
                         QString::fromStdString(dir.Path()), "-q"},
                        60000);
    ASSERT_EQ(all.status, 0) << all.err;
    const QStringList lines = all.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 9) << all.out;
    const char* files[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "12m", "10m"};
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(std::filesystem::exists(dir.File(std::string(files[i]) + ".s1p"))) << files[i];
    EXPECT_TRUE(lines[4].startsWith("20 m: resonance ")) << lines[4];
    EXPECT_TRUE(lines[4].contains("SWR <= 2 on 350 of 350 kHz (100 %): whole band")) << lines[4];
    EXPECT_TRUE(lines[0].contains("(0 %): none")) << lines[0];
    // 160 m is nowhere under the analyser's SWR ceiling: no place for its minimum.
    EXPECT_TRUE(lines[0].contains(QString::fromUtf8("; min SWR ≥ 9.99; SWR <= 2 on 0 of")))
        << lines[0];
    EXPECT_TRUE(lines[8].contains("of 1700 kHz")) << lines[8];

    // --json: the report of each band's sweep as received, with "band"; rising order. Its
    // figures are the same with files or without: the files only store the sweeps.
    auto survey = [&](const QStringList& more) {
        const Ran json = Cli(QStringList{"survey", "--port", port, "--idle", "0.5", "--bands",
                                         "160,20,40m", "--json", "-q"} +
                                 more,
                             60000);
        EXPECT_EQ(json.status, 0) << json.err;
        std::vector<QJsonObject> objects;
        for (const QString& line : json.out.split('\n', Qt::SkipEmptyParts))
            objects.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
        return objects;
    };
    std::vector<QJsonObject> withFiles =
        survey({"--output-dir", QString::fromStdString(dir.Path())});
    std::vector<QJsonObject> without = survey({});
    ASSERT_EQ(withFiles.size(), 3u);
    ASSERT_EQ(without.size(), 3u);
    EXPECT_EQ(withFiles[1]["band"].toString(), "40 m");
    EXPECT_EQ(withFiles[1]["file"].toString(), QString::fromStdString(dir.File("40m.s1p")));
    for (size_t i = 0; i < 3; ++i) {
        withFiles[i].remove("file");
        without[i].remove("file");
        EXPECT_EQ(withFiles[i], without[i]) << i;
    }
    // 160 m never comes under the analyser's SWR ceiling: its 9.99, not an SWR recomputed from
    // R and X at the field's ends.
    EXPECT_EQ(withFiles[0]["min_swr"].toObject()["swr"].toDouble(), 9.99)
        << QJsonDocument(withFiles[0]).toJson().toStdString();

    EXPECT_EQ(Cli({"survey", "--port", port, "--bands", "11"}).status, 2);
    EXPECT_EQ(Cli({"survey", "--bands", "20"}).status, 2);

    // Hung up in 20 m's sweep: 30 m is reported, 20 m and 17 m fail on their lines, status 1.
    Simulator lost({"--full-speed", "--multiband", "--hangup-after", "3000"});
    const Ran cut = Cli({"survey", "--port", QString::fromStdString(lost.Device()), "--bands",
                         "30,20,17", "--idle", "0.5", "--timeout", "3", "-q"},
                        60000);
    EXPECT_EQ(cut.status, 1);
    const QStringList cutLines = cut.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(cutLines.size(), 3) << cut.out;
    EXPECT_TRUE(cutLines[0].startsWith("30 m: ") && !cutLines[0].contains("failed"));
    EXPECT_TRUE(cutLines[1].startsWith("20 m: failed: ")) << cutLines[1];
    EXPECT_TRUE(cutLines[2].startsWith("17 m: failed: ")) << cutLines[2];
}

// Ctrl+C during 17 m: that band is finished and written, 12 m is not begun.
TEST(Cli, AnInterruptedSurveyFinishesTheBandUnderWay)
{
    TempDir dir;
    Simulator sim({"--multiband"}); // the analyser's pace: 30 m in about a second, 17 m in two
    QProcess process;
    process.start(TAVRIK_CLI,
                  {"survey", "--port", QString::fromStdString(sim.Device()), "--bands", "30,17,12",
                   "--idle", "0.3", "--output-dir", QString::fromStdString(dir.Path())});
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir.File("30m.s1p")); }, 15000));
    QTest::qWait(300); // into 17 m
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1) << "not every band was swept";
    const QStringList lines =
        QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join("|");
    EXPECT_TRUE(lines[1].startsWith("17 m: ")) << lines[1];
    EXPECT_TRUE(process.readAllStandardError().contains("interrupted; 2 of 3 bands swept"));
    EXPECT_EQ(ReadSweepFile(dir.File("17m.s1p")).size(), 101u);
    EXPECT_FALSE(std::filesystem::exists(dir.File("12m.s1p")));
}

// The first Ctrl+C during a sweep says that the sweep is being finished; a SIGTERM finishes it
// without a word.
TEST(Cli, OneCtrlCSaysTheSweepIsFinished)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        TempDir dir;
        Simulator sim{QStringList{}}; // the analyser's pace: 17 m in about two seconds
        QProcess process;
        process.start(TAVRIK_CLI,
                      {"sweep", "--port", QString::fromStdString(sim.Device()), "--band", "17",
                       "--idle", "0.3", "--output", QString::fromStdString(dir.File("17.csv"))});
        ASSERT_TRUE(process.waitForStarted());
        QTest::qWait(900); // records arriving
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitCode(), 0);
        const QString said = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(said.contains("finishing the sweep under way; Ctrl+C again drops it"),
                  signal == SIGINT)
            << said.toStdString();
        EXPECT_EQ(ReadSweepFile(dir.File("17.csv")).size(), 101u);
    }
}

// Ctrl+C while a band is silent ends the wait at once, not after --timeout.
TEST(Cli, AnInterruptedSilentBandEndsAtOnce)
{
    Pty silent; // an analyser that never answers
    for (const QStringList& command :
         {QStringList{"survey", "--bands", "20,17"}, QStringList{"sweep", "--band", "20 m"},
          QStringList{"sweep", "--band", "20 m", "--repeat", "0", "--report"}}) {
        SCOPED_TRACE(command.join(' ').toStdString());
        QProcess process;
        process.start(TAVRIK_CLI,
                      command + QStringList{"--port", QString::fromStdString(silent.Device())});
        ASSERT_TRUE(process.waitForStarted());
        QTest::qWait(500);
        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(process.processId()), SIGINT);
        ASSERT_TRUE(process.waitForFinished(5000)) << "still waiting for the silent band";
        EXPECT_LT(clock.elapsed(), 3000);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(process.readAllStandardError().contains("interrupted"));
        silent.Read(50);
    }
}

// A sweep whose records pause for longer than --idle and then go on is not reported as a whole
// sweep: what came before the pause is written, the rest is said, and the status is 1.
TEST(Cli, ASweepThatPausesAndGoesOnIsNoWholeSweep)
{
    TempDir dir;
    Pty analyser;
    const std::string text = SweepText(SweepPlan{140000, 4, 51});
    const size_t cut = 23 + 19 * 17 + 1;
    QProcess process;
    process.start(TAVRIK_CLI, {"sweep", "--port", QString::fromStdString(analyser.Device()),
                               "--band", "20 m", "--idle", "0.3", "-q", "--output",
                               QString::fromStdString(dir.File("paused.csv"))});
    ASSERT_TRUE(WaitFor([&] { return analyser.Read(50) == "8"; }, 5000));
    analyser.Write(text.substr(0, cut));
    QTest::qWait(450); // the end's silence has passed
    analyser.Write(text.substr(cut));
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 1);
    const QString err = process.readAllStandardError();
    EXPECT_TRUE(
        err.contains(QString("%1 bytes after its end were not part of it").arg(text.size() - cut)))
        << err;
    EXPECT_EQ(ReadSweepFile(dir.File("paused.csv")).size(), 19u);
}

} // namespace

namespace {

// Two resonances, where X crosses 0 between points (linear): 13900 + 200 x 20 / 40 = 14000 and
// 14500 + 300 x 40 / 80 = 14650 kHz. The sweep overlaps only 20 m (14000-14350 kHz in region
// 1), whose middle is 14175 kHz.
// X through 0 at 14000 and 14650 kHz, three points on each side of each (the sweep's middle
// 14350 kHz).
const char* const TwoResonancesCsv = "frequency_hz,swr,r_ohm,x_ohm\n"
                                     "13700000,3,20,-60\n"
                                     "13800000,3,25,-40\n"
                                     "13900000,3,30,-20\n"
                                     "14100000,2,40,20\n"
                                     "14300000,2,50,30\n"
                                     "14500000,2,60,40\n"
                                     "14800000,3,80,-40\n"
                                     "14900000,3,90,-60\n"
                                     "15000000,3,100,-80\n";

// The cut for the resonance nearest the target: the element scales as 1 / f, so the change is
// 1 - f_res / f_target of its length.
TEST(Cli, ReportAdvisesHowMuchToCut)
{
    TempDir dir;
    WriteFile(dir.File("cut.csv"), TwoResonancesCsv);
    // SWR 9.99 (the analyser's ceiling) and X 20 everywhere: no resonance, no minimum's place.
    WriteFile(dir.File("high.csv"), "frequency_hz,swr,r_ohm,x_ohm\n"
                                    "1800000,9.99,9999,20\n"
                                    "2000000,9.99,9999,20\n");
    const QString cut = QString::fromStdString(dir.File("cut.csv"));
    const struct
    {
        QStringList options;
        double target, resonance, percent;
        double cm; // < 0: null
        const char* direction;
        const char* line;
    } cases[] = {
        // 1 - 14000 / 14175 = 175 / 14175 = 1 / 81: 1.2346 %; 1053 cm / 81 = 13.0 cm.
        {{"--target", "14175", "--element", "10.53"},
         14175,
         14000,
         100.0 / 81,
         13,
         "shorten",
         "  advice: target 14175 kHz, resonance 14000 kHz is 175 kHz below: shorten by 1.23 % "
         "(13.0 cm of the whole element)\n"},
        // Without --target, the middle of 20 m, the band nearest the resonance nearest the
        // sweep's middle (14350: 14650 is 300 away, 14000 350).
        {{"--element", "10.53"},
         14175,
         14000,
         100.0 / 81,
         13,
         "shorten",
         "  advice: target 14175 kHz, resonance 14000 kHz is 175 kHz below: shorten by 1.23 % "
         "(13.0 cm of the whole element)\n"},
        // 1 - 14000 / 13860 = -140 / 13860 = -1 / 99: 1.0101 %; 990 cm / 99 = 10.0 cm.
        {{"--target", "13860", "--element", "9.9"},
         13860,
         14000,
         100.0 / 99,
         10,
         "lengthen",
         "  advice: target 13860 kHz, resonance 14000 kHz is 140 kHz above: lengthen by 1.01 % "
         "(10.0 cm of the whole element)\n"},
        // Nearer 14650 than 14000; without --element no centimetres.
        {{"--target", "14600"},
         14600,
         14650,
         50.0 / 14600 * 100,
         -1,
         "lengthen",
         "  advice: target 14600 kHz, resonance 14650 kHz is 50 kHz above: lengthen by 0.34 %\n"},
        {{"--target", "14650"},
         14650,
         14650,
         0,
         -1,
         "none",
         "  advice: target 14650 kHz, resonance 14650 kHz is on the target\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const Ran json = Cli(QStringList{"report", "--json", cut} + c.options);
        ASSERT_EQ(json.status, 0) << json.err;
        const QJsonObject advice =
            QJsonDocument::fromJson(json.out.toUtf8()).object()["advice"].toObject();
        EXPECT_EQ(advice["target_khz"].toDouble(), c.target) << json.out;
        EXPECT_NEAR(advice["resonance_khz"].toDouble(), c.resonance, 1e-9);
        EXPECT_NEAR(advice["percent"].toDouble(), c.percent, 1e-9);
        if (c.cm < 0)
            EXPECT_TRUE(advice["cm"].isNull()) << json.out;
        else
            EXPECT_NEAR(advice["cm"].toDouble(), c.cm, 1e-9);
        EXPECT_EQ(advice["direction"].toString(), c.direction);
        const Ran text = Cli(QStringList{"report", cut} + c.options);
        ASSERT_EQ(text.status, 0) << text.err;
        EXPECT_TRUE(text.out.contains(c.line)) << text.out;
    }

    const QString high = QString::fromStdString(dir.File("high.csv"));
    const Ran none = Cli({"report", "--json", "--target", "1900", high});
    ASSERT_EQ(none.status, 0) << none.err;
    const QJsonObject report = QJsonDocument::fromJson(none.out.toUtf8()).object();
    EXPECT_TRUE(report.contains("advice") && report["advice"].isNull()) << none.out;
    EXPECT_FALSE(QJsonDocument::fromJson(Cli({"report", "--json", high}).out.toUtf8())
                     .object()
                     .contains("advice"));
    const Ran noneText = Cli({"report", "--target", "1900", high});
    EXPECT_TRUE(noneText.out.contains(QString::fromUtf8("  minimum SWR    ≥ 9.99\n")))
        << noneText.out;
    EXPECT_TRUE(
        noneText.out.contains("  advice: target 1900 kHz, but the sweep has no resonance\n"))
        << noneText.out;

    for (const QStringList& options :
         {QStringList{"--target", "abc"}, QStringList{"--target", "0"},
          QStringList{"--target", "-14000"}, QStringList{"--target", "inf"},
          QStringList{"--target", "14000", "--element", "0"}, QStringList{"--element", "ten"}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const Ran bad = Cli(QStringList{"report", cut} + options);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.out, "");
        EXPECT_TRUE(bad.err.contains(options[options.size() - 2] + " takes ")) << bad.err;
    }
}

// The analyser's byte for each band (20 m '8', 160 m '<', 1-10 MHz '0', Заданный '3'): every
// spelling of a band means that band to sweep and to survey, and a survey only ham bands.
TEST(Cli, BandSpellingsAreOneSetForSweepAndSurvey)
{
    Pty analyser;
    const struct
    {
        const char* spelling;
        char sweep, survey; // the byte sent; 0: a usage error
    } cases[] = {
        {"20 m", '8', '8'}, {"20m", '8', '8'},    {"20", '8', '8'},    {" 20 M ", '8', '8'},
        {"160", '<', '<'},  {"1-10 MHz", '0', 0}, {"1-10mhz", '0', 0}, {"Заданный", '3', 0},
        {"21", 0, 0},       {"20mm", 0, 0},       {"m", 0, 0},         {"", 0, 0},
    };
    for (const auto& c : cases) {
        for (const bool survey : {false, true}) {
            const QString spelling = QString::fromUtf8(c.spelling);
            SCOPED_TRACE((survey ? "survey " : "sweep ") + spelling.toStdString());
            const char sent = survey ? c.survey : c.sweep;
            QProcess process;
            process.start(TAVRIK_CLI, {survey ? "survey" : "sweep", "--port",
                                       QString::fromStdString(analyser.Device()),
                                       survey ? "--bands" : "--band", spelling, "-q"});
            ASSERT_TRUE(process.waitForStarted());
            if (sent == 0) {
                ASSERT_TRUE(process.waitForFinished(5000));
                EXPECT_EQ(process.exitCode(), 2);
                EXPECT_EQ(analyser.Read(50), "") << "no band begun";
                continue;
            }
            std::string got;
            EXPECT_TRUE(WaitFor(
                [&] {
                    got += analyser.Read(20);
                    return !got.empty();
                },
                5000));
            EXPECT_EQ(got, std::string(1, sent));
            ::kill(static_cast<pid_t>(process.processId()), SIGINT);
            ASSERT_TRUE(process.waitForFinished(5000));
        }
    }
}

// --output-dir is made when its folder is there; otherwise the survey fails before any band.
TEST(Cli, SurveyMakesItsFolder)
{
    TempDir dir;
    Simulator sim({"--full-speed", "--multiband"});
    const std::string made = dir.File("made");
    const Ran run = Cli({"survey", "--port", QString::fromStdString(sim.Device()), "--bands", "30",
                         "--idle", "0.5", "-q", "--output-dir", QString::fromStdString(made)},
                        60000);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(made + "/30m.s1p"));

    WriteFile(dir.File("file"), "");
    Pty analyser;
    for (const std::string& folder : {dir.File("no/such"), dir.File("file")}) {
        SCOPED_TRACE(folder);
        const Ran bad = Cli({"survey", "--port", QString::fromStdString(analyser.Device()),
                             "--bands", "20", "--output-dir", QString::fromStdString(folder)});
        EXPECT_EQ(bad.status, 1);
        EXPECT_TRUE(bad.err.contains("'" + QString::fromStdString(folder) + "'")) << bad.err;
        EXPECT_EQ(analyser.Read(50), "") << "no band begun";
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}

// Every command's help and usage errors name it as "tavrik-cli COMMAND", never by its path.
TEST(Cli, HelpAndUsageErrorsNameTheCommand)
{
    for (const QString command : {"sweep", "convert", "report", "match", "survey"}) {
        SCOPED_TRACE(command.toStdString());
        const QString usage = "Usage: tavrik-cli " + command + " ";
        const Ran help = Cli({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_TRUE(help.out.startsWith(usage)) << help.out;
        const Ran wrong = Cli({command, "--no-such-option"});
        EXPECT_EQ(wrong.status, 2);
        EXPECT_TRUE(wrong.err.startsWith(usage)) << wrong.err;
        EXPECT_TRUE(wrong.err.contains("Try 'tavrik-cli " + command + " --help'.")) << wrong.err;
        EXPECT_FALSE((help.out + wrong.err).contains(TAVRIK_CLI));
    }
}

// Significant digits of a number as written: "-0.0123" has 3, "1.5e-07" 2.
int SignificantDigits(QString number)
{
    number = number.section('e', 0, 0).remove('-').remove('.');
    while (number.startsWith('0'))
        number.remove(0, 1);
    return static_cast<int>(number.size());
}

// A .s1p keeps the reflection to 12 digits, so R and X worked back from it carry noise past
// those; a CSV made from it has ten significant digits. 75 + j0: Γ = 25 / 125 = 0.2, SWR
// 1.2 / 0.8 = 1.5; 12.345678901234 to ten digits is 12.3456789.
TEST(Cli, ConvertFromTouchstoneWritesTenDigits)
{
    TempDir dir;
    WriteFile(dir.File("in.csv"), "frequency_hz,swr,r_ohm,x_ohm\n"
                                  "14000000,17,3,7\n"
                                  "14100000,1.06,50,-3\n"
                                  "14200000,1.5,75,0\n"
                                  "14300000,4,12.345678901234,-0.5\n");
    const QString in = QString::fromStdString(dir.File("in.csv"));
    const QString s1p = QString::fromStdString(dir.File("mid.s1p"));
    const QString out = QString::fromStdString(dir.File("out.csv"));
    ASSERT_EQ(Cli({"convert", in, s1p}).status, 0);
    const Ran run = Cli({"convert", s1p, out});
    ASSERT_EQ(run.status, 0) << run.err;
    const QStringList lines =
        QString::fromStdString(ReadFile(out.toStdString())).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    const char* const rx[] = {"3,7", "50,-3", "75,0", "12.3456789,-0.5"};
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(lines[i].toStdString());
        EXPECT_TRUE(lines[i].endsWith(QString(",") + rx[i - 1]));
        for (int column = 1; column < 4; ++column)
            EXPECT_LE(SignificantDigits(lines[i].section(',', column, column)), 10);
    }
    EXPECT_EQ(lines[3], "14200000,1.5,75,0");
}

} // namespace

namespace {

std::string Bytes(const std::string& path)
{
    return ReadFile(path);
}

// Nothing a command writes lands on what it reads, on the journal, or in a device's place.
TEST(Cli, NoOutputReplacesAnInputTheJournalOrADevice)
{
    TempDir dir;
    const QString sweep = QString::fromStdString(dir.File("m.s1p"));
    WriteSweepFile(sweep.toStdString(), SimulatorsTwentyMetres(), "test");
    const std::string measured = Bytes(sweep.toStdString());
    std::filesystem::create_symlink("m.s1p", dir.File("alias.s1p"));
    const QString alias = QString::fromStdString(dir.File("alias.s1p"));
    const QString journal = QString::fromStdString(dir.File("journal.sqlite"));
    ASSERT_EQ(Cli({"journal", "import", sweep, "--journal", journal}).status, 0);
    const std::string kept = Bytes(journal.toStdString());
    std::filesystem::create_symlink("journal.sqlite", dir.File("link.s1p"));
    const QString toJournal = QString::fromStdString(dir.File("link.s1p"));
    const QString toWal = QString::fromStdString(dir.File("wal.s1p"));
    std::filesystem::create_symlink("journal.sqlite-wal", dir.File("wal.s1p"));

    const struct
    {
        QStringList arguments;
        int status;
        const char* said;
    } cases[] = {
        {{"report", "--html", "--pdf", sweep}, 2, "--html takes a value, not the option '--pdf'"},
        {{"convert", sweep, "--feedline", "--x.csv"}, 2, "--feedline takes a value"},
        {{"report", sweep, "--html", sweep}, 2, "is the file"},
        {{"report", sweep, "--pdf", alias}, 2, "is the file"},
        {{"model", "--fit", sweep, "--dipole", "10", "--output", sweep}, 2, "is the file"},
        {{"convert", alias, sweep}, 2, "is the file"},
        {{"journal", "export", "1", toJournal, "--journal", journal}, 1, "journal's file"},
        {{"journal", "export", "1", toWal, "--journal", journal}, 1, "journal's file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Ran run = Cli(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.contains(c.said)) << run.err;
        EXPECT_EQ(Bytes(sweep.toStdString()), measured);
        EXPECT_FALSE(std::filesystem::exists(dir.File("--pdf")));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.s1p")));
    EXPECT_EQ(Bytes(journal.toStdString()).size(), kept.size());
    EXPECT_EQ(Cli({"journal", "show", "1", "--journal", journal}).status, 0);
    EXPECT_TRUE(Cli({"report", "--help"}).out.contains("./--name"));

    // A device is written as it is, its failure said; the device stays a device.
    const Ran full = Cli({"report", sweep, "--html", "/dev/full"});
    EXPECT_EQ(full.status, 1);
    EXPECT_TRUE(full.err.contains("No space left on device")) << full.err;
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

    // A FIFO that nobody reads is refused at once, and stays a FIFO.
    const std::string fifo = dir.File("pipe.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Ran piped = Cli({"convert", sweep, QString::fromStdString(fifo)}, 5000);
    EXPECT_EQ(piped.status, 1);
    EXPECT_TRUE(piped.err.contains("nobody reads the pipe")) << piped.err;
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));

    // A link to a file: the file is written, the link kept.
    WriteFile(dir.File("target.csv"), "old");
    std::filesystem::create_symlink("target.csv", dir.File("via.csv"));
    EXPECT_EQ(Cli({"convert", sweep, QString::fromStdString(dir.File("via.csv"))}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("via.csv")));
    EXPECT_EQ(Bytes(dir.File("target.csv")).rfind("frequency_hz", 0), 0u);
}

} // namespace

namespace {

// A build tree finds its files as an installed program does: the window and tavrik-cli look
// beside themselves, so they must stand in one folder to keep one config.ini and one journal.
TEST(Cli, TheWindowAndTheCommandLineOfABuildShareAFolder)
{
    const QString folder = QFileInfo(TAVRIK_CLI).absolutePath();
    EXPECT_EQ(QFileInfo(TAVRIK_WINDOW).absolutePath(), folder);
    EXPECT_EQ(QFileInfo(ANALYSER_SIM).absolutePath(), folder);
    // Without --config, the journal the command names is the one beside the folder's config.ini.
    const Ran run = Cli({"journal", "list"});
    EXPECT_TRUE(run.err.contains(folder + "/journal.sqlite") || run.status == 0) << run.err;
}

} // namespace

namespace {

// One sweep, one lowest SWR: the simulator's 20 m reads R 55, X 0 at 14157 and 14158 kHz (R
// 54.97 and 55.03, X -0.34 and +0.34 before rounding to whole ohms), the least reflection, the
// lower of the two; its SWR there reads 1.10. The analysis, the journal and a .s1p written of
// the sweep and read back by report all say so.
TEST(Cli, OneLowestSwrWhereverItIsRead)
{
    SweepPlan plan;
    PlanForCommand('8', plan);
    std::string text = SweepText(plan);
    SweepStore store;
    store.BeginSweep();
    const int count = ParseSweep(text, store);
    const SweepAnalysis shown = Analyse(AnalysisPointsOf(store.CurrentSweep, count));
    EXPECT_EQ(shown.MinimumKHz, 14157);
    EXPECT_FLOAT_EQ(static_cast<float>(shown.MinimumSwr), 1.10f);
    const JournalSweep kept =
        SweepFromBytes(SweepText(plan), "20 m", 0, JournalSource::Analyser, false);
    EXPECT_EQ(kept.Figures.MinimumKHz, 14157);
    TempDir dir;
    for (const char* name : {"a.s1p", "a.csv", "a.txt"}) {
        SCOPED_TRACE(name);
        WriteSweepFile(dir.File(name), FilePointsOf(store.CurrentSweep, count), "test");
        const Ran report = Cli({"report", "--json", QString::fromStdString(dir.File(name))});
        ASSERT_EQ(report.status, 0) << report.err;
        const QJsonObject o = QJsonDocument::fromJson(report.out.toUtf8()).object();
        EXPECT_EQ(o["min_swr"]["frequency_khz"].toDouble(), 14157) << report.out;
        EXPECT_NEAR(o["min_swr"]["swr"].toDouble(), 1.10, 0.005);
        EXPECT_NEAR(o["resonances_khz"][0].toDouble(), 14157.5, 1e-9) << "14000 + 0.45 x 350";
    }
}

} // namespace

namespace {

// A conversion is no new measurement: the .s1p it writes says when the sweep was measured (the
// input's own header, else its file's time), and when it was converted beside it.
TEST(Cli, AConversionKeepsTheMeasurementsTime)
{
    TempDir dir;
    WriteSweepFile(dir.File("a.csv"), SimulatorsTwentyMetres(), "test");
    const auto then = std::filesystem::last_write_time(dir.File("a.csv")) - std::chrono::hours(48);
    std::filesystem::last_write_time(dir.File("a.csv"), then);
    const QString csv = QString::fromStdString(dir.File("a.csv")),
                  s1p = QString::fromStdString(dir.File("b.s1p"));
    ASSERT_EQ(Cli({"convert", csv, s1p}).status, 0);
    const std::time_t measured = MeasuredTimeOfFile(s1p.toStdString());
    EXPECT_NEAR(double(measured), double(QFileInfo(csv).lastModified().toSecsSinceEpoch()), 1);
    EXPECT_NE(ReadFile(s1p.toStdString()).find("\n! exported "), std::string::npos);
}

} // namespace
