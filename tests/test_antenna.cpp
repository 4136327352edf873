// The antenna at a glance: the analysis on the chart, SWR on its own axis, the Smith chart.
#include <QApplication>
#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QTimer>

#include "Overlays.h"
#include "SmithChart.h"
#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepText.h"
#include "WindowFixture.h"

namespace {

const int TwentyMetreBytes = 23 + 351 * 17 + 2;

class Antenna : public WindowTest
{
protected:
    void Sweep() { SweepAndBuild(TwentyMetreBytes); }
    // Items of the analysis and the cursor: the band strips and markers are counted apart.
    int Items(const char* type)
    {
        int n = 0;
        for (int i = 0; i < form->Chart1->itemCount(); ++i) {
            const QCPAbstractItem* item = form->Chart1->item(i);
            n += QString(item->metaObject()->className()) == type &&
                 item->layer()->name() != "bands" && item->layer()->name() != "markers";
        }
        return n;
    }
    // Whether an item's box lies inside the plotting area.
    bool Inside(const QCPItemText* text)
    {
        const QRectF area = QRectF(form->Chart1->axisRect()->rect()).adjusted(-1, -1, 1, 1);
        return area.contains(text->topLeft->pixelPosition()) &&
               area.contains(text->bottomRight->pixelPosition());
    }
    Simulator sim;
    BoxAnswerer boxes;
};

// In a run the last build's summary stays while the next sweep's progress line counts: the two
// never cover each other, whichever corner is emptiest.
TEST_F(Antenna, TheSummaryNeverCoversTheProgressLine)
{
    // A long advice line (a length set) makes the summary wide.
    Start(PortsSection(2, sim.Device()) +
          "[band]\r\nline=20 m\r\n[sweep]\r\nrepeat=1\r\n[elements]\r\n20 m=10.05\r\n");
    form->resize(800, 500);
    Click(form->Button1);
    ASSERT_TRUE(RunUntil([&] { return form->ForTests().Store.SweepCount >= 2; }, 20000));
    const QCPItemText* summary = form->Chart1->ItemsForTests().Summary;
    ASSERT_NE(summary, nullptr);
    ASSERT_FALSE(ProgressLine().isEmpty());
    QCPItemText* progress = nullptr;
    for (int i = 0; i < form->Chart1->itemCount(); ++i)
        if (auto* text = qobject_cast<QCPItemText*>(form->Chart1->item(i));
            text && text->objectName() == "LiveProgress")
            progress = text;
    ASSERT_NE(progress, nullptr);
    form->Chart1->replot();
    auto rect = [](const QCPItemText* t) {
        return QRectF(t->topLeft->pixelPosition(), t->bottomRight->pixelPosition()).normalized();
    };
    EXPECT_FALSE(rect(summary).intersects(rect(progress)))
        << summary->text() << " | " << progress->text();
    form->SetRepeat(false);
}

TEST_F(Antenna, TheSummaryAndMarksFollowTheBuildAndTheCheckBoxes)
{
    Start(PortsSection(2, sim.Device()));
    ChooseBand("20 m");
    Sweep();
    ASSERT_NE(form->Chart1->ItemsForTests().Summary, nullptr);
    const QString summary = form->Chart1->SummaryText();
    // The simulator's resonance is 14000 + 0.45 x 350 = 14157.5 kHz; its lowest reflection is
    // R 55, X 0 at 14157 and 14158, the lower of the two. Without a target of its own, the
    // band's is the middle of the ham band, said so: (14000 + 14350) / 2 = 14175 kHz, and
    // 1 - 14157.5/14175 = 0.12 % too long.
    EXPECT_EQ(summary, "Резонанс: 14157.5 кГц   мин. КСВ 1.10 на 14157 кГц\n"
                       "КСВ ≤ 2: 14105–14212 кГц (107 кГц)\n"
                       "Цель (середина диапазона) 14175 кГц: резонанс ниже на 17.5 кГц — "
                       "укоротить на 0.12 %\n"
                       // 107 of the band's 350 kHz: 30.6 %.
                       "20 m: КСВ ≤ 2 на 14105–14212 кГц, 30 % диапазона");
    EXPECT_TRUE(Inside(form->Chart1->ItemsForTests().Summary));
    EXPECT_EQ(Items("QCPItemRect"), 1) << "one 2:1 range";
    EXPECT_EQ(Items("QCPItemStraightLine"), 1) << "the cursor line only: SWR shares the axis";

    Click(form->CheckBox2);
    Click(form->CheckBox3);
    Click(form->Button4);
    EXPECT_EQ(Items("QCPItemStraightLine"), 3) << "SWR alone has its scale: guides at 1.5 and 2";
    EXPECT_EQ(form->Chart1->SummaryText(), summary);

    // A new sweep has no analysis until it is built: a redraw before then shows none.
    form->ForTests().Own.Chart.Live = false;
    Click(form->Button1);
    Click(form->CheckBox2);
    Click(form->Button4);
    EXPECT_EQ(form->Chart1->ItemsForTests().Summary, nullptr);
    EXPECT_EQ(Items("QCPItemRect"), 0);

    ChooseBand("40 m");
    EXPECT_EQ(form->Chart1->ItemsForTests().Summary, nullptr);
    EXPECT_EQ(Items("QCPItemRect"), 0);
}

TEST_F(Antenna, SwrOnItsOwnAxisKeepsTheSixSeries)
{
    Start(PortsSection(2, sim.Device()) + "[chart]\r\nswr_axis=1\r\n");
    ChooseBand("20 m");
    Sweep();
    Sweep();
    TChart& chart = *form->Chart1;
    EXPECT_TRUE(chart.yAxis2->visible());
    EXPECT_EQ(chart.yAxis2->label(), "КСВ");
    EXPECT_EQ(chart.yAxis->label(), "R, abs(j)") << "SWR is on its own scale";
    EXPECT_EQ(chart.Series(3).Graph()->valueAxis(), chart.yAxis2);
    EXPECT_EQ(chart.Series(6).Graph()->valueAxis(), chart.yAxis2);
    EXPECT_NEAR(chart.yAxis2->range().lower, 1, 0.1);
    EXPECT_LE(chart.yAxis2->range().upper, 10.1);
    EXPECT_EQ(Items("QCPItemStraightLine"), 3) << "guides on the SWR axis";
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(chart.Series(i).Count(), 351) << i;

    form->Chart1ToggleSwrAxis();
    EXPECT_FALSE(chart.yAxis2->visible());
    EXPECT_EQ(chart.yAxis->label(), "R, abs(j), SWR");
    EXPECT_EQ(chart.Series(3).Graph()->valueAxis(), chart.yAxis);
    form->close();
    EXPECT_NE(ReadFile(ConfigPath()).find("swr_axis=0"), std::string::npos);
}

// The cut line, worked on paper: ΔL/L = 1 - f_res/f_target.
TEST(CutAdvice, SignAndFigure)
{
    SweepAnalysis a;
    a.ResonancesKHz = {7150, 14157, 21300};
    const struct
    {
        double target, metres;
        bool automatic, oneLeg;
        const char* text;
    } cases[] = {
        // 1 - 14157/14175 = 0.00127 (shorten); 10.05 m x 0.00127 = 1.28 cm, 0.64 cm a leg.
        {14175, 0, false, false, "Цель 14175 кГц: резонанс ниже на 18 кГц — укоротить на 0.13 %"},
        {14175, 0, true, false,
         "Цель (середина диапазона) 14175 кГц: резонанс ниже на 18 кГц — укоротить на 0.13 %"},
        {14175, 10.05, false, false,
         "Цель 14175 кГц: резонанс ниже на 18 кГц — укоротить на 1.3 см (0.13 %; у диполя по "
         "0.6 см с каждого плеча)"},
        // 1 - 7150/7100 = -0.00704 (lengthen); 20 m x 0.00704 = 14.08 cm, 7.04 cm a leg.
        {7100, 20, false, false,
         "Цель 7100 кГц: резонанс выше на 50 кГц — удлинить на 14.1 см (0.70 %; у диполя по "
         "7.0 см с каждого плеча)"},
        // One leg of 5 m: 5 m x 0.00704 = 3.52 cm a leg, 7.04 cm in all.
        {7100, 5, false, true,
         "Цель 7100 кГц: резонанс выше на 50 кГц — удлинить на 7.0 см (0.70 %; по 3.5 см с "
         "каждого плеча)"},
        {14157, 10, false, false, "Цель 14157 кГц: резонанс на цели (14157 кГц)"},
        // The nearest resonance to the target is the one that counts.
        {21000, 0, false, false, "Цель 21000 кГц: резонанс выше на 300 кГц — удлинить на 1.43 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutText(AdviceFor(a, c.target, c.metres), c.automatic, c.oneLeg),
                  QString::fromUtf8(c.text));
    }
    EXPECT_EQ(CutText(AdviceFor(SweepAnalysis(), 14175, 10)), "") << "no resonance: no line";
    EXPECT_NEAR(AdviceFor(a, 14175, 10.05).ChangeMetres, 10.05 * 18 / 14175, 1e-12);
}

// The length asked is the one the ham cuts: nothing filled in for them, and one leg of a
// dipole gives the cut per leg.
TEST_F(Antenna, TheElementIsAWholeElementOrOneLeg)
{
    Start(PortsSection(2, sim.Device()));
    ChooseBand("20 m");
    Sweep();
    // The automatic target is drawn like a set one: (14000 + 14350) / 2 kHz.
    EXPECT_EQ(form->Chart1->TargetKHz(), 14175);
    QString hint, filled;
    QTimer::singleShot(50, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* length = dialog->findChild<QLineEdit*>("Length");
        filled = length->text();
        hint = dialog->findChild<QLabel*>("Hint")->text();
        length->setText("5,0"); // a comma as the decimal point
        dialog->findChild<QRadioButton*>("OneLeg")->setChecked(true);
        dialog->accept();
    });
    form->Chart1SetElement();
    EXPECT_EQ(filled, "") << "no length offered as if it were known";
    // A half wave at 14175 kHz: 299792.458 / 2 / 14175 = 10.5747 m.
    EXPECT_TRUE(hint.contains("10.57 м")) << hint.toStdString();
    // 1 - 14157.5/14175 = 0.00123; a 5 m leg: 0.617 cm each, 1.23 cm in all.
    EXPECT_TRUE(form->Chart1->SummaryText().contains(
        "Цель (середина диапазона) 14175 кГц: резонанс ниже на 17.5 кГц — укоротить на 1.2 см "
        "(0.12 %; по 0.6 см с каждого плеча)"))
        << form->Chart1->SummaryText().toStdString();
    // The summary is wide now: the target's label is not under it.
    const QCPItemText* summary = form->Chart1->ItemsForTests().Summary;
    const QCPItemText* label = form->Chart1->TargetLabel();
    ASSERT_TRUE(label && label->visible());
    const QRectF box(summary->topLeft->pixelPosition(), summary->bottomRight->pixelPosition());
    const QPointF at = label->position->pixelPosition();
    const QRectF drawn(at.x(), label->positionAlignment() & Qt::AlignTop ? at.y() : at.y() - 14, 70,
                       14);
    EXPECT_FALSE(box.intersects(drawn)) << "label at " << at.x() << "," << at.y();
    ChooseBand("40 m");
    EXPECT_EQ(form->Chart1->TargetKHz(), 0) << "no build, no target";
    form->close();
    const std::string saved = ReadFile(ConfigPath());
    EXPECT_NE(saved.find("[elements]\r\n20 m=5\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[element_legs]\r\n20 m=1\r\n"), std::string::npos) << saved;
}

TEST_F(Antenna, TheBandsTargetAndElementComeFromTheSettings)
{
    Start(PortsSection(2, sim.Device()) +
          "[targets]\r\n20 m=14150\r\n[elements]\r\n20 m=10.05\r\n");
    ChooseBand("20 m");
    Sweep();
    // 1 - 14157.5/14150 = -0.00053: lengthen 0.05 %, 10.05 m x 0.00053 = 0.533 cm, 0.266 a leg.
    EXPECT_TRUE(form->Chart1->SummaryText().contains(
        "\nЦель 14150 кГц: резонанс выше на 7.5 кГц — удлинить на 0.5 см (0.05 %; у диполя по "
        "0.3 см с каждого плеча)\n"))
        << form->Chart1->SummaryText();
    form->close();
    const std::string saved = ReadFile(ConfigPath());
    EXPECT_NE(saved.find("[targets]\r\n20 m=14150\r\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("[elements]\r\n20 m=10.05\r\n"), std::string::npos) << saved;
}

TEST_F(Antenna, LabelsStayInsideForMinimaAtEitherEnd)
{
    Start();
    TChart& chart = *form->Chart1;
    for (bool atStart : {true, false}) {
        SCOPED_TRACE(atStart ? "minimum at the start" : "minimum at the end");
        SweepStore store;
        store.BeginSweep();
        for (int i = 0; i < 50; ++i)
            store.CurrentSweep.Points[i] = {
                static_cast<float>(atStart ? 1.05 + i * 0.1 : 6 - i * 0.1), 50, i - 25, 14000 + i};
        store.CurrentSweep.FilledCount = 50;
        store.RecordBuild(50);
        ClearAllSeries(chart);
        PlotSweeps(chart, store, 50, {});
        chart.ShowAnalysis(Analyse(AnalysisPointsOf(store.CurrentSweep, 50)), {});
        chart.replot();
        EXPECT_TRUE(Inside(chart.ItemsForTests().MinimumLabel));
        EXPECT_TRUE(Inside(chart.ItemsForTests().Summary));
        EXPECT_TRUE(chart.SummaryText().contains(atStart ? "КСВ ≤ 2: <14000–" : "–14049> кГц"))
            << chart.SummaryText();
    }
}

// The summary never sits on the lowest SWR's ring or label, wherever the dip is and however
// long the summary: where no corner is free it is cut to its first line.
TEST_F(Antenna, TheSummaryNeverCoversTheDip)
{
    Start();
    TChart& chart = *form->Chart1;
    const QString more =
        "Цель 14175 кГц: резонанс ниже на 18 кГц — укоротить на 1.3 см (0.13 %; по "
        "0.6 см с каждого плеча)\n20 m: КСВ ≤ 2 на 14105–14212 кГц, 31 % "
        "диапазона\nНа антенне: RG-213, 25.0 м";
    int checked = 0;
    for (const QSize size : {QSize(1017, 665), QSize(800, 500), QSize(640, 420)})
        for (const double shift : {-120.0, -80.0, -40.0, 0.0, 40.0, 80.0, 120.0, 160.0}) {
            SCOPED_TRACE(QString("%1x%2, resonance moved %3 kHz")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(shift)
                             .toStdString());
            form->resize(size);
            // The simulator's dipole on 20 m, its resonance moved as a cut would move it.
            SweepStore store;
            store.BeginSweep();
            SweepStreamReader reader;
            reader.Feed(SweepText({140000, 4, 351}, shift));
            for (size_t i = 0; i < reader.Points().size(); ++i)
                store.CurrentSweep.Points[i] = reader.Points()[i];
            store.CurrentSweep.FilledCount = 351;
            store.RecordBuild(351);
            ClearAllSeries(chart);
            PlotSweeps(chart, store, 351, {});
            chart.ShowAnalysis(Analyse(AnalysisPointsOf(store.CurrentSweep, 351)), {}, more);
            chart.replot();
            const auto items = chart.ItemsForTests();
            const QRectF summary = QRectF(items.Summary->topLeft->pixelPosition(),
                                          items.Summary->bottomRight->pixelPosition())
                                       .normalized();
            const QRectF label = QRectF(items.MinimumLabel->topLeft->pixelPosition(),
                                        items.MinimumLabel->bottomRight->pixelPosition())
                                     .normalized();
            const QPointF ring = items.MinimumMarker->position->pixelPosition();
            EXPECT_FALSE(summary.intersects(label));
            EXPECT_FALSE(summary.contains(ring));
            EXPECT_TRUE(chart.SummaryText().endsWith("На антенне: RG-213, 25.0 м"))
                << "the whole text stays, for the tooltip";
            ++checked;
        }
    EXPECT_EQ(checked, 24);
}

TEST_F(Antenna, TheSmithChartShowsBothSweepsAndFollowsABandChange)
{
    Start(PortsSection(2, sim.Device()));
    ChooseBand("20 m");
    Sweep();
    Sweep();
    form->Chart1ShowSmith();
    ASSERT_NE(form->ForTests().Smith, nullptr);
    EXPECT_TRUE(form->ForTests().Smith->isVisible());
    EXPECT_EQ(form->ForTests().Smith->Current->dataCount(), 351);
    EXPECT_EQ(form->ForTests().Smith->Previous->dataCount(), 351);
    EXPECT_EQ(form->ForTests().Smith->Minimum->dataCount(), 1);
    // The minimum's point, read back on the chart.
    const auto point = form->ForTests().Smith->Minimum->data()->constBegin();
    // Points of the same impedance lie on one spot: the read-out names the first of them.
    const QString readout = form->ForTests().Smith->ReadoutNear(point->key, point->value);
    // R 55, X 0: |Γ| = 5 / 105, SWR 1.10.
    EXPECT_TRUE(readout.startsWith("Текущее: 14157") && readout.endsWith("КСВ 1.10")) << readout;
    EXPECT_EQ(form->ForTests().Smith->ReadoutNear(0.9, -0.9), "") << "far from every point";

    ChooseBand("40 m");
    EXPECT_EQ(form->ForTests().Smith->Current->dataCount(), 0);
    EXPECT_EQ(form->ForTests().Smith->Previous->dataCount(), 0);
}

// A previous sweep cut short (a lost port) is drawn only as far as it was filled: slots it
// never had would be points at a reflection of -1.
TEST_F(Antenna, TheSmithChartDrawsEachSweepToItsOwnLength)
{
    Start();
    auto fill = [&](int n) {
        form->ForTests().Store.BeginSweep();
        for (int i = 0; i < n; ++i)
            form->ForTests().Store.CurrentSweep.Points[i] = {1.5f, 60, 10, 14000 + i};
        form->ForTests().Store.CurrentSweep.FilledCount = n;
        form->ForTests().Store.RecordBuild(n);
    };
    fill(100);
    fill(351);
    form->Chart1ShowSmith();
    EXPECT_EQ(form->ForTests().Smith->Current->dataCount(), 351);
    EXPECT_EQ(form->ForTests().Smith->Previous->dataCount(), 100);
    for (auto p = form->ForTests().Smith->Previous->data()->constBegin();
         p != form->ForTests().Smith->Previous->data()->constEnd(); ++p)
        ASSERT_GT(p->key, -0.5) << "a point at the chart's left edge";
}

TEST(AntennaReport, TheCliReportsTheSameFigures)
{
    TempDir dir;
    std::vector<FilePoint> points;
    const double swr[] = {3, 1.5, 3, 3, 1.8, 3};
    const double x[] = {-10, 30, 40, 5, 0, -2};
    for (int i = 0; i < 6; ++i)
        points.push_back({(1000 + 100 * i) * 1e3, swr[i], 50, x[i]});
    WriteSweepFile(dir.File("a.csv"), points, "test");
    WriteFile(dir.File("empty.csv"), "");

    QProcess cli;
    cli.start(TAVRIK_CLI, {"report", "--json", QString::fromStdString(dir.File("a.csv"))});
    ASSERT_TRUE(cli.waitForFinished(10000));
    EXPECT_EQ(cli.exitCode(), 0);
    const QJsonObject got = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    EXPECT_EQ(got["points"].toInt(), 6);
    EXPECT_EQ(got["start_khz"].toDouble(), 1000);
    EXPECT_EQ(got["stop_khz"].toDouble(), 1500);
    // R 50 throughout: the least |Γ| is where X is 0, at 1400 kHz, read there as SWR 1.8.
    EXPECT_EQ(got["min_swr"].toObject()["swr"].toDouble(), 1.8);
    EXPECT_EQ(got["min_swr"].toObject()["frequency_khz"].toDouble(), 1400);
    const QJsonArray resonances = got["resonances_khz"].toArray();
    ASSERT_EQ(resonances.size(), 2);
    EXPECT_DOUBLE_EQ(resonances[0].toDouble(), 1025);
    EXPECT_DOUBLE_EQ(resonances[1].toDouble(), 1400);
    const QJsonArray ranges = got["bandwidths"].toArray();
    ASSERT_EQ(ranges.size(), 3);
    EXPECT_EQ(ranges[0].toObject()["swr_max"].toDouble(), 2.0);
    EXPECT_NEAR(ranges[0].toObject()["from_khz"].toDouble(), 1066.6667, 1e-4);
    EXPECT_NEAR(ranges[0].toObject()["width_khz"].toDouble(), 66.6667, 1e-4);
    EXPECT_EQ(ranges[2].toObject()["swr_max"].toDouble(), 1.5);
    EXPECT_FALSE(ranges[1].toObject()["open_high"].toBool());
}

} // namespace
