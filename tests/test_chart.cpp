/*
 * Checks which series a plot of one or two sweeps fills, with what values, looks and pixels, and
 * how traces, the cursor read-out and marker handles fit into the plot. The sweep tests share one
 * path: BeginSweep, points written into CurrentSweep with their FilledCount, a second BeginSweep
 * where those points are to become the previous sweep, then PlotSweeps and a look at the chart.
 * Series 1 to 3 hold R, X and SWR of the current sweep, drawn solid; 4 to 6 hold the same for the
 * previous one, dotted. Each test builds its own chart, so the order of tests does not matter.
 */
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include "ChartOps.h"
#include "LiveDrawing.h"
#include "TChart.h"

namespace {

// Fills `count` slots of the current sweep as a graph build would, from `first` kHz.
void Fill(SweepStore& store, int count, int r, int x, float swr, int first = 1000)
{
    // R cycles through r, r + 1 and r + 2, so that neighbouring points can be told apart, while
    // SWR and X stay constant: r = 500 from 2000 kHz gives 500, 501, 502 at 2000, 2010, 2020 and
    // 500 again at 2030.
    for (int i = 0; i < count; ++i)
        store.CurrentSweep.Points[i] = {swr, r + i % 3, x, first + i * 10};
    store.CurrentSweep.FilledCount = count;
    store.RecordBuild(count);
}

std::vector<int> Counts(TChart& chart)
{
    std::vector<int> counts;
    // Series numbers start at 1, so element 0 of the result belongs to series 1.
    for (int i = 1; i <= 6; ++i)
        counts.push_back(chart.Series(i).Count());
    return counts;
}

struct PlotCase
{
    const char* name;
    int previousPoints; // -1: one sweep only; 0: a previous sweep never built
    int currentPoints;
    ShownQuantities shown;
    // Expected number of points in series 1 to 6: R, X, SWR of the current sweep, then the same
    // three of the previous one.
    std::vector<int> counts;
};

TEST(Chart, SeriesFollowCheckBoxesAndSweeps)
{
    // The flags stand in the order SWR, R, X, unlike the series, which go R, X, SWR: the first
    // flag alone fills series 3 and 6, the last alone 2 and 5.
    const ShownQuantities all{true, true, true}, swrOnly{true, false, false},
        xOnly{false, false, true};
    // A dotted series gets the smaller of the two sweeps' counts: 120 against 100 gives 100, 80
    // against 100 gives 80, and 50 against 0 gives none.
    const PlotCase cases[] = {
        {"first sweep: no dotted lines", -1, 100, all, {100, 100, 100, 0, 0, 0}},
        {"first sweep, SWR only", -1, 100, swrOnly, {0, 0, 100, 0, 0, 0}},
        {"two sweeps, SWR only", 100, 100, swrOnly, {0, 0, 100, 0, 0, 100}},
        {"two sweeps, X only", 100, 100, xOnly, {0, 100, 0, 0, 100, 0}},
        {"previous longer: its first 100", 120, 100, all, {100, 100, 100, 100, 100, 100}},
        {"previous shorter: only its own", 80, 100, all, {100, 100, 100, 80, 80, 80}},
        {"previous never built", 0, 100, all, {100, 100, 100, 0, 0, 0}},
        {"no points", 50, 0, all, {0, 0, 0, 0, 0, 0}},
    };
    for (const PlotCase& c : cases) {
        SCOPED_TRACE(c.name);
        SweepStore store;
        store.BeginSweep();
        // With -1 the store sees a single BeginSweep. With 0 it sees two, the first sweep left
        // empty, and the dotted series must stay empty as well.
        if (c.previousPoints >= 0) {
            Fill(store, c.previousPoints, 500, 40, 3.0f, 2000);
            store.BeginSweep();
        }
        Fill(store, c.currentPoints, 50, -12, 1.25f);
        TChart chart;
        PlotSweeps(chart, store, c.currentPoints, c.shown);
        EXPECT_EQ(Counts(chart), c.counts);
        ClearAllSeries(chart);
        EXPECT_EQ(Counts(chart), std::vector<int>(6, 0));
    }
}

TEST(Chart, PointsAreFrequencyAgainstQuantity)
{
    SweepStore store;
    store.BeginSweep();
    Fill(store, 3, 500, 40, 3.0f, 2000);
    store.BeginSweep();
    Fill(store, 3, 50, -12, 1.25f);
    TChart chart;
    PlotSweeps(chart, store, 3, {});
    // The graph's key is the frequency and its value the quantity, both doubles. The SWRs used
    // here, 1.25 and 3.0, are exact in binary, so the float readings can be compared for equality.
    auto point = [&](int series, int i) {
        const auto it = chart.Series(series).Graph()->data()->at(i);
        return std::make_pair(it->key, it->value);
    };
    // Third point of R: 50 + 2 % 3 = 52 at 1000 + 2 * 10 = 1020 kHz. Series 4 to 6 keep the
    // previous sweep's own frequencies, from 2000 kHz, and are not moved onto the current ones.
    EXPECT_EQ(point(1, 2), std::make_pair(1020.0, 52.0));
    EXPECT_EQ(point(2, 0), std::make_pair(1000.0, -12.0));
    EXPECT_EQ(point(3, 1), std::make_pair(1010.0, 1.25));
    EXPECT_EQ(point(4, 1), std::make_pair(2010.0, 501.0));
    EXPECT_EQ(point(5, 2), std::make_pair(2020.0, 40.0));
    EXPECT_EQ(point(6, 0), std::make_pair(2000.0, 3.0));
}

// A line needs two points, so a lone point would be invisible without a scatter mark. Only series
// 1 to 3 are checked, there being no previous sweep.
TEST(Chart, ASeriesOfOnePointShowsItAsADot)
{
    TChart chart;
    SweepStore store;
    store.BeginSweep();
    Fill(store, 1, 50, -12, 1.5f);
    PlotSweeps(chart, store, 1, {});
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(chart.Series(i).Graph()->scatterStyle().shape(), QCPScatterStyle::ssDisc) << i;
    // The same chart is used again with two points: the disc set for one point has to go, or every
    // later curve would carry dots.
    Fill(store, 2, 50, -12, 1.5f);
    ClearAllSeries(chart);
    PlotSweeps(chart, store, 2, {});
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(chart.Series(i).Graph()->scatterStyle().shape(), QCPScatterStyle::ssNone) << i;
}

TEST(Chart, SettingsAndSeriesLooks)
{
    TChart chart;
    // The cast yields null if the top cell holds another kind of element, and the assertion then
    // ends the test before the title is read.
    auto* title = qobject_cast<QCPTextElement*>(chart.plotLayout()->element(0, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Зависимость выбранных параметров от частоты");
    EXPECT_EQ(chart.xAxis->label(), "Частота (кГц)");
    EXPECT_EQ(chart.xAxis->tickLabelRotation(), 90);
    EXPECT_EQ(chart.yAxis->label(), "R, abs(j), SWR");
    EXPECT_FALSE(chart.legend->visible());
    const char* titles[] = {"aktivnoe", "reaktivnoe", "ksw", "aktivnoe_1", "reaktivnoe_1", "ksw_1"};
    // A previous series takes the colour of its current counterpart: series 4 gives (4 - 1) % 3 =
    // 0, red like series 1. Only the pen's style and width tell the two sweeps apart.
    const QColor colours[] = {Qt::red, QColor(0, 128, 0), Qt::blue};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const QPen pen = chart.Series(i).Graph()->pen();
        EXPECT_EQ(chart.Series(i).Title(), titles[i - 1]);
        EXPECT_EQ(pen.color(), colours[(i - 1) % 3]);
        EXPECT_EQ(pen.style(), i <= 3 ? Qt::SolidLine : Qt::DotLine);
        EXPECT_EQ(pen.width(), i <= 3 ? 2 : 1);
    }
}

// Longest run of pixels of one colour in a row, and how many there are in all.
struct RowRuns
{
    int longest = 0, total = 0;
};

// Walks one pixel row; a pixel that does not match ends the run but leaves the total. Matches at x
// = 3, 4, 5 and 9 give longest 3 and total 4.
template <class Match> RowRuns Scan(const QImage& image, int y, Match match)
{
    RowRuns runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (match(image.pixelColor(x, y))) {
            ++runs.total;
            runs.longest = std::max(runs.longest, ++run);
        } else {
            run = 0;
        }
    }
    return runs;
}

TEST(Chart, RendersThreeColoursSolidAndDotted)
{
    SweepStore store;
    store.BeginSweep();
    // Constant readings make each curve a horizontal line, which a scan by rows can recognise. The
    // six levels, 300, 200, 100 here and 150, 50, 10 below, all differ, so no line hides another.
    for (int i = 0; i < 200; ++i)
        store.CurrentSweep.Points[i] = {100.0f, 300, 200, 1000 + i};
    store.CurrentSweep.FilledCount = 200;
    store.BeginSweep();
    for (int i = 0; i < 200; ++i)
        store.CurrentSweep.Points[i] = {10.0f, 150, 50, 1000 + i};
    store.CurrentSweep.FilledCount = 200;
    TChart chart;
    chart.resize(1017, 633);
    PlotSweeps(chart, store, 200, {});
    const QImage image = chart.toPixmap(1017, 633).toImage();

    // Each test accepts a range of shades, since smoothing blends edge pixels with the background.
    // Green starts at 100 because the pen's green is 128, not 255. The lambdas have different
    // types, so std::function is what lets them share an array.
    const std::function<bool(const QColor&)> colours[] = {
        [](const QColor& c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; },
        [](const QColor& c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; },
        [](const QColor& c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; },
    };
    const char* names[] = {"red", "green", "blue"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        bool solid = false, dotted = false;
        // The rows of the lines are not known beforehand, so one fitting row anywhere is enough. A
        // solid row has a run of over 300 pixels; a dotted one has over 150 matching pixels yet no
        // run of 10, so no row can count as both.
        for (int y = 0; y < image.height(); ++y) {
            const RowRuns runs = Scan(image, y, colours[k]);
            solid |= runs.longest > 300;
            dotted |= runs.total > 150 && runs.longest < 10;
        }
        EXPECT_TRUE(solid);
        EXPECT_TRUE(dotted);
    }
}

// Traces on a chart with no sweep of its own set its span, and are named in the legend.
TEST(Chart, TracesAloneSetTheSpan)
{
    TChart chart;
    chart.resize(800, 500);
    std::vector<AnalysisPoint> points;
    for (int i = 0; i <= 50; ++i)
        points.push_back({7000.0 + i, 1.5, 50, i - 25.0});
    chart.SetTraces({{"a", points}, {"b", points}}, {true, true, true});
    EXPECT_DOUBLE_EQ(chart.xAxis->range().lower, 7000);
    EXPECT_DOUBLE_EQ(chart.xAxis->range().upper, 7050);
    // One legend entry for each trace, not for each graph: two traces with three quantities make
    // six graphs but two entries.
    EXPECT_EQ(chart.legend->itemCount(), 2);
    EXPECT_EQ(chart.TraceGraphs().size(), 6u);
    chart.ClearTraces();
    EXPECT_FALSE(chart.legend->visible());
    EXPECT_TRUE(chart.TraceGraphs().empty());
}

// Twelve traces' read-out on a short chart: what fits, the rest counted, inside the plot.
TEST(Chart, AReadoutTallerThanThePlotIsCut)
{
    TChart chart;
    chart.resize(800, 260);
    chart.show();
    std::vector<AnalysisPoint> points;
    for (int i = 0; i <= 50; ++i)
        points.push_back({7000.0 + i, 1.5, 50, i - 25.0});
    std::vector<ChartTrace> traces;
    for (int t = 0; t < 12; ++t)
        traces.push_back({QString("trace %1").arg(t), points});
    chart.SetTraces(traces, {true, true, true});
    // The replot lays the chart out, so that the centre of the axes taken next is where they
    // really stand.
    chart.replot();
    const QPoint at(chart.axisRect()->center());
    QMouseEvent move(QEvent::MouseMove, at, chart.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&chart, &move);
    const QCPItemText* box = chart.ItemsForTests().CursorBox;
    ASSERT_TRUE(box->visible());
    // Twelve traces give twelve lines, hence 11 line breaks. ReadoutAt returns the whole text;
    // only the box on the chart is shortened, ending with a count of lines.
    EXPECT_EQ(chart.ReadoutAt(chart.xAxis->pixelToCoord(at.x())).count('\n'), 11);
    EXPECT_TRUE(box->text().contains("строк")) << box->text().toStdString();
    const QRectF shown =
        QRectF(box->topLeft->pixelPosition(), box->bottomRight->pixelPosition()).normalized();
    EXPECT_LE(shown.height(), chart.axisRect()->rect().height());
}

// Two markers a kHz apart and one under the progress line: no handle covers another's number
// or the line that says how the sweep goes.
TEST(Chart, MarkerHandlesStepAside)
{
    SweepStore store;
    store.BeginSweep();
    Fill(store, 36, 50, -12, 1.25f, 14000);
    TChart chart;
    chart.resize(800, 500);
    PlotSweeps(chart, store, 36, {true, true, true});
    LiveDrawing live(chart);
    live.ShowDone([] { return QString("Готово: 30005 точек, 1000–31000 кГц, 1234 с"); });
    // The sweep spans 14000 to 14350 kHz, under 2.3 pixels per kHz on an 800 pixel chart, so the
    // first three handles would overlap if each stood on its own line. The last marker is 1 kHz
    // from the right edge, where a centred handle would stick out.
    chart.SetMarkers({14100, 14101, 14102, 14349});
    chart.replot();
    const auto* progress = chart.findChild<QCPItemText*>("LiveProgress");
    ASSERT_TRUE(progress && progress->visible());
    const QRectF line =
        QRectF(progress->topLeft->pixelPosition(), progress->bottomRight->pixelPosition())
            .normalized();
    const std::vector<QRectF> handles = chart.MarkerHandleAreas();
    ASSERT_EQ(handles.size(), 4u);
    for (size_t i = 0; i < handles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(handles[i].intersects(line));
        EXPECT_TRUE(QRectF(chart.axisRect()->rect()).contains(handles[i]))
            << "whole, the edge's too";
        // Starting at i + 1 compares each pair once, six pairs for four handles.
        for (size_t j = i + 1; j < handles.size(); ++j)
            EXPECT_FALSE(handles[i].intersects(handles[j])) << j;
    }
    // Alone, a marker's number stands at the top of the plot, on its line.
    chart.SetMarkers({14200});
    live.Stop();
    chart.replot();
    const QRectF alone = chart.MarkerHandleAreas().at(0);
    EXPECT_NEAR(alone.top(), chart.axisRect()->rect().top(), 1);
    EXPECT_NEAR(alone.center().x(), chart.xAxis->coordToPixel(14200), 1);
}

} // namespace
