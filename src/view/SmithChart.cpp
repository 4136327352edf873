// The Smith chart window.
#include "SmithChart.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <cmath>
#include <qcustomplot.h>

#include "Interpolate.h"
#include "RfMath.h"
#include "Texts.h"

namespace {

// Plots sweeps as reflection coefficients inside the unit circle and reads the nearest point back
// out under the mouse. Impedances go through FiguresOf to Γ both for drawing (Fill) and for
// searching (ReadoutNear), so what the pointer finds matches what is drawn. ShowSweeps keeps
// copies of the points, which ReadoutNear and ShowMarkers work from; a new sweep does not move the
// numbered dots, so ShowMarkers has to be called again after it. The grid is made once in the
// constructor, and a resize only changes the axis ranges.
const QColor GridColour(200, 200, 200);

// A circle, with the points outside the unit circle left out (gaps).
void AddCircle(QCustomPlot* plot, double cx, double cy, double radius, const QPen& pen)
{
    auto* curve = new QCPCurve(plot->xAxis, plot->yAxis);
    curve->setPen(pen);
    QVector<double> t, x, y;
    const int steps = 360;
    // Both ends are included, so step 360 repeats step 0 and the outline closes.
    for (int i = 0; i <= steps; ++i) {
        const double a = 2 * Pi * i / steps;
        double px = cx + radius * std::cos(a), py = cy + radius * std::sin(a);
        // The slack lets the unit circle itself through when rounding puts a point a hair beyond
        // 1. A NaN point breaks the curve there, which is what trims the reactance circles to
        // arcs.
        if (px * px + py * py > 1.0000001)
            px = py = qQNaN();
        t << i;
        x << px;
        y << py;
    }
    curve->setData(t, x, y, true);
    curve->setSelectable(QCP::stNone);
}

// Replaces the whole curve, so an empty list clears it. QCPCurve joins points in the order of t,
// which follows the sweep; points without a finite Γ are skipped, and t counts only those kept.
void Fill(QCPCurve* curve, const std::vector<AnalysisPoint>& points)
{
    QVector<double> t, x, y;
    for (const AnalysisPoint& p : points) {
        const PointFigures f = FiguresOf(p.KHz, p.R, p.X);
        if (!std::isfinite(f.GammaRe) || !std::isfinite(f.GammaIm))
            continue;
        t << t.size();
        x << f.GammaRe;
        y << f.GammaIm;
    }
    curve->setData(t, x, y, true);
}

} // namespace

TSmithChart::TSmithChart(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("SmithChart");
    Caption(this, Tx("TSmithChart", "Диаграмма Смита"));
    resize(520, 540);
    Plot = new QCustomPlot(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Plot);
    Plot->setBackground(Qt::white);
    for (QCPAxis* axis : {Plot->xAxis, Plot->yAxis}) {
        axis->setVisible(false);
        axis->grid()->setVisible(false);
        axis->setRange(-1.08, 1.08);
    }
    // Before the sweep curves: things on one layer are drawn in the order they were made, so the
    // grid stays underneath.
    DrawGrid();
    Previous = new QCPCurve(Plot->xAxis, Plot->yAxis);
    Previous->setPen(QPen(QColor(0, 0, 200), 1, Qt::DotLine));
    Model = new QCPCurve(Plot->xAxis, Plot->yAxis);
    QPen modelPen(QColor(0, 0, 255), 1.6, Qt::CustomDashLine);
    modelPen.setDashPattern({6, 4});
    Model->setPen(modelPen);
    Current = new QCPCurve(Plot->xAxis, Plot->yAxis);
    Current->setPen(QPen(QColor(0, 0, 200), 2));
    Minimum = new QCPCurve(Plot->xAxis, Plot->yAxis);
    Minimum->setLineStyle(QCPCurve::lsNone);
    Minimum->setScatterStyle(
        QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(Qt::blue, 2), Qt::NoBrush, 12));
    Readout = new QCPItemText(Plot);
    Readout->position->setType(QCPItemPosition::ptAxisRectRatio);
    Readout->position->setCoords(0.01, 0.01);
    Readout->setPositionAlignment(Qt::AlignLeft | Qt::AlignTop);
    Readout->setTextAlignment(Qt::AlignLeft);
    Readout->setBrush(QColor(255, 255, 255, 230));
    Readout->setPen(QPen(Qt::gray));
    Readout->setPadding(QMargins(4, 2, 4, 2));
    Readout->setVisible(false);
    // Mouse moves go to the plot filling the window, so a filter on it catches them; tracking
    // makes them arrive with no button held.
    Plot->setMouseTracking(true);
    Plot->installEventFilter(this);
}

// In the Γ plane resistance r is a circle about r/(1+r) with radius 1/(1+r): r = 1 is centred at
// 0.5 and passes through 0 and 1. Reactance ±x is a circle about (1, ±1/x) with radius 1/x, of
// which AddCircle keeps the part inside the unit circle.
void TSmithChart::DrawGrid()
{
    const QPen grid(GridColour, 1);
    AddCircle(Plot, 0, 0, 1, QPen(Qt::gray, 1.5));
    for (double r : {0.2, 0.5, 1.0, 2.0, 5.0})
        AddCircle(Plot, r / (1 + r), 0, 1 / (1 + r), grid);
    for (double x : {0.2, 0.5, 1.0, 2.0, 5.0}) {
        AddCircle(Plot, 1, 1 / x, 1 / x, grid);
        AddCircle(Plot, 1, -1 / x, 1 / x, grid);
    }
    auto* axis = new QCPItemLine(Plot);
    axis->start->setCoords(-1, 0);
    axis->end->setCoords(1, 0);
    axis->setPen(grid);
    // SWR 2: |Γ| = 1/3.
    AddCircle(Plot, 0, 0, 1.0 / 3, QPen(QColor(230, 150, 40), 1, Qt::DashLine));
    swr2_ = new QCPItemText(Plot);
    swr2_->position->setCoords(0, -1.0 / 3);
    swr2_->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    swr2_->setText(tr("КСВ 2"));
    swr2_->setColor(QColor(200, 120, 20));
}

void TSmithChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The label is null until DrawGrid has made it.
    if (event->type() == QEvent::LanguageChange && swr2_) {
        swr2_->setText(tr("КСВ 2"));
        Plot->replot(QCustomPlot::rpQueuedReplot);
    }
}

void TSmithChart::ShowSweeps(const std::vector<AnalysisPoint>& current, int count,
                             const std::vector<AnalysisPoint>& previous,
                             const SweepAnalysis& analysis)
{
    // A negative count gives no points and one beyond the sweep gives all: -1 becomes 0, and 300
    // of 200 points becomes 200.
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(0, count)), current.size());
    ShowSweeps(std::vector<AnalysisPoint>(current.begin(), current.begin() + n), previous,
               analysis);
}

void TSmithChart::ShowSweeps(const std::vector<AnalysisPoint>& current,
                             const std::vector<AnalysisPoint>& previous,
                             const SweepAnalysis& analysis)
{
    current_ = current;
    previous_ = previous;
    Fill(Current, current_);
    Fill(Previous, previous_);
    std::vector<AnalysisPoint> lowest;
    // The analysis may point beyond a sweep cut to `count` points; then no ring is drawn.
    if (analysis.MinimumIndex >= 0 && static_cast<size_t>(analysis.MinimumIndex) < current_.size())
        lowest.push_back(current_[static_cast<size_t>(analysis.MinimumIndex)]);
    Fill(Minimum, lowest);
    // Its text may describe a point of the sweeps just replaced; the next mouse move near a point
    // brings it back.
    Readout->setVisible(false);
    Plot->replot();
}

void TSmithChart::ShowModel(const std::vector<AnalysisPoint>& points)
{
    Fill(Model, points);
    Plot->replot();
}

QString TSmithChart::ReadoutNear(double re, double im) const
{
    const AnalysisPoint* best = nullptr;
    // Squared like the distances below, which saves the root: a point has to lie closer than 0.05.
    double bestDistance = 0.05 * 0.05; // in reflection units
    QString caption;
    for (const auto* sweep : {&current_, &previous_}) {
        for (const AnalysisPoint& p : *sweep) {
            const PointFigures f = FiguresOf(p.KHz, p.R, p.X);
            const double d =
                (f.GammaRe - re) * (f.GammaRe - re) + (f.GammaIm - im) * (f.GammaIm - im);
            // Strictly less, so of two equally near points the first one met wins, the current
            // sweep before the previous. A NaN distance fails the test, which leaves out points
            // without a Γ.
            if (d < bestDistance) {
                bestDistance = d;
                best = &p;
                caption = sweep == &current_ ? tr("Текущее") : tr("Предыдущее");
            }
        }
    }
    if (!best)
        return {};
    return tr("%1: %2 кГц\nR %3  X %4  КСВ %5")
        .arg(caption)
        .arg(best->KHz, 0, 'f', 0)
        .arg(qRound(best->R))
        .arg(qRound(best->X))
        .arg(QString::number(best->Swr, 'f', 2));
}

bool TSmithChart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Plot && event->type() == QEvent::MouseMove) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QString text = ReadoutNear(Plot->xAxis->pixelToCoord(move->pos().x()),
                                         Plot->yAxis->pixelToCoord(move->pos().y()));
        Readout->setText(text);
        Readout->setVisible(!text.isEmpty());
        Plot->replot(QCustomPlot::rpQueuedReplot);
    }
    // The base answers false, so the plot still gets the event.
    return QWidget::eventFilter(watched, event);
}

void TSmithChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Round circles: one unit is as long across as it is up.
    Plot->xAxis->setRange(-1.08, 1.08);
    Plot->yAxis->setRange(-1.08, 1.08);
    // Comes after both ranges are reset, because it works out the x span from the y span and the
    // pixel sizes: an area of 600 by 400 pixels gets 2.16 * 600 / 400 = 3.24 units across.
    Plot->xAxis->setScaleRatio(Plot->yAxis, 1.0);
    Plot->replot();
}

void TSmithChart::ShowMarkers(const std::vector<double>& khz, const std::vector<int>& numbers)
{
    // removeItem deletes the item, so the list of pointers is emptied right after.
    for (QCPItemText* item : markers_)
        Plot->removeItem(item);
    markers_.clear();
    for (size_t i = 0; i < khz.size(); ++i) {
        const ValuesAt v = InterpolateAt(current_, khz[i]);
        // A marker outside the sweep gets no dot. Numbers are therefore taken by the marker's own
        // index: with the first of markers 1 and 2 outside, the one dot drawn still says 2.
        if (!v.Inside)
            continue;
        const PointFigures f = FiguresOf(khz[i], v.R, v.X);
        auto* dot = new QCPItemText(Plot);
        dot->position->setCoords(f.GammaRe, f.GammaIm);
        const int number = i < numbers.size() ? numbers[i] : static_cast<int>(i) + 1;
        dot->setText(QString::number(number));
        dot->setColor(Qt::white);
        dot->setBrush(QColor(40, 40, 40));
        dot->setPadding(QMargins(3, 0, 3, 0));
        QFont font = dot->font();
        font.setBold(true);
        dot->setFont(font);
        dot->setObjectName(QString("marker%1").arg(number));
        markers_.push_back(dot);
    }
    Plot->replot(QCustomPlot::rpQueuedReplot);
}

std::vector<const QCPItemText*> TSmithChart::MarkerLabels() const
{
    return {markers_.begin(), markers_.end()};
}
