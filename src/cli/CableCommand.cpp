// tavrik-cli cable: a coax measured from a sweep of it open and one of it shorted.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "CableMeasure.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Feedline.h"
#include "Figures.h"
#include "Reports.h"
#include "SweepFiles.h"

namespace {

// An unknown figure becomes null, so a reader cannot take it for a measured 0. The value and its
// uncertainty hang on the same Known flag and are therefore null together.
QJsonValue Number(const CableFigure& f, bool uncertainty = false)
{
    if (!f.Known)
        return QJsonValue::Null;
    return Rounded(uncertainty ? f.Uncertainty : f.Value, 6);
}

// The one source of wording for the table, the JSON notes and the errors that end the command.
// With no default case, a compiler can warn when a new CableNote has no text here.
QString NoteText(CableNote note, const CableMeasurement& m)
{
    switch (note) {
    case CableNote::NoResonanceOpen:
        return "the open line's sweep has no resonance (X keeps its sign)";
    case CableNote::NoResonanceShort:
        return "the shorted line's sweep has no resonance (X keeps its sign)";
    case CableNote::OneResonance:
        // Resonances lie at multiples of one quarter-wave frequency, so the n-th at f has a lower
        // neighbour at f(n-1)/n, which is never below f/2 for n of 2 or more. A band starting
        // below f/2 therefore either shows that neighbour or proves that n is 1. At 7101 kHz the
        // limit is floor(3550.5) = 3550 kHz.
        return QString("one resonance in both sweeps, at %1 kHz: its order, and so the length, is "
                       "not fixed; sweep a band that starts below %2 kHz")
            .arg(QString::fromStdString(KHzText(std::round(m.OneFrequencyKHz))),
                 QString::fromStdString(KHzText(std::floor(m.OneFrequencyKHz / 2))));
    case CableNote::OneFrequency:
        return QString("every resonance is at one frequency, %1 kHz: their order, and so the "
                       "length, is not fixed; sweep a band that starts below %2 kHz")
            .arg(QString::fromStdString(KHzText(std::round(m.OneFrequencyKHz))),
                 QString::fromStdString(KHzText(std::floor(m.OneFrequencyKHz / 2))));
    case CableNote::Z0Varies:
        return QString("the open and shorted sweeps give no one Z0 (spread %1 ohm where the "
                       "readings allow %2): they are not one line open and shorted")
            .arg(QString::number(m.Z0Spread, 'f', 1), QString::number(m.Z0Resolution, 'f', 1));
    case CableNote::NotAlternating:
        return "the resonances do not come at every multiple of one quarter-wave frequency, "
               "series and parallel in turn, as a line's do: are both files of the same line?";
    case CableNote::LooksMatched:
        return "the line looks like a matched load here (SWR near 1, no resonance): it is too "
               "lossy at this band; sweep a lower one";
    case CableNote::OrderNotFixed:
        return "the resonances are no multiples of one quarter-wave frequency: are both files "
               "of the same line, the open one first?";
    case CableNote::NotAPair:
        return "both sweeps resonate alike at the same frequency: they are not one line open "
               "and shorted (the same sweep twice?)";
    case CableNote::NotOneCable:
        return "these two sweeps are not one cable: the loss each shows, or the R at the "
               "resonances, disagree (an antenna instead of the open line?)";
    case CableNote::NoPhysicalFigure:
        return "give --length or --vf for the velocity factor or the length";
    case CableNote::LossBelowResolution:
        return QString("less loss than the analyser's resolution can show (at most %1 dB at "
                       "10 MHz)")
            .arg(QString::number(m.LossUpperBoundDb, 'f', 2));
    case CableNote::NoLossReading:
        return "no loss reading: no series resonance, and the SWR at its ceiling throughout";
    case CableNote::NoCommonFrequencies:
        return "no Z0: no frequency where both sweeps read an impedance within the analyser's "
               "fields";
    case CableNote::NoPerMetreLoss:
        return "the loss per 100 m needs --length or --vf";
    case CableNote::LengthBeyondElectrical:
        return "the length given is longer than the line is electrically (a velocity factor "
               "above 1): is it this line's length?";
    }
    return {};
}

// Both numbers get the same decimals, and the unit is appended as it stands, so callers put the
// space in it: 10.1234 and 0.05 with 3 decimals and " m" give "10.123 ± 0.050 m". Known is not
// looked at here; callers test it first.
QString Plus(const CableFigure& f, int decimals, const QString& unit)
{
    return QString("%1 ± %2%3")
        .arg(QString::number(f.Value, 'f', decimals), QString::number(f.Uncertainty, 'f', decimals),
             unit);
}

// Builds the readable report, leaving out the lines whose figures are unknown. `length` and `vf`
// are the user's own figures, 0 when not given, and decide whether a line is worded as measured or
// as given.
QString Table(const QString& files, const CableMeasurement& m, double length, double vf)
{
    QString text = files + "\n";
    // Electrical length is the physical length divided by the velocity factor: 6.6 m at 0.66 is 10
    // m. The quarter wave is printed under this same flag.
    if (m.ElectricalMetres.Known) {
        text += TableLine("electrical", Plus(m.ElectricalMetres, 3, " m (length / VF)"));
        text += TableLine("quarter wave", Plus(m.QuarterWaveKHz, 1, " kHz"));
    }
    // With --length the velocity factor is the result and carries an uncertainty; with --vf it is
    // the user's number, echoed as given. The length line below is the mirror image, so just one
    // of the two shows a ±.
    if (m.VelocityFactor.Known)
        text += TableLine("VF", length > 0 ? Plus(m.VelocityFactor, 4, "") +
                                                 QString(" (length %1 m given)").arg(length)
                                           : QString::number(vf) + " (given)");
    if (m.LengthMetres.Known)
        text += TableLine("length", vf > 0 && length <= 0 ? Plus(m.LengthMetres, 3, " m")
                                                          : QString::number(length) + " m (given)");
    if (m.LossDbAt10MHz.Known) {
        QString loss = Plus(m.LossDbAt10MHz, 3, " dB at 10 MHz");
        if (m.LossDbPer100mAt10MHz.Known)
            loss += " (" + Plus(m.LossDbPer100mAt10MHz, 2, " dB per 100 m") + ")";
        text += TableLine("matched loss", loss);
    }
    if (m.Z0.Known)
        text += TableLine(
            "Z0", QString("%1 ohm (spread %2 ohm over %3 frequencies)")
                      .arg(QString::number(m.Z0.Value, 'f', 1), QString::number(m.Z0Spread, 'f', 1))
                      .arg(m.Z0Points));
    for (const LineResonance& r : m.Resonances) {
        // The frequency is rounded to a tenth of a kHz, 7123.456 becoming 7123.5, while its
        // uncertainty is printed in whole kHz.
        QString value =
            QString("%1 %2 at %3 ± %4 kHz, R %5 ohm")
                .arg(r.End == LineEnd::Open ? "open" : "shorted", r.Series ? "series" : "parallel",
                     QString::fromStdString(KHzText(std::round(r.KHz * 10) / 10)),
                     QString::number(r.UncertaintyKHz, 'f', 0), QString::number(r.R, 'f', 0));
        // An order of 0 or less stands for one that is not known. The loss below uses a negative
        // number for that instead, since 0 dB is a valid reading; Json tests both in the same way.
        if (r.QuarterWaves > 0)
            value += QString(", n = %1").arg(r.QuarterWaves);
        if (r.LossDb >= 0)
            value += QString(", loss %1 dB").arg(QString::number(r.LossDb, 'f', 2));
        text += TableLine("resonance", value);
    }
    for (CableNote note : m.Notes)
        text += TableLine("note", NoteText(note, m));
    return text;
}

std::string Json(const CableMeasurement& m)
{
    QJsonArray resonances, notes;
    for (const LineResonance& r : m.Resonances)
        resonances.append(QJsonObject{
            {"end", r.End == LineEnd::Open ? "open" : "shorted"},
            {"kind", r.Series ? "series" : "parallel"},
            {"frequency_khz", Rounded(r.KHz, 6)},
            {"uncertainty_khz", Rounded(r.UncertaintyKHz, 6)},
            {"r_ohm", Rounded(r.R, 6)},
            {"quarter_waves", r.QuarterWaves > 0 ? QJsonValue(r.QuarterWaves) : QJsonValue()},
            {"loss_db", r.LossDb >= 0 ? QJsonValue(Rounded(r.LossDb, 6)) : QJsonValue()}});
    for (CableNote note : m.Notes)
        notes.append(NoteText(note, m));
    // Each key is written whether or not its figure is known, and "uncertainty" repeats the names
    // of the figures it covers, so a script can look up one name in both places. QJsonObject does
    // not keep insertion order, so the order here is not that of the output.
    const QJsonObject object{
        {"electrical_length_m", Number(m.ElectricalMetres)},
        {"quarter_wave_khz", Number(m.QuarterWaveKHz)},
        {"vf", Number(m.VelocityFactor)},
        {"length_m", Number(m.LengthMetres)},
        {"loss_db_at_10mhz", Number(m.LossDbAt10MHz)},
        {"loss_db_per_100m_at_10mhz", Number(m.LossDbPer100mAt10MHz)},
        {"z0_ohm", Number(m.Z0)},
        {"z0_spread_ohm", m.Z0.Known ? QJsonValue(Rounded(m.Z0Spread, 6)) : QJsonValue()},
        {"resonances", resonances},
        {"uncertainty",
         QJsonObject{{"electrical_length_m", Number(m.ElectricalMetres, true)},
                     {"quarter_wave_khz", Number(m.QuarterWaveKHz, true)},
                     {"vf", Number(m.VelocityFactor, true)},
                     {"length_m", Number(m.LengthMetres, true)},
                     {"loss_db_at_10mhz", Number(m.LossDbAt10MHz, true)},
                     {"loss_db_per_100m_at_10mhz", Number(m.LossDbPer100mAt10MHz, true)},
                     {"z0_ohm", Number(m.Z0, true)}}},
        {"notes", notes}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

// Why neither sweep holds a resonance, and what to sweep instead.
std::string NoResonance(const std::vector<AnalysisPoint>& open,
                        const std::vector<AnalysisPoint>& shorted, const QString& openFile,
                        const QString& shortFile)
{
    double top = 0;
    // The last point is taken as the sweep's highest frequency, which needs points in rising
    // order. The higher end of the two sweeps counts, and `top` stays 0 if both are empty.
    for (const auto* sweep : {&open, &shorted})
        if (!sweep->empty())
            top = std::max(top, sweep->back().KHz);
    std::string text = "neither sweep holds a resonance: X keeps its sign in " +
                       openFile.toStdString() + " (open) and in " + shortFile.toStdString() +
                       " (shorted)";
    // An open or shorted line first resonates where it is a quarter wave long, so seeing nothing
    // up to `top` bounds its electrical length by c / (4f). The factor 1000 turns kHz into Hz:
    // 30000 kHz gives 299792458 / 120000000, shown as 2.5 m. Without a top frequency there is no
    // bound to state.
    if (top > 0)
        text += "; the line is shorter than a quarter wave at " + KHzText(top) + " kHz (under " +
                QString::number(SpeedOfLight / (4 * top * 1000), 'f', 1).toStdString() +
                " m electrically): sweep a higher band, or measure a longer line";
    return text;
}

} // namespace

// Checks all arguments before reading either file, then measures, turns away results that cannot
// be relied on, and prints the rest as a table or JSON. Failures are reported through Failed even
// with --json.
int CableCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption open("open", "The sweep of the line with its far end open.", "FILE");
    const QCommandLineOption shorted("short", "The sweep of the line with its far end shorted.",
                                     "FILE");
    const QCommandLineOption length("length",
                                    "The line's physical length, metres: gives the "
                                    "velocity factor.",
                                    "M");
    const QCommandLineOption vf("vf", "The line's velocity factor: gives its length.", "VF");
    const QCommandLineOption json("json", "One JSON object; a figure not given is null, with "
                                          "its reason in \"notes\".");
    parser.addOptions({open, shorted, length, vf, json});
    // A status of 0 or more ends the command with that code; a negative one means go on.
    if (const int status = Parse(parser, arguments,
                                 {"cable --open FILE --short FILE [--length M | --vf VF] [--json]"},
                                 "Measures a coax from a sweep of it open and one shorted at the "
                                 "far end: its electrical length, velocity factor or length, "
                                 "matched loss and impedance, each with its uncertainty.");
        status >= 0)
        return status;
    if (!parser.positionalArguments().isEmpty())
        return Usage("unexpected argument '" + parser.positionalArguments().first() + "'");
    if (!parser.isSet(open) || !parser.isSet(shorted))
        return Usage("cable needs --open and --short, a sweep file each");
    // Electrical length ties the two together, so either one yields the other: 10 m electrically
    // with a length of 6.6 m gives 0.66.
    if (parser.isSet(length) && parser.isSet(vf))
        return Usage("give --length or --vf, not both: the one gives the other");
    // Zero means "not given" to Table, which is why the checks below refuse a typed 0.
    double metres = 0, factor = 0;
    if (parser.isSet(length)) {
        bool ok = false;
        metres = parser.value(length).toDouble(&ok);
        if (!ok || !std::isfinite(metres) || metres <= 0)
            return Usage(
                QString("--length takes metres above 0, not '%1'").arg(parser.value(length)));
    }
    if (parser.isSet(vf)) {
        bool ok = false;
        factor = parser.value(vf).toDouble(&ok);
        // Written as !(factor > 0) so that NaN, for which every such comparison is false, is
        // refused too. Infinity fails the upper limit, while exactly 1 is accepted.
        if (!ok || !(factor > 0) || factor > 1)
            return Usage(
                QString("--vf takes a factor above 0, at most 1, not '%1'").arg(parser.value(vf)));
    }
    try {
        const std::vector<AnalysisPoint> openPoints =
            AnalysisPointsOf(ReadSweepFile(parser.value(open).toStdString()));
        const std::vector<AnalysisPoint> shortPoints =
            AnalysisPointsOf(ReadSweepFile(parser.value(shorted).toStdString()));
        // The open sweep goes first and the shorted one second; swapping them would swap the roles
        // of the two ends.
        const CableMeasurement m = MeasureCable(openPoints, shortPoints, metres, factor);
        // Tested before the empty list below, because a line this lossy shows no resonance either,
        // and NoResonance would then advise a higher band where a lower one is needed.
        if (m.Has(CableNote::LooksMatched))
            return Failed(NoteText(CableNote::LooksMatched, m).toStdString());
        // One resonance in either sweep is enough to go on. A sweep without any is then just a
        // note beside the figures.
        if (m.Resonances.empty())
            return Failed(
                NoResonance(openPoints, shortPoints, parser.value(open), parser.value(shorted)));
        // No length is better than a wrong one.
        for (CableNote fatal : {CableNote::NotOneCable, CableNote::NotAPair, CableNote::Z0Varies,
                                CableNote::OrderNotFixed, CableNote::NotAlternating,
                                CableNote::OneResonance, CableNote::OneFrequency})
            if (m.Has(fatal))
                return Failed(NoteText(fatal, m).toStdString());
        // Reached when none of the fatal notes is present. The others, such as a missing length or
        // a loss below the resolution, are printed with the figures and the command still returns
        // 0.
        Out(parser.isSet(json)
                ? QString::fromStdString(Json(m))
                : Table(parser.value(open) + ", " + parser.value(shorted), m, metres, factor));
        return 0;
    } catch (const Failure& failure) {
        return Failed(failure.Message());
    }
}
