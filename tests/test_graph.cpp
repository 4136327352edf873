#include "WindowFixture.h"

#include "DataExport.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "TrendStrip.h"

namespace {

class Graph : public WindowTest
{
protected:
    // Starts the window on the simulator, then runs one sweep of `band` to its last byte.
    void Sweep(const QString& band, int expectedBytes)
    {
        if (form->ComboBox1->currentText() != band)
            ChooseBand(band);
        Click(form->Button1);
        ASSERT_TRUE(WaitFor(
            [&] {
                return form->ForTests().Received.ReceivedByteCount + form->Com1->InBuffUsed() >=
                       expectedBytes;
            },
            20000));
    }
    std::vector<int> Counts()
    {
        std::vector<int> counts;
        for (int i = 1; i <= 6; ++i)
            counts.push_back(form->Chart1->Series(i).Count());
        return counts;
    }
    Simulator sim;
    BoxAnswerer boxes;
};

const int TwentyMetreBytes = 23 + 351 * 17 + 2;

TEST_F(Graph, SimulatorSweepThroughTheWholeRoad)
{
    Start(PortsSection(2, sim.Device()));
    Sweep("20 m", TwentyMetreBytes);
    Click(form->Button2);
    EXPECT_EQ(form->ForTests().Received.ReceivedByteCount, TwentyMetreBytes);
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, 350);
    EXPECT_EQ(Counts(), (std::vector<int>{351, 351, 351, 0, 0, 0}));

    // What the simulator meant to send, parsed on its own.
    SweepPlan plan;
    ASSERT_TRUE(PlanForCommand('8', plan));
    std::string meant = SweepText(plan);
    SweepStore expected;
    expected.BeginSweep();
    ASSERT_EQ(ParseSweep(meant, expected), 351);
    for (int i = 0; i < 351; ++i) {
        const SweepPoint& got = form->ForTests().Store.CurrentSweep.Points[i];
        const SweepPoint& want = expected.CurrentSweep.Points[i];
        ASSERT_TRUE(got.FrequencyKHz == want.FrequencyKHz && got.Swr == want.Swr &&
                    got.R == want.R && got.X == want.X)
            << "point " << i;
    }
    EXPECT_EQ(form->ForTests().Store.CurrentSweep.Points[0].FrequencyKHz, 14000);
    EXPECT_EQ(form->ForTests().Store.CurrentSweep.Points[350].FrequencyKHz, 14350);

    // The second sweep of the band shows the first one dotted.
    Sweep("20 m", TwentyMetreBytes);
    Click(form->Button2);
    EXPECT_EQ(Counts(), (std::vector<int>(6, 351)));
    EXPECT_EQ(boxes.Texts().size(), 2) << "two scanning notices, no error";

    // A quantity unticked goes at "Перерисовать", not before.
    Click(form->CheckBox3);
    EXPECT_EQ(Counts(), (std::vector<int>(6, 351)));
    EXPECT_TRUE(form->Button4->isEnabled());
    Click(form->Button4);
    EXPECT_EQ(Counts(), (std::vector<int>{351, 0, 351, 351, 0, 351}));
    EXPECT_FALSE(form->Button4->isEnabled());

    // A band change clears the chart and does not touch the redraw button.
    Click(form->CheckBox3);
    ChooseBand("40 m");
    EXPECT_EQ(Counts(), (std::vector<int>(6, 0)));
    EXPECT_TRUE(form->Button4->isEnabled());
    Click(form->Button4); // no sweep held: nothing to plot
    EXPECT_EQ(Counts(), (std::vector<int>(6, 0)));
}

TEST_F(Graph, FailedBuildChangesNothingElse)
{
    Start(PortsSection(2, sim.Device()));
    Sweep("20 m", TwentyMetreBytes);
    // Once the sweep has ended: a build while it arrives reads it from its header every time.
    ASSERT_TRUE(RunUntil([&] { return form->Session->State() == SweepState::Ended; }, 5000));
    Click(form->Button2);
    ASSERT_EQ(form->ForTests().Store.LastPointIndex, 350);

    // The remainder of a complete build is read as a header and fails.
    boxes.Clear();
    Click(form->Button2);
    EXPECT_EQ(boxes.Texts(), QStringList{"'' is not a valid integer value."});
    EXPECT_EQ(Counts(), (std::vector<int>{351, 351, 351, 0, 0, 0}));
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, 350);

    // After a band change there is no sweep to fill.
    ChooseBand("40 m");
    form->ForTests().Received.ReceivedText = "F0= 70000 N   201 S 4\r\n1.25   50 -12  \r\nx";
    boxes.Clear();
    Click(form->Button2);
    EXPECT_EQ(boxes.Texts(), QStringList{QString::fromStdString(NoSweepMessage().Russian())});
    EXPECT_EQ(form->ForTests().Received.ReceivedText.size(), 23u + 17u + 1u);
}

// A garbled record costs only what follows it: the box says which characters, the points
// before it are plotted, kept and can be written.
TEST_F(Graph, GarbledRecordKeepsThePointsBeforeIt)
{
    Simulator garbled({"--full-speed", "--corrupt-record", "2", "--stray", ""});
    Start(PortsSection(2, garbled.Device()));
    Sweep("20 m", TwentyMetreBytes);
    EXPECT_TRUE(WaitFor([&] { return ProgressLine().endsWith("; запись 3 не читается"); }))
        << ProgressLine();
    boxes.Clear();
    Click(form->Button2);
    ASSERT_EQ(boxes.Texts().size(), 1);
    EXPECT_EQ(boxes.Texts()[0],
              QString("'") + QChar(0) + "Ия?' is not a valid floating point value.");
    EXPECT_EQ(Counts(), (std::vector<int>{2, 2, 2, 0, 0, 0}));
    EXPECT_EQ(form->ForTests().Store.CurrentSweep.FilledCount, 2);
    EXPECT_EQ(form->ForTests().Store.LastPointIndex, 1);

    boxes.Clear();
    Click(form->Button3);
    EXPECT_EQ(boxes.Texts(), QStringList{"Файл сохранен"});
    EXPECT_EQ(ReadFile(dir.File("curent_data.txt")),
              ExportLine(form->ForTests().Store.CurrentSweep.Points[0]) +
                  ExportLine(form->ForTests().Store.CurrentSweep.Points[1]));
    EXPECT_EQ(form->ForTests().Store.CurrentSweep.Points[1].FrequencyKHz, 14001);
}

// "Повторять сканирование": one "Старт" begins a run, each sweep built and followed by the
// next without a click or a box; the run ends when the switch goes off or the band changes.
TEST_F(Graph, RepeatRunsUntilTheSwitchGoesOffOrTheBandChanges)
{
    // Not drawn live, so that each build stays on the chart while the next sweep arrives.
    Start(PortsSection(2, sim.Device()) + "[sweep]\r\nrepeat=1\r\n[chart]\r\nlive=0\r\n");
    ChooseBand("20 m");
    boxes.Clear();
    Click(form->Button1);
    auto& store = form->ForTests().Store;
    ASSERT_TRUE(RunUntil([&] { return store.SweepCount >= 3; }, 20000)) << store.SweepCount;
    EXPECT_EQ(boxes.Texts(), QStringList()) << "no notice, no box";
    EXPECT_EQ(store.LastPointIndex, 350);
    EXPECT_EQ(Counts(), std::vector<int>(6, 351)) << "the sweep before dotted";
    EXPECT_TRUE(ProgressLine().startsWith(QString("Повтор: сканирование %1").arg(store.SweepCount)))
        << ProgressLine();

    // Off: the sweep under way is the last, built at its end as the run's were (its figures,
    // not the sweep before's, stand over it).
    form->SetRepeat(false);
    const int last = store.SweepCount;
    QTest::qWait(2500);
    EXPECT_EQ(store.SweepCount, last);
    EXPECT_TRUE(store.CurrentSweep.Built) << "the run's last sweep is built at its end";
    EXPECT_EQ(form->Session->State(), SweepState::Built);
    EXPECT_EQ(form->Session->Result()->Count, 351);

    // On again, "Старт" begins anew; a band change ends it.
    form->SetRepeat(true);
    Click(form->Button1);
    ASSERT_TRUE(RunUntil([&] { return store.SweepCount >= last + 2; }, 20000));
    ChooseBand("40 m");
    QTest::qWait(2500);
    EXPECT_EQ(store.SweepCount, 0);
    EXPECT_EQ(boxes.Texts(), QStringList());
}

// A run on an antenna being cut (its resonance 5 kHz higher each sweep) leaves a trend point
// per sweep, in order, shown under the chart once there are two; a new band starts afresh, and
// ordinary sweeps add to it one point per sweep however often it is built.
TEST_F(Graph, EachSweepOfABandLeavesAPointOnTheTrend)
{
    Simulator cut({"--full-speed", "--drift", "5"});
    Start(PortsSection(2, cut.Device()) + "[sweep]\r\nrepeat=1\r\n");
    ChooseBand("20 m");
    boxes.Clear();
    const SweepTrend& trend = form->ForTests().Trend;
    EXPECT_TRUE(form->Strip->isHidden());
    Click(form->Button1);
    ASSERT_TRUE(RunUntil([&] { return trend.Points().size() >= 3; }, 20000));
    form->SetRepeat(false);
    EXPECT_EQ(boxes.Texts(), QStringList());
    // The simulated antenna is resonant 45 % into the band: 14000 + 0.45 x 350 = 14157.5 kHz,
    // then 14162.5 and 14167.5; X comes in whole ohms, so the crossing is within a kHz of it.
    for (size_t i = 0; i < 3; ++i) {
        const TrendPoint& p = trend.Points()[i];
        EXPECT_NEAR(p.KHz, 14157.5 + 5 * i, 1.0) << i;
        EXPECT_TRUE(p.Resonant) << i;
        EXPECT_FLOAT_EQ(p.MinimumSwr, 1.1f) << i;
        if (i > 0) {
            EXPECT_GT(p.Time, trend.Points()[i - 1].Time) << i;
        }
    }
    EXPECT_FALSE(form->Strip->isHidden());
    EXPECT_EQ(form->Chart1->height() + TrendStrip::Height, form->height() - 32)
        << "the strip is under the chart, not over it";
    const QString label = form->Strip->FrequencyLabel();
    EXPECT_TRUE(label.startsWith("резонанс ")) << label;
    const double shown = label.section(' ', 1, 1).toDouble();
    EXPECT_NEAR(shown, trend.Points().back().KHz, 0.5) << label;
    EXPECT_TRUE(label.endsWith(" кГц (+5)")) << label;
    EXPECT_EQ(form->Strip->SwrLabel(), "КСВ 1.10");

    // Another band: no trend, the chart as tall as before.
    QTest::qWait(1500); // the run's last sweep ends
    ChooseBand("40 m");
    EXPECT_TRUE(trend.Points().empty());
    EXPECT_TRUE(form->Strip->isHidden());
    EXPECT_EQ(form->Chart1->height(), form->height() - 32);

    // Ordinary sweeps: a point once the sweep has ended, however often "График" is pressed;
    // none for a sweep built while its bytes may still be arriving.
    const int fortyMetreBytes = 23 + 201 * 17 + 2;
    auto ended = [&] {
        return RunUntil([&] { return ProgressLine().startsWith("Готово"); }, 5000);
    };
    Sweep("40 m", fortyMetreBytes);
    ASSERT_TRUE(ended());
    Click(form->Button2);
    Click(form->Button2);
    EXPECT_EQ(trend.Points().size(), 1u);
    EXPECT_TRUE(form->Strip->isHidden());
    Sweep("40 m", fortyMetreBytes);
    Click(form->Button2); // within the second after the last byte
    EXPECT_EQ(trend.Points().size(), 1u);
    Sweep("40 m", fortyMetreBytes);
    ASSERT_TRUE(ended());
    Click(form->Button2);
    EXPECT_EQ(trend.Points().size(), 2u);
    EXPECT_FALSE(form->Strip->isHidden());
}

// A failure ends a run with its box: a sweep whose record 101 does not convert is built up to
// it, and no next sweep is asked for.
TEST_F(Graph, AFailureEndsTheRun)
{
    Simulator garbled({"--full-speed", "--corrupt-record", "100"});
    Start(PortsSection(2, garbled.Device()) + "[sweep]\r\nrepeat=1\r\n");
    ChooseBand("20 m");
    boxes.Clear();
    Click(form->Button1);
    ASSERT_TRUE(RunUntil([&] { return !boxes.Texts().isEmpty(); }, 20000));
    auto& store = form->ForTests().Store;
    EXPECT_EQ(store.LastPointIndex, 99);
    QTest::qWait(1500);
    EXPECT_EQ(store.SweepCount, 1) << "no sweep after the failure";
    EXPECT_EQ(boxes.Texts().size(), 1) << boxes.Texts().join(" / ");
    EXPECT_FALSE(ProgressLine().contains("сканирование 2")) << ProgressLine();
}

} // namespace
