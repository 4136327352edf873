// The analysis of a sweep as tavrik-cli prints it: a table or one JSON object.
#include "Reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <charconv>
#include <cmath>

#include "Interpolate.h"

namespace {

// A figure rounded to 12 significant digits (finer is binary noise of the interpolation),
// or null where there is none.
QJsonValue JsonNumber(double value)
{
    if (!std::isfinite(value))
        return QJsonValue::Null;
    char text[32];
    // Twelve digits with a sign, a point and an exponent stay well under 32 characters, so the
    // error code needs no check. 7100.00000000012 is written as "7100" and read back as 7100.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 12);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

// Whole kilohertz as they are, anything finer to a tenth.
QString KHzText(double f)
{
    // 7100 equals its floor and reads "7100"; 7100.04 does not, so it reads "7100.0", which shows
    // that the figure was not a whole one.
    return QString::number(f, 'f', f == std::floor(f) ? 0 : 1);
}

// A line of the table: its name in the first column.
QString Line(const QString& name, const QString& value)
{
    return "  " + name.leftJustified(14) + " " + value + "\n";
}

} // namespace

// Takes `report` by value, so the caller's object stays as it was while the keys already in it end
// up in the same line. Compact JSON holds no line breaks, so the "\n" at the end closes exactly
// one line for a script that reads line by line.
std::string ReportJson(QJsonObject report, const SweepAnalysis& a)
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
    // A negative index means that there is no minimum. The key is written even then, as null, so a
    // reader can count on its being there.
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
    return QJsonDocument(report).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

// The literal names below are padded by hand to the column where Line puts its values: two spaces,
// 14 characters and one more space. Lines added later by BandsTable and ValuesAtTable line up only
// while both agree.
QString ReportTable(const QString& file, const SweepAnalysis& a)
{
    QString text = file + "\n";
    text += QString("  points         %1, %2-%3 kHz\n")
                .arg(a.Points)
                .arg(KHzText(a.StartKHz), KHzText(a.StopKHz));
    if (a.MinimumIndex >= 0)
        text += QString("  minimum SWR    %1 at %2 kHz\n")
                    .arg(QString::number(a.MinimumSwr, 'f', 2), KHzText(a.MinimumKHz));
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << KHzText(f);
    text += "  resonances     " + (resonances.isEmpty() ? "none" : resonances.join(", ") + " kHz") +
            "\n";
    // A threshold that no range meets still gets its line, with "none"; one met in two separate
    // stretches lists both on the same line.
    for (double threshold : SwrThresholds) {
        QStringList ranges;
        // The doubles are compared exactly, so a range shows up only when its SwrMax is the very
        // value in SwrThresholds, copied and not computed anew. An open lower end reads
        // "<7000-7120 kHz (120 kHz)".
        for (const SwrRange& r : a.Ranges)
            if (r.SwrMax == threshold)
                ranges << QString("%1%2-%3%4 kHz (%5 kHz)")
                              .arg(r.OpenLow ? "<" : "", KHzText(r.FromKHz), KHzText(r.ToKHz),
                                   r.OpenHigh ? ">" : "", KHzText(r.WidthKHz()));
        text += QString("  SWR <= %1     %2\n")
                    .arg(QString::number(threshold, 'f', 1),
                         ranges.isEmpty() ? "none" : ranges.join(", "));
    }
    return text;
}

// Brings file points to the kilohertz of the analysis: 14200000 Hz becomes 14200. Order and count
// are kept.
std::vector<AnalysisPoint> AnalysisPointsOf(const std::vector<FilePoint>& points)
{
    std::vector<AnalysisPoint> result;
    result.reserve(points.size());
    for (const FilePoint& p : points)
        result.push_back({p.FrequencyHz / 1000, p.Swr, p.R, p.X});
    return result;
}

// The share stays a fraction here, while BandsTable multiplies it by 100: 0.85 in the JSON is "85
// %" in the table. An empty list gives an empty array, not null.
QJsonArray BandsJson(const std::vector<BandCoverage>& bands)
{
    QJsonArray result;
    for (const BandCoverage& c : bands)
        result.append(QJsonObject{{"name", QString::fromStdString(c.Band.Name)},
                                  {"from_khz", JsonNumber(c.Band.FromKHz)},
                                  {"to_khz", JsonNumber(c.Band.ToKHz)},
                                  {"in_sweep_khz", JsonNumber(c.InSweepKHz)},
                                  {"covered_khz", JsonNumber(c.CoveredKHz)},
                                  {"covered_fraction", JsonNumber(c.Fraction)}});
    return result;
}

QString BandsTable(const std::vector<BandCoverage>& bands)
{
    if (bands.empty())
        return Line("bands", "none in the sweep");
    QString text;
    for (const BandCoverage& c : bands) {
        QString value;
        // Whole() is asked first, so the stretches are spelt out only for a band that is covered
        // in part.
        if (c.Whole()) {
            value = "whole band";
        } else if (c.Covered.empty()) {
            value = "nowhere";
        } else {
            QStringList pieces;
            for (const auto& [from, to] : c.Covered)
                pieces << KHzText(from) + "-" + KHzText(to);
            // Two stretches in a band 200 kHz wide read "SWR <= 2 on 7000-7050 and 7100-7150 kHz,
            // 100 of 200 kHz (50 %)".
            value = QString("SWR <= 2 on %1 kHz, %2 of %3 kHz (%4 %)")
                        .arg(pieces.join(" and "), KHzText(c.CoveredKHz),
                             KHzText(c.Band.WidthKHz()), QString::number(c.Fraction * 100, 'f', 0));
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
        // Outside the sweep the figures in `v` are not to be shown, and JsonNumber alone would let
        // a finite one through, so all three become null here.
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
        // Line pads a name but does not cut it: "at 14200 kHz" has 12 characters and is filled to
        // 14, while "at 14200.125 kHz" has 16 and pushes its value to the right.
        text += Line(name,
                     v.Inside ? QString("SWR %1  R %2  X %3")
                                    .arg(QString::number(v.Swr, 'f', 2),
                                         QString::number(v.R, 'f', 1), QString::number(v.X, 'f', 1))
                              : QString("outside the sweep"));
    }
    return text;
}
