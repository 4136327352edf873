#include "Traces.h"

#include <algorithm>
#include <cmath>

SweepTraces::SweepTraces(QCustomPlot& plot) : plot_(plot) {}

QColor SweepTraces::ColourOf(int index, int count)
{
    // From a pale teal (oldest) through violet to a deep orange (newest): none of the live
    // sweeps' red, green and blue, and told apart in grey as well.
    static const QColor stops[] = {QColor(110, 190, 190), QColor(120, 120, 200),
                                   QColor(150, 70, 170), QColor(205, 90, 40)};
    const double t = count <= 1 ? 1.0 : static_cast<double>(index) / (count - 1);
    const double at = t * 3;
    const int k = std::min(2, static_cast<int>(at));
    const double f = at - k;
    const QColor& a = stops[k];
    const QColor& b = stops[k + 1];
    return QColor(static_cast<int>(std::lround(a.red() + (b.red() - a.red()) * f)),
                  static_cast<int>(std::lround(a.green() + (b.green() - a.green()) * f)),
                  static_cast<int>(std::lround(a.blue() + (b.blue() - a.blue()) * f)));
}

void SweepTraces::Clear()
{
    for (QCPGraph* graph : graphs_)
        plot_.removeGraph(graph);
    graphs_.clear();
    traces_.clear();
    plot_.legend->clearItems();
    plot_.legend->setVisible(false);
}

void SweepTraces::Show(std::vector<ChartTrace> traces, bool swr, bool r, bool x, QCPAxis* swrScale)
{
    Clear();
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
            QCPGraph* graph = plot_.addGraph(plot_.xAxis, q.axis);
            graph->setPen(QPen(colour, 1.5, q.style));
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
                if (std::isfinite(v) && !p.Impossible()) {
                    keys.push_back(p.KHz);
                    values.push_back(v);
                }
            }
            graph->setData(keys, values, true);
            if (!named) { // one line of the legend a trace, in its colour
                graph->addToLegend();
                named = true;
            }
        }
    }
    plot_.legend->setVisible(count > 0);
    if (count > 0) {
        plot_.legend->setBrush(QColor(255, 255, 255, 220));
        plot_.legend->setFont(QFont(plot_.font().family(), 8));
        plot_.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignLeft | Qt::AlignTop);
    }
}

std::vector<const QCPGraph*> SweepTraces::Graphs() const
{
    return {graphs_.begin(), graphs_.end()};
}
