#include "ChartOps.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QSaveFile>

#include "Failure.h"
#include "TChart.h"

namespace {

// Fills the R, X and SWR series from the first n slots of a sweep.
void PlotSweep(TChart& chart, int firstSeries, const SweepArray& sweep, int n,
               ShownQuantities shown)
{
    if (!sweep.Held())
        return;
    const int count = std::max(0, std::min(n, sweep.FilledCount));
    QVector<double> f(count), r, x, swr;
    if (shown.R)
        r.resize(count);
    if (shown.X)
        x.resize(count);
    if (shown.Swr)
        swr.resize(count);
    for (int j = 0; j < count; ++j) {
        const SweepPoint& p = sweep.Points[j];
        f[j] = p.FrequencyKHz;
        if (shown.R)
            r[j] = p.R;
        if (shown.X)
            x[j] = p.X;
        if (shown.Swr)
            swr[j] = p.Swr;
    }
    if (shown.R)
        chart.Series(firstSeries).SetPoints(f, r);
    if (shown.X)
        chart.Series(firstSeries + 1).SetPoints(f, x);
    if (shown.Swr)
        chart.Series(firstSeries + 2).SetPoints(f, swr);
}

} // namespace

void ClearAllSeries(TChart& chart)
{
    for (int i = 1; i <= 6; ++i)
        chart.Series(i).Clear();
}

void PlotSweeps(TChart& chart, const SweepStore& store, int n, ShownQuantities shown)
{
    PlotSweep(chart, 1, store.CurrentSweep, n, shown);
    if (store.SweepCount > 1)
        PlotSweep(chart, 4, store.PreviousSweep, n, shown);
    chart.Repaint();
}

QPixmap ChartImage(TChart& chart)
{
    // At the screen's density, so that a picture from a high-density screen is as sharp.
    return chart.toPixmap(0, 0, chart.devicePixelRatioF());
}

void CopyChartImage(TChart& chart)
{
    QApplication::clipboard()->setPixmap(ChartImage(chart));
}

void SaveChartImage(TChart& chart, const std::string& path)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || !ChartImage(chart).save(&file, "PNG") || !file.commit())
        throw Failure("Не удалось сохранить изображение " + path + ": " +
                      file.errorString().toStdString());
}
