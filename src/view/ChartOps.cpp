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
