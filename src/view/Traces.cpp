/*
 * Redraws a set of stored sweeps as coloured curves behind the plot's own graphs. Show is a full
 * rebuild: it clears what the last call drew, keeps the newest entries, adds three graphs for each
 * on the "traces" layer and puts the legend under the chart. Clear removes the graphs again and
 * returns the legend to the inside of the axis rect. The plot owns the graphs and graphs_ only
 * borrows them, so they must be removed through Clear or its pointers dangle. Nothing here
 * replots; that is left to the caller.
 */
#include "Traces.h"

#include "ShareReport.h"

#include <algorithm>
#include <cmath>

SweepTraces::SweepTraces(QCustomPlot& plot) : plot_(plot)
{
    // Under the live sweeps' curves, which stay on top of any number of traces.
    plot.addLayer("traces", plot.layer("main"), QCustomPlot::limBelow);
}

void SweepTraces::PlaceLegend(bool below)
{
    // Below the plot, in columns: it never covers a curve, the summary or a mark, and a
    // picture of the chart carries it.
    QCPLegend* legend = plot_.legend;
    const bool there = plot_.plotLayout()->hasElement(plot_.plotLayout()->rowCount() - 1, 0) &&
                       plot_.plotLayout()->element(plot_.plotLayout()->rowCount() - 1, 0) == legend;
    if (below == there)
        return;
    if (below) {
        plot_.axisRect()->insetLayout()->take(legend);
        plot_.plotLayout()->addElement(plot_.plotLayout()->rowCount(), 0, legend);
        // The factor must be positive, so a tiny one leaves nearly all spare height to the chart's
        // row.
        plot_.plotLayout()->setRowStretchFactor(plot_.plotLayout()->rowCount() - 1, 0.001);
    } else {
        plot_.plotLayout()->take(legend);
        // Drops the row that take() left empty; otherwise each switch back and forth would add
        // another.
        plot_.plotLayout()->simplify();
        plot_.axisRect()->insetLayout()->addElement(legend, Qt::AlignLeft | Qt::AlignTop);
    }
}

QColor SweepTraces::ColourOf(int index, int count)
{
    const Rgba c = TraceColour(index, count);
    return QColor(c.R, c.G, c.B);
}

void SweepTraces::Clear()
{
    for (QCPGraph* graph : graphs_)
        plot_.removeGraph(graph);
    graphs_.clear();
    traces_.clear();
    plot_.legend->clearItems();
    plot_.legend->setVisible(false);
    PlaceLegend(false);
}

void SweepTraces::Show(std::vector<ChartTrace> traces, bool swr, bool r, bool x, QCPAxis* swrScale)
{
    Clear();
    // With 15 traces the first 3 go, and the colours are then spread over the 12 kept.
    if (traces.size() > static_cast<size_t>(MostTraces))
        traces.erase(traces.begin(), traces.end() - MostTraces); // the newest stay
    traces_ = std::move(traces);
    const int count = static_cast<int>(traces_.size());
    for (int i = 0; i < count; ++i) {
        const ChartTrace& trace = traces_[static_cast<size_t>(i)];
        const QColor colour = ColourOf(i, count);
        const struct
        {
            bool on;
            Qt::PenStyle style;
            double AnalysisPoint::*value;
            QCPAxis* axis;
        } quantities[] = {{swr, Qt::SolidLine, &AnalysisPoint::Swr, swrScale},
                          {r, Qt::DashLine, &AnalysisPoint::R, plot_.yAxis},
                          {x, Qt::DashDotLine, &AnalysisPoint::X, plot_.yAxis}};
        bool named = false;
        for (const auto& q : quantities) {
            // Made even for a quantity that is off, just without data, so graphs_ keeps three
            // entries a trace.
            QCPGraph* graph = plot_.addGraph(plot_.xAxis, q.axis);
            graph->setLayer("traces");
            graph->setPen(QPen(colour, q.style == Qt::SolidLine ? 1.5 : 1, q.style));
            graph->setName(trace.Label);
            graph->removeFromLegend();
            graphs_.push_back(graph);
            if (!q.on)
                continue;
            QVector<double> keys, values;
            keys.reserve(static_cast<int>(trace.Points.size()));
            values.reserve(static_cast<int>(trace.Points.size()));
            for (const AnalysisPoint& p : trace.Points) {
                const double v = p.*(q.value);
                // A bad point is left out rather than stored as NaN, so the line joins its
                // neighbours without a gap.
                if (std::isfinite(v) && !p.Impossible()) {
                    keys.push_back(p.KHz);
                    values.push_back(v);
                }
            }
            // `true` promises sorted keys: the points must come in rising frequency.
            graph->setData(keys, values, true);
            if (!named) { // one line of the legend a trace, in its colour
                graph->addToLegend();
                named = true;
            }
        }
    }
    plot_.legend->setVisible(count > 0);
    if (count > 0) {
        QCPLegend* legend = plot_.legend;
        legend->setBrush(Qt::NoBrush);
        legend->setBorderPen(Qt::NoPen);
        QFont font = plot_.font();
        // A font set in pixels reports a point size of -1 and is scaled in whole pixels instead:
        // 12 becomes 9, and 9 stops at 8.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 0.8);
        else
            font.setPixelSize(std::max(8, font.pixelSize() * 8 / 10));
        legend->setFont(font);
        legend->setWrap(4); // four a row, then the next row
        // `true` also rearranges the entries already added above.
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
        legend->setRowSpacing(0);
        legend->setColumnSpacing(12);
        legend->setIconSize(24, 10);
        PlaceLegend(true);
    }
}

std::vector<const QCPGraph*> SweepTraces::Graphs() const
{
    return {graphs_.begin(), graphs_.end()};
}
