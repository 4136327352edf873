// The analysis of a sweep as tavrik-cli prints it: a table or one JSON object.
#include "Reports.h"
#include "Figures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

#include "Interpolate.h"
#include "Survey.h"

// Formats sweep analysis, band coverage, interpolated values, cutting advice, feedlines and
// matching networks as JSON values and as aligned text lines. The functions choose the units, the
// rounding and the words for a missing result. Measured and derived figures in JSON go through one
// helper that turns a non-finite value into null, save the values of matching elements, which go
// out as computed. The text side pads names to one column, so lines made by different functions
// can be joined into one table. Nothing is kept between calls.
QJsonValue JsonNumber(double value)
{
    if (!std::isfinite(value))
        return QJsonValue::Null;
    return Rounded(value, 12);
}

namespace {

// Whole kilohertz as they are, anything finer to a tenth.
QString KHzShown(double f)
{
    return QString::fromStdString(::KHzText(f));
}

QString Line(const QString& name, const QString& value)
{
    return TableLine(name, value);
}

} // namespace

// `report` comes by value, so the caller's object stays as it was; the keys are added to the copy
// and printed compactly, with a newline to end the line.
std::string ReportJson(QJsonObject report, const SweepAnalysis& a)
{
    AddAnalysisJson(report, a);
    return QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

// Inserting replaces a key that is already there, so the caller's own keys in `report` must not
// share these names.
void AddAnalysisJson(QJsonObject& report, const SweepAnalysis& a)
{
    QJsonArray resonances, ranges;
    for (double f : a.ResonancesKHz)
        resonances.append(JsonNumber(f));
    for (const SwrRange& r : a.Ranges)
        ranges.append(QJsonObject{{"swr_max", JsonNumber(r.SwrMax)},
                                  {"from_khz", JsonNumber(r.FromKHz)},
                                  {"to_khz", JsonNumber(r.ToKHz)},
                                  {"width_khz", JsonNumber(r.WidthKHz())},
                                  {"open_low", r.OpenLow},
                                  {"open_high", r.OpenHigh}});
    // A negative index means no minimum was found; the key stays, with null, so a script can read
    // it without testing for its presence.
    const QJsonValue minimum = a.MinimumIndex < 0
                                   ? QJsonValue(QJsonValue::Null)
                                   : QJsonObject{{"swr", JsonNumber(a.MinimumSwr)},
                                                 {"frequency_khz", JsonNumber(a.MinimumKHz)}};
    report.insert("points", static_cast<qint64>(a.Points));
    report.insert("start_khz", JsonNumber(a.StartKHz));
    report.insert("stop_khz", JsonNumber(a.StopKHz));
    report.insert("min_swr", minimum);
    report.insert("resonances_khz", resonances);
    report.insert("bandwidths", ranges);
}

// The labels here are padded by hand to 17 characters, the column where TableLine puts its values,
// so lines added later line up under these.
QString ReportTable(const QString& file, const SweepAnalysis& a)
{
    QString text = file + "\n";
    text += QString("  points         %1, %2-%3 kHz\n")
                .arg(a.Points)
                .arg(KHzShown(a.StartKHz), KHzShown(a.StopKHz));
    if (a.MinimumIndex >= 0 && AtSwrCeiling(a.MinimumSwr))
        text += QString::fromUtf8("  minimum SWR    ≥ 9.99\n");
    else if (a.MinimumIndex >= 0)
        text += QString("  minimum SWR    %1 at %2 kHz\n")
                    .arg(QString::number(a.MinimumSwr, 'f', 2), KHzShown(a.MinimumKHz));
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << KHzShown(f);
    text += "  resonances     " + (resonances.isEmpty() ? "none" : resonances.join(", ") + " kHz") +
            "\n";
    // Going by threshold rather than by range gives a line to a threshold that has no range, with
    // "none". The comparison is exact: a range is listed when its SwrMax is the very same double
    // as the threshold.
    for (double threshold : SwrThresholds) {
        QStringList ranges;
        // An open edge gets a mark: from 14000 to 14200 with OpenLow set reads "<14000-14200 kHz",
        // followed by the width.
        for (const SwrRange& r : a.Ranges)
            if (r.SwrMax == threshold)
                ranges << QString("%1%2-%3%4 kHz (%5 kHz)")
                              .arg(r.OpenLow ? "<" : "", KHzShown(r.FromKHz), KHzShown(r.ToKHz),
                                   r.OpenHigh ? ">" : "", KHzShown(r.WidthKHz()));
        text += QString("  SWR <= %1     %2\n")
                    .arg(QString::number(threshold, 'f', 1),
                         ranges.isEmpty() ? "none" : ranges.join(", "));
    }
    return text;
}

std::vector<AnalysisPoint> AnalysisPointsOf(const std::vector<FilePoint>& points)
{
    std::vector<AnalysisPoint> result;
    result.reserve(points.size());
    // Hertz become kilohertz: 14074000 gives 14074. Order and number of points stay the same, so
    // an index means the same point in both lists.
    for (const FilePoint& p : points)
        result.push_back(MeasuredPoint(p.FrequencyHz / 1000, p.Swr, p.R, p.X));
    return result;
}

QJsonArray BandsJson(const std::vector<BandCoverage>& bands)
{
    QJsonArray result;
    for (const BandCoverage& c : bands)
        result.append(QJsonObject{{"name", QString::fromStdString(c.Band.Name)},
                                  {"from_khz", JsonNumber(c.Band.FromKHz)},
                                  {"to_khz", JsonNumber(c.Band.ToKHz)},
                                  {"in_sweep_khz", JsonNumber(c.InSweepKHz)},
                                  {"covered_khz", JsonNumber(c.CoveredKHz)},
                                  {"covered_fraction", JsonNumber(c.Fraction)},
                                  {"whole_in_sweep", c.WholeInSweep}});
    return result;
}

QString BandsTable(const std::vector<BandCoverage>& bands)
{
    if (bands.empty())
        return Line("bands", "none in the sweep");
    QString text;
    for (const BandCoverage& c : bands) {
        QString value;
        // The whole-band case is tested first, then an empty list; what is left is partial cover,
        // listed piece by piece, such as "14000-14100 and 14250-14350".
        if (c.Whole()) {
            value = "whole band";
        } else if (c.Covered.empty()) {
            value = "nowhere";
        } else {
            QStringList pieces;
            for (const auto& [from, to] : c.Covered)
                pieces << KHzShown(from) + "-" + KHzShown(to);
            value =
                QString("SWR <= 2 on %1 kHz, %2 of %3 kHz (%4 %)")
                    .arg(pieces.join(" and "), KHzShown(c.CoveredKHz), KHzShown(c.Band.WidthKHz()),
                         QString::number(PercentDown(c.Fraction * 100)));
        }
        if (!c.WholeInSweep)
            value += " (band extends beyond the sweep)";
        text += Line(QString::fromStdString(c.Band.Name), value);
    }
    return text;
}

QJsonArray ValuesAtJson(const std::vector<AnalysisPoint>& points, const std::vector<double>& khz)
{
    QJsonArray result;
    for (double f : khz) {
        const ValuesAt v = InterpolateAt(points, f);
        // Outside the sweep the object keeps its three value keys, set to null, so the array has
        // one entry for each frequency asked, in the same order.
        const auto value = [&v](double x) {
            return v.Inside ? JsonNumber(x) : QJsonValue(QJsonValue::Null);
        };
        result.append(QJsonObject{{"frequency_khz", JsonNumber(f)},
                                  {"swr", value(v.Swr)},
                                  {"r_ohm", value(v.R)},
                                  {"x_ohm", value(v.X)}});
    }
    return result;
}

QString ValuesAtTable(const std::vector<AnalysisPoint>& points, const std::vector<double>& khz)
{
    QString text;
    for (double f : khz) {
        const ValuesAt v = InterpolateAt(points, f);
        // The frequency as it was asked for, not rounded to the table's tenth.
        const QString name = "at " + QString::number(f, 'g', 12) + " kHz";
        text += Line(name,
                     v.Inside ? QString("SWR %1  R %2  X %3")
                                    .arg(QString::number(v.Swr, 'f', 2),
                                         QString::number(v.R, 'f', 1), QString::number(v.X, 'f', 1))
                              : QString("outside the sweep"));
    }
    return text;
}

namespace {

// On the target when the percentage shown, to a hundredth, is 0 (as the window says it).
bool OnTarget(const CutAdvice& a)
{
    // 0.00004 is 0.4 hundredths of a percent and rounds to 0, on the target; 0.00006 rounds to 1
    // and would be shown as 0.01 %.
    return std::round(std::fabs(a.Fraction) * 10000) == 0;
}

} // namespace

// Percent and centimetres go out without a sign; `direction` carries it, where a positive fraction
// means to shorten. `cm` is null when no element length was given. Advice that is not valid makes
// the whole value null.
QJsonValue AdviceJson(const CutAdvice& a, bool element)
{
    if (!a.Valid)
        return QJsonValue::Null;
    return QJsonObject{
        {"target_khz", JsonNumber(a.TargetKHz)},
        {"resonance_khz", JsonNumber(a.ResonanceKHz)},
        {"percent", JsonNumber(std::fabs(a.Fraction) * 100)},
        {"cm", element ? JsonNumber(std::fabs(a.ChangeMetres) * 100) : QJsonValue::Null},
        {"direction", OnTarget(a)      ? "none"
                      : a.Fraction > 0 ? "shorten"
                                       : "lengthen"}};
}

QString AdviceTable(const CutAdvice& a, double targetKHz)
{
    QString text = "  advice: target " + KHzShown(targetKHz) + " kHz, ";
    if (!a.Valid)
        return text + "but the sweep has no resonance\n";
    text += "resonance " + KHzShown(a.ResonanceKHz) + " kHz is ";
    // On the target the line ends here, before an offset or a direction is worded, so the text
    // agrees with the "none" in AdviceJson.
    if (OnTarget(a))
        return text + "on the target\n";
    // An offset of -100 with a fraction of 0.0071 gives "100 kHz below: shorten by 0.71 %": the
    // words carry the signs, the numbers are absolute.
    text += QString("%1 kHz %2: %3 by %4 %")
                .arg(KHzShown(std::fabs(a.OffsetKHz)), a.OffsetKHz < 0 ? "below" : "above",
                     a.Fraction > 0 ? "shorten" : "lengthen",
                     QString::fromStdString(FixedText(std::fabs(a.Fraction) * 100, 2)));
    // Metres to centimetres with one decimal: 0.145 gives 14.5 cm. A change of exactly 0 leaves
    // the bracket out.
    if (a.ChangeMetres != 0)
        text += " (" + QString::fromStdString(FixedText(std::fabs(a.ChangeMetres) * 100, 1)) +
                " cm of the whole element)";
    return text + "\n";
}

// The window is about 0.005 to each side: 9.98 lies outside it, and so does 10.2. NaN gives false.
bool AtSwrCeiling(double swr)
{
    // 9.99 comes as a float, 9.98999977; an SWR worked out from R and X may lie past it.
    return std::fabs(swr - 9.99) < 0.005;
}

QJsonObject FeedlineJson(const Feedline& line)
{
    return QJsonObject{{"name", QString::fromStdString(line.Name)},
                       {"z0_ohm", JsonNumber(line.Z0)},
                       {"vf", JsonNumber(line.VelocityFactor)},
                       {"length_m", JsonNumber(line.LengthMetres)},
                       {"loss_db_per_100m_at_10mhz", JsonNumber(line.LossDbPer100mAt10MHz)}};
}

QString FeedlineTable(const Feedline& line)
{
    // The texts go into one arg() call, which fills the places in a single pass, so a "%2" inside
    // the feedline's name stays as it is. The 'g' format with 12 digits shows 10.5 as "10.5",
    // without trailing zeros.
    return Line("feedline", QString("%1, %2 m, Z0 %3 ohm, VF %4, %5 dB/100 m at 10 MHz: at the "
                                    "antenna")
                                .arg(QString::fromStdString(line.Name),
                                     QString::number(line.LengthMetres, 'g', 12),
                                     QString::number(line.Z0, 'g', 12),
                                     QString::number(line.VelocityFactor, 'g', 12),
                                     QString::number(line.LossDbPer100mAt10MHz, 'g', 12)));
}

namespace {

QJsonValue ElementJson(const MatchElement& e)
{
    if (e.Kind == MatchElement::Absent)
        return QJsonValue::Null;
    // Henries and farads as computed: a script scales them itself.
    return QJsonObject{{"type", e.Kind == MatchElement::Inductor ? "L" : "C"}, {"value", e.Value}};
}

// Three significant digits, without an exponent: 12345 is "12300", 0.28417 "0.284".
QString ThreeShown(double value)
{
    return QString::fromStdString(::ThreeDigits(value));
}

// "L 284 nH", "C 455 pF", "L 1.14 µH".
QString ElementText(const MatchElement& e)
{
    if (e.Kind == MatchElement::Absent)
        return "none";
    if (e.Kind == MatchElement::Capacitor)
        return "C " + ThreeShown(e.Value * 1e12) + " pF";
    // The unit is chosen from the rounded text, not the raw value: 999.7 nH becomes 1000 at three
    // digits, so it moves on to µH instead of reading "1000 nH".
    const QString nanohenry = ThreeShown(e.Value * 1e9);
    if (nanohenry.toDouble() < 1000)
        return "L " + nanohenry + " nH";
    return "L " + ThreeShown(e.Value * 1e6) + QString::fromUtf8(" µH");
}

QString NetworkLine(const LNetwork& n)
{
    // The order matters: a missing element is named before ShuntAt is looked at, as the place of a
    // shunt says nothing when the network lacks one of its two parts.
    const QString where = n.Series.Kind == MatchElement::Absent  ? "shunt only"
                          : n.Shunt.Kind == MatchElement::Absent ? "series only"
                          : n.ShuntAt == LNetwork::AtLoad        ? "shunt at antenna"
                                                                 : "shunt at input";
    QString range = "SWR <= 2 none";
    if (n.Swr2) {
        const SwrRange& r = *n.Swr2;
        range = QString("SWR <= 2 on %1%2-%3%4 kHz (%5 kHz)")
                    .arg(r.OpenLow ? "<" : "", KHzShown(r.FromKHz), KHzShown(r.ToKHz),
                         r.OpenHigh ? ">" : "", KHzShown(r.WidthKHz()));
    }
    return "  " + where.leftJustified(17) + ("series " + ElementText(n.Series)).leftJustified(19) +
           ("shunt " + ElementText(n.Shunt)).leftJustified(19) + range + "\n";
}

} // namespace

std::string MatchJson(const SweepMatch& match, const std::optional<Feedline>& line)
{
    QJsonArray networks;
    for (const LNetwork& n : match.Networks) {
        // Takes which edge to read as a pointer to member, so the test for a network without an
        // SWR 2 range stands in one place; both keys are then null.
        const auto edge = [&n](double SwrRange::*field) {
            return n.Swr2 ? JsonNumber((*n.Swr2).*field) : QJsonValue(QJsonValue::Null);
        };
        networks.append(QJsonObject{{"shunt_at", n.ShuntAt == LNetwork::AtLoad ? "load" : "source"},
                                    {"series", ElementJson(n.Series)},
                                    {"shunt", ElementJson(n.Shunt)},
                                    {"swr2_from_khz", edge(&SwrRange::FromKHz)},
                                    {"swr2_to_khz", edge(&SwrRange::ToKHz)}});
    }
    QJsonObject report{{"frequency_khz", JsonNumber(match.KHz)},
                       {"r_ohm", JsonNumber(match.Load.real())},
                       {"x_ohm", JsonNumber(match.Load.imag())},
                       {"networks", networks}};
    if (line)
        report.insert("feedline", FeedlineJson(*line));
    return QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

QString MatchTable(const QString& file, const SweepMatch& match,
                   const std::optional<Feedline>& line)
{
    // Worked out from the load, not taken from the sweep: a reflection of magnitude 1/3 gives (1 +
    // 1/3) / (1 - 1/3) = 2.
    const double swr = SwrOfMagnitude(std::abs(ReflectionOf(match.Load)));
    QString text =
        QString("%1 at %2 kHz: R %3 ohm, X %4 ohm, SWR %5\n")
            .arg(file, QString::number(match.KHz, 'g', 12),
                 QString::number(match.Load.real(), 'f', 1),
                 QString::number(match.Load.imag(), 'f', 1), QString::number(swr, 'f', 2));
    if (line)
        text += FeedlineTable(*line);
    if (match.Networks.empty())
        text += QString("  SWR %1 is at most %2: no network needed\n")
                    .arg(QString::number(swr, 'f', 2), QString::number(AlreadyMatchedSwr, 'f', 2));
    for (const LNetwork& n : match.Networks)
        text += NetworkLine(n);
    return text;
}

QString ImpossibleAtAntenna(const std::vector<AnalysisPoint>& antenna)
{
    const auto n = std::count_if(antenna.begin(), antenna.end(),
                                 [](const AnalysisPoint& p) { return p.Impossible(); });
    if (n == 0)
        return {};
    return QString("%1 of %2 points have R below 0 at the antenna: the line's loss is more than "
                   "the mismatch measured (or the analyser's reading is at the end of its "
                   "field); check the cable and its length")
        .arg(n)
        .arg(antenna.size());
}

// Two spaces, the name padded to 14, one space: the value starts in column 18. A longer name is
// kept whole and moves its value to the right.
QString TableLine(const QString& name, const QString& value)
{
    return "  " + name.leftJustified(14) + " " + value + "\n";
}
