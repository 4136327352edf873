// At the antenna: the big read-out's figures, the SWR tone, and the window's page switch.
#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <cmath>

#include "BigReadout.h"
#include "Expected.h"
#include "FieldMode.h"
#include "PhoneWindow.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "ToolsMenu.h"
#include "WindowFixture.h"

namespace {

// A build of points given by hand: frequency kHz, SWR, R, X.
SweepBuild BuildOf(const std::string& band, std::vector<AnalysisPoint> points)
{
    SweepBuild b;
    b.Band = band;
    b.Count = static_cast<int>(points.size());
    b.Whole = true;
    b.Current = std::move(points);
    b.Analysis = Analyse(b.Current);
    return b;
}

// X crosses 0 halfway between 14100 and 14110 kHz: resonance 14105 kHz; the lowest SWR 1.2 at
// 14110 kHz.
const std::vector<AnalysisPoint> Crossing = {
    {14000, 3.0, 30, -60}, {14100, 1.5, 45, -10}, {14110, 1.2, 48, 10}, {14350, 4.0, 70, 90}};

TEST(BigFigures, TheAdviceAndCoverageWorkedOutByHand)
{
    OwnSettings own;
    own.Elements.Set("20 m", 10);
    const SweepBuild build = BuildOf("20 m", Crossing);
    BigFigures f = BigFiguresFor(build, own, "20 m");
    EXPECT_TRUE(f.Built);
    EXPECT_DOUBLE_EQ(f.MinimumSwr, 1.2);
    EXPECT_DOUBLE_EQ(f.MinimumKHz, 14110);
    EXPECT_DOUBLE_EQ(f.ResonanceKHz, 14105);
    // Target: the middle of 20 m, 14175 kHz. 10 m x (1 - 14105 / 14175) = 4.94 cm, too long.
    EXPECT_EQ(f.Advice, "укоротить на 4.9 см");
    // Each leg of a dipole half of it: 2.47 cm.
    EXPECT_EQ(f.AdviceMore,
              "цель (середина диапазона) 14175 кГц · у диполя по 2.5 см с каждого плеча");
    // SWR <= 2 from 14000 + 100 x (3 - 2) / (3 - 1.5) = 14066.67 to 14110 + 240 x (2 - 1.2) /
    // (4 - 1.2) = 14178.57 kHz: 111.90 of the band's 350 kHz.
    EXPECT_NEAR(f.Coverage, (14178.5714 - 14066.6667) / 350, 1e-4);
    EXPECT_EQ(f.CoverageBand, "20 m");

    own.ElementLegs.Set("20 m", 1); // 10 m is one leg: the whole dipole changes twice that
    own.Targets.Set("20 m", 14050);
    f = BigFiguresFor(build, own, "20 m");
    // 10 m x (1 - 14105 / 14050) = -3.91 cm per leg, 7.83 cm in all; too short.
    EXPECT_EQ(f.Advice, "удлинить на 7.8 см");
    EXPECT_EQ(f.AdviceMore, "цель 14050 кГц · по 3.9 см с каждого плеча");
}

// The pitch counted from the samples: a sine crosses zero twice a period.
double CountedPitch(const QByteArray& samples, int rate)
{
    const auto* s = reinterpret_cast<const qint16*>(samples.constData());
    const int n = samples.size() / 2;
    int crossings = 0;
    for (int i = 1; i < n; ++i)
        if ((s[i - 1] < 0) != (s[i] < 0))
            ++crossings;
    return crossings / 2.0 / (double(n) / rate);
}

TEST(SwrTone, PitchRisesAsTheSwrFalls)
{
    // 300 Hz x 4^(1 - ln s / ln 5): 1200 at 1, 300 at 5, and between them on a log scale.
    const struct
    {
        double swr, hz;
    } table[] = {{1.0, 1200},
                 {1.5, 300 * std::pow(4, 1 - std::log(1.5) / std::log(5))},
                 {2.0, 300 * std::pow(4, 1 - std::log(2) / std::log(5))},
                 {5.0, 300},
                 {9.99, 300},
                 {0.5, 1200}};
    double last = 1e9;
    for (const auto& row : table) {
        EXPECT_NEAR(TonePitch(row.swr), row.hz, 1e-9) << row.swr;
        const double counted =
            CountedPitch(ToneSamples(TonePitch(row.swr), 44100, 250, 0.5), 44100);
        EXPECT_NEAR(counted, row.hz, 8) << row.swr;
        if (row.swr >= 1) {
            EXPECT_LE(counted, last + 8);
            last = counted;
        }
    }
    EXPECT_NEAR(TonePitch(2.0), 660.5, 0.5) << "SWR 2 a little above an octave over SWR 5";

    SwrTone tone;
    tone.Play(1.1);
    tone.Tick();
    EXPECT_TRUE(tone.LastPlayed().isEmpty()) << "off: silence";
    QSignalSpy noSound(&tone, &SwrTone::NoSound);
    tone.SetOn(true);
    tone.Play(1.1);
    EXPECT_EQ(tone.LastPlayed().size(), 44100 / 4 * 2);
    tone.Play(3);
    tone.Tick();
    EXPECT_LE(noSound.count(), 1) << "a machine without sound is told once";
}

class Field : public WindowTest
{
};

QAction* Entry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

TEST_F(Field, ThePageSwitchedOnInTheWindowAndKept)
{
    Simulator sim;
    TForm1& w = Start(PortsSection(2, sim.Device()) + "[com]\r\nnumb=2\r\n[band]\r\nline=20 m\r\n");
    EXPECT_FALSE(w.Field->Server().Listening()) << "off by default";
    ASSERT_TRUE(Entry(w.Tools->Field, "Телефон..."));
    Entry(w.Tools->Field, "Телефон...")->trigger();
    auto* phone = w.findChild<PhoneWindow*>("PhoneWindow");
    ASSERT_TRUE(phone);
    EXPECT_TRUE(phone->isVisible());
    const int free = FreePort();
    ASSERT_GT(free, 0);
    phone->Port->setValue(free);
    emit phone->Port->editingFinished();
    phone->Enabled->setChecked(true);
    ASSERT_TRUE(w.Field->Server().Listening());
    EXPECT_EQ(w.Field->Server().Port(), free);
    EXPECT_GE(phone->Addresses->count(), 1);
    EXPECT_TRUE(phone->Addresses->item(phone->Addresses->count() - 1)
                    ->text()
                    .startsWith(QString("http://127.0.0.1:%1/?token=").arg(free)));
    EXPECT_FALSE(phone->Code->pixmap().isNull()) << "the QR code of the address";

    // A sweep built in the window is the page's state.
    SweepAndBuild(int(SweepText({140000, 4, 351}).size()));
    const QByteArray state = w.Field->Server().State();
    EXPECT_EQ(QJsonDocument::fromJson(state).object().value("built")["points"].toInt(), 351);

    phone->KeepAddress->setChecked(true);
    const QString token = w.Field->Server().Token();
    form->close();
    const std::string ini = ReadFile(ConfigPath());
    EXPECT_NE(ini.find("[remote]"), std::string::npos);
    EXPECT_NE(ini.find("enabled=1"), std::string::npos);
    EXPECT_NE(ini.find("port=" + std::to_string(free)), std::string::npos);
    EXPECT_NE(ini.find("token=" + token.toStdString()), std::string::npos);
    form.reset();

    // The next start serves at once, at the same address.
    TForm1& again = Start();
    ASSERT_TRUE(again.Field->Server().Listening());
    EXPECT_EQ(again.Field->Server().Token(), token);
}

TEST_F(Field, BigReadoutOnF11FollowsTheBuildAndEscapeClosesIt)
{
    Simulator sim;
    TForm1& w = Start(PortsSection(2, sim.Device()) + "[com]\r\nnumb=2\r\n[band]\r\nline=20 m\r\n");
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F11);
    BigReadout* big = w.Field->Big();
    ASSERT_TRUE(big);
    EXPECT_TRUE(big->isVisible());
    EXPECT_FALSE(big->Figures().Built);
    // At the mast nobody presses "График": the sweep's figures show at its end.
    Click(w.Button1);
    ASSERT_TRUE(WaitFor([&] { return w.Session->State() == SweepState::Ended; }, 10000));
    EXPECT_TRUE(big->Figures().Built);
    EXPECT_FALSE(big->Figures().Sweeping);
    // The simulator's 20 m sweep, its lowest SWR found here point by point.
    SweepStreamReader sweep;
    sweep.Feed(SweepText({140000, 4, 351}));
    const auto lowest = sweep.Points().begin() + long(LowestReflectionAt(sweep.Points()));
    EXPECT_EQ(big->Figures().MinimumKHz, lowest->FrequencyKHz);
    EXPECT_FLOAT_EQ(static_cast<float>(big->Figures().MinimumSwr), lowest->Swr);
    Click(w.Button2);
    EXPECT_TRUE(big->Figures().Built);
    EXPECT_EQ(big->Figures().ResonanceKHz, w.ForTests().Trend.Points().back().KHz);
    QTest::keyClick(big, Qt::Key_Escape);
    EXPECT_FALSE(w.Field->Big() && w.Field->Big()->isVisible());

    // "Звук КСВ" kept.
    Entry(w.Tools->Field, "Звук КСВ")->trigger();
    EXPECT_TRUE(w.Field->Tone().On());
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("swr_tone=1"), std::string::npos);
}

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::Any, 0);
    return probe.serverPort();
}

std::string RemoteSectionOn(quint16 port)
{
    return "[remote]\r\nenabled=1\r\nport=" + std::to_string(port) + "\r\nmay_start=1\r\n";
}

// The page's "Старт" is answered with what it did. Nobody is at the window to close a notice,
// so none opens; a refusal is said to the page with its reason.
TEST_F(Field, ThePagesStartSaysWhatItDid)
{
    Simulator sim;
    const quint16 port = FreePort();
    TForm1& w = Start(PortsSection(2, sim.Device()) + "[com]\r\nnumb=2\r\n[band]\r\nline=20 m\r\n" +
                      RemoteSectionOn(port));
    ASSERT_TRUE(w.Field->Server().Listening());
    BoxAnswerer boxes;
    auto press = [&] {
        QTcpSocket page;
        page.connectToHost(QHostAddress::LocalHost, port);
        EXPECT_TRUE(page.waitForConnected(2000));
        page.write("POST /start?token=" + w.Field->Server().Token().toLatin1() +
                   " HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
        QByteArray answer;
        EXPECT_TRUE(WaitFor([&] {
            answer += page.readAll();
            return page.state() == QAbstractSocket::UnconnectedState;
        }));
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 200")) << answer.constData();
        return QJsonDocument::fromJson(answer.mid(answer.indexOf("\r\n\r\n") + 4)).object();
    };
    EXPECT_EQ(press(), QJsonObject({{"ok", true}}));
    EXPECT_EQ(w.Session->State(), SweepState::Receiving) << "begun before the answer";
    const QJsonObject again = press();
    EXPECT_EQ(again["ok"], false) << "a sweep arrives";
    EXPECT_EQ(again["reason"].toString(), "Сканирование уже идет");
    EXPECT_TRUE(WaitFor([&] { return w.Session->State() == SweepState::Ended; }, 10000));
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("\n").toStdString();
}

// At the mast nobody presses OK. A box already open goes when what it says is over; with a
// page open, a failure goes to the progress line and the page instead of a box.
TEST_F(Field, NobodyAtTheWindowIsAskedToPressOk)
{
    Pty pty;
    const quint16 port = FreePort();
    TForm1& w = Start(PortsSection(2, pty.Device()) + "[com]\r\nnumb=2\r\n[band]\r\nline=20 m\r\n" +
                      RemoteSectionOn(port));
    w.ForTests().SilenceTimer->setInterval(300);
    const std::string sweep = SweepText({140000, 4, 351});
    // The silent analyser's box is open when the analyser answers after all.
    BoxAnswerer boxes([&](const QString& text) {
        if (text.startsWith("Анализатор не отвечает")) {
            pty.Write(sweep);
            RunUntil([] { return false; }, 300);
        }
    });
    w.Session->Start("20 m");
    pty.Read(100);
    ASSERT_TRUE(WaitFor([&] { return boxes.Texts().size() == 1; }, 3000));
    EXPECT_EQ(boxes.ClosedThemselves(), boxes.Texts()) << "nobody had to press OK";
    ASSERT_TRUE(WaitFor([&] { return w.Session->State() == SweepState::Ended; }, 3000));

    QWebSocket page;
    page.open(
        QUrl(QString("ws://127.0.0.1:%1/ws?token=%2").arg(port).arg(w.Field->Server().Token())));
    ASSERT_TRUE(WaitFor([&] { return w.Field->Server().Clients() == 1; }));
    EXPECT_TRUE(w.Field->Unattended());
    boxes.Clear();
    w.Session->Start("20 m");
    pty.Read(100);
    pty.Write(sweep.substr(0, 300));
    RunUntil([] { return false; }, 100);
    pty.HangUp();
    ASSERT_TRUE(WaitFor([&] { return w.Session->State() == SweepState::Failed; }, 3000));
    RunUntil([] { return false; }, 200);
    EXPECT_TRUE(boxes.Texts().isEmpty()) << boxes.Texts().join("\n");
    EXPECT_TRUE(ProgressLine().startsWith("Связь с портом")) << ProgressLine();
    const QJsonObject state = QJsonDocument::fromJson(w.Field->Server().State()).object();
    EXPECT_EQ(state["trouble"].toObject()["kind"].toString(), "lost");
    // No sound device: said on the line, never in a box in the middle of a run.
    emit w.Field->Tone().NoSound();
    RunUntil([] { return false; }, 100);
    EXPECT_TRUE(boxes.Texts().isEmpty());
    EXPECT_TRUE(ProgressLine().startsWith("Звук КСВ: на этом компьютере нет устройства"))
        << ProgressLine();
}

// A port busy at start is said, and the page stays switched on for the next start.
TEST_F(Field, APortBusyAtStartKeepsTheSetting)
{
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::AnyIPv4, 0));
    BoxAnswerer boxes;
    TForm1& w = Start(RemoteSectionOn(busy.serverPort()));
    EXPECT_FALSE(w.Field->Server().Listening());
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_TRUE(boxes.Texts()[0].startsWith("Не удалось открыть страницу для телефона на порту"));
    EXPECT_TRUE(boxes.Texts()[0].contains("«Порт TCP»")) << "and how to choose another";
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("enabled=1"), std::string::npos);
}

} // namespace
