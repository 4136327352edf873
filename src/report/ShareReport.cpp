// The report to share, written by us as text: HTML with inline SVG, every outside text escaped,
// no script and a policy that forbids any fetch.
#include "ShareReport.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "AnalysisText.h"
#include "Figures.h"
#include "Interpolate.h"
#include "MarkerTable.h"
#include "ReportBody.h"
#include "Reports.h"
#include "RfMath.h"
#include "Texts.h"

namespace {

// Builds the report to share. BodyOf turns the data into a list of blocks, either ready HTML or an
// index into a list of figures, and ReportHtml wraps those blocks in one self-contained page. The
// figure functions work in their own units and add shapes in painting order, so what comes later
// covers what came before. Values become positions through a clamping scale, and long sweeps are
// first thinned so that dips, peaks and gaps survive. Text from outside has to be escaped before
// it enters a block, since blocks are joined as they are.
const Rgba SwrColour{0, 0, 255}, RColour{255, 0, 0}, XColour{0, 128, 0};
const Rgba Ink{60, 60, 60}, Grid{225, 225, 225}, Frame{150, 150, 150};
const Rgba BandFill{120, 140, 170, 28}, BandEdge{120, 140, 170, 110}, BandName{90, 105, 130};
const Rgba RangeFill{255, 190, 60, 70}, TargetColour{200, 110, 0}, MarkerColour{40, 40, 40};
const Rgba ResonanceColour{150, 70, 190}, ReferenceColour{80, 80, 80};
const double NaN = std::numeric_limits<double>::quiet_NaN();

QString KHz(double khz)
{
    return QString::fromStdString(KHzText(khz));
}

QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

double SwrOf(const AnalysisPoint& p)
{
    return p.Swr;
}
double ROf(const AnalysisPoint& p)
{
    return p.R;
}
double XOf(const AnalysisPoint& p)
{
    return p.X;
}

// A step of 1, 2 or 5 times a power of ten that gives about `count` steps over `span`.
double NiceStep(double span, int count)
{
    // Written as a negation so that NaN, as well as zero or a negative span, gives the step 1.
    if (!(span > 0))
        return 1;
    // A span of 350 with 6 steps gives 58.3 and a power of 10; 10, 20 and 50 are too small, so the
    // step is 100 and the axis has fewer steps than asked.
    const double raw = span / count;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power)
            return m * power;
    return 10 * power;
}

// From and To must differ, as At divides by their distance; the figures make sure of it where they
// build a scale.
struct Scale
{
    double From, To;  // the values at the edges
    double Low, High; // the pixels they fall on (High may be above Low)
    double At(double v) const
    {
        // The value is clamped first, so a curve that leaves the scale runs along its edge: an SWR
        // of 15 on a scale from 1 to 10 sits at the top. On a scale from 1 to 3 between pixels 300
        // and 30, SWR 2 falls on 165.
        const double t =
            (std::clamp(v, std::min(From, To), std::max(From, To)) - From) / (To - From);
        return Low + t * (High - Low);
    }
};

// The curve reduced for the chart and placed in its pixels; a gap between pieces splits it.
std::vector<std::vector<std::pair<double, double>>> Placed(const std::vector<AnalysisPoint>& points,
                                                           const Scale& x, const Scale& y,
                                                           double (*value)(const AnalysisPoint&),
                                                           int bins)
{
    // Starts with one empty piece so that back() is valid. A gap opens a new piece only after a
    // filled one; the last may stay empty, which DrawCurve passes over.
    std::vector<std::vector<std::pair<double, double>>> pieces(1);
    for (const auto& [f, v] : ReducedCurve(points, x.From, x.To, bins, value)) {
        if (std::isnan(f)) {
            if (!pieces.back().empty())
                pieces.emplace_back();
            continue;
        }
        pieces.back().push_back({x.At(f), y.At(v)});
    }
    return pieces;
}

void DrawCurve(Figure& figure, const std::vector<AnalysisPoint>& points, const Scale& x,
               const Scale& y, double (*value)(const AnalysisPoint&), Rgba colour, double width,
               Dash style, const QString& role)
{
    // A phone's figure is at most a thousand pixels across.
    const int bins = figure.Width < 800 ? ReportChartPixels / 2 : ReportChartPixels;
    for (auto& piece : Placed(points, x, y, value, bins))
        if (!piece.empty())
            figure.Line(std::move(piece), colour, width, style, role);
}

// The range of every finite value of `value` over the sweeps; false when there is none.
bool ValueRange(const std::vector<const std::vector<AnalysisPoint>*>& sweeps,
                double (*value)(const AnalysisPoint&), double& low, double& high)
{
    // Starting with low above high makes the last test fail when no finite value came; the two
    // then hold infinities, which a caller has to replace.
    low = std::numeric_limits<double>::infinity();
    high = -low;
    for (const auto* sweep : sweeps)
        for (const AnalysisPoint& p : *sweep) {
            const double v = value(p);
            if (std::isfinite(v)) {
                low = std::min(low, v);
                high = std::max(high, v);
            }
        }
    return low <= high;
}

// The size of words in a figure `width` units wide: a phone's narrow figure is shown at about
// two thirds of its size, and its words grow to stay readable there.
double TextScale(double width)
{
    return width < 800 ? 1.35 : 1.0;
}

void AxisTicks(Figure& figure, const Scale& y, double step, double left, double right, int decimals)
{
    const double t = TextScale(figure.Width);
    // The first tick is the lowest multiple of the step on the scale. The 1e-9 keeps an end that
    // is a multiple from being rounded up past itself, and the slack in the loop keeps the last
    // tick despite the rounding that repeated adding brings.
    const double first = std::ceil(std::min(y.From, y.To) / step - 1e-9) * step;
    for (double v = first; v <= std::max(y.From, y.To) + step * 1e-6; v += step) {
        const double py = y.At(v);
        figure.Line({{left, py}, {right, py}}, std::abs(v) < step * 1e-6 ? Frame : Grid, 1);
        figure.Words(left - 6, py + 5 * t, Fixed(v, decimals), 14 * t, Ink, Anchor::End);
    }
}

struct LegendEntry
{
    QString Label;
    Rgba Colour;
    Dash Style;
    bool Words = false; // a line of words across the row, without a stroke
    bool Row = false;   // a stroke and a label that takes the row
};

} // namespace

QString FeedlineWords(const Feedline& line)
{
    const QString name =
        line.Name == "custom" ? Tr("Report", "кабель") : QString::fromStdString(line.Name);
    return Tr("Report", "%1, %2 м: Z0 %3 Ом, VF %4, %5 дБ/100 м на 10 МГц")
        .arg(name, Fixed(line.LengthMetres, 2), QString::number(line.Z0, 'g', 4),
             QString::number(line.VelocityFactor, 'g', 3),
             QString::number(line.LossDbPer100mAt10MHz, 'g', 3));
}

Rgba TraceColour(int index, int count)
{
    // None of the live sweeps' red, green and blue, and told apart in grey as well.
    static const Rgba stops[] = {{110, 190, 190}, {120, 120, 200}, {150, 70, 170}, {205, 90, 40}};
    // A single trace gets the last colour. With three, the middle one has t = 0.5 and at = 1.5,
    // half way from the second stop to the third: 135, 95, 185.
    const double t = count <= 1 ? 1.0 : static_cast<double>(index) / (count - 1);
    const double at = t * 3;
    // The last trace has at = 3; holding k at 2 keeps stops[k + 1] inside the array and leaves f =
    // 1, which gives the fourth stop itself.
    const int k = std::min(2, static_cast<int>(at));
    const double f = at - k;
    const Rgba& a = stops[k];
    const Rgba& b = stops[k + 1];
    auto mix = [f](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * f)); };
    return {mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)};
}

// Splits the frequency range into equal bins and keeps up to three points of each run in a bin:
// first, lowest and highest. A sweep of thousands of points thus shrinks to the chart's width
// without losing an extreme. Points have to come in order of frequency, as a bin is closed when
// another begins. A NaN pair in the result marks a gap.
std::vector<std::pair<double, double>> ReducedCurve(const std::vector<AnalysisPoint>& points,
                                                    double fromKHz, double toKHz, int bins,
                                                    double (*value)(const AnalysisPoint&))
{
    std::vector<std::pair<double, double>> out;
    if (!(toKHz > fromKHz) || bins < 1)
        return out;
    const std::pair<double, double> gap{NaN, NaN};
    long bin = -1;
    size_t low = 0, high = 0, count = 0, first = 0;
    auto flush = [&] {
        if (count == 0)
            return;
        // The bin's first point joins it to the bin before; its extremes keep every dip and peak.
        std::vector<size_t> keep{first, low, high};
        // Sorting the indices puts the points back in sweep order; one point may be first, lowest
        // and highest at once, and unique() then leaves it in once.
        std::sort(keep.begin(), keep.end());
        keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
        for (size_t i : keep)
            out.push_back({points[i].KHz, value(points[i])});
        count = 0;
    };
    for (size_t i = 0; i < points.size(); ++i) {
        const AnalysisPoint& p = points[i];
        if (!(p.KHz >= fromKHz && p.KHz <= toKHz))
            continue;
        const double v = value(p);
        if (!std::isfinite(v)) {
            flush();
            // A gap is written only between points: not at the start, and not twice in a row when
            // several readings in succession are missing.
            if (!out.empty() && !std::isnan(out.back().first))
                out.push_back(gap);
            bin = -1;
            continue;
        }
        // From 14000 to 14350 with 700 bins, 14100 falls in bin 200. The point at the very end
        // would get bin 700, one too many, and is put in the last.
        const long b = std::min<long>(
            bins - 1, static_cast<long>((p.KHz - fromKHz) / (toKHz - fromKHz) * bins));
        if (b != bin || count == 0) {
            flush();
            bin = b;
            first = low = high = i;
        }
        ++count;
        if (v < value(points[low]))
            low = i;
        if (v > value(points[high]))
            high = i;
    }
    flush();
    // A sweep that ends in missing readings leaves a gap last; it is taken off so that the result
    // ends in a point.
    if (!out.empty() && std::isnan(out.back().first))
        out.pop_back();
    return out;
}

// Two panels over one frequency axis, SWR above and ohms below, then the legend, whose rows decide
// the final height. The order of drawing is the order of covering: bands, good range, grids,
// curves, marks, markers. `width` also selects the phone's version below 800 units: larger words,
// fewer ticks and one legend column.
Figure SweepFigure(const ShareReport& report, double width)
{
    Figure figure;
    figure.Width = width;
    const double t = TextScale(width);
    figure.Title = Tr("Report", "КСВ, R и X в зависимости от частоты");
    const double left = 72 * t, right = width - 15, swrTop = 30 * t, swrBottom = 300,
                 ohmTop = 310 + 35 * t, ohmBottom = ohmTop + 200;
    if (report.Current.empty()) {
        figure.Height = 60;
        figure.Words(figure.Width / 2, 35, Tr("Report", "Нет сканирования"), 18, Ink,
                     Anchor::Middle);
        return figure;
    }
    const double fromKHz = report.Current.front().KHz, toKHz = report.Current.back().KHz;
    // A sweep at one frequency gets an axis 1 kHz wide, as equal ends would make the scale divide
    // by zero.
    const Scale x{fromKHz, toKHz > fromKHz ? toKHz : fromKHz + 1, left, right};

    // The value scales cover every sweep drawn, so that no curve sets its own; the frequency axis
    // follows the current sweep alone.
    std::vector<const std::vector<AnalysisPoint>*> all{&report.Current, &report.Previous,
                                                       &report.Reference, &report.Model};
    for (const ReportTrace& t : report.Traces)
        all.push_back(&t.Points);
    double low = 1, high = 2;
    // The result is not tested: with no finite SWR `high` is minus infinity, and the clamp below
    // makes the top 2.
    ValueRange(all, SwrOf, low, high);
    // SWR from 1 to the whole number above the highest, at most 10: its own scale.
    const double swrHigh = std::clamp(std::ceil(high - 1e-9), 2.0, 10.0);
    const Scale swr{1, swrHigh, swrBottom, swrTop};
    double rLow, rHigh, xLow, xHigh;
    const bool hasR = ValueRange(all, ROf, rLow, rHigh);
    const bool hasX = ValueRange(all, XOf, xLow, xHigh);
    // Zero and 50 ohm are kept on the scale whatever the readings, so the resonance marks on X = 0
    // have a place. The infinities left by a range without values are replaced here.
    double ohmLow = std::min({hasR ? rLow : 0.0, hasX ? xLow : 0.0, 0.0});
    double ohmHigh = std::max({hasR ? rHigh : 50.0, hasX ? xHigh : 50.0, 50.0});
    // Readings from -30 to 120 ohm span 150, which makes a step of 50; the ends then move out to
    // -50 and 150, so both fall on ticks.
    const double ohmStep = NiceStep(ohmHigh - ohmLow, 5);
    ohmLow = std::floor(ohmLow / ohmStep) * ohmStep;
    ohmHigh = std::ceil(ohmHigh / ohmStep) * ohmStep;
    const Scale ohm{ohmLow, ohmHigh, ohmBottom, ohmTop};

    // The ham bands, under everything.
    for (const HamBand& band : BandsOverlapping(report.Region, x.From, x.To)) {
        // The scale clamps, so a band wider than the sweep is cut at the panel's side and its name
        // stands over the visible part. Its edge line is drawn only if the edge itself lies
        // inside.
        const double a = x.At(band.FromKHz), b = x.At(band.ToKHz);
        for (const auto& [top, bottom] : {std::pair{swrTop, swrBottom}, {ohmTop, ohmBottom}})
            figure.Box(a, top, b - a, bottom - top, BandFill);
        for (double edge : {band.FromKHz, band.ToKHz})
            if (edge > x.From && edge < x.To)
                figure.Line({{x.At(edge), swrTop}, {x.At(edge), ohmBottom}}, BandEdge, 1);
        figure.Words((a + b) / 2, swrTop - 8 * t, QString::fromStdString(band.Name), 14 * t,
                     BandName, Anchor::Middle, true);
    }
    const SweepAnalysis analysis = Analyse(report.Current);
    for (const SwrRange& r : analysis.Ranges)
        if (r.SwrMax == SwrThresholds[0]) {
            const double a = x.At(r.FromKHz), b = x.At(r.ToKHz);
            figure.Box(a, swrTop, b - a, swrBottom - swrTop, RangeFill).Role = "swr2";
        }
    // Grids, frames and scales.
    const double swrStep = swrHigh <= 3 ? 0.5 : 1;
    AxisTicks(figure, swr, swrStep, left, right, swrStep < 1 ? 1 : 0);
    AxisTicks(figure, ohm, ohmStep, left, right, 0);
    const double fStep = NiceStep(x.To - x.From, width < 800 ? 3 : 6);
    for (double f = std::ceil(x.From / fStep - 1e-9) * fStep; f <= x.To + 1e-9; f += fStep) {
        const double px = x.At(f);
        for (const auto& [top, bottom] : {std::pair{swrTop, swrBottom}, {ohmTop, ohmBottom}})
            figure.Line({{px, top}, {px, bottom}}, Grid, 1);
        figure.Words(px, ohmBottom + 20 * t, KHz(f), 14 * t, Ink, Anchor::Middle);
    }
    figure.Words(right, ohmBottom + 40 * t, Tr("Report", "частота, кГц"), 14 * t, Ink, Anchor::End);
    figure.Words(left - 6, swrTop - 8 * t, Tr("Report", "КСВ"), 14 * t, SwrColour, Anchor::End,
                 true);
    figure.Words(left - 6, ohmTop - 8 * t, Tr("Report", "Ом"), 14 * t, Ink, Anchor::End, true);
    for (const auto& [top, bottom] : {std::pair{swrTop, swrBottom}, {ohmTop, ohmBottom}})
        figure.Box(left, top, right - left, bottom - top, {0, 0, 0, 0}, Frame);
    if (2 <= swrHigh)
        figure.Line({{left, swr.At(2)}, {right, swr.At(2)}}, {230, 150, 40}, 1, Dash::Dashed);

    // The curves: the journal's traces under the reference, under the previous sweep, under
    // the current one.
    for (size_t i = 0; i < report.Traces.size(); ++i) {
        // The legend asks TraceColour with the same index and count; both calls have to stay
        // alike, or a name would point at another curve.
        const Rgba c = TraceColour(static_cast<int>(i), static_cast<int>(report.Traces.size()));
        DrawCurve(figure, report.Traces[i].Points, x, swr, SwrOf, c, 1.5, Dash::Solid, "trace");
        DrawCurve(figure, report.Traces[i].Points, x, ohm, ROf, c, 1.2, Dash::Dashed, "trace");
        DrawCurve(figure, report.Traces[i].Points, x, ohm, XOf, c, 1.2, Dash::DashDot, "trace");
    }
    DrawCurve(figure, report.Reference, x, swr, SwrOf, ReferenceColour, 1.5, Dash::Solid,
              "reference");
    DrawCurve(figure, report.Reference, x, ohm, ROf, {128, 128, 128}, 1.2, Dash::Solid,
              "reference");
    DrawCurve(figure, report.Reference, x, ohm, XOf, {175, 175, 175}, 1.2, Dash::Solid,
              "reference");
    DrawCurve(figure, report.Model, x, swr, SwrOf, SwrColour, 1.6, Dash::Dashed, "model");
    DrawCurve(figure, report.Model, x, ohm, ROf, RColour, 1.6, Dash::Dashed, "model");
    DrawCurve(figure, report.Model, x, ohm, XOf, XColour, 1.6, Dash::Dashed, "model");
    DrawCurve(figure, report.Previous, x, swr, SwrOf, SwrColour, 1.5, Dash::Dot, "previous");
    DrawCurve(figure, report.Previous, x, ohm, ROf, RColour, 1.5, Dash::Dot, "previous");
    DrawCurve(figure, report.Previous, x, ohm, XOf, XColour, 1.5, Dash::Dot, "previous");
    DrawCurve(figure, report.Current, x, ohm, ROf, RColour, 2, Dash::Solid, "r");
    DrawCurve(figure, report.Current, x, ohm, XOf, XColour, 2, Dash::Solid, "x");
    DrawCurve(figure, report.Current, x, swr, SwrOf, SwrColour, 2.2, Dash::Solid, "swr");

    // The resonances on X's zero, the lowest SWR, the target, the markers.
    for (double f : analysis.ResonancesKHz) {
        const double px = x.At(f), py = ohm.At(0);
        // `mark` refers into the vector, so it has to be finished before the next shape is added,
        // which may move the shapes in memory. A `Role` set on a returned shape follows the same
        // rule.
        figure.Shapes.push_back({});
        Shape& mark = figure.Shapes.back();
        mark.Is = Shape::Polygon;
        mark.Points = {{px, py - 2}, {px - 6, py - 13}, {px + 6, py - 13}};
        mark.Fill = ResonanceColour;
        mark.Role = "resonance";
        figure.Words(px, py - 17 * t, KHz(f), 13 * t, ResonanceColour, Anchor::Middle);
    }
    if (analysis.MinimumIndex >= 0 && !AtSwrCeiling(analysis.MinimumSwr)) {
        const double px = x.At(analysis.MinimumKHz), py = swr.At(analysis.MinimumSwr);
        figure.Dot(px, py, 4.5, {255, 255, 255}, SwrColour).Role = "minimum";
        const QString label = Tr("Report", "КСВ %1 на %2 кГц")
                                  .arg(Fixed(analysis.MinimumSwr, 2), KHz(analysis.MinimumKHz));
        // Beside the dot on the side with room, and off the target's line.
        const double words = label.size() * 14 * t * 0.62;
        // -1 stands for no target on the chart; it is left of the dot, so the test for a crossing
        // then fails by itself. `words` is an estimate of the label's width: 20 characters at the
        // normal size come to about 174 units.
        const double targetPx =
            report.TargetKHz > x.From && report.TargetKHz < x.To ? x.At(report.TargetKHz) : -1;
        const bool crossesRight = targetPx > px && targetPx < px + 8 + words;
        // Running past the right edge sends the label left without further test; a crossing with
        // the target's line does so only if the label fits there.
        const bool leftSide = px + 8 + words > right || (crossesRight && px - 8 - words > left);
        figure.Words(px + (leftSide ? -8 : 8), py - 8 * t, label, 14 * t, SwrColour,
                     leftSide ? Anchor::End : Anchor::Start, true);
    }
    if (report.TargetKHz > x.From && report.TargetKHz < x.To) {
        const double px = x.At(report.TargetKHz);
        figure.Line({{px, swrTop}, {px, ohmBottom}}, TargetColour, 1.2, Dash::DashDot, "target");
        // Under the markers' numbers, clear of the minimum's label near the bottom.
        figure.Words(px + 4, swrTop + 38 * t, Tr("Report", "цель %1").arg(KHz(report.TargetKHz)),
                     13 * t, TargetColour);
    }
    // The number is the marker's place in the whole list, so a marker outside the sweep leaves a
    // hole in the numbering and the others agree with the Smith chart and the table.
    for (size_t i = 0; i < report.MarkersKHz.size(); ++i) {
        const double f = report.MarkersKHz[i];
        if (f < x.From || f > x.To)
            continue;
        const double px = x.At(f);
        figure.Line({{px, swrTop}, {px, ohmBottom}}, MarkerColour, 1, Dash::Solid, "marker");
        figure.Box(px - 9 * t, swrTop + 2, 18 * t, 18 * t, MarkerColour);
        figure.Words(px, swrTop + 16 * t, QString::number(i + 1), 13 * t, {255, 255, 255},
                     Anchor::Middle, true);
    }

    // The legend, three entries a row (one on a phone).
    std::vector<LegendEntry> legend{{Tr("Report", "КСВ"), SwrColour, Dash::Solid},
                                    {"R", RColour, Dash::Solid},
                                    {"X", XColour, Dash::Solid}};
    if (!report.Previous.empty())
        legend.push_back({Tr("Report", "предыдущее сканирование"), SwrColour, Dash::Dot});
    if (!report.Reference.empty())
        legend.push_back(
            {Tr("Report", "опорная: %1").arg(report.ReferenceLabel), ReferenceColour, Dash::Solid});
    if (!report.Model.empty())
        legend.push_back({report.ModelLabel, SwrColour, Dash::Dashed, false, true});
    for (size_t i = 0; i < report.Traces.size(); ++i)
        legend.push_back({report.Traces[i].Label,
                          TraceColour(static_cast<int>(i), static_cast<int>(report.Traces.size())),
                          Dash::Solid});
    if (!report.Traces.empty())
        legend.push_back({Tr("Report", "другие: КСВ сплошной, R штрих, X штрих-пунктир"), Ink,
                          Dash::Solid, true});
    const int columns = width < 800 ? 1 : 3;
    const double legendTop = ohmBottom + 62 * t, column = (right - left) / columns, line = 30 * t;
    int slot = 0;
    for (const LegendEntry& entry : legend) {
        // An entry that takes a row moves to the start of the next one unless it is at a start
        // already: with 3 columns, slot 4 becomes 4 + 3 - 1 = 6.
        if ((entry.Words || entry.Row) && slot % columns != 0)
            slot += columns - slot % columns;
        const double lx = left + column * (slot % columns);
        const double ly = legendTop + line * (slot / columns);
        if (entry.Words) {
            figure.Words(lx, ly, entry.Label, 14 * t, Ink);
            slot += columns;
            continue;
        }
        figure.Line({{lx, ly - 5}, {lx + 30, ly - 5}}, entry.Colour, 2.2, entry.Style);
        QString label = entry.Label;
        if (!entry.Row && label.size() > 30)
            label = label.left(29) + "…";
        figure.Words(lx + 38, ly, label, 14 * t, Ink);
        slot += entry.Row ? columns : 1;
    }
    // Four slots in three columns take two rows, so the wide figure then ends at 607 + 2 * 30 =
    // 667.
    figure.Height = legendTop + line * std::ceil(slot / static_cast<double>(columns));
    return figure;
}

// The chart of the reflection coefficient: grid circles and arcs first, then the previous sweep,
// the current one, the markers and the frequencies at both ends. It has no narrow version; the
// page enlarges its words by style instead.
Figure SmithFigure(const ShareReport& report)
{
    Figure figure;
    figure.Width = 640;
    figure.Height = 580;
    figure.Title = Tr("Report", "Диаграмма Смита");
    // Room beside the circle for the reactance arcs' labels.
    const double cx = 320, cy = 290, radius = 255;
    // Places a reflection coefficient: 0 is the centre, 1 the right end of the axis at (575, 290),
    // and the imaginary part is turned over because y grows downwards. A magnitude above 1 is
    // pulled back to the rim, keeping its angle.
    auto at = [&](std::complex<double> g) {
        if (std::abs(g) > 1)
            g /= std::abs(g);
        return std::pair<double, double>{cx + g.real() * radius, cy - g.imag() * radius};
    };
    figure.Ring(cx, cy, radius, Frame, 1.2);
    figure.Line({{cx - radius, cy}, {cx + radius, cy}}, Grid, 1);
    for (double r : {0.2, 0.5, 1.0, 2.0, 5.0}) {
        // A circle of constant resistance r has its centre at r / (1 + r) and the radius 1 / (1 +
        // r), so these circles touch at the right end: r = 1 gives centre 447.5 and radius 127.5.
        // The label stands where the circle crosses the axis on the left.
        figure.Ring(cx + radius * r / (1 + r), cy, radius / (1 + r), Grid, 1);
        figure.Words(cx + radius * (r - 1) / (r + 1) + 3, cy - 4, QString::number(r), 12, Ink);
    }
    for (double xn : {0.2, 0.5, 1.0, 2.0, 5.0})
        for (double sign : {1.0, -1.0}) {
            std::vector<std::pair<double, double>> arc;
            for (int k = 0; k <= 60; ++k) {
                // The arc of a constant reactance is traced by letting r run from 0.01 to 100 in
                // equal ratios, 15 steps to a decade, which spreads points along the curve.
                const double r = std::pow(10.0, -2 + 4.0 * k / 60);
                arc.push_back(at((std::complex<double>(r, sign * xn) - 1.0) /
                                 (std::complex<double>(r, sign * xn) + 1.0)));
            }
            arc.push_back(at({1, 0}));
            figure.Line(arc, Grid, 1);
            // With r = 0 the point lies on the rim. Reactances below 1 fall in the left half and
            // above 1 in the right, and the label is set outwards on that side.
            const auto edge = at((std::complex<double>(0, sign * xn) - 1.0) /
                                 (std::complex<double>(0, sign * xn) + 1.0));
            figure.Words(edge.first + (edge.first < cx ? -4 : 4),
                         edge.second + (sign > 0 ? -2 : 12),
                         (sign > 0 ? "+j" : "−j") + QString::number(xn), 12, Ink,
                         edge.first < cx ? Anchor::End : Anchor::Start);
        }
    // Points closer than half a unit to the last one kept add nothing a reader sees.
    auto curve = [&](const std::vector<AnalysisPoint>& points, Rgba colour, Dash style,
                     const QString& role) {
        std::vector<std::pair<double, double>> line;
        for (const AnalysisPoint& p : points) {
            if (!std::isfinite(p.R) || !std::isfinite(p.X))
                continue;
            const auto q = at(ReflectionOf({p.R, p.X}));
            // The last point is let through however close it is, so the curve ends where the sweep
            // does. It is recognised by address, so the loop has to go by reference.
            if (!line.empty() &&
                std::hypot(q.first - line.back().first, q.second - line.back().second) < 0.5 &&
                &p != &points.back())
                continue;
            line.push_back(q);
        }
        if (!line.empty())
            figure.Line(std::move(line), colour, 2, style, role);
    };
    curve(report.Previous, SwrColour, Dash::Dot, "previous");
    curve(report.Current, SwrColour, Dash::Solid, "swr");
    for (size_t i = 0; i < report.MarkersKHz.size(); ++i) {
        // Interpolated at the marker's exact frequency, so the dot need not fall on a measured
        // point. A marker outside is skipped but keeps its number.
        const ValuesAt v = InterpolateAt(report.Current, report.MarkersKHz[i]);
        if (!v.Inside)
            continue;
        const auto q = at(ReflectionOf({v.R, v.X}));
        figure.Dot(q.first, q.second, 4, MarkerColour);
        figure.Words(q.first + 7, q.second - 6, QString::number(i + 1), 14, MarkerColour,
                     Anchor::Start, true);
    }
    if (!report.Current.empty()) {
        const auto first = at(ReflectionOf({report.Current.front().R, report.Current.front().X}));
        figure.Words(first.first + 6, first.second + 16, KHz(report.Current.front().KHz), 12,
                     SwrColour);
        const auto last = at(ReflectionOf({report.Current.back().R, report.Current.back().X}));
        figure.Words(last.first + 6, last.second + 16, KHz(report.Current.back().KHz), 12,
                     SwrColour);
    }
    return figure;
}

Figure SurveyFigure(const std::vector<SurveyRow>& rows, double width)
{
    Figure figure;
    figure.Width = width;
    const double t = TextScale(width);
    figure.Title = Tr("Report", "Обзор диапазонов");
    const double left = 70 * t, right = width - 70 * t, row = 30 * t;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SurveyRow& r = rows[i];
        const double y = 10 + row * static_cast<double>(i);
        figure.Words(left - 10, y + 17 * t, QString::fromStdString(r.Band), 15 * t, Ink,
                     Anchor::End, true);
        figure.Box(left, y + 3, right - left, row - 8, {238, 238, 238}, Frame);
        // This `width` is the band's in kHz and hides the figure's. A band without width leaves
        // its bar empty rather than dividing by zero.
        const double width = r.ToKHz - r.FromKHz;
        if (width > 0)
            for (const auto& [from, to] : r.Covered) {
                // For a band from 7000 to 7200 on a bar from 70 to 930, cover from 7050 to 7150 is
                // drawn from 285 to 715.
                const double a = left + (from - r.FromKHz) / width * (right - left);
                const double b = left + (to - r.FromKHz) / width * (right - left);
                figure.Box(a, y + 3, b - a, row - 8, {70, 170, 90}).Role = "covered";
            }
        figure.Words(right + 10, y + 17 * t, QString("%1 %").arg(PercentDown(r.Percent)), 15 * t,
                     Ink);
    }
    figure.Height = 20 + row * static_cast<double>(rows.size());
    return figure;
}

// Resonances above and lowest SWR below, over one time axis. The ends of the axis are taken from
// the first and last point, so the trend has to come in order of time. Height and title are set
// before the empty case returns, which gives a blank figure.
Figure TrendFigure(const ShareReport& report, double width)
{
    Figure figure;
    figure.Width = width;
    const double t = TextScale(width);
    figure.Height = 290 + 40 * t;
    figure.Title = Tr("Report", "Антенна во времени");
    const double left = 90 * t, right = width - 15, top = 36 * t, middle = 176, bottom = 290;
    std::vector<ReportTrendPoint> points = report.Trend;
    if (points.empty())
        return figure;
    const double t0 = static_cast<double>(points.front().TimeMs);
    // One point, or points at one moment, would give an axis without length; a millisecond is
    // added.
    const double t1 = std::max(t0 + 1, static_cast<double>(points.back().TimeMs));
    const Scale time{t0, t1, left + 10, right - 10};
    // fLow above fHigh means no resonance so far. The SWR scale goes at least to 2, and readings
    // beyond 10 do not stretch it.
    double fLow = std::numeric_limits<double>::infinity(), fHigh = -fLow, sHigh = 2;
    for (const ReportTrendPoint& p : points) {
        if (std::isfinite(p.ResonanceKHz)) {
            fLow = std::min(fLow, p.ResonanceKHz);
            fHigh = std::max(fHigh, p.ResonanceKHz);
        }
        if (std::isfinite(p.MinimumSwr))
            sHigh = std::max(sHigh, std::min(10.0, p.MinimumSwr));
    }
    // The target widens the panel only when a resonance was found. Otherwise the two limits would
    // be in order and the test below would take the target for a resonance.
    if (report.TargetKHz > 0 && fLow <= fHigh) {
        fLow = std::min(fLow, report.TargetKHz);
        fHigh = std::max(fHigh, report.TargetKHz);
    }
    // No sweep of the course had a resonance: the target's band is the panel's.
    const bool anyResonance = fLow <= fHigh;
    if (!anyResonance) {
        fLow = report.TargetKHz > 0 ? report.TargetKHz - 10 : 0;
        fHigh = report.TargetKHz > 0 ? report.TargetKHz + 10 : 1;
    }
    const double fStep = NiceStep(std::max(fHigh - fLow, 1.0), width < 800 ? 2 : 4);
    // The 1e-9 pushes a top that is already a multiple one step up. With a single resonance at
    // 14100 and no target the step is 0.5 and the scale runs from 14100 to 14100.5 instead of
    // having no length.
    const Scale f{std::floor(fLow / fStep) * fStep, std::ceil(fHigh / fStep + 1e-9) * fStep,
                  middle - 20, top};
    const Scale s{1, std::ceil(sHigh), bottom, middle + 20};
    AxisTicks(figure, f, fStep, left, right, 0);
    AxisTicks(figure, s, s.To - 1 <= 2 ? 0.5 : 1, left, right, s.To - 1 <= 2 ? 1 : 0);
    figure.Words(left, top - 14 * t,
                 anyResonance ? Tr("Report", "резонанс, кГц")
                              : Tr("Report", "резонанс, кГц: ни в одном сканировании"),
                 13 * t, ResonanceColour);
    figure.Words(left, middle + 2 * t, Tr("Report", "мин. КСВ"), 13 * t, SwrColour);
    if (report.TargetKHz > 0) {
        figure.Line({{left, f.At(report.TargetKHz)}, {right, f.At(report.TargetKHz)}}, TargetColour,
                    1.2, Dash::DashDot, "target");
        figure.Words(right - 4, f.At(report.TargetKHz) - 4,
                     Tr("Report", "цель %1").arg(KHz(report.TargetKHz)), 13 * t, TargetColour,
                     Anchor::End);
    }
    for (const ReportTrendPoint& p : points) {
        const double px = time.At(static_cast<double>(p.TimeMs));
        if (std::isfinite(p.ResonanceKHz))
            figure.Dot(px, f.At(p.ResonanceKHz), 4, ResonanceColour).Role = "trend";
        if (std::isfinite(p.MinimumSwr))
            figure.Dot(px, s.At(p.MinimumSwr), 4, SwrColour);
    }
    // The first and last dates, and one between where there is room.
    const QString format = t1 - t0 < 3600e3        ? "HH:mm:ss"
                           : t1 - t0 < 2 * 86400e3 ? "dd.MM HH:mm"
                                                   : "yyyy-MM-dd";
    // The format follows the span: 90 minutes shows day and time, a week dates, in local time. The
    // outer labels are anchored inwards so that they stay within the figure.
    for (double when : {t0, (t0 + t1) / 2, t1}) {
        if (t1 - t0 < 1000 && when != t0)
            break;
        figure.Words(time.At(when), bottom + 22 * t,
                     QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(when)).toString(format),
                     13 * t, Ink,
                     when == t0   ? Anchor::Start
                     : when == t1 ? Anchor::End
                                  : Anchor::Middle);
    }
    return figure;
}

namespace {

// Escapes the text here, so callers hand over plain text. `key` goes in as it stands and must be a
// plain literal. One arg() call fills both places in a single pass, so a "%1" in the text is left
// alone.
QString Cell(const QString& text, const char* key = nullptr)
{
    return key ? QString("<td data-key=\"%1\">%2</td>").arg(key, Escaped(text))
               : "<td>" + Escaped(text) + "</td>";
}

QString Row(const QString& name, const QString& value, const char* key = nullptr)
{
    return "<tr><th>" + Escaped(name) + "</th>" + Cell(value, key) + "</tr>";
}

QString RangesText(const SweepAnalysis& a, double threshold)
{
    QStringList ranges;
    for (const SwrRange& r : a.Ranges)
        if (r.SwrMax == threshold)
            ranges << Tr("Report", "%1%2–%3%4 кГц (%5 кГц)")
                          .arg(r.OpenLow ? "<" : "", KHz(r.FromKHz), KHz(r.ToKHz),
                               r.OpenHigh ? ">" : "", KHz(r.WidthKHz()));
    return ranges.isEmpty() ? Tr("Report", "нет") : ranges.join(", ");
}

QString Table(const QStringList& columns, const std::vector<QStringList>& rows)
{
    // Border and padding are given as attributes as well, so that the PDF, which has a far smaller
    // style sheet, shows the grid too.
    QString html = "<table class=\"grid\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>";
    for (const QString& c : columns)
        html += "<th>" + Escaped(c) + "</th>";
    html += "</tr>";
    for (const QStringList& row : rows) {
        html += "<tr>";
        for (const QString& cell : row)
            html += Cell(cell);
        html += "</tr>";
    }
    return html + "</table>";
}

QString DateTimeText(qint64 ms)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(ms);
    // The offset is the one in force at that moment, not today's. -12600 seconds gives "−03:30":
    // hours and minutes are taken from the absolute value, the sign is written apart.
    const int offset = t.offsetFromUtc();
    return t.toString("yyyy-MM-dd HH:mm:ss") +
           QString(" UTC%1%2:%3")
               .arg(offset < 0 ? "−" : "+")
               .arg(std::abs(offset) / 3600, 2, 10, QChar('0'))
               .arg(std::abs(offset) % 3600 / 60, 2, 10, QChar('0'));
}

} // namespace

// Puts the report together once for both outputs: title, note, sweep chart, summary, markers,
// matching, Smith chart, survey, trend and a closing line. Optional parts without data are left
// out. An HTML block has to be escaped by the code that builds it, as neither output escapes it
// again.
ReportBody BodyOf(const ShareReport& report)
{
    ReportBody body;
    body.Language = Tr("Report", "ru", "the language code of the report's HTML");
    body.Title = report.Antenna.isEmpty() ? Tr("Report", "Отчёт о сканировании") : report.Antenna;
    if (!report.Band.isEmpty())
        body.Title += " · " + report.Band;
    auto html = [&](const QString& text) { body.Blocks.push_back({text, -1, true, {}, -1}); };
    // Figures are stored apart and blocks refer to them by index, so growing the list breaks
    // nothing. The first call stores the wide chart as 0 and its phone version as 1; ReportPdf
    // uses the first and does not look at `Narrow`.
    auto picture = [&](Figure figure, bool wide = true, const QString& heading = {},
                       std::optional<Figure> narrow = std::nullopt) {
        body.Pictures.push_back(std::move(figure));
        ReportBlock block{{}, static_cast<int>(body.Pictures.size()) - 1, wide, heading};
        if (narrow) {
            body.Pictures.push_back(std::move(*narrow));
            block.Narrow = static_cast<int>(body.Pictures.size()) - 1;
        }
        body.Blocks.push_back(block);
    };

    QStringList about;
    if (report.TimeMs > 0)
        about << DateTimeText(report.TimeMs);
    if (!report.Source.isEmpty())
        about << report.Source;
    about << Tr("Report", "Tavrik %1").arg(report.Version);
    html("<h1>" + Escaped(body.Title) + "</h1><p class=\"about\">" + Escaped(about.join(" · ")) +
         "</p>");
    // Escaping comes before the line breaks are put in; the other way round the break tags
    // themselves would be escaped and shown as text.
    if (!report.Note.isEmpty())
        html("<p class=\"note\">" + Escaped(report.Note).replace("\n", "<br>") + "</p>");
    if (report.AntennaSide && !report.Feedline.isEmpty())
        html("<p class=\"about\">" +
             Escaped(Tr("Report", "Всё показано у антенны, за фидером: %1").arg(report.Feedline)) +
             "</p>");
    picture(SweepFigure(report), true, {}, SweepFigure(report, NarrowWidth));

    // The figures, as the chart's summary says them.
    const SweepAnalysis a = Analyse(report.Current);
    QString summary = "<h2>" + Escaped(Tr("Report", "Итог")) + "</h2>";
    summary += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">";
    summary += Row(Tr("Report", "Точек"),
                   Tr("Report", "%1, %2–%3 кГц").arg(a.Points).arg(KHz(a.StartKHz), KHz(a.StopKHz)),
                   "points");
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << KHz(f);
    summary += Row(Tr("Report", "Резонанс"),
                   resonances.isEmpty() ? Tr("Report", "нет")
                                        : Tr("Report", "%1 кГц").arg(resonances.join(", ")),
                   "resonances_khz");
    if (a.MinimumIndex >= 0)
        summary +=
            Row(Tr("Report", "Мин. КСВ"),
                AtSwrCeiling(a.MinimumSwr)
                    ? QString("≥ 9.99")
                    : Tr("Report", "%1 на %2 кГц").arg(Fixed(a.MinimumSwr, 2), KHz(a.MinimumKHz)),
                "min_swr");
    summary += Row(Tr("Report", "КСВ ≤ 2"), RangesText(a, 2.0), "swr2");
    summary += Row(Tr("Report", "КСВ ≤ 1.5"), RangesText(a, 1.5), "swr15");
    const std::vector<BandCoverage> coverage = CoverageOf(a, report.Region);
    // Built by hand, since Row would escape the line breaks as well.
    if (!coverage.empty())
        summary += "<tr><th>" + Escaped(Tr("Report", "Диапазоны")) +
                   "</th><td data-key=\"bands\">" +
                   Escaped(CoverageText(coverage)).replace("\n", "<br>") + "</td></tr>";
    // A target or an element's length is enough to ask for advice. Without a target the default
    // for the sweep and region is used, and CutText is told that it was chosen automatically.
    if (report.TargetKHz > 0 || report.ElementMetres > 0) {
        const double aim =
            report.TargetKHz > 0 ? report.TargetKHz : DefaultTargetKHz(a, report.Region);
        const CutAdvice advice = AdviceFor(a, aim, report.ElementMetres);
        QString cut =
            CutText(advice, report.TargetAutomatic || report.TargetKHz <= 0, report.OneLeg);
        if (report.ElementMetres > 0)
            cut += Tr("Report", " (элемент %1 м)").arg(Fixed(report.ElementMetres, 2));
        summary += Row(Tr("Report", "Подрезка"),
                       cut.isEmpty() ? Tr("Report", "нет резонанса") : cut, "advice");
    }
    if (!report.Feedline.isEmpty())
        summary += Row(Tr("Report", "Фидер"), report.Feedline, "feedline");
    if (!report.Measured.isEmpty())
        summary += "<tr><th>" + Escaped(Tr("Report", "Измерение кабеля")) + "</th><td>" +
                   Escaped(report.Measured).replace("\n", "<br>") + "</td></tr>";
    html(summary + "</table>");

    if (!report.MarkersKHz.empty()) {
        std::vector<MarkerReading> readings;
        for (size_t i = 0; i < report.MarkersKHz.size(); ++i) {
            const double f = report.MarkersKHz[i];
            MarkerReading m{static_cast<int>(i + 1),
                            f,
                            !report.Current.empty(),
                            InterpolateAt(report.Current, f),
                            InterpolateAt(report.Previous, f),
                            InterpolateAt(report.Reference, f),
                            {}};
            for (const ReportTrace& t : report.Traces)
                m.Traces.push_back(InterpolateAt(t.Points, f));
            readings.push_back(m);
        }
        QStringList columns = MarkerColumns();
        std::vector<QStringList> rows = MarkerRows(readings);
        // The columns of sweeps the report does not have are left out.
        for (int c = static_cast<int>(columns.size()) - 1; c >= 9; --c) {
            // Columns are walked from the last to the tenth, so removing one does not shift those
            // still to be tested. Heading and cells go together, or the rest of the table would
            // slide. The first nine stay even when empty.
            const bool empty = std::all_of(rows.begin(), rows.end(), [c](const QStringList& r) {
                return r.value(c).isEmpty();
            });
            if (!empty)
                continue;
            columns.removeAt(c);
            for (QStringList& r : rows)
                r.removeAt(c);
        }
        html("<h2>" + Escaped(Tr("Report", "Маркеры")) + "</h2>" + Table(columns, rows));
    }

    if (!report.Matching.isEmpty()) {
        QString text = "<h2>" + Escaped(Tr("Report", "Согласование")) + "</h2><p>";
        QStringList lines;
        for (const QString& line : report.Matching)
            lines << Escaped(line);
        html(text + lines.join("<br>") + "</p>");
    }

    if (!report.Current.empty()) {
        picture(SmithFigure(report), false, Tr("Report", "Диаграмма Смита"));
    }

    if (!report.Survey.empty()) {
        std::vector<QStringList> rows;
        for (const SurveyRow& r : report.Survey) {
            QStringList resonances;
            for (double f : r.ResonancesKHz)
                resonances << KHz(f);
            rows.push_back(
                {QString::fromStdString(r.Band), Tr("Survey", VerdictText(r.Says)),
                 r.MinimumIndex < 0
                     ? QString("—")
                     : Tr("Report", "%1 на %2 кГц").arg(Fixed(r.MinimumSwr, 2), KHz(r.MinimumKHz)),
                 resonances.join(", "), QString("%1 %").arg(PercentDown(r.Percent))});
        }
        html("<h2>" + Escaped(Tr("Report", "Обзор диапазонов")) + "</h2>" +
             Table({Tr("Report", "Диапазон"), Tr("Report", "КСВ ≤ 2"), Tr("Report", "Мин. КСВ"),
                    Tr("Report", "Резонанс, кГц"), Tr("Report", "Покрытие")},
                   rows));
        picture(SurveyFigure(report.Survey), true, {}, SurveyFigure(report.Survey, NarrowWidth));
    }

    if (!report.Trend.empty()) {
        const int count = static_cast<int>(report.Trend.size());
        // The count picks the plural form and replaces %n; %1 stays for the target's name, filled
        // in by arg() afterwards.
        const QString whose = Tr("Report", "%1: %n сканирований из журнала", nullptr, count);
        picture(TrendFigure(report), true,
                Tr("Report", "Антенна во времени") + " — " + whose.arg(report.TrendTarget),
                TrendFigure(report, NarrowWidth));
    }
    html("<p class=\"about\">" +
         Escaped(Tr("Report", "Язык отчёта: русский. Значения между точками сканирования "
                              "интерполированы линейно по частоте.")) +
         "</p>");
    return body;
}

QString ReportHtml(const ShareReport& report)
{
    const ReportBody body = BodyOf(report);
    QString html;
    html.reserve(600000);
    // One string with style and pictures inside, so the file stands alone. The policy lets in the
    // page's own style block and data: pictures; the empty data: icon keeps a browser from asking
    // for one.
    html += "<!DOCTYPE html>\n<html lang=\"" + Escaped(body.Language) +
            "\">\n<head>\n<meta charset=\"utf-8\">\n"
            // Nothing is fetched: no script, style, font or picture from anywhere.
            "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
            "style-src 'unsafe-inline'; img-src data:; base-uri 'none'; form-action 'none'\">\n"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
            "<link rel=\"icon\" href=\"data:,\">\n<title>" +
            Escaped(body.Title) +
            "</title>\n<style>\n"
            "body{font-family:'DejaVu Sans',Arial,sans-serif;margin:0 auto;padding:12px;"
            "max-width:1100px;color:#222;line-height:1.35}\n"
            "h1{font-size:1.5em;margin:.2em 0}h2{font-size:1.2em;margin:1.2em 0 .4em}\n"
            ".about{color:#555;font-size:.9em}.note{border-left:4px solid #c86e00;"
            "padding:.3em .8em;background:#fff6ea}\n"
            "figure{margin:.5em 0}figure svg{width:100%;height:auto;display:block}\n"
            "figure.half svg{max-width:640px}\n"
            ".scroll{overflow-x:auto}table{border-collapse:collapse;font-size:.92em}\n"
            "th,td{border:1px solid #ccc;padding:3px 7px;text-align:left;vertical-align:top}\n"
            "th{background:#f2f2f2;font-weight:600}\n"
            "@media print{body{max-width:none}figure{break-inside:avoid}}\n"
            // A phone gets the narrow figures, drawn for its width; the Smith chart's words grow.
            "figure.narrow{display:none}\n"
            "@media screen and (max-width:640px){figure.wide{display:none}"
            "figure.narrow{display:block}figure.half svg text{font-size:19px}}\n"
            "table.grid td,table.grid th{white-space:nowrap}\n"
            "</style>\n</head>\n<body>\n";
    for (const ReportBlock& block : body.Blocks) {
        if (block.Picture < 0) {
            // Wide tables scroll on a phone instead of widening the page.
            html += block.Html.contains("<table")
                        ? "<div class=\"scroll\">" + block.Html + "</div>\n"
                        : block.Html + "\n";
            continue;
        }
        if (!block.Heading.isEmpty())
            html += "<h2>" + Escaped(block.Heading) + "</h2>\n";
        // A "wide" figure is hidden on a narrow screen, so a wide picture needs a narrow one
        // beside it or the phone shows none; "half" is shown on both.
        html += block.Wide ? "<figure class=\"wide\">" : "<figure class=\"half\">";
        html += SvgOf(body.Pictures[static_cast<size_t>(block.Picture)]);
        html += "</figure>\n";
        if (block.Narrow >= 0)
            html += "<figure class=\"narrow\">" +
                    SvgOf(body.Pictures[static_cast<size_t>(block.Narrow)]) + "</figure>\n";
    }
    return html + "</body>\n</html>\n";
}
