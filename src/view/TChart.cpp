#include "TChart.h"

#include <algorithm>

namespace {

struct SeriesLook
{
    const char* title;
    QColor color;
    Qt::PenStyle style;
    int width;
};

const SeriesLook Looks[6] = {
    {"aktivnoe", Qt::red, Qt::SolidLine, 2},
    {"reaktivnoe", QColor(0, 128, 0), Qt::SolidLine, 2},
    {"ksw", Qt::blue, Qt::SolidLine, 2},
    {"aktivnoe_1", Qt::red, Qt::DotLine, 1},
    {"reaktivnoe_1", QColor(0, 128, 0), Qt::DotLine, 1},
    {"ksw_1", Qt::blue, Qt::DotLine, 1},
};

QCPGraph* MakeGraph(QCustomPlot* plot, const SeriesLook& look)
{
    QCPGraph* graph = plot->addGraph();
    graph->setName(look.title);
    graph->setPen(QPen(look.color, look.width, look.style));
    graph->setLineStyle(QCPGraph::lsLine);
    graph->setScatterStyle(QCPScatterStyle::ssNone);
    return graph;
}

} // namespace

void TLineSeries::SetPoints(const QVector<double>& x, const QVector<double>& y)
{
    graph_->setData(x, y, std::is_sorted(x.begin(), x.end()));
}

TChart::TChart(QWidget* parent)
    : QCustomPlot(parent), series_{TLineSeries(MakeGraph(this, Looks[0]), Looks[0].title),
                                   TLineSeries(MakeGraph(this, Looks[1]), Looks[1].title),
                                   TLineSeries(MakeGraph(this, Looks[2]), Looks[2].title),
                                   TLineSeries(MakeGraph(this, Looks[3]), Looks[3].title),
                                   TLineSeries(MakeGraph(this, Looks[4]), Looks[4].title),
                                   TLineSeries(MakeGraph(this, Looks[5]), Looks[5].title)}
{
    setBackground(Qt::white);
    axisRect()->setBackground(Qt::white);
    legend->setVisible(false);
    // Crisp lines draw several times faster at 30005 points.
    setNotAntialiasedElements(QCP::aePlottables);
    plotLayout()->insertRow(0);
    plotLayout()->addElement(
        0, 0, new QCPTextElement(this, "Зависимость выбранных параметров от частоты"));
    xAxis->setLabel("Частота (кГц)");
    xAxis->setTickLabelRotation(90);
    yAxis->setLabel("R, abs(j), SWR");
    ApplyMargins();
}

void TChart::Repaint()
{
    const bool any = std::any_of(series_.begin(), series_.end(),
                                 [](const TLineSeries& s) { return s.Count() > 0; });
    if (!any) {
        replot();
        return;
    }
    rescaleAxes(true);
    // Keep the extreme values 1 % inside the plotting area, off the frame.
    const QCPRange y = yAxis->range();
    const double pad = y.size() > 0 ? y.size() / 98 : 1;
    yAxis->setRange(y.lower - pad, y.upper + pad);
    replot();
}

void TChart::ApplyMargins()
{
    const int dx = width() * 2 / 100;
    const int dy = height() * 2 / 100;
    plotLayout()->setMargins(QMargins(dx, dy, dx, dy));
}

void TChart::resizeEvent(QResizeEvent* event)
{
    ApplyMargins();
    QCustomPlot::resizeEvent(event);
}
