// What is done to the chart: series filled from sweeps, pictures with caption and legend.
#include "ChartOps.h"

#include <algorithm>
#include <numeric>

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

#include "Failure.h"
#include "Feedline.h"
#include "MarkerPanel.h"
#include "TChart.h"
#include "Texts.h"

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
    chart.KeepPoints(firstSeries == 1 ? 0 : 1, points + from, n, append, shown);
    QVector<double> f(n), r(n), x(n), swr(n);
    for (int j = 0; j < n; ++j) {
        const SweepPoint& p = points[from + j];
        f[j] = p.FrequencyKHz;
        // A point that has no R and X is a gap in their curves.
        r[j] = p.R == NoValue ? qQNaN() : p.R;
        x[j] = p.X == NoValue ? qQNaN() : p.X;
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
    chart.KeepPoints(0, nullptr, 0, false, {});
    chart.KeepPoints(1, nullptr, 0, false, {});
}

void PlotSweeps(TChart& chart, const SweepStore& store, int n, ShownQuantities shown)
{
    PlotSweep(chart, 1, store.CurrentSweep, n, shown);
    if (store.SweepCount > 1)
        PlotSweep(chart, 4, store.PreviousSweep, n, shown);
    chart.Repaint(true); // drawn once, with the analysis that follows a build
}

namespace {

// What a picture's legend says of a series: the quantity, and which sweep when not the current.
QString LegendName(int series)
{
    if (series == 9)
        return Tr("ChartOps", "КСВ с согласующей цепью");
    const QString quantities[] = {"R", "X", Tr("ChartOps", "КСВ")};
    const QString sweeps[] = {"", Tr("ChartOps", ", предыдущее"), Tr("ChartOps", ", опорная")};
    return quantities[series % 3] + sweeps[series / 3];
}

// A row under the axes for as long as a picture is taken: each drawn series with its colour and
// line (solid current, dotted previous, dashed reference). The screen keeps its plain chart.
class PictureLegend
{
public:
    explicit PictureLegend(TChart& chart) : chart_(chart), legend_(new QCPLegend)
    {
        const std::vector<QCPGraph*> graphs = LegendGraphs(chart);
        if (graphs.empty()) {
            delete legend_;
            legend_ = nullptr;
            return;
        }
        // Centred under the axes, as wide as its entries: a row of its own with room either side.
        row_ = new QCPLayoutGrid;
        chart.plotLayout()->addElement(chart.plotLayout()->rowCount(), 0, row_);
        row_->addElement(0, 0, new QCPLayoutElement(&chart));
        row_->addElement(0, 1, legend_);
        row_->addElement(0, 2, new QCPLayoutElement(&chart));
        row_->setColumnStretchFactors({1, 0.001, 1});
        legend_->setLayer("legend");
        legend_->setBorderPen(Qt::NoPen);
        legend_->setFillOrder(QCPLayoutGrid::foColumnsFirst);
        legend_->setWrap(6);
        legend_->setFont(chart.font());
        legend_->setMargins(QMargins(4, 0, 4, 2));
        for (QCPGraph* graph : graphs) {
            names_.push_back(graph->name());
            graph->setName(LegendName(SeriesIndex(chart, graph)));
            legend_->addItem(new QCPPlottableLegendItem(legend_, graph));
        }
        chart.plotLayout()->setRowStretchFactor(chart.plotLayout()->rowCount() - 1, 0.001);
    }
    ~PictureLegend()
    {
        if (!legend_)
            return;
        const std::vector<QCPGraph*> graphs = LegendGraphs(chart_);
        for (size_t i = 0; i < graphs.size() && i < names_.size(); ++i)
            graphs[i]->setName(names_[i]);
        chart_.plotLayout()->remove(row_); // with the legend in it
        chart_.plotLayout()->simplify();
    }
    PictureLegend(const PictureLegend&) = delete;
    PictureLegend& operator=(const PictureLegend&) = delete;

private:
    // Series 1..6 (index 0..5), the reference's R, X and SWR (6..8), the predicted SWR (9).
    static QCPGraph* GraphAt(TChart& chart, int index)
    {
        return index < 6   ? chart.Series(index + 1).Graph()
               : index < 9 ? chart.ReferenceGraph(index - 6)
                           : chart.PredictedGraph();
    }
    static int SeriesIndex(TChart& chart, const QCPGraph* graph)
    {
        for (int i = 0; i < 10; ++i)
            if (GraphAt(chart, i) == graph)
                return i;
        return 0;
    }
    static std::vector<QCPGraph*> LegendGraphs(TChart& chart)
    {
        std::vector<QCPGraph*> graphs;
        // SWR first in each group, as the check boxes run.
        for (int group = 0; group < 3; ++group)
            for (int q : {2, 0, 1})
                if (QCPGraph* graph = GraphAt(chart, group * 3 + q); graph->dataCount() > 0)
                    graphs.push_back(graph);
        if (chart.PredictedGraph()->dataCount() > 0)
            graphs.push_back(chart.PredictedGraph());
        return graphs;
    }

    TChart& chart_;
    QCPLegend* legend_;
    QCPLayoutGrid* row_ = nullptr;
    std::vector<QString> names_;
};

} // namespace

QStringList PictureLegendEntries(TChart& chart)
{
    PictureLegend legend(chart);
    QStringList entries;
    for (int row = 0; row < chart.plotLayout()->rowCount(); ++row)
        if (auto* grid = qobject_cast<QCPLayoutGrid*>(chart.plotLayout()->element(row, 0)))
            if (auto* l = qobject_cast<QCPLegend*>(grid->element(0, 1)))
                for (int i = 0; i < l->itemCount(); ++i)
                    if (auto* item = qobject_cast<QCPPlottableLegendItem*>(l->item(i)))
                        entries << item->plottable()->name();
    return entries;
}

namespace {

// The markers' table under the chart, as the panel shows it.
QPixmap WithMarkerTable(const QPixmap& chartPicture, const TChart& chart)
{
    std::vector<QStringList> rows = MarkerRows(chart.MarkerReadings());
    if (rows.empty())
        return chartPicture;
    QStringList columns = MarkerColumns();
    // A sweep that is not there (no previous, no reference) takes no column in a picture.
    for (int c = columns.size() - 1; c >= 0; --c)
        if (std::all_of(rows.begin(), rows.end(),
                        [c](const QStringList& row) { return row.value(c).isEmpty(); })) {
            columns.removeAt(c);
            for (QStringList& row : rows)
                row.removeAt(c);
        }
    QFont font = chart.font();
    font.setPixelSize(12);
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics metrics(font), boldMetrics(bold);
    // Each column as wide as its widest cell.
    std::vector<int> widths(static_cast<size_t>(columns.size()));
    for (int c = 0; c < columns.size(); ++c) {
        int w = boldMetrics.horizontalAdvance(columns[c]);
        for (const QStringList& row : rows)
            w = std::max(w, metrics.horizontalAdvance(row.value(c)));
        widths[static_cast<size_t>(c)] = w + 12;
    }
    const qreal ratio = chartPicture.devicePixelRatio();
    const int chartWidth = qRound(chartPicture.width() / ratio);
    const int chartHeight = qRound(chartPicture.height() / ratio);
    const int line = metrics.height() + 4;
    const int tableWidth = std::accumulate(widths.begin(), widths.end(), 0) + 8;
    QPixmap picture(QSize(std::max(chartWidth, tableWidth),
                          chartHeight + line * (static_cast<int>(rows.size()) + 1) + 8) *
                    ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, chartPicture);
    painter.setFont(font);
    auto drawRow = [&](const QStringList& cells, int y, bool header) {
        painter.setFont(header ? bold : font);
        int x = 4;
        for (int c = 0; c < columns.size(); ++c) {
            const int w = widths[static_cast<size_t>(c)];
            painter.drawText(QRect(x, y, w - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                             cells.value(c));
            x += w;
        }
    };
    painter.setPen(QColor(60, 60, 60));
    drawRow(columns, chartHeight + 4, true);
    for (size_t r = 0; r < rows.size(); ++r)
        drawRow(rows[r], chartHeight + 4 + line * static_cast<int>(r + 1), false);
    return picture;
}

} // namespace

QPixmap ChartImage(TChart& chart, const QString& caption)
{
    const PictureLegend legend(chart);
    const bool cursor = chart.CursorShown();
    chart.SetCursorVisible(false);
    // The caption in a row of its own above the title, so that neither covers the other.
    auto* label = new QCPTextElement(&chart, caption);
    label->setTextFlags(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextColor(Qt::darkGray);
    label->setMargins(QMargins(4, 2, 4, 0));
    chart.plotLayout()->insertRow(0);
    chart.plotLayout()->addElement(0, 0, label);
    chart.plotLayout()->setRowStretchFactor(0, 0.001);
    // At the screen's density, so that a picture from a high-density screen is as sharp.
    const QPixmap picture = chart.toPixmap(0, 0, chart.devicePixelRatioF());
    chart.plotLayout()->remove(label);
    chart.plotLayout()->simplify();
    chart.SetCursorVisible(cursor);
    return WithMarkerTable(picture, chart);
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
        throw Failure(Tr("ChartOps", "Не удалось сохранить изображение %1: %2")
                          .arg(name, file.errorString())
                          .toStdString());
}

QString PictureCaption(const QString& band, const QDateTime& when, bool previousShown)
{
    QString text = band + "   " + when.toString("dd.MM.yyyy HH:mm") +
                   Tr("ChartOps", "   сплошные линии: текущее сканирование");
    if (previousShown)
        text += Tr("ChartOps", ", пунктир: предыдущее");
    return text;
}

void PlotShownSweeps(TChart& chart, const SweepStore& store,
                     const std::vector<AnalysisPoint>& current,
                     const std::vector<AnalysisPoint>& previous, int n, ShownQuantities shown)
{
    SweepStore drawn;
    drawn.CurrentSweep = DrawnArray(current);
    drawn.PreviousSweep = DrawnArray(previous);
    drawn.SweepCount = store.SweepCount;
    drawn.LastPointIndex = store.LastPointIndex;
    PlotSweeps(chart, drawn, n, shown);
    chart.KeepExactPoints(0, current);
    if (store.SweepCount > 1)
        chart.KeepExactPoints(1, previous);
}
