// Markers that stay with their band and read between points, and the ham bands on the chart.
#include <QKeyEvent>

#include "Behaviour.h"
#include "ChartOps.h"
#include "Failure.h"
#include "MarkerPanel.h"
#include "SmithChart.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "WindowFixture.h"
#include "WindowTools.h"

namespace {

class Markers : public WindowTest
{
protected:
    // One sweep of the band shown, built.
    void Sweep(int bytes) { SweepAndBuild(bytes); }
    QString Cell(int row, int column)
    {
        const QTableWidgetItem* item = form->Panel->item(row, column);
        return item ? item->text() : QString();
    }
    // The simulator's own points of a band, parsed apart from the window.
    static std::vector<SweepPoint> SimulatorPoints(char command)
    {
        SweepPlan plan;
        PlanForCommand(command, plan);
        std::string text = SweepText(plan);
        SweepStore store;
        store.BeginSweep();
        const int n = ParseSweep(text, store);
        return {store.CurrentSweep.Points.get(), store.CurrentSweep.Points.get() + n};
    }
    Simulator sim;
    BoxAnswerer boxes;
};

TEST_F(Markers, KeptPerBandAndReadBetweenPoints)
{
    Start(PortsSection(2, sim.Device()) +
          "[markers]\r\n20 m=14100;14157.5;14400\r\n40 m=7030\r\n[chart]\r\nlive=0\r\n");
    ChooseBand("20 m");
    EXPECT_EQ(form->Chart1->Markers(), (std::vector<double>{14100, 14157.5, 14400}));
    EXPECT_FALSE(form->Panel->isHidden());
    Sweep(23 + 351 * 17 + 2);

    // 14157.5 kHz lies halfway between the points at 14157 and 14158: each figure is the mean
    // of theirs, not the nearest point's.
    const auto points = SimulatorPoints('8');
    const SweepPoint& below = points[157];
    const SweepPoint& above = points[158];
    ASSERT_EQ(below.FrequencyKHz, 14157);
    EXPECT_EQ(Cell(1, 1), "14157.5");
    EXPECT_EQ(Cell(1, 2), QString::number((below.Swr + above.Swr) / 2.0, 'f', 2));
    EXPECT_EQ(Cell(1, 3), QString::number((below.R + above.R) / 2.0, 'f', 1));
    EXPECT_EQ(Cell(1, 4), QString::number((below.X + above.X) / 2.0, 'f', 1).replace('-', "−"));
    EXPECT_EQ(Cell(0, 2), QString::number(points[100].Swr, 'f', 2)) << "on a point: its own";
    EXPECT_EQ(Cell(2, 2), "вне сканирования") << "kept, listed as outside";
    EXPECT_EQ(form->Chart1->Markers().size(), 3u);

    // Ctrl+click places one; the arrow keys move the selected one a point; Delete removes it.
    TChart& chart = *form->Chart1;
    const QPoint at(qRound(chart.xAxis->coordToPixel(14200)), chart.axisRect()->center().y());
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::ControlModifier, at);
    ASSERT_EQ(chart.Markers().size(), 4u);
    EXPECT_NEAR(chart.Markers()[3], 14200, 1);
    const double placed = chart.Markers()[3];
    QTest::keyClick(&chart, Qt::Key_Right);
    EXPECT_EQ(chart.Markers()[3], std::floor(placed) + 1);
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(chart.xAxis->coordToPixel(14100)), at.y()));
    EXPECT_EQ(chart.SelectedMarker(), 0);
    QTest::keyClick(&chart, Qt::Key_Delete);
    EXPECT_EQ(chart.Markers().size(), 3u);
    EXPECT_EQ(chart.Markers()[0], 14157.5);
    // The others keep their numbers; the next one placed takes the number that came free.
    EXPECT_EQ(chart.MarkerNumbers(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Cell(0, 0), "2");
    form->Markers->PlaceAt(14300);
    EXPECT_EQ(chart.MarkerNumbers(), (std::vector<int>{2, 3, 4, 1}));
    form->Markers->Remove(3);

    // The Smith chart dots the markers inside the sweep; a picture carries their table.
    form->Chart1ShowSmith();
    EXPECT_EQ(form->ForTests().Smith->MarkerLabels().size(), 2u);
    EXPECT_GT(ChartImage(chart, "x").height(), chart.height()) << "the table under the chart";

    // Eight at most.
    while (chart.Markers().size() < TChart::MostMarkers)
        form->Markers->PlaceAt(14000 + 10 * chart.Markers().size());
    EXPECT_THROW(form->Markers->PlaceAt(14010), Failure);

    // Another band shows its own; back again, the edited ones.
    const std::vector<double> edited = chart.Markers();
    ChooseBand("40 m");
    EXPECT_EQ(chart.Markers(), std::vector<double>{7030});
    ChooseBand("160 m");
    EXPECT_TRUE(chart.Markers().empty());
    EXPECT_TRUE(form->Panel->isHidden());
    ChooseBand("20 m");
    EXPECT_EQ(chart.Markers(), edited);
    form->close();
    const std::string saved = ReadFile(ConfigPath());
    EXPECT_NE(saved.find("[markers]\r\n20 m=14157.5;14400;14201;14030;14040;14050;14060;14070\r\n"
                         "40 m=7030\r\n"),
              std::string::npos)
        << saved;

    // A restart brings them back. A label typed in another case is the same band; removing
    // all of a band's markers is kept too.
    form.reset();
    Start();
    ChooseBand("20 m");
    EXPECT_EQ(form->Chart1->Markers(), edited);
    ShowBand(*form->ComboBox1, "40 M");
    EXPECT_EQ(form->Chart1->Markers(), std::vector<double>{7030});
    form->Markers->RemoveAll();
    form->close();
    form.reset();
    Start();
    ChooseBand("40 m");
    EXPECT_TRUE(form->Chart1->Markers().empty());
}

TEST_F(Markers, TheBandsOfTheRegionOnTheChartAndInTheSummary)
{
    Start(PortsSection(2, sim.Device()) + "[chart]\r\nlive=0\r\n");
    ChooseBand("1-10 MHz");
    Sweep(23 + 91 * 17 + 2);
    QStringList shown;
    for (const QCPItemText* label : form->Chart1->BandLabels())
        if (label->visible())
            shown << label->text();
    EXPECT_EQ(shown, (QStringList{"160 m", "80 m", "60 m", "40 m"}));
    const QString summary = form->Chart1->SummaryText();
    // The simulated antenna's SWR 2 range runs from about 3877 to 6643 kHz.
    EXPECT_TRUE(summary.contains("\n160 m: нигде\n80 m: нигде\n60 m: весь диапазон\n40 m: нигде"))
        << summary;
    // Its resonance at 5050 kHz is nearest 60 m: the target is that band's centre.
    EXPECT_TRUE(summary.contains("Цель (середина диапазона) 5359 кГц")) << summary;

    form->Chart1SetRegion(2);
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("region=2\r\n"), std::string::npos);
}

} // namespace
