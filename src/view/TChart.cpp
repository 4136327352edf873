// The chart: six series over QCustomPlot, the cursor read-out, zoom, the reference.
#include "TChart.h"

#include <QKeyEvent>
#include <QMimeData>
#include <algorithm>
#include <cmath>

#include "RfMath.h"
#include "Texts.h"

namespace {

// Draws R, X and SWR sweeps against frequency with a reference, journal traces, a model and a
// predicted curve, and tells what lies under the cursor and the markers. The points kept by
// KeepPoints feed the read-outs and the minimum's mark, while the graphs' own data feed the axis
// fits, so both have to be filled from the same sweep. Setting a reference, traces or a model ends
// in Repaint, whose Refit sets the frequency span; a changed span leads to FitValueAxisToView,
// which scales the value axes and then places the labels that depend on pixels. Mouse and keys
// edit the marker lists, and ShowMarkers draws them.
struct SeriesLook
{
    const char* title;
    QColor color;
    Qt::PenStyle style;
    int width;
};

// The order is relied on by index: 0 to 2 are the current sweep and 3 to 5 the previous one, and
// the last of each three (2 and 5) is the SWR curve that SetSwrAxis moves between the axes.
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

// Index of the point nearest to `key` (the lower one between two equally near) among `n`
// points in rising frequency, or -1. Only within the sweep's frequencies, plus half a step on
// each side: the nearest point of a sweep that ends far away is no reading at all.
template <class KeyAt> int NearestWithinSpan(int n, KeyAt keyAt, double key)
{
    if (n == 0)
        return -1;
    // Binary search, so the keys have to rise. `low` ends at n when every key is below the one
    // asked for, and then the last point is the candidate.
    int low = 0, high = n; // the first point not below `key`
    while (low < high) {
        const int middle = (low + high) / 2;
        if (keyAt(middle) < key)
            low = middle + 1;
        else
            high = middle;
    }
    int nearest = low == n ? n - 1 : low;
    // With points at 100, 110 and 120 and a key of 115 the search stops at 120; 110 is just as
    // near, so it is taken.
    if (low > 0 && low < n && key - keyAt(low - 1) <= keyAt(low) - key)
        nearest = low - 1;
    // A single point has no step to measure by, so it answers for any key. For 100, 110 and 120
    // the half step is 20 / 2 / 2 = 5: a key of 125 still reads 120, and 126 reads nothing.
    if (n > 1) {
        const double first = keyAt(0), last = keyAt(n - 1);
        const double half = (last - first) / (n - 1) / 2;
        if (key < first - half || key > last + half)
            return -1;
    }
    return nearest;
}

// The lines of one sweep in the read-out: frequency, then the quantities shown.
QString SweepReadout(const QString& caption, ShownQuantities shown, double khz, double swr,
                     double r, double x)
{
    // Each value brings two spaces in front as a separator, and the first pair is trimmed off at
    // the end. NaN and infinite values are left out, and with none left the empty result tells the
    // callers to add no lines.
    QString values;
    if (shown.Swr && std::isfinite(swr))
        values += Tr("TChart", "  КСВ ") + QString::number(swr, 'f', 2);
    if (shown.R && std::isfinite(r))
        values += "  R " + QString::number(qRound(r));
    if (shown.X && std::isfinite(x))
        values += "  X " + QString::number(qRound(x));
    if (values.isEmpty())
        return {};
    return Tr("TChart", "%1: %2 кГц\n%3").arg(caption).arg(khz, 0, 'f', 0).arg(values.trimmed());
}

// A journal's trace in one line: the frequency is the one above, give or take its step.
QString TraceReadout(const QString& caption, ShownQuantities shown, double swr, double r, double x)
{
    // The 0 is only a filler: the frequency stands in the first line, and just what follows the
    // line break is used.
    const QString two = SweepReadout(caption, shown, 0, swr, r, x);
    return two.isEmpty() ? two : caption + ":  " + two.section('\n', 1);
}

} // namespace

void TLineSeries::SetPoints(const QVector<double>& x, const QVector<double>& y)
{
    // setData is told whether the keys already rise; if they don't, QCustomPlot sorts them itself,
    // as the axis fits and drawing need them sorted.
    graph_->setData(x, y, std::is_sorted(x.begin(), x.end()));
    ShowLonePoint();
}

// The new points are declared sorted without a check, so a caller has to pass them in rising
// frequency.
void TLineSeries::AddPoints(const QVector<double>& x, const QVector<double>& y)
{
    graph_->addData(x, y, true);
    ShowLonePoint();
}

// Runs after each change of the data, so the dot of a live sweep's first point goes away when the
// second arrives.
void TLineSeries::ShowLonePoint()
{
    // A line of one point has no length: that point is drawn as a dot of the series' colour.
    if (graph_->dataCount() == 1)
        graph_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 5));
    else
        graph_->setScatterStyle(QCPScatterStyle::ssNone);
}

TChart::TChart(QWidget* parent)
    : QCustomPlot(parent), series_{TLineSeries(MakeGraph(this, Looks[0]), Looks[0].title),
                                   TLineSeries(MakeGraph(this, Looks[1]), Looks[1].title),
                                   TLineSeries(MakeGraph(this, Looks[2]), Looks[2].title),
                                   TLineSeries(MakeGraph(this, Looks[3]), Looks[3].title),
                                   TLineSeries(MakeGraph(this, Looks[4]), Looks[4].title),
                                   TLineSeries(MakeGraph(this, Looks[5]), Looks[5].title)}
{
    // Dashed grey tones, darkest for SWR: never one of the six series' colours or styles.
    const std::pair<QColor, const char*> references[] = {{QColor(128, 128, 128), "opornaya_r"},
                                                         {QColor(175, 175, 175), "opornaya_x"},
                                                         {QColor(80, 80, 80), "opornaya_ksw"}};
    // The order R, X, SWR is the one ShowReference fills the graphs in.
    for (size_t i = 0; i < referenceGraphs_.size(); ++i) {
        QCPGraph* graph = addGraph();
        graph->setName(references[i].second);
        graph->setPen(QPen(references[i].first, 1.5, Qt::DashLine));
        graph->setLineStyle(QCPGraph::lsLine);
        referenceGraphs_[i] = graph;
    }
    predicted_ = addGraph();
    predicted_->setName("soglasovanie");
    predicted_->setPen(QPen(QColor(190, 0, 170), 2, Qt::DashLine));
    setAcceptDrops(true);

    setBackground(Qt::white);
    axisRect()->setBackground(Qt::white);
    legend->setVisible(false);
    // Crisp lines draw several times faster at 30005 points.
    setNotAntialiasedElements(QCP::aePlottables);
    // The new row pushes the plot down to row 1. SetSideCaption later inserts its own row between
    // the two.
    plotLayout()->insertRow(0);
    title_ = new QCPTextElement(this);
    plotLayout()->addElement(0, 0, title_);
    // Only once title_ exists, since SayAnew writes to it.
    SayAnew();
    xAxis->setTickLabelRotation(90);
    yAxis->setLabel("R, abs(j), SWR");
    ApplyMargins();

    // Zoom and pan along frequency; the value axis follows the points in view.
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    axisRect()->setRangeDrag(Qt::Horizontal);
    axisRect()->setRangeZoom(Qt::Horizontal);
    // Runs on a wheel zoom, a drag and a setRange from code alike, but only when the range really
    // changes. ShowKnownRanges blocks the signal on purpose.
    connect(xAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), this, [this] {
        FitValueAxisToView();
        bands_.Place();
    });

    // Handles step aside from what a redraw may have moved (the progress line grows).
    connect(this, &QCustomPlot::beforeReplot, this, [this] { PlaceMarkerHandles(); });

    setMouseTracking(true);
    UpdateMinimumMark();
}

// Keeps a sweep's points for the read-outs, the markers and the minimum: sweep 0 is the current
// one, any other number the previous. Without `append` the old points go first. NoValue becomes
// NaN, so the finite tests further on leave that quantity out.
void TChart::KeepPoints(int sweep, const SweepPoint* points, int n, bool append,
                        ShownQuantities shown)
{
    std::vector<AnalysisPoint>& kept = sweep == 0 ? current_ : previous_;
    if (!append)
        kept.clear();
    // The max keeps a negative `n` from turning into a huge unsigned size; the loop then adds
    // nothing.
    kept.reserve(kept.size() + static_cast<size_t>(std::max(0, n)));
    for (int i = 0; i < n; ++i)
        kept.push_back({static_cast<double>(points[i].FrequencyKHz), points[i].Swr,
                        points[i].R == NoValue ? qQNaN() : static_cast<double>(points[i].R),
                        points[i].X == NoValue ? qQNaN() : static_cast<double>(points[i].X)});
    shownOf_[sweep == 0 ? 0 : 1] = shown;
}

// Swaps in other values for a sweep already kept; what is shown of it stays as KeepPoints left it.
// The points have to rise in frequency for the searches, and the current sweep's count has to
// match the SWR curve's or MinimumSwrIndex gives no mark.
void TChart::KeepExactPoints(int sweep, std::vector<AnalysisPoint> points)
{
    (sweep == 0 ? current_ : previous_) = std::move(points);
}

// The analyser's fields are four characters for R and three for X: a value at a field's end
// is where the true one may lie beyond.
constexpr int RLimits[] = {-999, 9999};
constexpr int XLimits[] = {-99, 999};

// The line of derived figures under the current sweep's read-out, for the same nearest point;
// empty where that sweep has none.
QString TChart::FiguresReadout(double key) const
{
    const int i = NearestWithinSpan(
        static_cast<int>(current_.size()), [&](int k) { return current_[k].KHz; }, key);
    if (i < 0)
        return {};
    const AnalysisPoint& p = current_[static_cast<size_t>(i)];
    // Return loss and |Γ| beside an SWR follow that SWR; what needs the phase follows R and X.
    const double gamma = SwrReflection(p.Swr);
    const double loss = ReturnLossDb(gamma);
    // Without any reflection the return loss is infinite and is written as a sign. An SWR of 2 has
    // |Γ| = 1/3 and reads 9.5 dB.
    const QString lossText = std::isinf(loss) ? QString("∞") : QString::number(loss, 'f', 1);
    const PointFigures f = FiguresOf(p.KHz, p.R, p.X);
    QString text = tr("RL %1 дБ  |Γ| %2  |Z| %3 Ом")
                       .arg(lossText, QString::number(gamma, 'f', 2))
                       .arg(qRound(f.ZMagnitude));
    if (f.HasQ)
        text += "  Q " + QString::number(f.Q, 'f', 2);
    if (f.Kind == PointFigures::Inductive)
        text += tr("  L %1 нГн").arg(QString::number(f.Nanohenry, 'f', 0));
    else if (f.Kind == PointFigures::Capacitive)
        text += tr("  C %1 пФ").arg(QString::number(f.Picofarad, 'f', 0));
    QStringList limits;
    // An exact comparison of doubles works here because KeepPoints converts whole numbers. A
    // fractional value matches only when it sits right on the limit, and NaN matches nothing.
    if (p.R == RLimits[0] || p.R == RLimits[1])
        limits << QString("R %1").arg(p.R);
    if (p.X == XLimits[0] || p.X == XLimits[1])
        limits << QString("X %1").arg(p.X);
    if (!limits.isEmpty())
        text +=
            "\n" + tr("%1: предел поля анализатора, |Z|, Q, L/C неточны").arg(limits.join(", "));
    return text;
}

// Builds the cursor's text from the current sweep, its derived figures, the previous sweep, the
// reference and the traces, in that order. Each is searched on its own, as their steps and spans
// differ, and one that ends too far from the frequency adds nothing. An empty result makes
// MoveCursor hide the cursor.
QString TChart::ReadoutAt(double frequencyKHz) const
{
    QString text;
    // The line break goes between blocks only, so a skipped one leaves no blank line.
    auto add = [&](const QString& lines) {
        if (!lines.isEmpty())
            text += (text.isEmpty() ? "" : "\n") + lines;
    };
    auto sweep = [&](const QString& caption, const std::vector<AnalysisPoint>& points,
                     ShownQuantities shown) {
        const int i = NearestWithinSpan(
            static_cast<int>(points.size()), [&](int k) { return points[k].KHz; }, frequencyKHz);
        if (i < 0)
            return QString();
        const AnalysisPoint& p = points[static_cast<size_t>(i)];
        return SweepReadout(caption, shown, p.KHz, p.Swr, p.R, p.X);
    };
    add(sweep(tr("Текущее"), current_, shownOf_[0]));
    add(FiguresReadout(frequencyKHz));
    add(sweep(tr("Предыдущее"), previous_, shownOf_[1]));
    const ReferenceTrace& r = reference_;
    const int i = NearestWithinSpan(
        r.KHz.size(), [&](int k) { return r.KHz[k]; }, frequencyKHz);
    if (i >= 0)
        add(SweepReadout(tr("Опорная"), referenceShown_, r.KHz[i], r.Swr[i], r.R[i], r.X[i]));
    for (const ChartTrace& trace : traces_.Traces()) {
        const std::vector<AnalysisPoint>& points = trace.Points;
        const int k = NearestWithinSpan(
            static_cast<int>(points.size()), [&](int j) { return points[j].KHz; }, frequencyKHz);
        if (k >= 0)
            add(TraceReadout(trace.Label, tracesShown_, points[k].Swr, points[k].R, points[k].X));
    }
    return text;
}

int TChart::MinimumSwrIndex() const
{
    // The mark sits on the SWR curve: none while SWR is not drawn.
    if (series_[2].Count() != static_cast<int>(current_.size()))
        return -1;
    // An index into current_ is used as a point of the SWR graph, which holds only because the
    // counts were found equal above.
    return LowestSwrIndex(current_);
}

void TChart::UpdateMinimumMark()
{
    minimum_.ShowAt(series_[2].Graph(), MinimumSwrIndex());
}

std::vector<const QCPGraph*> TChart::MeasuredGraphs() const
{
    std::vector<const QCPGraph*> graphs;
    for (const TLineSeries& s : series_)
        graphs.push_back(s.Graph());
    return graphs;
}

TChart::Items TChart::ItemsForTests() const
{
    return {cursor_.Line(),   cursor_.Box(),   minimum_.Marker(),
            minimum_.Label(), summary_.Item(), caption_.Item()};
}

namespace {

// Grows `range` to cover `more`: 40 to 60 with 55 to 80 gives 40 to 80. The first range is taken
// as it is, since joining it to the default 0 to 0 would keep zero in view.
void Widen(QCPRange& range, bool& found, const QCPRange& more)
{
    range = found ? QCPRange(std::min(range.lower, more.lower), std::max(range.upper, more.upper))
                  : more;
    found = true;
}

} // namespace

// Fits the value scales to the points within the frequency span in view, counting each curve on
// the axis it is drawn on, and then moves the labels that depend on those scales.
void TChart::FitValueAxisToView()
{
    QCPRange values, swr;
    bool foundValues = false, foundSwr = false;
    std::vector<const QCPGraph*> graphs(referenceGraphs_.begin(), referenceGraphs_.end());
    for (const TLineSeries& s : series_)
        graphs.push_back(s.Graph());
    // On SWR's own scale (at most 10) the predicted curve widens it; on the shared one it would
    // flatten R and X.
    if (swrAxis_)
        graphs.push_back(predicted_);
    for (const QCPGraph* graph : traces_.Graphs())
        graphs.push_back(graph);
    // The model's SWR as the predicted curve's: on the shared scale it would flatten R and X.
    const std::vector<const QCPGraph*> model = model_.Graphs();
    // The first two count on either scale setting and the third, SWR, only on its own axis, so
    // Graphs() has to return at least three in this order.
    graphs.insert(graphs.end(), model.begin(), model.begin() + 2);
    if (swrAxis_)
        graphs.push_back(model[2]);
    for (const QCPGraph* graph : graphs) {
        bool here = false;
        // Only keys within the visible span count, so zooming in on a dip stretches it to the full
        // height. A graph with no points there has no say.
        const QCPRange r = graph->getValueRange(here, QCP::sdBoth, xAxis->range());
        if (!here)
            continue;
        if (graph->valueAxis() == yAxis2)
            Widen(swr, foundSwr, r);
        else
            Widen(values, foundValues, r);
    }
    // Null leaves an axis as it was, so panning past the data does not collapse the scale.
    ShowValues(foundValues ? &values : nullptr, foundSwr ? &swr : nullptr);
    // The order matters. Pixel positions are right only after the new ranges; the summary then
    // avoids the ring and label where they now stand; the target's label goes last because it
    // gives way to the summary.
    minimum_.Place();
    summary_.Place(MeasuredGraphs(), KeepClear());
    PlaceTargetLabel();
}

// Pixel areas the summary should not cover. They are read at the moment of the call, so the axes,
// the resonance marks and the minimum's mark have to be in place before.
std::vector<QRectF> TChart::KeepClear() const
{
    std::vector<QRectF> clear = marks_.Areas();
    if (legend->visible())
        clear.push_back(legend->outerRect());
    // A null or hidden text gives an empty rectangle.
    auto of = [](const QCPItemText* text) {
        return text && text->visible()
                   ? QRectF(text->topLeft->pixelPosition(), text->bottomRight->pixelPosition())
                         .normalized()
                   : QRectF();
    };
    if (const QCPItemTracer* ring = minimum_.Marker(); ring && ring->visible()) {
        // A square of 16 pixels centred on the ring.
        const QPointF at = ring->position->pixelPosition();
        clear.push_back(QRectF(at - QPointF(8, 8), QSizeF(16, 16)));
        clear.push_back(of(minimum_.Label()));
    }
    if (targetLabel_ && targetLabel_->visible()) {
        // At the foot of its line, where it stands unless the summary sits there.
        const QFontMetrics metrics(targetLabel_->font());
        // Worked out for the foot of the line and not read from the item, which may still be at
        // the top from an earlier placing. Otherwise the summary would avoid the wrong spot.
        const double x = xAxis->coordToPixel(targetKHz_);
        const QRect plot = axisRect()->rect();
        clear.push_back(QRectF(x, plot.bottom() - metrics.height(),
                               metrics.horizontalAdvance(targetLabel_->text()), metrics.height()));
    }
    if (const QCPItemText* caption = model_.Caption(); caption->visible())
        clear.push_back(of(caption));
    return clear;
}

// Call after summary_.Place, since it looks at where the summary ended up.
void TChart::PlaceTargetLabel()
{
    if (!targetLabel_ || !targetLabel_->visible())
        return;
    // At the foot of its line, unless something sits there: then at the top.
    const QFontMetrics metrics(targetLabel_->font());
    const double x = xAxis->coordToPixel(targetKHz_);
    const QRect plot = axisRect()->rect();
    const QRectF foot(x, plot.bottom() - metrics.height(),
                      metrics.horizontalAdvance(targetLabel_->text()), metrics.height());
    // At the top too where the summary or the model's caption sits at its foot.
    auto over = [&foot](const QCPItemText* item) {
        return item && item->visible() &&
               foot.intersects(
                   QRectF(item->topLeft->pixelPosition(), item->bottomRight->pixelPosition())
                       .normalized());
    };
    const bool covered = over(summary_.Item()) || over(model_.Caption());
    targetLabel_->setPositionAlignment(Qt::AlignLeft | (covered ? Qt::AlignTop : Qt::AlignBottom));
    // In this ratio 0 is the top of the plot and 1 the bottom. The alignment changes along with it
    // so that the text hangs down from the top or stands up from the foot, inside the plot either
    // way.
    targetLabel_->position->setCoords(targetKHz_, covered ? 0 : 1);
}

// Sets the left scale from `values` and SWR's own from `swr`; a null range leaves that axis alone,
// and `swr` is ignored while SWR has no axis to itself.
void TChart::ShowValues(const QCPRange* values, const QCPRange* swr)
{
    // Keep the extreme values 1 % inside the plotting area, off the frame.
    if (values) {
        // Dividing by 98 makes each margin 1 % of the padded height: 0 to 98 becomes -1 to 99, 100
        // in all. Values that are all equal, say 50, get 49 to 51, as an axis needs some height.
        const double pad = values->size() > 0 ? values->size() / 98 : 1;
        yAxis->setRange(values->lower - pad, values->upper + pad);
    }
    if (swr && swrAxis_) {
        // From 1 to the highest SWR in view, but no higher than 10: the dip is what counts.
        const double top = std::max(1.1, std::min(10.0, swr->upper));
        const double pad = (top - 1) / 98;
        yAxis2->setRange(1 - pad, top + pad);
    }
}

// Sets the axes and the minimum's mark from figures the caller already has and so searches no
// points itself. `keys` of one frequency is widened by 1 kHz each way.
void TChart::ShowKnownRanges(QCPRange keys, const QCPRange* values, const QCPRange* swr,
                             int minimumIndex)
{
    if (keys.size() == 0)
        keys = QCPRange(keys.lower - 1, keys.upper + 1);
    {
        const QSignalBlocker knownValues(xAxis); // no pass over the points to fit them
        xAxis->setRange(keys);
    }
    // On the shared scale both ranges are joined into one for the left axis.
    if (!swrAxis_ && values && swr) {
        QCPRange all = *values;
        bool found = true;
        Widen(all, found, *swr);
        ShowValues(&all, nullptr);
    } else {
        // With SWR on its own axis each range goes to its side. On the shared scale at most one of
        // them is given here, and the left axis takes that one.
        ShowValues(values ? values : (swrAxis_ ? nullptr : swr), swr);
    }
    minimum_.ShowAt(series_[2].Graph(), minimumIndex);
    minimum_.Place();
    replot(QCustomPlot::rpQueuedReplot);
}

// Moves the SWR curves to the right axis or back to the left. Measured, reference and predicted
// graphs just change axis; traces and model are shown again from what they hold. The refit at the
// end is needed because the left scale was fitted with SWR on it, or without it, until now.
void TChart::SetSwrAxis(bool on)
{
    swrAxis_ = on;
    QCPAxis* axis = on ? yAxis2 : yAxis;
    series_[2].Graph()->setValueAxis(axis);
    series_[5].Graph()->setValueAxis(axis);
    referenceGraphs_[RefSwr]->setValueAxis(axis);
    predicted_->setValueAxis(axis);
    yAxis2->setVisible(on);
    yAxis2->setLabel(tr("КСВ"));
    // The left scale names only what it carries.
    yAxis->setLabel(on ? "R, abs(j)" : "R, abs(j), SWR");
    if (!traces_.Traces().empty())
        traces_.Show(traces_.Traces(), tracesShown_.Swr, tracesShown_.R, tracesShown_.X, axis);
    if (model_.Shown())
        model_.Show(model_.Points(), model_.Label(), modelShown_.Swr, modelShown_.R, modelShown_.X,
                    axis);
    Refit(false);
}

// The summary's rectangle goes along so that the read-out can keep off it; without a visible
// summary it is empty.
void TChart::MoveCursor(double frequencyKHz)
{
    const QString text = ReadoutAt(frequencyKHz);
    if (text.isEmpty())
        cursor_.Hide();
    else
        cursor_.Show(frequencyKHz, text,
                     summary_.Item() && summary_.Item()->visible()
                         ? QRectF(summary_.Item()->topLeft->pixelPosition(),
                                  summary_.Item()->bottomRight->pixelPosition())
                               .normalized()
                         : QRectF());
}

void TChart::HideCursor()
{
    cursor_.Hide();
}

void TChart::mouseMoveEvent(QMouseEvent* event)
{
    // While a marker is dragged the base class does not see the move, so the plot does not pan.
    // The marker is held to the span in view and set to a whole kHz: 14123.6 becomes 14124.
    if (draggedMarker_ >= 0) {
        const QCPRange view = xAxis->range();
        markerKHz_[static_cast<size_t>(draggedMarker_)] =
            std::round(std::clamp(xAxis->pixelToCoord(event->pos().x()), view.lower, view.upper));
        ShowMarkers();
        emit MarkersChanged();
    } else {
        QCustomPlot::mouseMoveEvent(event);
    }
    if (QRectF(axisRect()->rect()).contains(event->pos())) // right and bottom edges included
        MoveCursor(xAxis->pixelToCoord(event->pos().x()));
    else
        HideCursor();
    // A summary cut to its first line says the rest when the pointer rests on it.
    const QCPItemText* box = summary_.Item();
    const bool over = box && summary_.Shortened() &&
                      QRectF(box->topLeft->pixelPosition(), box->bottomRight->pixelPosition())
                          .normalized()
                          .contains(event->pos());
    // An empty text takes the tooltip away again.
    setToolTip(over ? summary_.Text() : QString());
}

void TChart::leaveEvent(QEvent* event)
{
    QCustomPlot::leaveEvent(event);
    HideCursor();
}

void TChart::changeEvent(QEvent* event)
{
    QCustomPlot::changeEvent(event);
    // Left for another window, the pointer may never come back to say it left.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        HideCursor();
    if (event->type() == QEvent::LanguageChange) {
        SayAnew();
        replot(rpQueuedReplot);
    }
}

// Every text set here has to be made again on a language change; the constructor uses the same
// method for the first time.
void TChart::SayAnew()
{
    title_->setText(tr("Зависимость выбранных параметров от частоты"));
    xAxis->setLabel(tr("Частота (кГц)"));
    yAxis2->setLabel(tr("КСВ"));
    // The caption depends on the sweep it was last compared with, so that span, or its absence,
    // was remembered and is passed again.
    if (HasReference())
        ShowReferenceCaption(referenceSweepShown_ ? &*referenceSweep_ : nullptr);
    if (targetLabel_)
        targetLabel_->setText(tr(" цель %1").arg(targetKHz_, 0, 'f', 0));
    minimum_.SayAnew();
    // The label's size may change with its words, so it is placed anew.
    minimum_.Place();
}

// Ctrl with the left button adds a marker, the left button near a marker picks it up, and anything
// else goes to the base class, which pans.
void TChart::mousePressEvent(QMouseEvent* event)
{
    const bool inside = QRectF(axisRect()->rect()).contains(event->pos());
    if (event->button() == Qt::LeftButton && inside &&
        event->modifiers().testFlag(Qt::ControlModifier)) {
        AddMarker(std::round(xAxis->pixelToCoord(event->pos().x())));
        return; // a marker, not the start of a pan
    }
    const int marker = event->button() == Qt::LeftButton ? MarkerNear(event->pos()) : -1;
    if (marker >= 0) {
        selectedMarker_ = draggedMarker_ = marker;
        // Without the focus the arrow and Delete keys would not reach keyPressEvent.
        setFocus(Qt::MouseFocusReason);
        ShowMarkers();
        emit MarkersChanged();
        return;
    }
    QCustomPlot::mousePressEvent(event);
}

// The base class never saw the press that picked up a marker, so it is not told of the release
// either. The marker stays selected for the keys.
void TChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (draggedMarker_ >= 0) {
        draggedMarker_ = -1;
        emit MarkersChanged();
        return;
    }
    QCustomPlot::mouseReleaseEvent(event);
}

void TChart::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // Other keys, and these three while no marker is selected, are left to the base class.
    if (selectedMarker_ < 0 ||
        (key != Qt::Key_Delete && key != Qt::Key_Left && key != Qt::Key_Right)) {
        QCustomPlot::keyPressEvent(event);
        return;
    }
    if (key == Qt::Key_Delete) {
        RemoveMarker(selectedMarker_);
        return;
    }
    // A reference, so the step below changes the marker in the list itself.
    double& khz = markerKHz_[static_cast<size_t>(selectedMarker_)];
    khz = NextPointKHz(khz, key == Qt::Key_Right ? 1 : -1);
    ShowMarkers();
    emit MarkersChanged();
}

// The kept point strictly above or below `khz`, found by binary search in rising frequency. With
// points at 100, 110 and 120, a marker at 113 goes right to 120 and left to 110; at either end it
// stays where it is.
double TChart::NextPointKHz(double khz, int step) const
{
    if (current_.empty())
        return khz + step; // no points to step along: a kHz
    if (step > 0) {
        const auto next =
            std::upper_bound(current_.begin(), current_.end(), khz,
                             [](double f, const AnalysisPoint& p) { return f < p.KHz; });
        return next == current_.end() ? khz : next->KHz;
    }
    const auto below = std::lower_bound(current_.begin(), current_.end(), khz,
                                        [](const AnalysisPoint& p, double f) { return p.KHz < f; });
    return below == current_.begin() ? khz : (below - 1)->KHz;
}

void TChart::ShowBands(const std::vector<HamBand>& bands)
{
    bands_.Show(bands);
    replot(QCustomPlot::rpQueuedReplot);
}

// Replaces all markers, numbered from 1 in the order given; those beyond MostMarkers are dropped.
// Unlike AddMarker and RemoveMarker it does not emit MarkersChanged, so a caller has to update its
// own views.
void TChart::SetMarkers(const std::vector<double>& khz)
{
    markerKHz_.assign(khz.begin(), khz.begin() + std::min<size_t>(MostMarkers, khz.size()));
    markerNumbers_.clear();
    for (size_t i = 0; i < markerKHz_.size(); ++i)
        markerNumbers_.push_back(static_cast<int>(i) + 1);
    // Both are indexes into the list just replaced.
    selectedMarker_ = draggedMarker_ = -1;
    ShowMarkers();
}

// Returns false and changes nothing when the chart is full. The new marker goes to the end of the
// lists and becomes the selected one.
bool TChart::AddMarker(double khz)
{
    if (static_cast<int>(markerKHz_.size()) >= MostMarkers)
        return false;
    // The lowest free number: with 1 and 3 in use the new marker is 2. Markers are thus not sorted
    // by number or by frequency.
    int number = 1;
    while (std::find(markerNumbers_.begin(), markerNumbers_.end(), number) != markerNumbers_.end())
        ++number;
    markerKHz_.push_back(khz);
    markerNumbers_.push_back(number);
    selectedMarker_ = static_cast<int>(markerKHz_.size()) - 1;
    ShowMarkers();
    emit MarkersChanged();
    return true;
}

// An index outside the list is ignored. The other markers keep their numbers.
void TChart::RemoveMarker(int index)
{
    if (index < 0 || index >= static_cast<int>(markerKHz_.size()))
        return;
    markerKHz_.erase(markerKHz_.begin() + index);
    markerNumbers_.erase(markerNumbers_.begin() + index);
    // The indexes after the removed marker have shifted, so the selection is dropped and does not
    // pass to a neighbour.
    selectedMarker_ = draggedMarker_ = -1;
    ShowMarkers();
    emit MarkersChanged();
}

int TChart::MarkerNear(const QPoint& position) const
{
    if (!QRectF(axisRect()->rect()).contains(position))
        return -1;
    return markerLines_.Near(position.x());
}

// The handles are placed before the redraw, which goes through the layer named "markers"; renaming
// that layer means changing it here too.
void TChart::ShowMarkers()
{
    markerLines_.Show(markerKHz_, markerNumbers_, selectedMarker_);
    PlaceMarkerHandles();
    layer("markers")->replot();
}

// Also runs just before a redraw of the plot, so it must not ask for one: a queued redraw
// requested here would set off the next without end. The progress line is found by its object
// name, as the chart keeps no pointer to it.
void TChart::PlaceMarkerHandles()
{
    std::vector<QRectF> clear;
    // The live drawing's progress line, at the top right while a sweep arrives.
    if (const auto* progress = findChild<QCPItemText*>("LiveProgress", Qt::FindDirectChildrenOnly);
        progress && progress->visible())
        clear.push_back(
            QRectF(progress->topLeft->pixelPosition(), progress->bottomRight->pixelPosition())
                .normalized());
    // The summary's box, wherever it went.
    if (const QCPItemText* box = summary_.Item(); box && box->visible())
        clear.push_back(
            QRectF(box->topLeft->pixelPosition(), box->bottomRight->pixelPosition()).normalized());
    markerLines_.StepAside(clear);
}

std::vector<QRectF> TChart::MarkerHandleAreas() const
{
    return markerLines_.HandleAreas();
}

namespace {

} // namespace

// One reading per marker, in the markers' order. Values are interpolated at the marker's own
// frequency, while the cursor's read-out takes the nearest point.
std::vector<TChart::MarkerReading> TChart::MarkerReadings() const
{
    std::vector<MarkerReading> readings;
    if (markerKHz_.empty())
        return readings;
    const std::vector<AnalysisPoint>& current = current_;
    const std::vector<AnalysisPoint>& previous = previous_;
    // The reference is kept as separate lists, while InterpolateAt takes points; they are put
    // together once for all markers.
    std::vector<AnalysisPoint> reference;
    for (int i = 0; i < reference_.KHz.size(); ++i)
        reference.push_back(
            {reference_.KHz[i], reference_.Swr[i], reference_.R[i], reference_.X[i]});
    for (size_t i = 0; i < markerKHz_.size(); ++i) {
        const double f = markerKHz_[i];
        std::vector<ValuesAt> traces;
        for (const ChartTrace& trace : traces_.Traces())
            traces.push_back(InterpolateAt(trace.Points, f));
        readings.push_back({markerNumbers_[i], f, !current.empty(), InterpolateAt(current, f),
                            InterpolateAt(previous, f), InterpolateAt(reference, f), traces});
    }
    return readings;
}

// Repaint fits the whole sweep again, which undoes any zoom and pan.
void TChart::mouseDoubleClickEvent(QMouseEvent* event)
{
    QCustomPlot::mouseDoubleClickEvent(event);
    Repaint();
}

void TChart::Repaint(bool queued)
{
    // The read-out belongs to the curves and scales before the change.
    HideCursor();
    Refit(queued);
}

// Sets the frequency span to the data's and fits everything that follows from it. With no points
// in the graphs looked at, the axes stay as they are. The model and the predicted curve have no
// part in the span.
void TChart::Refit(bool queued)
{
    const bool any = std::any_of(series_.begin(), series_.end(),
                                 [](const TLineSeries& s) { return s.Count() > 0; });
    UpdateMinimumMark();
    // The measured sweeps set the frequency span; the reference and the journal's traces alone
    // only without them.
    std::vector<const QCPGraph*> graphs;
    if (any) {
        for (const TLineSeries& s : series_)
            graphs.push_back(s.Graph());
    } else {
        graphs.assign(referenceGraphs_.begin(), referenceGraphs_.end());
        for (const QCPGraph* graph : traces_.Graphs())
            graphs.push_back(graph);
    }
    bool found = false;
    QCPRange keys;
    for (const QCPGraph* graph : graphs) {
        // Every point's frequency, a gap's too: a curve's gaps stay inside the sweep shown.
        const bool here = !graph->data()->isEmpty();
        // A graph's data are sorted by key, so the first and last points give its span without a
        // pass over the rest.
        const QCPRange r =
            here ? QCPRange(graph->data()->constBegin()->key, (graph->data()->constEnd() - 1)->key)
                 : QCPRange();
        if (here)
            keys =
                found ? QCPRange(std::min(keys.lower, r.lower), std::max(keys.upper, r.upper)) : r;
        found |= here;
    }
    if (found) {
        // An axis needs some width: a lone point at 7000 kHz is shown from 6999 to 7001.
        if (keys.size() == 0)
            keys = QCPRange(keys.lower - 1, keys.upper + 1);
        xAxis->setRange(keys); // the value axis follows
        // Called outright as well, because setRange sends no signal when the span is unchanged,
        // and new values at the old frequencies would keep the old scale.
        FitValueAxisToView();
    }
    // Only a measured sweep can put the reference out of range. When the reference sets the span
    // itself there is nothing to compare with.
    ShowReferenceCaption(any && found ? &keys : nullptr);
    minimum_.Place();
    if (queued)
        updateLayout(); // the cursor and the summary's corner read the new geometry at once
    replot(queued ? QCustomPlot::rpQueuedReplot : QCustomPlot::rpRefreshHint);
}

void TChart::SetReference(ReferenceTrace trace, ShownQuantities shown)
{
    reference_ = std::move(trace);
    ShowReference(shown);
}

void TChart::ShowReferenceCaption(const QCPRange* sweep)
{
    if (!HasReference()) {
        caption_.Hide();
        return;
    }
    // Remembered for SayAnew, which writes the caption again in another language.
    referenceSweepShown_ = sweep != nullptr;
    if (sweep)
        referenceSweep_ = *sweep;
    QString text = tr("Опорная кривая: %1").arg(reference_.Name);
    // The ends are the first and last points, so the list has to rise in frequency and hold at
    // least one. Spans that just touch count as overlapping. Whole kHz are written without
    // decimals: 7000 to 7200.5 reads 7000–7200.5.
    const double low = reference_.KHz.front(), high = reference_.KHz.back();
    // A reference of another band lies off the axes the sweep sets: say so, and where it is.
    if (sweep && (high < sweep->lower || low > sweep->upper))
        text += tr(" — вне диапазона сканирования (%1–%2 кГц)")
                    .arg(QString::number(low, 'f', low == std::floor(low) ? 0 : 1),
                         QString::number(high, 'f', high == std::floor(high) ? 0 : 1));
    caption_.Show(text);
}

void TChart::ShowReference(ShownQuantities shown)
{
    referenceShown_ = shown;
    // Both lists follow the order of referenceGraphs_: R, X, SWR.
    const QVector<double>* values[] = {&reference_.R, &reference_.X, &reference_.Swr};
    const bool on[] = {shown.R, shown.X, shown.Swr};
    for (size_t q = 0; q < referenceGraphs_.size(); ++q) {
        // For a quantity not shown both stay empty, and setData then clears its graph.
        QVector<double> keys, kept;
        if (on[q]) {
            // An infinite SWR or R (a reflection of 1) has no place on the axis: left out.
            for (int i = 0; i < reference_.KHz.size(); ++i) {
                if (std::isfinite((*values[q])[i])) {
                    keys.push_back(reference_.KHz[i]);
                    kept.push_back((*values[q])[i]);
                }
            }
        }
        referenceGraphs_[q]->setData(keys, kept, true);
    }
    Repaint();
}

void TChart::SetTraces(std::vector<ChartTrace> traces, ShownQuantities shown)
{
    tracesShown_ = shown;
    // Drawn against the axis SWR uses at this moment; SetSwrAxis shows the traces again when that
    // changes.
    traces_.Show(std::move(traces), shown.Swr, shown.R, shown.X, swrAxis_ ? yAxis2 : yAxis);
    Repaint();
}

void TChart::SetModel(std::vector<AnalysisPoint> points, const QString& label,
                      ShownQuantities shown)
{
    modelShown_ = shown;
    model_.Show(std::move(points), label, shown.Swr, shown.R, shown.X, swrAxis_ ? yAxis2 : yAxis);
    Repaint();
}

// Shows the same model with another choice of quantities; without a model it does nothing, not
// even a repaint.
void TChart::ShowModel(ShownQuantities shown)
{
    if (model_.Shown())
        SetModel(model_.Points(), model_.Label(), shown);
}

void TChart::ClearModel()
{
    model_.Clear();
    Repaint();
}

void TChart::ShowTraces(ShownQuantities shown)
{
    if (!traces_.Traces().empty())
        SetTraces(traces_.Traces(), shown);
}

void TChart::ClearTraces()
{
    traces_.Clear();
    Repaint();
}

void TChart::ClearReference()
{
    reference_ = ReferenceTrace();
    // Emptied here directly, as only ShowReference would otherwise fill them from reference_. With
    // the reference gone, Repaint also hides its caption.
    for (QCPGraph* graph : referenceGraphs_)
        graph->data()->clear();
    Repaint();
}

void TChart::dragEnterEvent(QDragEnterEvent* event)
{
    // The first URL alone decides, and dropEvent likewise reports just the first file.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void TChart::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    event->acceptProposedAction();
    emit FileDropped(urls.first().toLocalFile());
}

void TChart::ApplyMargins()
{
    // In whole pixels, rounded down: a width of 900 gives 18 on each side.
    const int dx = width() * 2 / 100;
    const int dy = height() * 2 / 100;
    plotLayout()->setMargins(QMargins(dx, dy, dx, dy));
}

void TChart::resizeEvent(QResizeEvent* event)
{
    // Before the base class lays out the plot, so that it uses the margins of the new size.
    ApplyMargins();
    QCustomPlot::resizeEvent(event);
}

void TChart::ShowPredicted(const std::vector<double>& khz, const std::vector<double>& swr)
{
    QVector<double> keys(static_cast<int>(khz.size())), values(static_cast<int>(khz.size()));
    for (size_t i = 0; i < khz.size() && i < swr.size(); ++i) {
        keys[static_cast<int>(i)] = khz[i];
        // An open circuit's infinite SWR drawn off the top of any scale.
        values[static_cast<int>(i)] = std::min(swr[i], 1e6);
    }
    predicted_->setData(keys, values, true);
    // On the shared scale the curve is left out of the fit, so a new one changes nothing there.
    if (swrAxis_)
        FitValueAxisToView();
    replot(rpQueuedReplot);
}

// The row exists only while there is a caption: it is made with the first text and later texts
// reuse it.
void TChart::SetSideCaption(const QString& text)
{
    if (text.isEmpty()) {
        if (sideCaption_) {
            // remove deletes the element and leaves its row empty, and simplify drops that row.
            // The pointer is cleared so that the next text builds a new one.
            plotLayout()->remove(sideCaption_);
            plotLayout()->simplify();
            sideCaption_ = nullptr;
        }
    } else {
        if (!sideCaption_) {
            plotLayout()->insertRow(1);
            sideCaption_ = new QCPTextElement(this);
            sideCaption_->setTextColor(QColor(0, 105, 105));
            QFont bold = font();
            bold.setBold(true);
            sideCaption_->setFont(bold);
            plotLayout()->addElement(1, 0, sideCaption_);
        }
        sideCaption_->setText(text);
    }
    replot(rpQueuedReplot);
}

// True as soon as one of the previous sweep's three series has points, whichever quantities are
// drawn.
bool TChart::PreviousShown() const
{
    return series_[3].Count() + series_[4].Count() + series_[5].Count() > 0;
}

// Marks a target frequency with a line and a label; zero or less hides both. They are made on
// first use and only moved after that.
void TChart::ShowTarget(double khz)
{
    targetKHz_ = khz > 0 ? khz : 0;
    if (!targetLine_) {
        targetLine_ = new QCPItemLine(this);
        targetLine_->setObjectName("TargetLine");
        targetLine_->setPen(QPen(QColor(200, 110, 0), 1, Qt::DashDotLine));
        targetLabel_ = new QCPItemText(this);
        targetLabel_->setColor(QColor(200, 110, 0));
        targetLabel_->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
        // Across they follow the frequency, so zooming moves them with the curves. Up and down
        // they are a share of the plot's height, so the line runs from top to bottom on any value
        // scale.
        for (QCPItemPosition* p : {targetLine_->start, targetLine_->end, targetLabel_->position}) {
            p->setTypeX(QCPItemPosition::ptPlotCoords);
            p->setTypeY(QCPItemPosition::ptAxisRectRatio);
        }
        targetLine_->setClipToAxisRect(true);
        targetLabel_->setClipToAxisRect(true);
    }
    targetLine_->start->setCoords(targetKHz_, 0);
    targetLine_->end->setCoords(targetKHz_, 1);
    targetLabel_->position->setCoords(targetKHz_, 1);
    targetLabel_->setText(tr(" цель %1").arg(targetKHz_, 0, 'f', 0));
    targetLine_->setVisible(targetKHz_ > 0);
    targetLabel_->setVisible(targetKHz_ > 0);
    // The label was just put at the foot; here it moves to the top if the summary or the model's
    // caption is in the way.
    PlaceTargetLabel();
    replot(rpQueuedReplot);
}

QString TChart::SideCaption() const
{
    return sideCaption_ ? sideCaption_->text() : QString();
}

void TChart::ClearAnalysis()
{
    ranges_.Clear();
    marks_.Clear();
    summary_.Clear();
}

// Old shading, marks and summary go first, so an analysis without points leaves the chart bare of
// them.
void TChart::ShowAnalysis(const SweepAnalysis& analysis, ShownQuantities shown, const QString& more)
{
    ClearAnalysis();
    if (analysis.Points == 0)
        return;
    // Guides where SWR has a scale of its own: the right axis, or SWR the only quantity.
    QCPAxis* swrScale = swrAxis_ ? yAxis2 : (shown.Swr && !shown.R && !shown.X ? yAxis : nullptr);
    ranges_.Show(analysis, shown.Swr ? swrScale : nullptr);
    marks_.Show(analysis);
    summary_.Show(analysis, more);
    // After the marks, whose areas KeepClear reads, and before the target's label, which gives way
    // to the summary.
    summary_.Place(MeasuredGraphs(), KeepClear());
    PlaceTargetLabel();
}
