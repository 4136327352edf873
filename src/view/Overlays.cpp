// What the chart shows over its six series, one small class each on a layer of its own.
#include "Overlays.h"
#include "Figures.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <limits>

#include "Survey.h"
#include "Texts.h"

namespace {

// Pale tones and shapes none of the six series uses.
const QColor RangeFill(255, 190, 60, 45);
const QColor RangeEdge(230, 160, 30, 120);
const QColor ResonanceMark(150, 70, 190);
const QColor Guide(230, 150, 40);

} // namespace

// The new layer is placed relative to `neighbour`, which must exist by then. So the order of
// construction matters: the ranges before the bands, the resonance marks before the summary and
// the markers, the summary before the minimum and the reference caption, and that caption before
// the cursor.
ChartOverlay::ChartOverlay(QCustomPlot& plot, const QString& layer, const QString& neighbour,
                           QCustomPlot::LayerInsertMode mode)
    : plot_(plot)
{
    plot.addLayer(layer, plot.layer(neighbour), mode);
    layer_ = plot.layer(layer);
}

// removeItem deletes the item, so a class that keeps its own pointers to items (box_, strips_,
// labels_, handles_) must drop them along with this call.
void ChartOverlay::RemoveAll()
{
    for (QCPAbstractItem* item : items_)
        plot_.removeItem(item);
    items_.clear();
}

RangeShading::RangeShading(QCustomPlot& plot)
    : ChartOverlay(plot, "ranges", "main", QCustomPlot::limBelow) // behind the curves
{
}

void RangeShading::Show(const SweepAnalysis& analysis, QCPAxis* swrScale)
{
    RemoveAll();
    for (const SwrRange& r : analysis.Ranges) {
        // Only the first threshold's ranges are shaded. The comparison is exact, so SwrMax has to
        // hold the very value in the table, not one computed anew.
        if (r.SwrMax != SwrThresholds[0])
            continue;
        auto* band = Add(new QCPItemRect(&plot_));
        // The height is a share of the plot, 0 at the top and 1 at the bottom, so the band fills
        // it at any value scale; the sides stay in kHz and follow the zoom.
        band->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->topLeft->setCoords(r.FromKHz, 0);
        band->bottomRight->setCoords(r.ToKHz, 1);
        band->setPen(QPen(RangeEdge, 1));
        band->setBrush(RangeFill);
    }
    // Without an SWR axis the levels have no place to be drawn at, but the shading above still
    // stands.
    if (!swrScale)
        return;
    for (double level : SwrThresholds) {
        auto* guide = Add(new QCPItemStraightLine(&plot_));
        // A new item uses the plot's default axes; both points are moved to the SWR axis, or the
        // level would be read on another scale.
        guide->point1->setAxes(plot_.xAxis, swrScale);
        guide->point2->setAxes(plot_.xAxis, swrScale);
        // The line is endless: 0 and 1 only give it a horizontal direction and are not its ends.
        guide->point1->setCoords(0, level);
        guide->point2->setCoords(1, level);
        guide->setPen(QPen(Guide, 1, Qt::DashDotLine));
    }
}

ResonanceMarks::ResonanceMarks(QCustomPlot& plot)
    : ChartOverlay(plot, "marks", "main", QCustomPlot::limAbove)
{
}

void ResonanceMarks::Show(const SweepAnalysis& analysis)
{
    RemoveAll();
    for (double f : analysis.ResonancesKHz) {
        auto* mark = Add(new QCPItemLine(&plot_));
        mark->start->setTypeY(QCPItemPosition::ptAxisRectRatio);
        mark->end->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // The arrow starts at the bottom edge and points up over 4% of the plot's height, 16
        // pixels in a plot of 400.
        mark->start->setCoords(f, 1);
        mark->end->setCoords(f, 0.96);
        mark->setPen(QPen(ResonanceMark, 3));
        mark->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 8, 8));
    }
}

// Gives the pixels around each arrow for the text boxes to keep clear of. They hold for the
// present layout and range only, so ask again after a zoom or a resize. An arrow from (100, 396)
// to (100, 380) has no width and a negative height; put upright and widened for its head it covers
// x from 94 to 106 and y from 376 to 398.
std::vector<QRectF> ResonanceMarks::Areas() const
{
    std::vector<QRectF> areas;
    for (QCPAbstractItem* item : items_)
        if (auto* mark = qobject_cast<QCPItemLine*>(item))
            areas.push_back(QRectF(mark->start->pixelPosition(), mark->end->pixelPosition())
                                .normalized()
                                .adjusted(-6, -4, 6, 2));
    return areas;
}

SummaryBox::SummaryBox(QCustomPlot& plot)
    : ChartOverlay(plot, "summary", "marks", QCustomPlot::limAbove)
{
}

void SummaryBox::Show(const SweepAnalysis& analysis, const QString& more)
{
    Clear();
    // box_ stays null after an empty analysis, and Place then does nothing.
    if (analysis.Points == 0)
        return;
    box_ = Add(new QCPItemText(&plot_));
    box_->setObjectName("Summary");
    // The whole text is kept apart from the box, because Place may cut what the box shows to one
    // line.
    text_ = SummaryText(analysis) + (more.isEmpty() ? QString() : "\n" + more);
    box_->setText(text_);
    box_->setTextAlignment(Qt::AlignLeft);
    box_->setColor(QColor(60, 60, 60));
    box_->setPen(QPen(QColor(200, 200, 200)));
    box_->setBrush(QColor(255, 255, 255, 225));
    box_->setPadding(QMargins(5, 3, 5, 3));
    // Only the kind of position is set here; the corner itself comes from Place, which has to
    // follow each Show.
    box_->position->setType(QCPItemPosition::ptAxisRectRatio);
}

void SummaryBox::Clear()
{
    RemoveAll();
    box_ = nullptr;
}

void SummaryBox::Place(const std::vector<const QCPGraph*>& graphs,
                       const std::vector<QRectF>& keepClear)
{
    if (!box_)
        return;
    // The full text goes back first, so that a box cut short earlier grows again once there is
    // room.
    box_->setText(text_);
    if (!PlaceIn(graphs, keepClear)) {
        // No corner leaves the marks free: the first line only; the rest is in the tooltip.
        box_->setText(text_.section('\n', 0, 0));
        // The result no longer matters: one line is shown even where it still covers something.
        PlaceIn(graphs, keepClear);
    }
}

bool SummaryBox::PlaceIn(const std::vector<const QCPGraph*>& graphs,
                         const std::vector<QRectF>& keepClear)
{
    // The corner with the fewest points under the box, so that no curve hides behind it.
    const QRect area = plot_.axisRect()->rect();
    // The box is measured from its text before it is drawn. The 14 by 10 added is the padding, 5
    // and 3 on each side, with 4 pixels to spare both ways.
    const QFontMetrics metrics(box_->font());
    const QSize box =
        metrics.boundingRect(QRect(0, 0, 2000, 200), 0, box_->text()).size() + QSize(14, 10);
    // The order is top left, top right, bottom left, bottom right. The code below relies on it: an
    // even index is on the left and an index under 2 at the top.
    const QRect corners[4] = {
        QRect(area.topLeft() + QPoint(4, 4), box),
        QRect(QPoint(area.right() - box.width() - 4, area.top() + 4), box),
        QRect(QPoint(area.left() + 4, area.bottom() - box.height() - 4), box),
        QRect(area.bottomRight() - QPoint(box.width() + 4, box.height() + 4), box),
    };
    int counts[4] = {0, 0, 0, 0};
    for (const QCPGraph* graph : graphs) {
        // A few points per pixel column tell as well as all 30005 which corner is free.
        const int n = graph->dataCount();
        // With 30005 points and a plot 800 pixels wide this is 30005 / 3200 = 9, so about 3334
        // points are looked at. The inner max guards against a plot without width, the outer one
        // keeps the loop moving when points are few.
        const int stride = std::max(1, n / std::max(1, 4 * area.width()));
        const auto begin = graph->data()->constBegin();
        for (int i = 0; i < n; i += stride) {
            const QCPGraphData& p = *(begin + i);
            // Converted by the graph's own axes, so curves on different value scales can be
            // counted together in pixels.
            const QPointF at = graph->coordsToPixels(p.key, p.value);
            for (int c = 0; c < 4; ++c)
                counts[c] += corners[c].contains(at.toPoint());
        }
    }
    // The top right is the progress line's ("Готово: …", "Повтор: сканирование 12 · Прием: …"):
    // the summary never sits under it, nor top left where the two would meet. The line comes
    // and goes with each sweep of a run, so room is kept for the longest it says.
    counts[1] = std::numeric_limits<int>::max();
    const int progress = metrics.horizontalAdvance(
        Tr("Overlays", "Повтор: сканирование 99 · Прием: 30005 точек, 30000 кГц, 99 с"));
    if (box.width() + progress + 16 > area.width())
        counts[0] = std::numeric_limits<int>::max();
    // The lowest SWR's ring and label, the resonance arrows and the target's label stay seen.
    bool anyFree = false;
    // The counts now rank the corners in three steps: the maximum is ruled out, one less covers a
    // mark, and anything lower is the number of curve points under the box.
    for (int c = 0; c < 4; ++c) {
        if (counts[c] == std::numeric_limits<int>::max())
            continue;
        const bool covers = std::any_of(keepClear.begin(), keepClear.end(), [&](const QRectF& r) {
            return r.isValid() && QRectF(corners[c]).intersects(r);
        });
        if (covers)
            counts[c] = std::numeric_limits<int>::max() - 1; // a last resort, not a choice
        else
            anyFree = true;
    }
    // The first of equal counts wins, so a tie goes to the top left, then the bottom left. With
    // counts of max, max, 12 and 3 the bottom right is taken: x = 0.99, y = 0.98. The top right
    // cannot win, as the bottom corners rank below the maximum.
    const int best = static_cast<int>(std::min_element(counts, counts + 4) - counts);
    const double x = best % 2 == 0 ? 0.01 : 0.99;
    const double y = best < 2 ? 0.02 : 0.98;
    box_->position->setCoords(x, y);
    box_->setPositionAlignment((best % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                               (best < 2 ? Qt::AlignTop : Qt::AlignBottom));
    // False when each corner still allowed covers something; Place then tries again with the short
    // text.
    return anyFree;
}

MinimumMark::MinimumMark(QCustomPlot& plot)
    : ChartOverlay(plot, "minimum", "summary", QCustomPlot::limBelow)
{
    marker_ = Add(new QCPItemTracer(&plot_));
    marker_->setStyle(QCPItemTracer::tsCircle);
    marker_->setSize(10);
    marker_->setPen(QPen(Qt::blue, 2));
    // The ring sits on a measured point, not between two, so it agrees with the figures in the
    // label.
    marker_->setInterpolating(false);
    label_ = Add(new QCPItemText(&plot_));
    // Hung on the ring's position, the label moves with it, and its coordinates become an offset
    // in pixels from that point.
    label_->position->setParentAnchor(marker_->position);
    label_->position->setCoords(0, 18);
    label_->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label_->setColor(Qt::blue);
    label_->setBrush(QColor(255, 255, 255, 210));
    label_->setPadding(QMargins(3, 1, 3, 1));
    ShowAt(nullptr, -1);
}

// A null graph, a negative index or one past the end hides both the ring and the label. Otherwise
// the ring is tied to the point's key, and Place arranges the label around it.
void MinimumMark::ShowAt(QCPGraph* graph, int i)
{
    if (!graph || i >= graph->data()->size())
        i = -1; // said again after the curve changed under it: the next analysis places it
    graph_ = graph;
    index_ = i;
    marker_->setVisible(i >= 0);
    label_->setVisible(i >= 0);
    if (i < 0)
        return;
    const QCPGraphData& point = *(graph->data()->constBegin() + i);
    marker_->setGraph(graph);
    marker_->setGraphKey(point.key);
    label_->setText(Tr("Overlays", "мин. КСВ %1 на %2 кГц")
                        .arg(QString::number(point.value, 'f', 2))
                        .arg(point.key, 0, 'f', 0));
}

void MinimumMark::Place()
{
    if (!marker_->visible())
        return;
    // A tracer normally finds its point when it is drawn; it is asked to do so now because the
    // label is laid out from its pixels.
    marker_->updatePosition();
    const QPointF at = marker_->position->pixelPosition();
    const QRect area = plot_.axisRect()->rect();
    const QFontMetrics metrics(label_->font());
    // Half the label with its padding. If the plot starts at x = 50, the point is at 70 and this
    // is 60, a centred label would begin at 10, so it is aligned to run right from the point
    // instead.
    const int half = metrics.horizontalAdvance(label_->text()) / 2 + 4;
    const int tall = metrics.height() + 20;
    Qt::Alignment horizontal = Qt::AlignHCenter;
    if (at.x() - half < area.left())
        horizontal = Qt::AlignLeft;
    else if (at.x() + half > area.right())
        horizontal = Qt::AlignRight;
    // Pixels grow downwards. With the plot's bottom at 400, a font 15 high and the point at 380,
    // 380 + 35 passes the edge and the label goes above the ring.
    const bool above = at.y() + tall > area.bottom();
    label_->position->setCoords(0, above ? -12 : 12);
    label_->setPositionAlignment(horizontal | (above ? Qt::AlignBottom : Qt::AlignTop));
}

ReferenceCaption::ReferenceCaption(QCustomPlot& plot)
    : ChartOverlay(plot, "caption", "summary", QCustomPlot::limAbove)
{
    caption_ = Add(new QCPItemText(&plot_));
    caption_->position->setType(QCPItemPosition::ptAxisRectRatio);
    // The bottom left corner; the model's caption takes the bottom right, so the two can be shown
    // together.
    caption_->position->setCoords(0.01, 0.99);
    caption_->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    caption_->setColor(QColor(80, 80, 80));
    caption_->setBrush(QColor(255, 255, 255, 210));
    caption_->setPadding(QMargins(3, 1, 3, 1));
    caption_->setVisible(false);
}

void ReferenceCaption::Show(const QString& text)
{
    caption_->setText(text);
    caption_->setVisible(true);
}

void ReferenceCaption::Hide()
{
    caption_->setVisible(false);
}

CursorOverlay::CursorOverlay(QCustomPlot& plot)
    : ChartOverlay(plot, "cursor", "caption", QCustomPlot::limAbove)
{
    // A layer with a buffer of its own can be redrawn alone. Without it, layer_->replot() would
    // draw the whole chart for each move of the cursor.
    layer_->setMode(QCPLayer::lmBuffered);
    line_ = Add(new QCPItemStraightLine(&plot_));
    line_->setPen(QPen(Qt::darkGray, 1));
    box_ = Add(new QCPItemText(&plot_));
    // Across, the box is tied to the key and so stays beside the line; down, it is placed by share
    // of the plot's height.
    box_->position->setTypeX(QCPItemPosition::ptPlotCoords);
    box_->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
    box_->setTextAlignment(Qt::AlignLeft);
    box_->setPen(QPen(Qt::gray));
    box_->setBrush(QColor(255, 255, 255, 230));
    box_->setPadding(QMargins(4, 2, 4, 2));
    SetVisible(false);
}

void CursorOverlay::Show(double key, const QString& text, const QRectF& avoid)
{
    line_->point1->setCoords(key, 0);
    line_->point2->setCoords(key, 1);
    // As many lines as the plot's height holds (many journal traces, a short chart); the rest
    // counted in the last.
    QStringList lines = text.split('\n');
    const QFontMetrics metrics(box_->font());
    // A plot 112 pixels high with lines of 16 has room for (112 - 12) / 16 = 6. Of ten lines five
    // are kept, and the sixth says that five more follow. With room for fewer than two lines the
    // text is left whole, as a line of text and the count would not both fit.
    const int room = (plot_.axisRect()->rect().height() - 12) / std::max(1, metrics.lineSpacing());
    if (lines.size() > room && room >= 2) {
        const int left = static_cast<int>(lines.size()) - (room - 1);
        lines = lines.mid(0, room - 1);
        lines << Tr("Overlays", "… и еще %n строк", nullptr, left);
    }
    box_->setText(lines.join('\n'));
    // The box sits beside the line, on the side with more room; where that covers the summary,
    // on the other side, else below the summary.
    const bool left = plot_.xAxis->coordToPixel(key) > plot_.axisRect()->center().x();
    // Moves the box and returns the pixels it then covers. On the left of the line its right edge
    // touches the line, on the right its left edge does.
    auto place = [&](bool onLeft, double y) {
        box_->setPositionAlignment((onLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        box_->position->setCoords(key, y);
        return QRectF(box_->topLeft->pixelPosition(), box_->bottomRight->pixelPosition())
            .normalized();
    };
    const QRect area = plot_.axisRect()->rect();
    // A place will do if it lies wholly inside the plot and does not touch `avoid`; an empty
    // `avoid` rules nothing out.
    auto clear = [&](const QRectF& r) {
        return avoid.isEmpty() || !r.intersects(avoid) ? area.contains(r.toRect()) : false;
    };
    // Each call of place moves the box, and && stops at the first place that will do, so the box
    // is left there. If none of the four will do, it goes back to the roomier side at the top.
    if (!clear(place(left, 0.02)) && !clear(place(!left, 0.02))) {
        // The height just under `avoid` as a share of the plot: with its bottom at 90 and a plot
        // from 20, 400 high, (94 - 20) / 400 = 0.185.
        const double below = (avoid.bottom() + 4 - area.top()) / std::max(1, area.height());
        if (!clear(place(left, below)) && !clear(place(!left, below)))
            place(left, 0.02);
    }
    SetVisible(true);
    layer_->replot();
}

bool CursorOverlay::Hide()
{
    // Asked before hiding, so that the caller learns whether anything went from view, and nothing
    // is redrawn when nothing did.
    const bool shown = Shown();
    SetVisible(false);
    if (shown)
        layer_->replot();
    return shown;
}

void CursorOverlay::SetVisible(bool visible)
{
    line_->setVisible(visible);
    box_->setVisible(visible);
}

namespace {

const QColor BandFill(120, 140, 170, 28);
const QColor BandEdge(120, 140, 170, 110);
const QColor BandName(90, 105, 130);
const QColor MarkerColour(40, 40, 40);
const QColor SelectedMarker(220, 90, 0);
// The band ruler's height in pixels.
constexpr int StripHeight = 14;

} // namespace

BandStrips::BandStrips(QCustomPlot& plot)
    : ChartOverlay(plot, "bands", "ranges", QCustomPlot::limBelow)
{
    // Room above the plot for the ruler, placed in pixels once the layout is known.
    plot.axisRect()->setMinimumMargins(QMargins(0, StripHeight + 4, 0, 0));
    // Every layout places the strips again, so they follow a zoom or a resize. The connection ends
    // with the plot and not with this object, which therefore has to live through the plot's last
    // layout.
    QObject::connect(&plot, &QCustomPlot::afterLayout, &plot, [this] { Place(); });
}

// strips_, labels_ and bands_ run in parallel: Place uses one index for all three, so they are
// emptied and filled together.
void BandStrips::Show(const std::vector<HamBand>& bands)
{
    RemoveAll();
    strips_.clear();
    labels_.clear();
    bands_ = bands;
    for (const HamBand& band : bands) {
        auto* strip = Add(new QCPItemRect(&plot_));
        // The strip lies above the plot's area, where clipping would hide it. The edge lines below
        // stay clipped and so run inside the plot only.
        strip->setClipToAxisRect(false);
        strip->setPen(QPen(BandEdge, 1));
        strip->setBrush(BandFill);
        strips_.push_back(strip);
        for (double edge : {band.FromKHz, band.ToKHz}) {
            auto* line = Add(new QCPItemStraightLine(&plot_));
            line->point1->setCoords(edge, 0);
            line->point2->setCoords(edge, 1);
            line->setPen(QPen(BandEdge, 1, Qt::DotLine));
        }
        auto* label = Add(new QCPItemText(&plot_));
        label->setClipToAxisRect(false);
        label->setPositionAlignment(Qt::AlignCenter);
        label->setText(QString::fromStdString(band.Name));
        label->setColor(BandName);
        label->setPadding(QMargins(0, 0, 0, 0));
        labels_.push_back(label);
    }
    Place();
}

void BandStrips::Place()
{
    const QCPRange view = plot_.xAxis->range();
    const QRect area = plot_.axisRect()->rect();
    for (size_t i = 0; i < strips_.size(); ++i) {
        // Outside the plot, nothing clips them: each covers only the part of its band in view.
        const double from = std::max(bands_[i].FromKHz, view.lower);
        const double to = std::min(bands_[i].ToKHz, view.upper);
        const double left = plot_.xAxis->coordToPixel(from);
        const double right = plot_.xAxis->coordToPixel(to);
        const bool seen = to > from;
        strips_[i]->setVisible(seen);
        strips_[i]->topLeft->setType(QCPItemPosition::ptAbsolute);
        strips_[i]->bottomRight->setType(QCPItemPosition::ptAbsolute);
        // The strip runs from 16 to 2 pixels above the plot, within the 18 the constructor
        // reserved.
        strips_[i]->topLeft->setCoords(left, area.top() - StripHeight - 2);
        strips_[i]->bottomRight->setCoords(right, area.top() - 2);
        labels_[i]->position->setType(QCPItemPosition::ptAbsolute);
        labels_[i]->position->setCoords((left + right) / 2, area.top() - 2 - StripHeight / 2.0);
        labels_[i]->setVisible(seen); // wider than a narrow band, centred over it
    }
}

std::vector<const QCPItemText*> BandStrips::Labels() const
{
    return {labels_.begin(), labels_.end()};
}

MarkerLines::MarkerLines(QCustomPlot& plot)
    : ChartOverlay(plot, "markers", "marks", QCustomPlot::limAbove)
{
    layer_->setMode(QCPLayer::lmBuffered); // a dragged marker redraws nothing else
}

// `numbers` needs an entry for each frequency, as at() throws where one is missing. `selected` is
// an index into them, not a marker's number; -1 selects none. The handles start in the top row,
// and StepAside spreads them.
void MarkerLines::Show(const std::vector<double>& khz, const std::vector<int>& numbers,
                       int selected)
{
    RemoveAll();
    khz_ = khz;
    handles_.clear();
    for (size_t i = 0; i < khz.size(); ++i) {
        const bool chosen = static_cast<int>(i) == selected;
        const QColor colour = chosen ? SelectedMarker : MarkerColour;
        auto* line = Add(new QCPItemStraightLine(&plot_));
        line->point1->setCoords(khz[i], 0);
        line->point2->setCoords(khz[i], 1);
        line->setPen(QPen(colour, chosen ? 1.5 : 1, Qt::DashLine));
        auto* handle = Add(new QCPItemText(&plot_));
        handle->position->setTypeX(QCPItemPosition::ptPlotCoords);
        handle->position->setTypeY(QCPItemPosition::ptAxisRectRatio);
        handle->position->setCoords(khz[i], 0);
        handle->setPositionAlignment(Qt::AlignHCenter | Qt::AlignTop);
        handle->setText(QString::number(numbers.at(i)));
        handle->setColor(Qt::white);
        handle->setBrush(colour);
        handle->setPadding(QMargins(4, 1, 4, 1));
        QFont font = handle->font();
        font.setBold(true);
        handle->setFont(font);
        handles_.push_back(handle);
    }
}

namespace {

// Works out the handle's rectangle from its font and padding, so that a place can be tried without
// moving the item. `x` is the middle: 7 pixels of text with padding of 4 on each side make 15,
// from 92.5 for x = 100.
QRectF HandleArea(const QCPItemText& handle, double x, double top)
{
    const QFontMetricsF metrics(handle.font());
    const QMargins pad = handle.padding();
    const double w = metrics.horizontalAdvance(handle.text()) + pad.left() + pad.right();
    const double h = metrics.height() + pad.top() + pad.bottom();
    return QRectF(x - w / 2, top, w, h);
}

} // namespace

// Moves handles down, row by row, until they cover neither each other nor `keepClear`. The result
// rests on pixels, so it has to be run again after a zoom, a resize or Show.
void MarkerLines::StepAside(const std::vector<QRectF>& keepClear)
{
    const QRect area = plot_.axisRect()->rect();
    // The plot's height is divided by at the end, so a plot without any is left alone.
    if (handles_.empty() || area.height() <= 0)
        return;
    std::vector<size_t> order(handles_.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto x = [&](size_t i) { return plot_.xAxis->coordToPixel(khz_[i]); };
    // Going from left to right, the leftmost of crowded handles keeps the upper row, whatever
    // order the markers are listed in.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return x(a) < x(b); });
    std::vector<QRectF> taken;
    constexpr int MostRows = 8;
    for (size_t i : order) {
        QRectF place;
        // On its line, but whole inside the plot at its edges.
        const QRectF onLine = HandleArea(*handles_[i], x(i), area.top());
        // A handle that would start at 46 in a plot starting at 50 moves right by 4; one past the
        // right edge moves left in the same way.
        const double shift = std::max(0.0, area.left() - onLine.left()) -
                             std::max(0.0, onLine.right() - area.right());
        // With handles 17 high the rows are 18 apart. If none of the eight is free, the last one
        // tried is kept and the overlap accepted.
        for (int row = 0; row < MostRows; ++row) {
            const QRectF first = onLine.translated(shift, 0);
            place = first.translated(0, row * (first.height() + 1));
            const auto covers = [&](const QRectF& r) { return r.intersects(place); };
            if (std::none_of(taken.begin(), taken.end(), covers) &&
                std::none_of(keepClear.begin(), keepClear.end(), covers))
                break;
        }
        taken.push_back(place);
        // The position is held in kHz across and as a share of the height down, so the pixels are
        // turned back into those. khz_ is not touched: the line and Near keep the marker's true
        // frequency even when its handle was shifted.
        handles_[i]->position->setCoords(plot_.xAxis->pixelToCoord(place.center().x()),
                                         (place.top() - area.top()) / area.height());
    }
}

// Reads where the handles stand now, so it is to be asked after StepAside has moved them.
std::vector<QRectF> MarkerLines::HandleAreas() const
{
    std::vector<QRectF> areas;
    for (const QCPItemText* handle : handles_)
        areas.push_back(
            QRectF(handle->topLeft->pixelPosition(), handle->bottomRight->pixelPosition())
                .normalized());
    return areas;
}

// Gives the index of the marker line nearest to pixel `x`, or -1 when none is within 6 pixels.
// With lines at 100 and 108 and x = 105 the distances are 5 and 3, so the second is taken. At
// equal distance the later marker wins, which is also the one drawn on top.
int MarkerLines::Near(double x) const
{
    int nearest = -1;
    double best = 6; // pixels
    for (size_t i = 0; i < khz_.size(); ++i) {
        const double distance = std::abs(plot_.xAxis->coordToPixel(khz_[i]) - x);
        if (distance <= best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}
