// Reading the chart: cursor read-out, the minimum-SWR mark, zoom and pan, the picture.
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>
#include <gtest/gtest.h>

#include "Analysis.h"
#include "ChartOps.h"
#include "Failure.h"
#include "Helpers.h"
#include "TChart.h"

namespace {

// Two sweeps of five points from 1000 kHz in steps of 10 kHz, plotted.
struct Plotted
{
    // Kept beside the chart so that a test can alter the sweeps and plot them again.
    SweepStore store;
    TChart chart;
    // `resistive`: each point a resistance of its SWR (R = 50 SWR, X 0), its reflection
    // agreeing with its reading; else R 50 + i, X -12 + i.
    explicit Plotted(std::vector<float> swr = {2.0f, 1.5f, 1.25f, 1.75f, 2.5f},
                     ShownQuantities shown = {}, bool resistive = false)
    {
        store.BeginSweep();
        // The first sweep becomes the previous one at the next BeginSweep: SWR 3, R 500 to 504, X
        // 40, far from the current values, so a read-out that mixed up the sweeps would show it.
        for (int i = 0; i < 5; ++i)
            store.CurrentSweep.Points[i] = {3.0f, 500 + i, 40, 1000 + 10 * i};
        store.CurrentSweep.FilledCount = 5;
        store.RecordBuild(5);
        store.BeginSweep();
        // `swr` must hold at least five values, as the index is not checked. R is a whole number,
        // so 50 SWR is rounded: 1.2 gives 60, where plain truncation could drop an ohm on a float
        // just below the whole.
        for (int i = 0; i < 5; ++i)
            store.CurrentSweep.Points[i] =
                resistive ? SweepPoint{swr[i], int(std::lround(50 * swr[i])), 0, 1000 + 10 * i}
                          : SweepPoint{swr[i], 50 + i, -12 + i, 1000 + 10 * i};
        store.CurrentSweep.FilledCount = 5;
        chart.resize(1017, 633);
        chart.show();
        PlotSweeps(chart, store, 5, shown);
    }
    // Gives the pixel at mid-height of the plot for a frequency under the axis range of the
    // moment, so after a zoom or pan the same frequency gives another pixel. Rounding to whole
    // pixels moves the frequency slightly, a pixel being about 0.04 kHz or more when 40 kHz fill
    // the chart; the tests allow for that in their tolerances.
    QPoint At(double frequency)
    {
        return QPoint(qRound(chart.xAxis->coordToPixel(frequency)), chart.axisRect()->center().y());
    }
    // The read-out without its line of impedance figures, which a test of its own reads.
    QString ReadoutAfterMoveTo(double frequency)
    {
        QTest::mouseMove(&chart, At(frequency));
        // A hidden box still has its old text, so visibility is asked first. The null string
        // returned compares equal to "".
        if (!chart.ItemsForTests().CursorBox->visible())
            return {};
        QStringList lines = chart.ItemsForTests().CursorBox->text().split('\n');
        lines.removeIf([](const QString& line) { return line.startsWith("RL "); });
        return lines.join('\n');
    }
};

TEST(ChartReading, CursorShowsTheNearestPointOfEachSweep)
{
    Plotted p;
    // The ends of the sweep, then two places between points: 1013 is 3 kHz from 1010 and 7 from
    // 1020, so it reads 1010, and 1027 reads 1030.
    const std::pair<double, QString> cases[] = {
        {1000,
         "Текущее: 1000 кГц\nКСВ 2.00  R 50  X -12\nПредыдущее: 1000 кГц\nКСВ 3.00  R 500  X 40"},
        {1040,
         "Текущее: 1040 кГц\nКСВ 2.50  R 54  X -8\nПредыдущее: 1040 кГц\nКСВ 3.00  R 504  X 40"},
        {1013,
         "Текущее: 1010 кГц\nКСВ 1.50  R 51  X -11\nПредыдущее: 1010 кГц\nКСВ 3.00  R 501  X 40"},
        {1027,
         "Текущее: 1030 кГц\nКСВ 1.75  R 53  X -9\nПредыдущее: 1030 кГц\nКСВ 3.00  R 503  X 40"},
    };
    for (const auto& [frequency, text] : cases) {
        SCOPED_TRACE(frequency);
        EXPECT_EQ(p.ReadoutAfterMoveTo(frequency), text);
        EXPECT_TRUE(p.chart.ItemsForTests().CursorLine->visible());
        // The line stays under the pointer and does not jump to the point being read: at 1013 it
        // stands at 1013 while the text says 1010.
        EXPECT_NEAR(p.chart.ItemsForTests().CursorLine->point1->coords().x(), frequency, 0.1);
    }
    EXPECT_EQ(p.chart.ReadoutAt(1015).section('\n', 0, 0), "Текущее: 1010 кГц")
        << "halfway: the lower frequency";

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&p.chart, &leave);
    EXPECT_FALSE(p.chart.ItemsForTests().CursorLine->visible());
    EXPECT_FALSE(p.chart.ItemsForTests().CursorBox->visible());
}

// The read-out never covers the summary, wherever the summary stands and the cursor is.
TEST(ChartReading, TheReadoutKeepsClearOfTheSummary)
{
    Plotted p;
    SweepAnalysis analysis = Analyse(AnalysisPointsOf(p.store.CurrentSweep, 5));
    // The long first line makes the summary wide, so that the read-out has little room left beside
    // it and has to move out of its way at some cursor positions.
    p.chart.ShowAnalysis(analysis, {},
                         "Цель (середина диапазона) 1020 кГц: строка подлиннее, "
                         "чтобы рамка была широкой\nеще строка\nи еще одна");
    // Item corners have up-to-date pixel positions only after a replot.
    p.chart.replot();
    const QCPItemText* summary = p.chart.ItemsForTests().Summary;
    ASSERT_NE(summary, nullptr);
    auto rect = [](const QCPItemText* t) {
        return QRectF(t->topLeft->pixelPosition(), t->bottomRight->pixelPosition()).normalized();
    };
    // Seventeen positions across the whole sweep. 2.5 is exact in binary, so the sum reaches 1040
    // and the last point is tested too.
    for (double f = 1000; f <= 1040; f += 2.5) {
        SCOPED_TRACE(f);
        QTest::mouseMove(&p.chart, p.At(f));
        const QCPItemText* box = p.chart.ItemsForTests().CursorBox;
        ASSERT_TRUE(box->visible());
        EXPECT_FALSE(rect(box).intersects(rect(summary)));
    }
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&p.chart, &leave);
    EXPECT_FALSE(p.chart.ItemsForTests().CursorBox->visible()) << "gone with the pointer";
}

TEST(ChartReading, CursorAddsTheImpedanceFigures)
{
    Plotted p;
    // Return loss and |Γ| follow the analyser's SWR: SWR 2 is |Γ| 1/3, RL 9.54 dB; SWR 2.5 is
    // |Γ| 1.5/3.5 = 0.429, RL 7.36 dB. The rest follows R and X: 1000 kHz, R 50, X -12:
    // |Z| 51.4, Q 0.24, C = 1/(2π · 1 MHz · 12 Ω) = 13263 pF; 1040 kHz, R 54, X -8: |Z| 54.6,
    // Q 0.15, C 19129 pF.
    EXPECT_EQ(p.chart.ReadoutAt(1000).section('\n', 2, 2),
              "RL 9.5 дБ  |Γ| 0.33  |Z| 51 Ом  Q 0.24  C 13263 пФ");
    EXPECT_EQ(p.chart.ReadoutAt(1040).section('\n', 2, 2),
              "RL 7.4 дБ  |Γ| 0.43  |Z| 55 Ом  Q 0.15  C 19129 пФ");
    // Only SWR shown: the figures are still the point's.
    Plotted swrOnly({2.0f, 1.5f, 1.25f, 1.75f, 2.5f}, {true, false, false});
    EXPECT_EQ(swrOnly.chart.ReadoutAt(1000).section('\n', 2, 2),
              "RL 9.5 дБ  |Γ| 0.33  |Z| 51 Ом  Q 0.24  C 13263 пФ");
}

// The analyser's X field holds -99 at most below zero: an SWR of 6.77 beside X -99 is read
// as SWR 6.77 (|Γ| 5.77/7.77 = 0.743, RL 2.58 dB), and the saturated field is named.
TEST(ChartReading, AFieldAtItsLimitIsNamed)
{
    SweepStore store;
    store.BeginSweep();
    // The impedance alone would tell another story: 12 - j99 against 50 ohms gives |Γ| 0.91, an
    // SWR near 21. The expected 0.74 therefore shows that the SWR reading is used for |Γ| and RL.
    store.CurrentSweep.Points[0] = {6.77f, 12, -99, 1000};
    store.CurrentSweep.Points[1] = {1.0f, 9999, 999, 1010};
    store.CurrentSweep.FilledCount = 2;
    TChart chart;
    PlotSweeps(chart, store, 2, {});
    EXPECT_EQ(chart.ReadoutAt(1000).section('\n', 2),
              "RL 2.6 дБ  |Γ| 0.74  |Z| 100 Ом  Q 8.25  C 1608 пФ\n"
              "X -99: предел поля анализатора, |Z|, Q, L/C неточны");
    // An SWR of 1 means no reflection, so the return loss has no finite value and is shown as ∞. A
    // positive X gives an inductance in place of the capacitance: 999 / (2π · 1.01 MHz) = 157422
    // nH. Both fields are at their limit and both are named.
    EXPECT_EQ(chart.ReadoutAt(1010).section('\n', 2),
              "RL ∞ дБ  |Γ| 0.00  |Z| 10049 Ом  Q 0.10  L 157422 нГн\n"
              "R 9999, X 999: предел поля анализатора, |Z|, Q, L/C неточны");
}

TEST(ChartReading, CursorShowsOnlyTheQuantitiesShown)
{
    Plotted p({2.0f, 1.5f, 1.25f, 1.75f, 2.5f}, {true, false, false});
    EXPECT_EQ(p.ReadoutAfterMoveTo(1020),
              "Текущее: 1020 кГц\nКСВ 1.25\nПредыдущее: 1020 кГц\nКСВ 3.00");
    ClearAllSeries(p.chart);
    p.chart.Repaint();
    EXPECT_EQ(p.ReadoutAfterMoveTo(1020), "");
}

// Two equal minima apart: the first; side by side, the middle of them.
TEST(ChartReading, MinimumMarkSitsOnTheLowestFrequencyOfEqualMinima)
{
    // The minimum fills indices 1 to 3, so the mark takes index 2.
    EXPECT_EQ(Plotted({2.0f, 1.2f, 1.2f, 1.2f, 2.0f}, {}, true).chart.MinimumSwrIndex(), 2);
    // The 3.0 between them separates the two minima, so the lower frequency wins: index 1, which
    // is 1000 + 10 = 1010 kHz.
    Plotted p({2.0f, 1.2f, 3.0f, 1.2f, 2.0f}, {}, true);
    EXPECT_EQ(p.chart.MinimumSwrIndex(), 1);
    EXPECT_TRUE(p.chart.ItemsForTests().MinimumMarker->visible());
    EXPECT_EQ(p.chart.ItemsForTests().MinimumMarker->graphKey(), 1010);
    EXPECT_EQ(p.chart.ItemsForTests().MinimumMarker->graph(), p.chart.Series(3).Graph());
    EXPECT_EQ(p.chart.ItemsForTests().MinimumLabel->text(), "мин. КСВ 1.20 на 1010 кГц");

    // The mark belongs to the SWR curve, so with SWR unticked it is hidden even though the sweep
    // has a minimum.
    Plotted hidden({2.0f, 1.2f, 3.0f, 1.2f, 2.0f}, {false, true, true}, true);
    EXPECT_FALSE(hidden.chart.ItemsForTests().MinimumMarker->visible());
    ClearAllSeries(p.chart);
    p.chart.Repaint();
    EXPECT_FALSE(p.chart.ItemsForTests().MinimumMarker->visible());
    EXPECT_FALSE(p.chart.ItemsForTests().MinimumLabel->visible());
}

TEST(ChartReading, WheelZoomsAroundTheCursorAndDoubleClickRestores)
{
    // The SWR of 40 at 1040 kHz stretches the value axis. Once zooming around 1010 puts that point
    // out of view, the axis must shrink below 10, which shows that it follows only the visible
    // points.
    Plotted p({2.0f, 1.5f, 1.25f, 1.75f, 40.0f}, {true, false, false});
    const QCPRange full = p.chart.xAxis->range();
    EXPECT_EQ(full, QCPRange(1000, 1040));
    const QPoint cursor = p.At(1010);
    // Qt counts 120 for one notch of a wheel, so this is three notches, enough to push 1040 kHz
    // out of the range.
    QWheelEvent wheel(cursor, p.chart.mapToGlobal(cursor), QPoint(), QPoint(0, 120 * 3),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&p.chart, &wheel);
    const QCPRange zoomed = p.chart.xAxis->range();
    EXPECT_LT(zoomed.size(), full.size());
    EXPECT_NEAR(p.chart.xAxis->pixelToCoord(cursor.x()), 1010, 0.5) << "zoomed around the cursor";
    EXPECT_LT(p.chart.yAxis->range().upper, 10) << "the value axis follows the points in view";

    QTest::mouseDClick(&p.chart, Qt::LeftButton, Qt::NoModifier, p.At(1020));
    EXPECT_EQ(p.chart.xAxis->range(), full);

    // sendEvent does not take ownership, so the same wheel event can be sent again. The zoom has
    // to be in force here, or the check after the new build would prove nothing.
    QApplication::sendEvent(&p.chart, &wheel);
    ASSERT_LT(p.chart.xAxis->range().size(), full.size());
    ClearAllSeries(p.chart);
    PlotSweeps(p.chart, p.store, 5, {true, false, false}); // a new graph build
    EXPECT_EQ(p.chart.xAxis->range(), full);
}

TEST(ChartReading, DraggingPansAlongFrequency)
{
    Plotted p;
    const QCPRange before = p.chart.xAxis->range();
    QTest::mousePress(&p.chart, Qt::LeftButton, Qt::NoModifier, p.At(1020));
    QTest::mouseMove(&p.chart, p.At(1010));
    QTest::mouseRelease(&p.chart, Qt::LeftButton, Qt::NoModifier, p.At(1010));
    // Dragging the curve from 1020 to 1010 moves it 10 kHz to the left, so the lower bound rises
    // from 1000 to 1010. The half kHz covers rounding to pixels, while the width must not change
    // at all, as this is a pan and not a zoom.
    EXPECT_NEAR(p.chart.xAxis->range().lower, before.lower + 10, 0.5);
    EXPECT_NEAR(p.chart.xAxis->range().size(), before.size(), 1e-9);
}

TEST(ChartReading, PictureToClipboardAndFile)
{
    Plotted p;
    CopyChartImage(p.chart, "20 m");
    // At the screen's density: twice the pixels under QT_SCALE_FACTOR=2.
    const double density = p.chart.devicePixelRatioF();
    EXPECT_EQ(QApplication::clipboard()->pixmap().size(),
              QSize(qRound(1017 * density), qRound(633 * density)));

    TempDir dir;
    SaveChartImage(p.chart, dir.File("chart"), "20 m");
    // The first byte of a PNG file is not a letter; the name follows it, hence bytes 1 to 3.
    EXPECT_EQ(ReadFile(dir.File("chart.png")).substr(1, 3), "PNG") << "\".png\" added";
    try {
        // The directory does not exist, so the save must throw. FAIL is reached only if it returns
        // normally.
        SaveChartImage(p.chart, dir.File("no/such/dir/chart.png"), "");
        FAIL() << "saved";
    } catch (const Failure& f) {
        // rfind from position 0 can match only at the start, so this tests a prefix and leaves the
        // reason that may follow it free.
        EXPECT_EQ(f.Message().rfind(
                      "Не удалось сохранить изображение " + dir.File("no/such/dir/chart.png"), 0),
                  0u)
            << f.Message();
    }
}

TEST(ChartReading, PicturesLeaveTheCursorOutAndCarryTheirCaption)
{
    Plotted p;
    // Taken before the pointer enters the chart, to be compared pixel by pixel with the later
    // pictures.
    const QImage clean = ChartImage(p.chart, "20 m").toImage();
    p.ReadoutAfterMoveTo(1020);
    // Without a visible box the comparison below would pass even if pictures did include the
    // cursor.
    ASSERT_TRUE(p.chart.ItemsForTests().CursorBox->visible());
    EXPECT_EQ(ChartImage(p.chart, "20 m").toImage(), clean);
    EXPECT_TRUE(p.chart.ItemsForTests().CursorBox->visible()) << "the cursor stays on the screen";
    EXPECT_NE(ChartImage(p.chart, "40 m").toImage(), clean) << "the caption is drawn";

    // A legend under the axes names each drawn series, for the picture only.
    p.chart.replot();
    const QRect axes = p.chart.axisRect()->rect();
    // The entries go SWR, R, X and then the previous sweep, not in series order. Making the
    // picture must leave no trace on the chart: the checks below want the same two layout rows,
    // the graph's own name and unmoved axes.
    EXPECT_EQ(PictureLegendEntries(p.chart),
              (QStringList{"КСВ", "R", "X", "КСВ, предыдущее", "R, предыдущее", "X, предыдущее"}));
    EXPECT_EQ(p.chart.plotLayout()->rowCount(), 2) << "the screen keeps its layout";
    EXPECT_EQ(p.chart.Series(1).Graph()->name(), "aktivnoe");
    p.chart.replot();
    EXPECT_EQ(p.chart.axisRect()->rect(), axes);

    const QString caption = PictureCaption("20 m", QDateTime({2026, 12, 15}, {7, 5}), true);
    EXPECT_EQ(caption, "20 m   15.12.2026 07:05   сплошные линии: текущее сканирование, "
                       "пунктир: предыдущее");
    // With no previous sweep drawn, the caption must not explain dotted lines.
    EXPECT_FALSE(PictureCaption("20 m", QDateTime(), false).contains("пунктир"));
}

TEST(ChartReading, ASweepIsReadOnlyWithinItsOwnSpan)
{
    Plotted p;
    // The previous sweep is cut to 1000..1020 kHz: half a step past its end it is not read.
    SweepStore& store = p.store;
    // Three points at 10 kHz steps end at 1020 kHz and half a step is 5 kHz, so 1025 is still read
    // as 1020 while 1026 is not. The current sweep ends at 1040, which makes 1046 too far for it
    // in the same way.
    store.PreviousSweep.FilledCount = 3;
    // The series still hold the five points plotted by the constructor, so they are emptied and
    // plotted again from the shortened sweep.
    ClearAllSeries(p.chart);
    PlotSweeps(p.chart, store, 5, {});
    EXPECT_TRUE(p.chart.ReadoutAt(1025).contains("Предыдущее: 1020 кГц"));
    EXPECT_FALSE(p.chart.ReadoutAt(1026).contains("Предыдущее"));
    EXPECT_TRUE(p.chart.ReadoutAt(1040).startsWith("Текущее: 1040 кГц"));
    EXPECT_FALSE(p.chart.ReadoutAt(1046).contains("Текущее"));
}

} // namespace
