// Every sweep kept: what the analyser sent, byte for byte; figures as report gives them; the
// antenna's course; and a journal that survives kills, damage and two writers at once.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "Failure.h"
#include "Feedline.h"
#include "Helpers.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "JournalTool.h"
#include "JournalWindow.h"
#include "Language.h"
#include "LiveDrawing.h"
#include "Reports.h"
#include "SweepFiles.h"
#include "SweepSession.h"
#include "SweepText.h"
#include "TApdComPort.h"
#include "ToolsMenu.h"
#include "WindowFixture.h"

namespace {

Ran Cli(const QStringList& arguments, int ms = 60000)
{
    return RunProgram(TAVRIK_CLI, arguments, ms);
}

// A CSV whose X crosses 0 exactly at each of `resonances` (X = the distance in kHz to the
// nearest, signed so that it rises through each), 1 kHz a point.
std::string CsvCrossingAt(double fromKHz, int points, const std::vector<double>& resonances)
{
    std::string text = "frequency_hz,swr,r_ohm,x_ohm\n";
    for (int i = 0; i < points; ++i) {
        const double f = fromKHz + i;
        double nearest = resonances.front();
        for (double r : resonances)
            if (std::abs(f - r) < std::abs(f - nearest))
                nearest = r;
        const double x = f - nearest;
        text += QString("%1,%2,50,%3\n")
                    .arg(f * 1000, 0, 'f', 0)
                    .arg(1 + std::abs(x) / 50, 0, 'f', 4)
                    .arg(x, 0, 'f', 3)
                    .toStdString();
    }
    return text;
}

int IntegrityErrors(const std::string& path)
{
    int bad = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "check");
        db.setDatabaseName(QString::fromStdString(path));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec("PRAGMA integrity_check"));
        while (q.next())
            bad += q.value(0).toString() != "ok";
    }
    QSqlDatabase::removeDatabase("check");
    return bad;
}

class JournalTest : public ::testing::Test
{
protected:
    JournalTest()
    {
        WriteFile(dir.File("config.ini"), PortsSection(2, pty.Device()));
        port = std::make_unique<TApdComPort>(dir.File("config.ini"));
        session = std::make_unique<SweepSession>(*port);
        QObject::connect(port.get(), &TApdComPort::Trigger, session.get(),
                         &SweepSession::BytesArrived);
        QObject::connect(port.get(), &TApdComPort::Failed, session.get(), &SweepSession::PortLost);
        SweepIntervals fast;
        fast.SilentMs = 400;
        fast.EndMs = 300;
        session->End.SetIntervals(fast);
        session->ChangeBand("20 m");
        keeper = std::make_unique<JournalKeeper>(*session, journalPath);
    }
    // Starts a sweep and plays the analyser's bytes; waits for its end.
    void Sweep(const std::string& bytes, SweepState end = SweepState::Ended)
    {
        session->Start("20 m");
        EXPECT_EQ(pty.Read(100), "8");
        pty.Write(bytes);
        ASSERT_TRUE(RunUntil([&] { return session->State() == end; }, 5000))
            << int(session->State());
        keeper->Flush();
    }

    TempDir dir;
    std::string journalPath = dir.File("journal.sqlite");
    Pty pty;
    std::unique_ptr<TApdComPort> port;
    std::unique_ptr<SweepSession> session;
    std::unique_ptr<JournalKeeper> keeper;
};

TEST_F(JournalTest, EverySweepKeptAsTheAnalyserSentIt)
{
    SweepPlan plan;
    PlanForCommand('8', plan);
    const std::string text = SweepText(plan);
    keeper->SetAntenna("диполь 20 m");
    QSignalSpy kept(keeper.get(), &JournalKeeper::Kept);
    Sweep(text);
    const std::string shifted = SweepText(plan, -7);
    Sweep(shifted);
    RunUntil([&] { return kept.count() == 2; }, 2000);
    ASSERT_EQ(kept.count(), 2);

    Journal journal(journalPath);
    const std::vector<JournalRow> rows = journal.List();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[0].Id, rows[1].Id) << "newest first";
    const JournalSweep first = journal.Load(rows[1].Id);
    EXPECT_EQ(first.Bytes, text) << "byte for byte";
    EXPECT_EQ(journal.Load(rows[0].Id).Bytes, shifted);
    EXPECT_EQ(first.Band, "20 m");
    EXPECT_EQ(first.Antenna, "диполь 20 m");
    EXPECT_EQ(first.Source, JournalSource::Analyser);
    EXPECT_FALSE(first.Cut);
    EXPECT_EQ(first.Points.size(), 351u);
    EXPECT_NEAR(first.TimeMs, QDateTime::currentMSecsSinceEpoch(), 10000);

    // Its resonance where X changes sign, worked out here from the points as the analyser
    // gave them, interpolated between the two about it.
    double resonance = NAN;
    for (size_t i = 1; i < first.Points.size() && std::isnan(resonance); ++i) {
        const FilePoint& a = first.Points[i - 1];
        const FilePoint& b = first.Points[i];
        if (a.X < 0 && b.X > 0)
            resonance =
                (a.FrequencyHz + (b.FrequencyHz - a.FrequencyHz) * (-a.X) / (b.X - a.X)) / 1000;
        else if (a.X == 0 || b.X == 0)
            resonance = (a.X == 0 ? a.FrequencyHz : b.FrequencyHz) / 1000;
    }
    ASSERT_EQ(first.Figures.ResonancesKHz.size(), 1u);
    EXPECT_NEAR(first.Figures.ResonancesKHz[0], resonance, 0.5);
    double lowest = 1e9;
    for (const FilePoint& p : first.Points)
        lowest = std::min(lowest, p.Swr);
    EXPECT_DOUBLE_EQ(rows[1].Figures.MinimumSwr, lowest);

    // Exported as .txt: the window's "To file" lines, which every reader takes.
    const std::string txt = dir.File("again-export.txt");
    ASSERT_EQ(Cli({"journal", "export", QString::number(rows[1].Id), QString::fromStdString(txt),
                   "--journal", QString::fromStdString(journalPath)})
                  .status,
              0);
    std::string lines;
    for (const FilePoint& p : first.Points)
        lines += std::to_string(std::lround(p.FrequencyHz / 1000)) + " ; " +
                 QString::number(p.Swr, 'f', 2).toStdString() + " ; " +
                 std::to_string(std::lround(p.R)) + " ; " + std::to_string(std::lround(p.X)) +
                 "\r\n";
    EXPECT_EQ(ReadFile(txt), lines);
    for (const QStringList& reader : {QStringList{"report", QString::fromStdString(txt)},
                                      QStringList{"convert", QString::fromStdString(txt),
                                                  QString::fromStdString(dir.File("c.csv"))}})
        EXPECT_EQ(Cli(reader).status, 0) << reader.join(' ').toStdString();
    // With --raw, the bytes as they came; read back, the same sweep.
    const std::string out = dir.File("again.txt");
    Ran exported =
        Cli({"journal", "export", QString::number(rows[1].Id), QString::fromStdString(out), "--raw",
             "--journal", QString::fromStdString(journalPath)});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(ReadFile(out), text);
    // Timed as the sweep, it is that measurement again; a copy made later is read back whole.
    Ran imported = Cli({"journal", "import", QString::fromStdString(out), "--journal",
                        QString::fromStdString(journalPath)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_TRUE(imported.err.contains(QString("the same measurement as sweep %1").arg(rows[1].Id)))
        << imported.err;
    std::filesystem::last_write_time(out,
                                     std::filesystem::last_write_time(out) + std::chrono::hours(1));
    imported = Cli({"journal", "import", QString::fromStdString(out), "--journal",
                    QString::fromStdString(journalPath)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const JournalSweep back = journal.Load(imported.out.section(' ', 0, 0).toLongLong());
    EXPECT_EQ(back.Bytes, text);
    EXPECT_EQ(back.Figures.ResonancesKHz, first.Figures.ResonancesKHz);
    EXPECT_EQ(back.Source, JournalSource::File);
}

TEST_F(JournalTest, ACutSweepIsKeptMarkedCutAndLeftOutOfTheTrend)
{
    SweepPlan plan;
    PlanForCommand('8', plan);
    const std::string text = SweepText(plan);
    Sweep(text);
    session->Start("20 m");
    pty.Read(100);
    pty.Write(text.substr(0, 23 + 17 * 40));
    RunUntil([&] { return session->Received.ReceivedByteCount + port->InBuffUsed() > 600; }, 3000);
    session->PortLost("lost");
    keeper->Flush();
    Journal journal(journalPath);
    const std::vector<JournalRow> rows = journal.List();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Cut);
    // 40 records came; the last counts once the byte after it has come, as in any sweep.
    EXPECT_EQ(rows[0].Figures.Points, 39u);
    EXPECT_FALSE(rows[1].Cut);
    EXPECT_EQ(journal.Trend("20 m", "").size(), 1u) << "a cut sweep has no trend point";
    // Given up by a new start before its silence: kept whole when every record had come, cut
    // when the band changed half-way.
    session->Start("20 m");
    pty.Read(100);
    pty.Write(text);
    RunUntil(
        [&] {
            return session->Received.ReceivedByteCount + port->InBuffUsed() ==
                   static_cast<qint64>(text.size());
        },
        3000);
    session->Start("20 m");
    pty.Read(100);
    pty.Write(text.substr(0, 23 + 17 * 100));
    RunUntil([&] { return session->Received.ReceivedByteCount + port->InBuffUsed() > 1700; }, 3000);
    session->ChangeBand("40 m");
    keeper->Flush();
    const std::vector<JournalRow> given = Journal(journalPath).List();
    ASSERT_EQ(given.size(), 4u);
    EXPECT_FALSE(given[1].Cut);
    EXPECT_EQ(given[1].Figures.Points, 351u);
    EXPECT_TRUE(given[0].Cut);
    EXPECT_EQ(given[0].Band, "20 m") << "the band it was swept on";
    // Switched off, nothing is kept.
    keeper->SetEnabled(false);
    session->ChangeBand("20 m");
    Sweep(text);
    EXPECT_EQ(Journal(journalPath).List().size(), 4u);
}

// A record that does not convert: what came before it is kept, marked cut, with no trend point.
TEST_F(JournalTest, ASweepWithAGarbledRecordIsKeptCut)
{
    SweepPlan plan;
    PlanForCommand('8', plan);
    std::string text = SweepText(plan);
    text.replace(23 + 17 * 100, 4, "\x01\xfe\x80?"); // record 100's SWR
    Sweep(text);
    Journal journal(journalPath);
    const std::vector<JournalRow> rows = journal.List();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].Cut);
    EXPECT_EQ(rows[0].Figures.Points, 100u);
    EXPECT_TRUE(journal.Trend("20 m", "").empty());
    EXPECT_TRUE(journal.Load(rows[0].Id).Bytes == text) << "its bytes all the same";
}

TEST(Journal, ImportKeepsTheFiguresReportGives)
{
    TempDir dir;
    SweepPlan plan;
    PlanForCommand(':', plan); // 40 m
    std::string text = SweepText(plan);
    SweepStore store;
    store.BeginSweep();
    const int n = ParseSweep(text, store);
    const std::string file = dir.File("forty <&\"'>.s1p");
    WriteSweepFile(file, FilePointsOf(store.CurrentSweep, n), "test");
    const QString journal = QString::fromStdString(dir.File("j.sqlite"));
    Ran imported = Cli({"journal", "import", QString::fromStdString(file), "--antenna", "вертикал",
                        "--journal", journal});
    ASSERT_EQ(imported.status, 0) << imported.err;
    Ran shown = Cli({"journal", "show", "1", "--json", "--journal", journal});
    ASSERT_EQ(shown.status, 0) << shown.err;
    Ran report = Cli({"report", "--json", QString::fromStdString(file)});
    ASSERT_EQ(report.status, 0) << report.err;
    const QJsonObject kept = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    const QJsonObject said = QJsonDocument::fromJson(report.out.toUtf8()).object();
    for (const char* key :
         {"points", "start_khz", "stop_khz", "min_swr", "resonances_khz", "bandwidths"})
        EXPECT_EQ(kept.value(key), said.value(key)) << key;
    EXPECT_EQ(kept.value("band"), "40 m") << "the ham band it covers";
    EXPECT_EQ(kept.value("antenna"), "вертикал");
    EXPECT_EQ(kept.value("source"), "file");
    EXPECT_EQ(kept.value("file"), "forty <&\"'>.s1p");
    EXPECT_EQ(kept.value("cut"), false);
    EXPECT_TRUE(kept.value("feedline").isNull());
    EXPECT_TRUE(QDateTime::fromString(kept.value("time").toString(), Qt::ISODate).isValid());
    const qint64 modified =
        QFileInfo(QString::fromStdString(file)).lastModified().toMSecsSinceEpoch();
    EXPECT_EQ(
        QDateTime::fromString(kept.value("time").toString(), Qt::ISODate).toMSecsSinceEpoch() /
            1000,
        modified / 1000)
        << "its file's time";

    // The list filters by band, antenna and dates; note and remove act on one sweep.
    auto listed = [&](QStringList more) {
        Ran r = Cli(QStringList{"journal", "list", "--json", "--journal", journal} + more);
        EXPECT_EQ(r.status, 0) << r.err;
        return QJsonDocument::fromJson(r.out.toUtf8()).array().size();
    };
    EXPECT_EQ(listed({}), 1);
    EXPECT_EQ(listed({"--band", "20 m"}), 0);
    EXPECT_EQ(listed({"--antenna", "вертикал"}), 1);
    EXPECT_EQ(listed({"--since", QDate::currentDate().addDays(1).toString(Qt::ISODate)}), 0);
    EXPECT_EQ(listed({"--until", QDate::currentDate().toString(Qt::ISODate)}), 1);
    EXPECT_EQ(Cli({"journal", "note", "1", "после дождя", "--journal", journal}).status, 0);
    EXPECT_TRUE(Cli({"journal", "list", "--journal", journal}).out.contains("после дождя"));
    EXPECT_EQ(Cli({"journal", "remove", "1", "--journal", journal}).status, 0);
    EXPECT_EQ(listed({}), 0);
    const Ran missing = Cli({"journal", "show", "1", "--journal", journal});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains("the journal has no sweep 1")) << missing.err;
    EXPECT_EQ(Cli({"journal", "show", "x", "--journal", journal}).status, 2);
}

TEST(Journal, TheTrendFollowsEachSweepsOwnResonance)
{
    TempDir dir;
    Journal journal(dir.File("j.sqlite"));
    // Each sweep has two resonances; the trend follows the one near the last point's. On paper:
    // 14162.5, then 14158.5 (nearer 14162.5 than 14300.5), 14151.5, ... falling 3.5 to 7 kHz.
    const std::vector<std::vector<double>> sweeps = {
        {14162.5, 14300.5}, {14090.5, 14158.5}, {14151.5, 14320.5}, {14147.5, 14040.5}};
    const double expected[] = {14162.5, 14158.5, 14151.5, 14147.5};
    const qint64 day = 86400000;
    const qint64 start = QDateTime(QDate(2026, 3, 1), QTime(12, 0)).toMSecsSinceEpoch();
    for (size_t i = 0; i < sweeps.size(); ++i) {
        const std::string file = dir.File("s" + std::to_string(i) + ".csv");
        WriteFile(file, CsvCrossingAt(14000, 351, sweeps[i]));
        JournalSweep s = SweepFromFile(file);
        s.TimeMs = start + static_cast<qint64>(i) * 30 * day;
        s.Antenna = "диполь";
        journal.Keep(s);
    }
    JournalSweep other = SweepFromFile(dir.File("s0.csv"));
    other.Antenna = "другая";
    journal.Keep(other);

    const std::vector<JournalTrendPoint> trend = journal.Trend("20 m", "диполь", 14170);
    ASSERT_EQ(trend.size(), 4u);
    for (size_t i = 0; i < trend.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(trend[i].ResonanceKHz, expected[i], 1e-9);
        EXPECT_EQ(trend[i].TimeMs, start + static_cast<qint64>(i) * 30 * day);
        EXPECT_DOUBLE_EQ(trend[i].MinimumSwr, 1 + 0.5 / 50) << "0.5 kHz off on both sides";
    }
    EXPECT_EQ(journal.Trend("20 m", "").size(), 5u) << "any antenna";
    // The band spelt as elsewhere ("20" is "20 m"); the trend's points as the journal's.
    Ran cli = Cli({"journal", "trend", "--band", "20", "--antenna", "диполь", "--json", "--journal",
                   QString::fromStdString(dir.File("j.sqlite"))});
    ASSERT_EQ(cli.status, 0) << cli.err;
    const QJsonArray points = QJsonDocument::fromJson(cli.out.toUtf8()).array();
    ASSERT_EQ(points.size(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(points[i]["resonance_khz"].toDouble(), expected[i]);
    EXPECT_EQ(Cli({"journal", "list", "--band", "21", "--journal",
                   QString::fromStdString(dir.File("j.sqlite"))})
                  .status,
              2)
        << "no such band";

    // An id removed is never another sweep's: undo gives it back.
    const JournalSweep last = journal.Load(journal.List().front().Id);
    journal.Remove(last.Id);
    const qint64 next = journal.Keep(other);
    EXPECT_GT(next, last.Id);
    journal.Restore(last);
    EXPECT_EQ(journal.Load(last.Id).TimeMs, last.TimeMs);
}

TEST(Journal, ADamagedOrForeignFileIsMovedAsideAndANewOneBegun)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Case cases[] = {
        {"garbage", [](const std::string& p) { WriteFile(p, std::string(5000, '\x5a')); }},
        {"another program's database",
         [](const std::string& p) {
             {
                 QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
                 db.setDatabaseName(QString::fromStdString(p));
                 ASSERT_TRUE(db.open());
                 QSqlQuery(db).exec("CREATE TABLE contacts (call TEXT)");
             }
             QSqlDatabase::removeDatabase("foreign");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.File("journal.sqlite");
        c.make(path);
        const std::string before = ReadFile(path);
        Journal journal(path);
        EXPECT_TRUE(journal.Notice().contains("отложен как")) << journal.Notice();
        std::string aside;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("journal.sqlite.damaged-", 0) == 0 &&
                e.path().string().find("-wal") == std::string::npos &&
                e.path().string().find("-shm") == std::string::npos)
                aside = e.path().string();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadFile(aside) == before) << "moved, never changed";
        WriteFile(dir.File("a.csv"), CsvCrossingAt(14000, 50, {14020.5}));
        journal.Keep(SweepFromFile(dir.File("a.csv")));
        EXPECT_EQ(journal.List().size(), 1u);
        EXPECT_TRUE(Journal(path).Notice().isEmpty()) << "told once";
    }
    // The commands that read move nothing aside and make nothing: a file that is no journal, a
    // journal that is not there, a command misspelt.
    {
        TempDir dir;
        const std::string victim = dir.File("victim.csv");
        const std::string content = "frequency_hz,swr,r_ohm,x_ohm\n14000000,1.5,50,3\n";
        WriteFile(victim, content);
        for (const QStringList& args :
             {QStringList{"list"}, QStringList{"show", "1"}, QStringList{"remove", "1"},
              QStringList{"trend", "--band", "20"}, QStringList{"lsit"}}) {
            SCOPED_TRACE(args.join(' ').toStdString());
            const Ran ran = Cli(QStringList{"journal"} + args +
                                QStringList{"--journal", QString::fromStdString(victim)});
            EXPECT_NE(ran.status, 0);
            EXPECT_TRUE(ReadFile(victim) == content);
            const Ran missing =
                Cli(QStringList{"journal"} + args +
                    QStringList{"--journal", QString::fromStdString(dir.File("none.sqlite"))});
            EXPECT_NE(missing.status, 0);
            EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("none.sqlite"))));
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  1)
            << "nothing beside the file";
    }
    // A journal of a newer program is refused, and left as it is.
    TempDir dir;
    const std::string path = dir.File("journal.sqlite");
    {
        Journal made(path);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "newer");
        db.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("PRAGMA user_version = 7");
    }
    QSqlDatabase::removeDatabase("newer");
    try {
        Journal newer(path);
        ADD_FAILURE() << "opened";
    } catch (const Failure& e) {
        EXPECT_NE(e.Message().find("более новой версией"), std::string::npos) << e.Message();
    }
    const Ran cli = Cli({"journal", "list", "--journal", QString::fromStdString(path)});
    EXPECT_EQ(cli.status, 1);
    EXPECT_TRUE(cli.err.contains("was written by a newer program (schema 7")) << cli.err;
}

// A writer killed at random moments leaves every sweep it said it kept, in a sound file.
TEST(Journal, AKilledWriterLeavesEverySweepBeforeTheKill)
{
    TempDir dir;
    SweepPlan plan{10000, 1, 30005}; // 1-31 MHz, 1 kHz a point: the largest sweep
    std::string text = SweepText(plan);
    // Copies measured a minute apart, each a sweep of its own; each named four times, so that
    // a round after the first still has work when it is killed.
    QStringList files;
    for (int i = 0; i < 100; ++i) {
        const std::string file = dir.File("big" + std::to_string(i) + ".txt");
        WriteFile(file, text);
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) -
                                                   std::chrono::minutes(i + 1));
        files << QString::fromStdString(file);
    }
    files = files + files + files + files;
    const QString journal = QString::fromStdString(dir.File("j.sqlite"));
    std::set<qint64> said;
    for (int round = 0; round < 4; ++round) {
        QProcess writer;
        writer.start(TAVRIK_CLI, QStringList{"journal", "import", "--journal", journal} + files);
        ASSERT_TRUE(writer.waitForStarted());
        QTest::qWait(300 + QRandomGenerator::global()->bounded(900));
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        ASSERT_GT(writer.processId(), 0);
        ::kill(static_cast<pid_t>(writer.processId()), SIGKILL);
        writer.waitForFinished();
        for (const QString& line : QString::fromUtf8(writer.readAllStandardOutput()).split('\n'))
            if (!line.isEmpty())
                said.insert(line.section(' ', 0, 0).toLongLong());
        EXPECT_EQ(IntegrityErrors(journal.toStdString()), 0);
        std::set<qint64> there;
        for (const JournalRow& r : Journal(journal.toStdString()).List())
            there.insert(r.Id);
        for (qint64 id : said)
            EXPECT_TRUE(there.count(id)) << "sweep " << id << " said kept, round " << round;
    }
    EXPECT_GT(said.size(), 3u) << "the writer got some sweeps in before each kill";
    const JournalSweep one = Journal(journal.toStdString()).Load(*said.begin());
    EXPECT_EQ(one.Bytes, text);
    EXPECT_LT(QFileInfo(journal).size() / static_cast<double>(said.size() + 4), 300e3)
        << "a 30005-point sweep keeps under 300 KB";
}

// Eight programs making one new journal at once: made once, every sweep in it, nothing aside.
TEST(Journal, ManyProgramsMakeOneJournalAtOnce)
{
    TempDir dir;
    const QString journal = QString::fromStdString(dir.File("j.sqlite"));
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int i = 0; i < 8; ++i) {
        const std::string file = dir.File("a" + std::to_string(i) + ".csv");
        WriteFile(file, CsvCrossingAt(14000, 51, {14020.5 + i}));
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(
            TAVRIK_CLI, {"journal", "import", "--journal", journal, QString::fromStdString(file)});
    }
    for (auto& w : writers) {
        ASSERT_TRUE(w->waitForFinished(60000));
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Journal(journal.toStdString()).List().size(), 8u);
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos)
            << e.path().filename();
}

TEST(Journal, TwoWritersAtOnceLoseNothing)
{
    TempDir dir;
    QStringList files[2];
    for (int i = 0; i < 80; ++i) {
        const std::string file = dir.File("a" + std::to_string(i) + ".csv");
        WriteFile(file, CsvCrossingAt(14000, 351, {14100.5 + i}));
        files[i % 2] << QString::fromStdString(file);
    }
    const QString journal = QString::fromStdString(dir.File("j.sqlite"));
    Journal(journal.toStdString()); // made before, so that neither makes it
    QProcess one, two;
    one.start(TAVRIK_CLI, QStringList{"journal", "import", "--journal", journal} + files[0]);
    two.start(TAVRIK_CLI, QStringList{"journal", "import", "--journal", journal} + files[1]);
    for (QProcess* p : {&one, &two}) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(Journal(journal.toStdString()).List().size(), 80u);
}

// tavrik-cli sweep keeps its sweep beside its settings file unless told not to.
TEST(Journal, TheCommandLineKeepsItsSweeps)
{
    TempDir dir;
    Simulator sim;
    const QString config = QString::fromStdString(dir.File("config.ini"));
    WriteFile(config.toStdString(), "[journal]\r\nantenna=вертикал\r\n");
    const QString port = QString::fromStdString(sim.Device());
    Ran none = Cli({"sweep", "--port", port, "--band", "20", "--output",
                    QString::fromStdString(dir.File("a.csv")), "--idle", "0.3", "--config", config,
                    "--no-journal"});
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dir.File("journal.sqlite"))));
    Ran kept =
        Cli({"sweep", "--port", port, "--band", "20", "--output",
             QString::fromStdString(dir.File("b.csv")), "--idle", "0.3", "--config", config});
    ASSERT_EQ(kept.status, 0) << kept.err;
    const std::vector<JournalRow> rows = Journal(dir.File("journal.sqlite")).List();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Antenna, "вертикал");
    EXPECT_EQ(rows[0].Figures.Points, 351u);
    // A journal that cannot be written is said, and the sweep is written all the same.
    const QString folder = QString::fromStdString(dir.File("folder.sqlite"));
    std::filesystem::create_directory(folder.toStdString());
    Ran blocked = Cli({"sweep", "--port", port, "--band", "20", "--output",
                       QString::fromStdString(dir.File("c.csv")), "--idle", "0.3", "--config",
                       config, "--journal", folder});
    EXPECT_EQ(blocked.status, 0) << blocked.err;
    EXPECT_TRUE(blocked.err.contains("journal: the sweep was not kept")) << blocked.err;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(dir.File("c.csv"))));
}

class JournalWindowTest : public WindowTest
{
protected:
    void SweepTwenty()
    {
        SweepAndBuild(23 + 351 * 17 + 2);
        ASSERT_TRUE(RunUntil([&] { return form->Session->State() == SweepState::Built; }, 10000));
        form->Book->Keeper->Flush();
        RunUntil([] { return false; }, 50); // its "kept" reaches the window
    }
    Simulator sim{{"--full-speed", "--drift", "-7"}};
    BoxAnswerer boxes;
};

TEST_F(JournalWindowTest, TheWindowsSweepsKeptListedAndDrawnAsTraces)
{
    Start(PortsSection(2, sim.Device()) + "[chart]\r\nlive=0\r\n[journal]\r\nantenna=диполь\r\n");
    ChooseBand("20 m");
    SweepTwenty();
    SweepTwenty();
    form->Book->Show();
    JournalWindow& w = *form->Book->Window;
    ASSERT_EQ(w.Model->rowCount(), 2);
    EXPECT_EQ(w.Model->data(w.Model->index(0, JournalModel::Antenna), Qt::DisplayRole), "диполь");
    const double newest = w.Model->Row(0).Figures.ResonancesKHz.at(0);
    const double oldest = w.Model->Row(1).Figures.ResonancesKHz.at(0);
    EXPECT_NEAR(oldest - newest, 7, 1) << "the simulator's antenna was cut between them";

    // A note, then both on the chart: a colour each, a legend line each, and the read-out.
    w.Choose({w.Model->Row(1).Id});
    w.NoteChosen("до обрезки");
    w.Table->selectAll();
    w.ShowChosen();
    const std::vector<ChartTrace>& traces = form->Chart1->Traces();
    ASSERT_EQ(traces.size(), 2u);
    EXPECT_TRUE(traces[0].Label.endsWith("· диполь · до обрезки")) << traces[0].Label;
    EXPECT_TRUE(form->Chart1->legend->visible());
    EXPECT_EQ(form->Chart1->legend->itemCount(), 2);
    EXPECT_NE(SweepTraces::ColourOf(0, 2), SweepTraces::ColourOf(1, 2));
    const QString readout = form->Chart1->ReadoutAt(14150);
    EXPECT_TRUE(readout.contains(traces[0].Label) && readout.contains(traces[1].Label)) << readout;
    // At the antenna end of a line, the traces are seen there too, as the live sweep is.
    Feedline line;
    line.Z0 = 50;
    line.VelocityFactor = 0.66;
    line.LengthMetres = 12;
    form->SetFeedline(line, true);
    w.ShowChosen();
    const std::vector<AnalysisPoint> measured =
        AnalysisPointsOf(w.Book().Load(w.Model->Row(1).Id).Points);
    const std::vector<AnalysisPoint> there = AntennaSide(line, measured);
    ASSERT_EQ(form->Chart1->Traces().at(0).Points.size(), there.size());
    EXPECT_DOUBLE_EQ(form->Chart1->Traces()[0].Points[100].X, there[100].X);
    EXPECT_NE(there[100].X, measured[100].X);
    form->SetFeedline(line, false);
    Click(w.ClearButton);
    EXPECT_TRUE(form->Chart1->Traces().empty());
    EXPECT_FALSE(form->Chart1->legend->visible());

    // Removed, and back with its id while the window is open.
    const qint64 id = w.Model->Row(0).Id;
    w.Choose({id});
    w.RemoveChosen();
    EXPECT_EQ(w.Model->rowCount(), 1);
    EXPECT_TRUE(w.UndoButton->isEnabled());
    w.UndoRemove();
    ASSERT_EQ(w.Model->rowCount(), 2);
    EXPECT_EQ(w.Model->Row(0).Id, id);
    EXPECT_EQ(w.Book().Load(id).Points.size(), 351u);

    // The course over time for the band: one point a sweep.
    Click(w.TrendButton);
    EXPECT_FALSE(w.TrendPlot->isHidden());
    EXPECT_EQ(w.TrendPlot->graph(0)->dataCount(), 2);

    // With the window open, a sweep's row comes at the top as it is kept, its trend point too.
    SweepTwenty();
    ASSERT_EQ(w.Model->rowCount(), 3);
    EXPECT_GT(w.Model->Row(0).Id, id);
    EXPECT_EQ(w.TrendPlot->graph(0)->dataCount(), 3);
    // "Вести журнал" off: sweeps go on and none is kept.
    form->Book->SetEnabled(false);
    SweepTwenty();
    EXPECT_EQ(Journal(dir.File("journal.sqlite")).List().size(), 3u);
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("enabled=0"), std::string::npos);
}

TEST_F(JournalWindowTest, AJournalThatCannotBeWrittenIsSaidAndTheSweepShown)
{
    std::filesystem::create_directory(dir.File("journal.sqlite"));
    Start(PortsSection(2, sim.Device()) + "[chart]\r\nlive=0\r\n");
    ChooseBand("20 m");
    SweepTwenty();
    EXPECT_EQ(form->Session->Result()->Count, 351);
    EXPECT_TRUE(
        RunUntil([&] { return ProgressLine().contains("сканирование не сохранено"); }, 3000))
        << ProgressLine();
}

} // namespace

namespace {

std::vector<FilePoint> TwentyMetres(double shiftKHz = 0)
{
    SweepPlan plan;
    PlanForCommand('8', plan);
    return PointsOfAnalyserText(SweepText(plan, shiftKHz));
}

// Runs one statement on the journal's file as another program would.
void Sql(const std::string& path, const QString& statement)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "raw");
        db.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase("raw");
}

// A sweep whose data are cut or gone is said damaged by its id: nothing empty is written.
TEST(Journal, ADamagedSweepIsSaidAndNeverExportedEmpty)
{
    TempDir dir;
    const std::string path = dir.File("journal.sqlite");
    {
        Journal journal(path);
        for (double shift : {0.0, 10.0, 20.0}) {
            JournalSweep s =
                SweepFromBytes(SweepText({140000, 4, 351}, shift), "20 m",
                               QDateTime::currentMSecsSinceEpoch(), JournalSource::Analyser, false);
            journal.Keep(s);
        }
    }
    Sql(path, "UPDATE sweep_data SET data = substr(data, 1, 40) WHERE id = 1");
    Sql(path, "DELETE FROM sweep_data WHERE id = 2");
    const QString journal = QString::fromStdString(path);
    for (const char* id : {"1", "2"}) {
        SCOPED_TRACE(id);
        const QString out = QString::fromStdString(dir.File(std::string("out") + id + ".s1p"));
        const Ran exported = Cli({"journal", "export", id, out, "--journal", journal});
        EXPECT_EQ(exported.status, 1);
        EXPECT_TRUE(exported.err.contains(QString("sweep %1 of the journal is damaged").arg(id)))
            << exported.err;
        EXPECT_FALSE(QFile::exists(out));
        const Ran shown = Cli({"journal", "show", id, "--journal", journal});
        EXPECT_EQ(shown.status, 1);
        EXPECT_TRUE(shown.out.isEmpty()) << shown.out;
    }
    EXPECT_EQ(Cli({"journal", "show", "3", "--journal", journal}).status, 0);
    // The page's traces leave it out rather than fail.
    EXPECT_EQ(Journal(path).Latest("20 m", 5).size(), 1u);
}

TEST_F(WindowTest, TheJournalWindowMarksADamagedSweep)
{
    const std::string path = dir.File("journal.sqlite");
    {
        Journal journal(path);
        journal.Keep(SweepFromBytes(SweepText({140000, 4, 351}), "20 m",
                                    QDateTime::currentMSecsSinceEpoch(), JournalSource::Analyser,
                                    false));
    }
    Sql(path, "UPDATE sweep_data SET data = x'00010203' WHERE id = 1");
    JournalWindow window(path, {}, nullptr, "20 m");
    ASSERT_EQ(window.Model->rowCount(), 1);
    window.Table->selectRow(0);
    EXPECT_THROW(window.ShowChosen(), JournalDamage);
    EXPECT_TRUE(window.Model->Damaged(1));
    EXPECT_EQ(window.Model->data(window.Model->index(0, JournalModel::Points), Qt::DisplayRole)
                  .toString(),
              "351 (повреждено)");
    window.RemoveChosen(); // what cannot be read can still be removed
    EXPECT_EQ(window.Model->rowCount(), 0);
}

// An import keeps what reads, names what does not, never keeps one measurement twice, and
// says by its status that something failed.
TEST(Journal, ImportsNeitherDoubleNorStopAtABadFile)
{
    TempDir dir;
    const QString journal = QString::fromStdString(dir.File("journal.sqlite"));
    WriteSweepFile(dir.File("a.s1p"), TwentyMetres(), "test");
    WriteSweepFile(dir.File("b.s1p"), TwentyMetres(15), "test");
    WriteFile(dir.File("bad.s1p"), "# HZ S RI R 50\n14000000 0.1\n");
    const QString a = QString::fromStdString(dir.File("a.s1p")),
                  b = QString::fromStdString(dir.File("b.s1p")),
                  bad = QString::fromStdString(dir.File("bad.s1p"));
    const Ran first = Cli({"journal", "import", a, bad, b, "--journal", journal});
    EXPECT_EQ(first.status, 1);
    EXPECT_TRUE(first.err.contains(bad + ": ")) << first.err;
    EXPECT_TRUE(first.err.contains("1 of 3 files were not imported")) << first.err;
    EXPECT_EQ(first.out.count('\n'), 2) << first.out;
    for (int i = 0; i < 3; ++i) {
        const Ran again = Cli({"journal", "import", a, "--journal", journal});
        EXPECT_EQ(again.status, 0);
        EXPECT_TRUE(again.err.contains("the same measurement as sweep 1")) << again.err;
    }
    EXPECT_EQ(Journal(journal.toStdString()).List().size(), 2u);
    // Exported and imported again, a sweep from the analyser is that sweep still.
    const QString out = QString::fromStdString(dir.File("again.s1p"));
    ASSERT_EQ(Cli({"journal", "export", "2", out, "--journal", journal}).status, 0);
    EXPECT_TRUE(Cli({"journal", "import", out, "--journal", journal})
                    .err.contains("the same measurement as sweep 2"));
    // Two sweeps from the analyser alike in every figure are two measurements.
    Journal kept(journal.toStdString());
    const qint64 when = 1766000000000;
    for (int i = 0; i < 2; ++i)
        kept.Keep(SweepFromBytes(SweepText({140000, 4, 351}), "20 m", when, JournalSource::Analyser,
                                 false));
    EXPECT_EQ(kept.List().size(), 4u);
}

// A sweep is timed by its file's own word, and an export says when it was measured; a band's
// sweeps are those within it, a wider one filed by its range and left out of the band's trend.
TEST(Journal, TimesAndBandsAsTheSweepsSayThem)
{
    TempDir dir;
    const QString journal = QString::fromStdString(dir.File("journal.sqlite"));
    // Measured 2026-12-18 04:26:58 UTC, the file touched an hour later.
    WriteFile(dir.File("dated.s1p"), "! Tavrik 1.1.0\n! 2026-12-18 04:26:58 UTC\n# HZ S RI R 50\n"
                                     "28000000 0.5 0.1\n28850000 0.1 0\n29700000 0.5 -0.1\n");
    std::vector<FilePoint> wide;
    for (int i = 0; i <= 290; ++i)
        wide.push_back({1e6 + i * 1e5, 1.5, 50.0 + i % 7, double(i % 11) - 5});
    WriteSweepFile(dir.File("wide.csv"), wide, "test");
    const Ran imported =
        Cli({"journal", "import", QString::fromStdString(dir.File("dated.s1p")),
             QString::fromStdString(dir.File("wide.csv")), "--journal", journal, "--json"});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const QJsonArray rows =
        QJsonDocument::fromJson(
            Cli({"journal", "list", "--journal", journal, "--json"}).out.toUtf8())
            .array();
    ASSERT_EQ(rows.size(), 2);
    std::map<QString, QJsonObject> byFile;
    for (const QJsonValue& r : rows)
        byFile[r["file"].toString()] = r.toObject();
    EXPECT_EQ(byFile["dated.s1p"]["band"].toString(), "10 m");
    EXPECT_TRUE(byFile["dated.s1p"]["time"].toString().startsWith(
        QDateTime(QDate(2026, 12, 18), QTime(4, 26, 58), Qt::UTC)
            .toLocalTime()
            .toString(Qt::ISODate)
            .left(16)))
        << byFile["dated.s1p"]["time"].toString().toStdString();
    EXPECT_EQ(byFile["wide.csv"]["band"].toString(), "1-30 MHz");
    const Ran trend = Cli({"journal", "trend", "--band", "10", "--journal", journal, "--json"});
    EXPECT_EQ(QJsonDocument::fromJson(trend.out.toUtf8()).array().size(), 1);

    // Exported, the file says when the sweep was measured, and when it was exported beside it.
    const QString id = QString::number(byFile["dated.s1p"]["id"].toInt());
    const QString out = QString::fromStdString(dir.File("out.s1p"));
    ASSERT_EQ(Cli({"journal", "export", id, out, "--journal", journal}).status, 0);
    const std::string text = ReadFile(out.toStdString());
    EXPECT_NE(text.find("\n! 2026-12-18 04:26:58 UTC\n! exported "), std::string::npos) << text;

    // Nothing to follow is said so.
    const Ran none = Cli({"journal", "trend", "--band", "40", "--journal", journal});
    EXPECT_EQ(none.status, 0);
    EXPECT_TRUE(none.err.contains("nothing to show")) << none.err;
}

// A note or a name holds what a user typed; a terminal gets one line of text for it.
TEST(Journal, ControlCharactersAreShownEscaped)
{
    TempDir dir;
    const QString journal = QString::fromStdString(dir.File("journal.sqlite"));
    WriteSweepFile(dir.File("a.s1p"), TwentyMetres(), "test");
    ASSERT_EQ(Cli({"journal", "import", QString::fromStdString(dir.File("a.s1p")), "--antenna",
                   "dip\x1b[31mole", "--journal", journal})
                  .status,
              0);
    ASSERT_EQ(Cli({"journal", "note", "1", "after\nthe\train\\", "--journal", journal}).status, 0);
    const Ran list = Cli({"journal", "list", "--journal", journal});
    EXPECT_EQ(list.out.count('\n'), 1) << list.out.toStdString();
    EXPECT_FALSE(list.out.contains(QChar(0x1b)));
    EXPECT_TRUE(list.out.contains("dip\\x1b[31mole")) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains("after\\nthe\\train\\\\")) << list.out.toStdString();
    const QJsonArray json =
        QJsonDocument::fromJson(
            Cli({"journal", "list", "--journal", journal, "--json"}).out.toUtf8())
            .array();
    EXPECT_EQ(json[0]["note"].toString(), "after\nthe\train\\");
}

} // namespace

namespace {

// A journal of `count` sweeps, sweep `marked` noted "MARKER"; the page of the sweeps' table that
// holds that note overwritten with garbage, as a failing disk leaves it. Returns the page.
long long DamagedJournal(const std::string& path, int count, int marked)
{
    {
        Journal journal(path);
        std::vector<JournalSweep> sweeps;
        for (int i = 1; i <= count; ++i) {
            JournalSweep s =
                SweepFromBytes(SweepText({140000, 4, 351}, i % 40), "20 m",
                               1766000000000 + i * 1000LL, JournalSource::Analyser, false);
            s.Note = i == marked ? "MARKER" : "note " + std::to_string(i);
            sweeps.push_back(s);
        }
        journal.KeepAll(sweeps);
    }
    Sql(path, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = ReadFile(path);
    // The note is in the table's leaf page (0x0D) and in an index's (0x0A): the table's it is.
    const size_t page = 4096;
    size_t at = bytes.find("MARKER");
    while (at != std::string::npos && bytes[at / page * page] != 0x0D)
        at = bytes.find("MARKER", at + 1);
    if (at == std::string::npos)
        return -1;
    const size_t first = at / page * page;
    for (size_t i = first; i < first + page; ++i)
        bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
    WriteFile(path, bytes);
    return static_cast<long long>(at / page) + 1;
}

// A journal damaged in its middle: every sweep that still reads is saved into a new journal
// before anything is written, the damaged file is moved aside, and the counts are said.
TEST(Journal, DamageInTheMiddleSavesEverySweepThatReads)
{
    TempDir dir;
    const std::string path = dir.File("journal.sqlite");
    ASSERT_GT(DamagedJournal(path, 300, 150), 1);
    EXPECT_FALSE(Journal(path, JournalAccess::Read).Check().isEmpty()) << "the check sees it";

    WriteSweepFile(dir.File("new.s1p"), TwentyMetres(55), "test");
    const Ran imported = Cli({"journal", "import", QString::fromStdString(dir.File("new.s1p")),
                              "--journal", QString::fromStdString(path)});
    ASSERT_EQ(imported.status, 0) << imported.err;
    const QRegularExpression counts(R"((\d+) sweeps saved, (\d+) lost)");
    const QRegularExpressionMatch said = counts.match(imported.err);
    ASSERT_TRUE(said.hasMatch()) << imported.err;
    const int saved = said.captured(1).toInt(), lost = said.captured(2).toInt();
    EXPECT_GT(lost, 0);
    EXPECT_EQ(saved + lost, 300);
    EXPECT_TRUE(imported.err.contains(".damaged-")) << imported.err;

    Journal journal(path);
    EXPECT_TRUE(journal.Check().isEmpty());
    const std::vector<JournalRow> rows = journal.List();
    EXPECT_EQ(rows.size(), size_t(saved + 1));
    // Each saved sweep is the one kept, under its own id.
    for (const JournalRow& r : rows) {
        if (r.Source == JournalSource::File)
            continue;
        const JournalSweep s = journal.Load(r.Id);
        EXPECT_EQ(s.Bytes, SweepText({140000, 4, 351}, r.Id % 40)) << r.Id;
        EXPECT_EQ(s.Note, r.Id == 150 ? "MARKER" : "note " + std::to_string(r.Id));
    }
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        aside += e.path().filename().string().rfind("journal.sqlite.damaged-", 0) == 0 &&
                 e.path().filename().string().find("-wal") == std::string::npos &&
                 e.path().filename().string().find("-shm") == std::string::npos;
    EXPECT_EQ(aside, 1);
}

TEST_F(WindowTest, TheJournalWindowChecksAfterItShowsAndSaysWhatItSaved)
{
    const std::string path = dir.File("journal.sqlite");
    ASSERT_GT(DamagedJournal(path, 120, 60), 1);
    JournalWindow window(path, {}, nullptr, "20 m");
    QSignalSpy notice(&window, &JournalWindow::Notice);
    const int listed = window.Model->rowCount(); // shown before any check
    EXPECT_GT(listed, 0);
    ASSERT_TRUE(WaitFor([&] { return notice.count() > 0; }, 20000));
    EXPECT_TRUE(notice[0][0].toString().contains("сохранено сканирований"))
        << notice[0][0].toString().toStdString();
    EXPECT_TRUE(Journal(path, JournalAccess::Read).Check().isEmpty());
    EXPECT_EQ(window.Model->rowCount(), int(Journal(path, JournalAccess::Read).List().size()));
}

} // namespace

namespace {

// A journal as the release before left it (schema 1, the band's time index), one sweep in it.
void JournalOfTheReleaseBefore(const std::string& path)
{
    {
        Journal journal(path);
        journal.Keep(SweepFromBytes(SweepText({140000, 4, 351}), "20 m", 1766000000000,
                                    JournalSource::Analyser, false));
    }
    Sql(path, "DROP INDEX sweeps_listing");
    Sql(path, "CREATE INDEX sweeps_by_band ON sweeps (band, time_ms)");
    Sql(path, "PRAGMA user_version = 1");
}

// A journal of the release before opens: its sweeps list and read as before, and it gains the
// index that lists a band.
TEST(Journal, AJournalOfTheReleaseBeforeOpensAndGainsItsIndex)
{
    TempDir dir;
    const std::string path = dir.File("journal.sqlite");
    JournalOfTheReleaseBefore(path);
    Journal journal(path);
    JournalFilter filter;
    filter.Band = "20 m";
    filter.Brief = true;
    ASSERT_EQ(journal.List(filter).size(), 1u);
    EXPECT_EQ(journal.Load(1).Bytes, SweepText({140000, 4, 351}));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "look");
        db.setDatabaseName(QString::fromStdString(path));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("PRAGMA user_version") && q.next());
        EXPECT_EQ(q.value(0).toInt(), Journal::SchemaVersion);
        ASSERT_TRUE(q.exec("EXPLAIN QUERY PLAN SELECT id, time_ms, note FROM sweeps WHERE band = "
                           "'20 m' ORDER BY time_ms DESC, id DESC") &&
                    q.next());
        EXPECT_TRUE(q.value(3).toString().contains("COVERING INDEX sweeps_listing"))
            << q.value(3).toString().toStdString();
    }
    QSqlDatabase::removeDatabase("look");
}

} // namespace

namespace {

// What a cold review found: two programs salvaging one damaged journal, an upgrade's backup in
// the way, a read that would upgrade, an analyser's sweep back from a .s1p, an old export's
// header time, an export to a FIFO.
TEST(Journal, SalvagedOnceWhoeverFindsTheDamageFirst)
{
    TempDir dir;
    const std::string path = dir.File("journal.sqlite");
    ASSERT_GT(DamagedJournal(path, 120, 60), 1);
    Journal keeper(path), window(path, JournalAccess::Read);
    const QString why = keeper.Check();
    ASSERT_FALSE(why.isEmpty());
    WriteFile(path + ".salvage-20261218-010101", "a copy a killed program began");
    keeper.Salvage(why);
    EXPECT_FALSE(std::filesystem::exists(path + ".salvage-20261218-010101"));
    const qint64 kept = keeper.Keep(SweepFromBytes(SweepText({140000, 4, 351}), "20 m",
                                                   1767000000000, JournalSource::Analyser, false));
    // The window's connection still has the file set aside: it does not salvage again.
    EXPECT_TRUE(window.Salvage(why).contains("уже сохранен"));
    EXPECT_NO_THROW(Journal(path).Load(kept));
    int aside = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        aside += e.path().filename().string().rfind("journal.sqlite.damaged-", 0) == 0 &&
                 e.path().filename().string().find("-wal") == std::string::npos &&
                 e.path().filename().string().find("-shm") == std::string::npos;
    EXPECT_EQ(aside, 1);
    // A write through a connection opened before the salvage lands in the new journal.
    Journal stale(path);
    EXPECT_TRUE(stale.StillThere());
}

TEST(Journal, AnUpgradeNeitherStopsAtItsBackupNorHappensOnARead)
{
    TempDir dir;
    const std::string path = dir.File("journal.sqlite");
    JournalOfTheReleaseBefore(path);
    WriteFile(path + ".v1.bak", "left by an upgrade cut short");
    EXPECT_EQ(Journal(path, JournalAccess::Read).List().size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path + ".v1-2.bak"))) << "a read upgrades";
    EXPECT_EQ(Journal(path).List().size(), 1u);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path + ".v1-2.bak")));
    EXPECT_EQ(ReadFile(path + ".v1.bak"), "left by an upgrade cut short");
}

TEST(Journal, AnAnalysersSweepBackFromItsFilesIsThatSweep)
{
    TempDir dir;
    const QString journal = QString::fromStdString(dir.File("journal.sqlite"));
    {
        Journal kept(journal.toStdString());
        kept.Keep(SweepFromBytes(SweepText({140000, 4, 351}), "20 m", 1766000000000,
                                 JournalSource::Analyser, false));
    }
    for (const char* name : {"a.s1p", "a.csv", "a.txt"}) {
        SCOPED_TRACE(name);
        const QString out = QString::fromStdString(dir.File(name));
        ASSERT_EQ(Cli({"journal", "export", "1", out, "--journal", journal}).status, 0);
        EXPECT_TRUE(Cli({"journal", "import", out, "--journal", journal})
                        .err.contains("the same measurement as sweep 1"));
    }
    // An earlier release's export: its header says when it was exported, after the file's time.
    WriteFile(dir.File("old.s1p"), "! Tavrik 1.0\n! 2026-12-01 10:00:00 UTC\n# HZ S RI R 50\n"
                                   "14000000 0.1 0\n14100000 0 0\n14200000 0.1 0\n");
    std::filesystem::last_write_time(dir.File("old.s1p"),
                                     std::filesystem::last_write_time(dir.File("old.s1p")) -
                                         std::chrono::hours(24 * 400));
    const qint64 modified =
        QFileInfo(QString::fromStdString(dir.File("old.s1p"))).lastModified().toMSecsSinceEpoch();
    EXPECT_EQ(SweepFromFile(dir.File("old.s1p")).TimeMs, modified);
    // A FIFO nobody reads: refused at once, never waited on.
    const std::string fifo = dir.File("pipe.csv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const Ran piped =
        Cli({"journal", "export", "1", QString::fromStdString(fifo), "--journal", journal}, 5000);
    EXPECT_EQ(piped.status, 1);
}

} // namespace

namespace {

// The figures' column headers ("Резонанс, кГц", "КСВ ≤ 2, кГц") whole at the window's first
// size, in both languages.
TEST_F(WindowTest, TheJournalsHeadersAreNeverCut)
{
    const std::string path = dir.File("journal.sqlite");
    {
        Journal journal(path);
        journal.Keep(SweepFromBytes(SweepText({140000, 4, 351}), "20 m", 1766000000000,
                                    JournalSource::Analyser, false));
    }
    JournalWindow window(path, {}, nullptr, "20 m");
    window.show();
    for (const Language language : {Language::Russian, Language::English}) {
        UseLanguage(language);
        QCoreApplication::processEvents();
        for (int c = JournalModel::Band; c <= JournalModel::Swr2Width; ++c) {
            const QString header =
                window.Model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            EXPECT_GE(window.Table->columnWidth(c),
                      window.Table->horizontalHeader()->fontMetrics().horizontalAdvance(header))
                << header.toStdString();
        }
    }
    UseLanguage(Language::Russian);
}

} // namespace
