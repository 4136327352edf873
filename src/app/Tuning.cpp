/*
 * Works out what the tuning advice rests on: a band's target frequency, its element length and the
 * points a marker can jump to. TargetFor decides the target for both the summary and the element
 * dialog's hint, so the two agree. The two dialogs start from the stored settings and write to
 * them only after OK; they draw nothing, and their true result tells the caller to present the
 * analysis again. Input or a sweep that gives no answer ends in a Failure whose text is meant for
 * the user.
 */
#include "Tuning.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "AnalysisText.h"
#include "BandPlan.h"
#include "Failure.h"
#include "LiveDrawing.h"
#include "Texts.h"

namespace {

// Points whose antenna end has R below 0, and why.
QString NegativeAtAntennaText(const SweepBuild& build)
{
    const QString head = Tr("Tuning", "На антенне R < 0: %1 из %2 — ")
                             .arg(PointCount(build.NegativeAtAntenna))
                             .arg(build.Current.size());
    const QString line = Tr("Tuning", "потери кабеля больше измеренного рассогласования, "
                                      "проверьте кабель и длину");
    const QString limit = Tr("Tuning", "показания анализатора на пределе поля (КСВ 9.99, R 9999, "
                                       "X −99 или 999)");
    // Three cases, for example with 12 negative points: 12 at the field limit give only the limit
    // text, 0 give only the cable text, and 5 give the cable text plus a second line for those 5.
    if (build.NegativeAtFieldLimit == build.NegativeAtAntenna)
        return head + limit;
    if (build.NegativeAtFieldLimit == 0)
        return head + line;
    return head + line + Tr("Tuning", "\n  из них %1 — ").arg(build.NegativeAtFieldLimit) + limit;
}

} // namespace

// A stored target wins even before any sweep is analysed. With none stored and no points, KHz
// stays 0, which callers must read as no target.
Target TargetFor(const OwnSettings& own, const std::string& band, const SweepAnalysis& analysis)
{
    if (const double set = own.Targets.For(band); set > 0)
        return {set, false};
    if (analysis.Points == 0)
        return {};
    return {DefaultTargetKHz(analysis, own.Chart.Region), true};
}

QString SummaryMore(const SweepBuild& build, const OwnSettings& own)
{
    const SweepAnalysis& analysis = build.Analysis;
    const Target target = TargetFor(own, build.Band, analysis);
    QStringList more{CutText(AdviceFor(analysis, target.KHz, own.Elements.For(build.Band)),
                             target.Automatic, own.ElementLegs.For(build.Band) == 1),
                     CoverageText(CoverageOf(analysis, own.Chart.Region))};
    // The count matters only when the build is shown at the antenna end.
    if (build.AntennaSide && build.NegativeAtAntenna > 0)
        more << NegativeAtAntennaText(build);
    // Parts with nothing to say are empty strings; left in, they would become blank lines in the
    // joined text.
    more.removeAll(QString());
    return more.join('\n');
}

bool AskTarget(QWidget* parent, OwnSettings& own, const std::string& band, double cursorKHz,
               bool built)
{
    double offered = own.Targets.For(band);
    // Rounded to whole kHz: a cursor at 14074.6 offers 14075.
    if (offered <= 0 && built)
        offered = std::round(cursorKHz);
    // The test on offered lets only the first band of that name set it, and leaves an earlier
    // offer alone.
    for (const HamBand& ham : HamBands(own.Chart.Region))
        if (offered <= 0 && ham.Name == band)
            offered = (ham.FromKHz + ham.ToKHz) / 2;
    bool ok = false;
    // A band name found in no plan still gets the rounded cursor. The lower bound is 0.1 because 0
    // means unset, so this dialog cannot clear a target.
    const double value = QInputDialog::getDouble(
        parent, Tr("Tuning", "Целевая частота"),
        Tr("Tuning", "Частота, на которую настраивается антенна, кГц:"),
        offered > 0 ? offered : std::round(cursorKHz), 0.1, own.Targets.Most - 1, 1, &ok);
    if (ok)
        own.Targets.Set(band, value);
    return ok;
}

bool AskElement(QWidget* parent, OwnSettings& own, const std::string& band,
                const SweepAnalysis& analysis)
{
    QDialog dialog(parent);
    dialog.setObjectName("ElementDialog");
    dialog.setWindowTitle(Tr("Tuning", "Длина элемента"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    auto* length = new QLineEdit(&dialog);
    length->setObjectName("Length");
    // No validator: one in the C locale takes "5,10" for 510 with a group separator, and a
    // comma is what a Russian hand types for the decimal point.
    if (const double set = own.Elements.For(band); set > 0)
        length->setText(QString::number(set, 'g', 10));
    length->setPlaceholderText(Tr("Tuning", "не задана"));
    form->addRow(Tr("Tuning", "Длина, которую вы режете, м:"), length);
    layout->addLayout(form);
    auto* whole =
        new QRadioButton(Tr("Tuning", "весь элемент (вертикал, рамка или весь диполь)"), &dialog);
    whole->setObjectName("Whole");
    auto* leg = new QRadioButton(Tr("Tuning", "одно плечо диполя"), &dialog);
    // Any stored value other than 1 selects the whole element, including a band never set.
    leg->setObjectName("OneLeg");
    (own.ElementLegs.For(band) == 1 ? leg : whole)->setChecked(true);
    layout->addWidget(whole);
    layout->addWidget(leg);
    // A hint, never a figure put in the box: only the ham's tape measure knows the length.
    const Target target = TargetFor(own, band, analysis);
    // Half a wavelength in metres is 299792.458 / (2 * kHz), since km/s over kHz gives metres:
    // 14100 kHz gives 10.63 m. Without a target the division would be by zero, so the hint is left
    // out.
    if (target.KHz > 0) {
        auto* hint = new QLabel(
            Tr("Tuning", "Для справки: полуволна на %1 кГц в свободном пространстве — %2 м;\n"
                         "провод обычно на несколько процентов короче.")
                .arg(target.KHz, 0, 'f', 0)
                .arg(299792.458 / (2 * target.KHz), 0, 'f', 2),
            &dialog);
        hint->setObjectName("Hint");
        layout->addWidget(hint);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QString text = length->text().trimmed().replace(',', '.');
    // An empty box skips the parsing and counts as a valid 0, which is stored as no length.
    bool ok = text.isEmpty();
    const double metres = ok ? 0 : text.toDouble(&ok);
    // Thrown before either setting is written, so a refused length leaves both the old length and
    // the old leg choice.
    if (!ok || metres < 0 || metres >= own.Elements.Most)
        throw Failure(Tr("Tuning", "Длина элемента — число метров, например 10.05").toStdString());
    own.Elements.Set(band, metres);
    own.ElementLegs.Set(band, leg->isChecked() ? 1 : 0);
    return true;
}

double MinimumForMarker(const SweepAnalysis& analysis)
{
    // A negative index marks an analysis without a minimum; MinimumKHz is not read then.
    if (analysis.MinimumIndex < 0)
        throw Failure(
            Tr("Tuning", "Минимума КСВ пока нет: постройте график сканирования").toStdString());
    return analysis.MinimumKHz;
}

double ResonanceForMarker(const SweepAnalysis& analysis, double cursorKHz)
{
    // The missing minimum tells the two reasons apart: without one there is no sweep to search,
    // with one the sweep simply has no resonance. NearestResonance is reached only with a
    // non-empty list.
    if (analysis.ResonancesKHz.empty())
        throw Failure((analysis.MinimumIndex < 0
                           ? Tr("Tuning", "Резонанса пока нет: постройте график сканирования")
                           : Tr("Tuning", "В этом сканировании резонанса нет"))
                          .toStdString());
    return NearestResonance(analysis, cursorKHz);
}
