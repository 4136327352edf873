// The marker table's cells, one way for the panel, the pictures and the report.
#include "MarkerTable.h"

#include <cmath>

#include "Figures.h"
#include "RfMath.h"
#include "Texts.h"

namespace {

// Formats marker readings into table cells as text, ready for display. The column titles and the
// rows are built separately and match by position alone, so both must keep the same twelve places
// in the same order. A row starts with the marker's own figures, then compares them with the
// previous and the reference sweep, and ends with one cell for all the journal traces. Negative
// numbers get a typographic minus, so the cells are for reading, not for parsing back.
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals).replace('-', "−");
}

QString Signed(double value, int decimals)
{
    // Zero and negative values get no plus; a negative one already has its minus from Fixed.
    return (value > 0 ? "+" : "") + Fixed(value, decimals);
}

QString KHzShown(double khz)
{
    return QString::fromStdString(::KHzText(khz));
}

// "1.60 / 52.0 / −8.0  (Δ −0.08 / −2.0 / −4.0)": another sweep's values and the current's
// difference from them.
QString Beside(const ValuesAt& other, const ValuesAt& current)
{
    // A marker outside the other sweep gives an empty cell. One outside only the current sweep
    // still shows the other's values, without the differences.
    if (!other.Inside)
        return {};
    QString text =
        QString("%1 / %2 / %3").arg(Fixed(other.Swr, 2), Fixed(other.R, 1), Fixed(other.X, 1));
    if (current.Inside)
        text += QString("  (Δ %1 / %2 / %3)")
                    .arg(Signed(current.Swr - other.Swr, 2), Signed(current.R - other.R, 1),
                         Signed(current.X - other.X, 1));
    return text;
}

} // namespace

QStringList MarkerColumns()
{
    return {Tr("MarkerPanel", "№"),
            Tr("MarkerPanel", "f, кГц"),
            Tr("MarkerPanel", "КСВ"),
            Tr("MarkerPanel", "R, Ом"),
            Tr("MarkerPanel", "X, Ом"),
            Tr("MarkerPanel", "RL, дБ"),
            Tr("MarkerPanel", "|Z|, Ом"),
            "Q",
            "L / C",
            Tr("MarkerPanel", "Предыдущее: КСВ / R / X"),
            Tr("MarkerPanel", "Опорная: КСВ / R / X"),
            Tr("MarkerPanel", "Кривые журнала: КСВ / R / X")};
}

std::vector<QStringList> MarkerRows(const std::vector<MarkerReading>& readings)
{
    std::vector<QStringList> rows;
    for (const MarkerReading& m : readings) {
        QStringList cells{QString::number(m.Number), KHzShown(m.KHz)};
        const ValuesAt& v = m.Current;
        if (!v.Inside) {
            cells << (m.Swept ? Tr("MarkerPanel", "вне сканирования")
                              : Tr("MarkerPanel", "нет сканирования"));
            // The message fills the SWR cell. Six empty cells stand for R, X, return loss, |Z|, Q
            // and L / C, so the comparison cells still land under their own titles.
            for (int i = 0; i < 6; ++i)
                cells << QString();
        } else {
            const PointFigures f = FiguresOf(m.KHz, v.R, v.X);
            const double loss = ReturnLossDb(SwrReflection(v.Swr));
            // Stays empty when the point is neither inductive nor capacitive.
            QString reactance;
            if (f.Kind == PointFigures::Inductive)
                reactance = Tr("MarkerPanel", "L %1 нГн").arg(Fixed(f.Nanohenry, 0));
            else if (f.Kind == PointFigures::Capacitive)
                reactance = Tr("MarkerPanel", "C %1 пФ").arg(Fixed(f.Picofarad, 0));
            // Seven cells, as many as the branch above adds. A perfect match reflects nothing, so
            // its return loss is infinite and is shown as ∞.
            cells << Fixed(v.Swr, 2) << Fixed(v.R, 1) << Fixed(v.X, 1)
                  << (std::isinf(loss) ? QString("∞") : Fixed(loss, 1)) << Fixed(f.ZMagnitude, 1)
                  << (f.HasQ ? Fixed(f.Q, 2) : QString()) << reactance;
        }
        cells << Beside(m.Previous, v) << Beside(m.Reference, v);
        // Every trace's values, oldest first, in the order of the legend.
        QStringList traces;
        // A trace that does not reach the marker gives a dash instead of being left out, so the
        // position within the cell still tells which trace is meant.
        for (const ValuesAt& t : m.Traces)
            traces
                << (t.Inside
                        ? QString("%1 / %2 / %3").arg(Fixed(t.Swr, 2), Fixed(t.R, 0), Fixed(t.X, 0))
                        : QString("—"));
        cells << traces.join(" · ");
        rows.push_back(cells);
    }
    return rows;
}
