// What the analysis adds to the chart: a summary, the 2:1 ranges shaded, resonance marks and
// guide lines at SWR 1.5 and 2. Pale tones and shapes none of the six series uses.
#include <QFontMetrics>

#include "TChart.h"

namespace {

// Turns a finished analysis into items drawn over the chart: shaded bands, arrows, guide lines and
// a boxed text. ShowAnalysis removes the former items through ClearAnalysis, then puts each new
// one in analysisItems_, the list the next clearing works from. Summary points at one item of that
// same list. PlaceSummary comes last because it measures the finished text and counts the points
// the series hold at that moment.
const QColor RangeFill(255, 190, 60, 45);
const QColor RangeEdge(230, 160, 30, 120);
const QColor ResonanceMark(150, 70, 190);
const QColor Guide(230, 150, 40);

QString KHz(double value)
{
    // A whole number gets no decimals and other values get one: 7050 gives "7050", 7050.5 gives
    // "7050.5".
    return QString::number(value, 'f', value == std::floor(value) ? 0 : 1);
}

} // namespace

QString SummaryText(const SweepAnalysis& a)
{
    if (a.Points == 0)
        return {};
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << KHz(f);
    QString first = "Резонанс: " + (resonances.isEmpty() ? "нет" : resonances.join(", ") + " кГц");
    first += QString("   мин. КСВ %1 на %2 кГц")
                 .arg(QString::number(a.MinimumSwr, 'f', 2), KHz(a.MinimumKHz));
    QStringList ranges;
    for (const SwrRange& r : a.Ranges) {
        // An exact compare, so a range must carry the very threshold value. The text below says 2
        // in fixed words and relies on the first threshold being 2.
        if (r.SwrMax != SwrThresholds[0])
            continue;
        ranges << QString("%1%2–%3%4 кГц (%5 кГц)")
                      .arg(r.OpenLow ? "<" : "", KHz(r.FromKHz), KHz(r.ToKHz),
                           r.OpenHigh ? ">" : "", KHz(r.WidthKHz()));
    }
    return first + "\nКСВ ≤ 2: " + (ranges.isEmpty() ? "нет" : ranges.join(", "));
}

void TChart::ClearAnalysis()
{
    // removeItem deletes the item, so the list and Summary must drop their pointers at once;
    // PlaceSummary takes a null Summary as nothing to place.
    for (QCPAbstractItem* item : analysisItems_)
        removeItem(item);
    analysisItems_.clear();
    Summary = nullptr;
}

void TChart::ShowAnalysis(const SweepAnalysis& analysis, ShownQuantities shown)
{
    // Cleared before the test for points, so that an empty analysis also takes the old marks away.
    ClearAnalysis();
    if (analysis.Points == 0)
        return;
    for (const SwrRange& r : analysis.Ranges) {
        if (r.SwrMax != SwrThresholds[0])
            continue;
        auto* band = new QCPItemRect(this);
        band->setLayer("grid"); // behind the lines
        // Heights are shares of the axis rect, 0 at the top and 1 at the bottom, while x stays a
        // frequency: the band fills the full height at any vertical scale.
        band->topLeft->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->bottomRight->setTypeY(QCPItemPosition::ptAxisRectRatio);
        band->topLeft->setCoords(r.FromKHz, 0);
        band->bottomRight->setCoords(r.ToKHz, 1);
        band->setPen(QPen(RangeEdge, 1));
        band->setBrush(RangeFill);
        analysisItems_.push_back(band);
    }
    for (double f : analysis.ResonancesKHz) {
        auto* mark = new QCPItemLine(this);
        mark->start->setTypeY(QCPItemPosition::ptAxisRectRatio);
        mark->end->setTypeY(QCPItemPosition::ptAxisRectRatio);
        // Starts at the bottom edge and ends 4 % of the height above it; the head sits at the end,
        // so the arrow points up.
        mark->start->setCoords(f, 1);
        mark->end->setCoords(f, 0.96);
        mark->setPen(QPen(ResonanceMark, 3));
        mark->setHead(QCPLineEnding(QCPLineEnding::esFlatArrow, 8, 8));
        analysisItems_.push_back(mark);
    }
    // Guides where SWR has a scale of its own: the right axis, or SWR the only quantity.
    QCPAxis* swrScale = swrAxis_ ? yAxis2 : (shown.Swr && !shown.R && !shown.X ? yAxis : nullptr);
    if (swrScale && shown.Swr) {
        for (double level : SwrThresholds) {
            auto* guide = new QCPItemStraightLine(this);
            guide->point1->setAxes(xAxis, swrScale);
            guide->point2->setAxes(xAxis, swrScale);
            // The line runs on without end through both points, so keys 0 and 1 merely make it
            // horizontal.
            guide->point1->setCoords(0, level);
            guide->point2->setCoords(1, level);
            guide->setPen(QPen(Guide, 1, Qt::DashDotLine));
            analysisItems_.push_back(guide);
        }
    }
    Summary = new QCPItemText(this);
    Summary->setObjectName("Summary");
    Summary->setText(SummaryText(analysis));
    Summary->setTextAlignment(Qt::AlignLeft);
    Summary->setColor(QColor(60, 60, 60));
    Summary->setPen(QPen(QColor(200, 200, 200)));
    Summary->setBrush(QColor(255, 255, 255, 225));
    Summary->setPadding(QMargins(5, 3, 5, 3));
    Summary->position->setType(QCPItemPosition::ptAxisRectRatio);
    analysisItems_.push_back(Summary);
    PlaceSummary();
}

void TChart::PlaceSummary()
{
    if (!Summary)
        return;
    // The corner with the fewest points under the box, so that no curve hides behind it.
    const QRect area = axisRect()->rect();
    const QFontMetrics metrics(Summary->font());
    // The added 14 by 10 pixels cover the box's padding (5 + 5 across, 3 + 3 down) and leave 4
    // spare each way.
    const QSize box =
        metrics.boundingRect(QRect(0, 0, 2000, 200), 0, Summary->text()).size() + QSize(14, 10);
    // The order is read back from the index below: even is left, odd is right, the first two are
    // at the top.
    const QRect corners[4] = {
        QRect(area.topLeft() + QPoint(4, 4), box),
        QRect(QPoint(area.right() - box.width() - 4, area.top() + 4), box),
        QRect(QPoint(area.left() + 4, area.bottom() - box.height() - 4), box),
        QRect(area.bottomRight() - QPoint(box.width() + 4, box.height() + 4), box),
    };
    int counts[4] = {0, 0, 0, 0};
    for (const TLineSeries& s : series_) {
        const QCPGraph* graph = s.Graph();
        for (const QCPGraphData& p : *graph->data()) {
            const QPointF at = graph->coordsToPixels(p.key, p.value);
            for (int c = 0; c < 4; ++c)
                counts[c] += corners[c].contains(at.toPoint());
        }
    }
    // The first minimum wins a tie, so a chart without points gets the top left. Counts 3, 0, 0, 5
    // give index 1, the top right: x 0.99, y 0.02.
    const int best = static_cast<int>(std::min_element(counts, counts + 4) - counts);
    const double x = best % 2 == 0 ? 0.01 : 0.99;
    const double y = best < 2 ? 0.02 : 0.98;
    Summary->position->setCoords(x, y);
    // The box is held by its own outer corner, so it grows inward from the edge.
    Summary->setPositionAlignment((best % 2 == 0 ? Qt::AlignLeft : Qt::AlignRight) |
                                  (best < 2 ? Qt::AlignTop : Qt::AlignBottom));
}
