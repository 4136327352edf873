// The analysis in a ham's words: the sentences the chart's summary, the window's tuning, the big
// read-out and the report share. The texts keep the context they were translated under.
#include "AnalysisText.h"

#include <QStringList>
#include <cmath>

#include "Figures.h"
#include "Survey.h"
#include "Texts.h"

namespace {

// Turns finished analysis figures into translated sentences; nothing is measured or stored here.
// The summary, the band coverage and the two forms of cutting advice are independent of each other
// and share only this rendering of frequencies. The advice functions take the sign of the figures
// as a choice of wording and print the magnitudes. Both use the same limit for "on target", so the
// long and the short text agree on when nothing needs cutting.
QString KHz(double value)
{
    return QString::fromStdString(KHzText(value));
}

} // namespace

QString SummaryText(const SweepAnalysis& a)
{
    if (a.Points == 0)
        return {};
    QStringList resonances;
    for (double f : a.ResonancesKHz)
        resonances << KHz(f);
    QString first = resonances.isEmpty()
                        ? Tr("Overlays", "Резонанс: нет")
                        : Tr("Overlays", "Резонанс: %1 кГц").arg(resonances.join(", "));
    first += Tr("Overlays", "   мин. КСВ %1 на %2 кГц")
                 .arg(QString::number(a.MinimumSwr, 'f', 2), KHz(a.MinimumKHz));
    QStringList ranges;
    for (const SwrRange& r : a.Ranges) {
        // The heading below says "КСВ ≤ 2" in fixed words, so the first threshold has to stay 2
        // for the sentence to be true.
        if (r.SwrMax != SwrThresholds[0])
            continue;
        // An open end is marked on the outer side of its figure: "<" before the lower frequency,
        // ">" after the upper one. The width follows in brackets.
        ranges << Tr("Overlays", "%1%2–%3%4 кГц (%5 кГц)")
                      .arg(r.OpenLow ? "<" : "", KHz(r.FromKHz), KHz(r.ToKHz),
                           r.OpenHigh ? ">" : "", KHz(r.WidthKHz()));
    }
    return first + Tr("Overlays", "\nКСВ ≤ 2: %1")
                       .arg(ranges.isEmpty() ? Tr("Overlays", "нет") : ranges.join(", "));
}

QString CoverageText(const std::vector<BandCoverage>& coverage)
{
    QStringList lines;
    for (const BandCoverage& c : coverage) {
        QString line = QString::fromStdString(c.Band.Name) + ": ";
        // The order matters: a wholly covered band is named as such before its pieces are looked
        // at, and only a band with at least one piece gets the list and the percentage.
        if (c.Whole())
            line += Tr("Overlays", "весь диапазон");
        else if (c.Covered.empty())
            line += Tr("Overlays", "нигде");
        else {
            QStringList pieces;
            for (const auto& [from, to] : c.Covered)
                pieces << QString("%1–%2").arg(KHz(from), KHz(to));
            line += Tr("Overlays", "КСВ ≤ 2 на %1 кГц, %2 % диапазона")
                        .arg(pieces.join(", "))
                        .arg(PercentDown(c.Fraction * 100));
        }
        // Added after any of the three wordings, because even "nowhere" speaks only for the part
        // of the band that was swept.
        if (!c.WholeInSweep)
            line += Tr("Overlays", "; диапазон за краем сканирования");
        lines << line;
    }
    return lines.join('\n');
}

QString CutText(const CutAdvice& a, bool automatic, bool oneLeg)
{
    if (!a.Valid)
        return {};
    QString text = (automatic ? Tr("Overlays", "Цель (середина диапазона) %1 кГц: ")
                              : Tr("Overlays", "Цель %1 кГц: "))
                       .arg(KHz(a.TargetKHz));
    const double offset = std::fabs(a.OffsetKHz);
    // The change counts as none when it would print as 0.00 %. A fraction of 0.00004 gives 0.4,
    // which rounds to 0; 0.00006 gives 0.6, rounds to 1 and would print as 0.01 %.
    if (std::round(a.Fraction * 10000) == 0)
        return text + Tr("Overlays", "резонанс на цели (%1 кГц)").arg(KHz(a.ResonanceKHz));
    const QString percent = QString::number(std::fabs(a.Fraction) * 100, 'f', 2);
    // Two signs are read separately: the offset says on which side of the target the resonance
    // lies, the fraction whether to shorten (positive) or lengthen. Neither is inferred from the
    // other.
    text += (a.OffsetKHz < 0
                 ? (a.Fraction > 0 ? Tr("Overlays", "резонанс ниже на %1 кГц — укоротить на ")
                                   : Tr("Overlays", "резонанс ниже на %1 кГц — удлинить на "))
                 : (a.Fraction > 0 ? Tr("Overlays", "резонанс выше на %1 кГц — укоротить на ")
                                   : Tr("Overlays", "резонанс выше на %1 кГц — удлинить на ")))
                .arg(KHz(offset));
    // A zero change in metres means that no length is known, so only the percentage can be given.
    if (a.ChangeMetres == 0)
        return text + percent + " %";
    // A dipole is cut at both legs: the whole element's change, and each leg's half of it.
    const double whole = std::fabs(a.ChangeMetres) * 100 * (oneLeg ? 2 : 1);
    // The whole element may be a vertical's: its legs are named only as a dipole's.
    return text +
           (oneLeg ? Tr("Overlays", "%1 см (%2 %; по %3 см с каждого плеча)")
                   : Tr("Overlays", "%1 см (%2 %; у диполя по %3 см с каждого плеча)"))
               .arg(QString::number(whole, 'f', 1), percent, QString::number(whole / 2, 'f', 1));
}

// Makes the same checks in the same order as CutText; a change to the rounding limit or to the
// doubling for one leg must be made in both.
QString ShortCutText(const CutAdvice& a, bool oneLeg)
{
    if (!a.Valid)
        return {};
    if (std::round(a.Fraction * 10000) == 0)
        return Tr("Overlays", "резонанс на цели");
    const bool shorten = a.Fraction > 0;
    if (a.ChangeMetres == 0)
        return (shorten ? Tr("Overlays", "укоротить на %1 %") : Tr("Overlays", "удлинить на %1 %"))
            .arg(QString::number(std::fabs(a.Fraction) * 100, 'f', 2));
    // Metres to centimetres, doubled when the advice is for one leg: a change of 0.02 m gives 4.0
    // cm with `oneLeg` and 2.0 cm without.
    const double whole = std::fabs(a.ChangeMetres) * 100 * (oneLeg ? 2 : 1);
    return (shorten ? Tr("Overlays", "укоротить на %1 см") : Tr("Overlays", "удлинить на %1 см"))
        .arg(QString::number(whole, 'f', 1));
}
