#include "ChartOps.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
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
    PutPoints(chart, firstSeries, sweep.Points.get(), 0, count, shown, false);
}

} // namespace

void PutPoints(TChart& chart, int firstSeries, const SweepPoint* points, int from, int to,
               ShownQuantities shown, bool append)
{
    const int n = std::max(0, to - from);
    if (append && n == 0)
        return;
    if (firstSeries == 1)
        chart.KeepCurrentPoints(points + from, n, append);
    QVector<double> f(n), r(n), x(n), swr(n);
    for (int j = 0; j < n; ++j) {
        const SweepPoint& p = points[from + j];
        f[j] = p.FrequencyKHz;
        r[j] = p.R;
        x[j] = p.X;
        swr[j] = p.Swr;
    }
    const std::pair<bool, const QVector<double>*> quantities[] = {
        {shown.R, &r}, {shown.X, &x}, {shown.Swr, &swr}};
    for (int q = 0; q < 3; ++q) {
        if (!quantities[q].first)
            continue;
        TLineSeries& series = chart.Series(firstSeries + q);
        if (append)
            series.AddPoints(f, *quantities[q].second);
        else
            series.SetPoints(f, *quantities[q].second);
    }
}

void ClearAllSeries(TChart& chart)
{
    for (int i = 1; i <= 6; ++i)
        chart.Series(i).Clear();
    chart.KeepCurrentPoints(nullptr, 0, false);
}

void PlotSweeps(TChart& chart, const SweepStore& store, int n, ShownQuantities shown)
{
    PlotSweep(chart, 1, store.CurrentSweep, n, shown);
    if (store.SweepCount > 1)
        PlotSweep(chart, 4, store.PreviousSweep, n, shown);
    chart.Repaint();
}

QPixmap ChartImage(TChart& chart, const QString& caption)
{
    const bool cursor = chart.CursorLine->visible();
    chart.CursorLine->setVisible(false);
    chart.CursorBox->setVisible(false);
    auto* label = new QCPItemText(&chart);
    label->setClipToAxisRect(false);
    label->position->setType(QCPItemPosition::ptViewportRatio);
    label->position->setCoords(0.005, 0.005);
    label->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextAlignment(Qt::AlignLeft);
    label->setColor(Qt::darkGray);
    label->setText(caption);
    // At the screen's density, so that a picture from a high-density screen is as sharp.
    const QPixmap picture = chart.toPixmap(0, 0, chart.devicePixelRatioF());
    chart.removeItem(label);
    chart.CursorLine->setVisible(cursor);
    chart.CursorBox->setVisible(cursor);
    return picture;
}

void CopyChartImage(TChart& chart, const QString& caption)
{
    QApplication::clipboard()->setPixmap(ChartImage(chart, caption));
}

void SaveChartImage(TChart& chart, const std::string& path, const QString& caption)
{
    QString name = QString::fromStdString(path);
    if (QFileInfo(name).suffix().isEmpty())
        name += ".png";
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly) || !ChartImage(chart, caption).save(&file, "PNG") ||
        !file.commit())
        throw Failure("Не удалось сохранить изображение " + name.toStdString() + ": " +
                      file.errorString().toStdString());
}

QString PictureCaption(const QString& band, const QDateTime& when, bool previousShown)
{
    QString text = band + "   " + when.toString("dd.MM.yyyy HH:mm") +
                   "   сплошные линии: текущее сканирование";
    if (previousShown)
        text += ", пунктир: предыдущее";
    return text;
}
