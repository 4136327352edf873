// The report gathered from the window: each part as the window shows it, nothing worked out
// anew here but the journal's course.
#include "ReportTool.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "CableWindow.h"
#include "Failure.h"
#include "JournalTool.h"
#include "LiveDrawing.h"
#include "MatchWindow.h"
#include "MatchingTool.h"
#include "SweepFileOps.h"
#include "TApdComPort.h"
#include "Texts.h"
#include "Tuning.h"
#include "Unit1.h"
#include "Version.h"
#include "WindowTools.h"

namespace {

// The limit counts QString's UTF-16 units, not bytes or visible characters. Gather cuts a longer
// note at this length and says nothing about it.
constexpr int MostNote = 4000;

// Turns the reference's parallel arrays into one point per frequency. The length of KHz rules the
// loop, so Swr, R and X must hold at least as many values, index for index.
std::vector<AnalysisPoint> ReferencePoints(const ReferenceTrace& trace)
{
    std::vector<AnalysisPoint> points;
    for (int i = 0; i < trace.KHz.size(); ++i)
        points.push_back({trace.KHz[i], trace.Swr[i], trace.R[i], trace.X[i]});
    return points;
}

} // namespace

ReportTool::ReportTool(TForm1& form) : QObject(&form), form_(form) {}

// Copies what the window holds at this moment and changes nothing in it. A part that is absent
// leaves its fields at their defaults, and two of those defaults are tested later: an empty Band
// skips the trend below, and an empty Current makes Write refuse.
ShareReport ReportTool::Gather(const QString& note) const
{
    ShareReport report;
    report.Version = TAVRIK_VERSION;
    report.Note = note.left(MostNote);
    report.Antenna = QString::fromStdString(form_.Own.Journal.Antenna);
    report.Region = form_.Own.Chart.Region;
    // A reference to the form's own shared pointer, not a second owner: nothing called below may
    // replace the form's Result while this method still reads it.
    const std::shared_ptr<const SweepBuild>& build = form_.Result;
    if (build && build->Count > 0) {
        report.Band = QString::fromStdString(build->Band);
        report.TimeMs = build->TimeMs;
        report.Current = build->Current;
        report.Previous = build->Previous;
        report.AntennaSide = build->AntennaSide;
        if (build->AntennaSide)
            report.Feedline = FeedlineWords(build->Line);
        // A line measured in the cable window is said with the uncertainties found there.
        if (build->AntennaSide && form_.Cable && build->Line.Name == "measured")
            if (const std::optional<Feedline> line = form_.Cable->Line();
                line && line->LengthMetres == build->Line.LengthMetres &&
                line->Z0 == build->Line.Z0)
                report.Measured = form_.Cable->Figures->text();
        // The target, the element length and the leg flag are looked up by the band the sweep was
        // built for, not the one now chosen in the list, so they belong to the curve shown even
        // after the list has moved on.
        const Target target = TargetFor(form_.Own, build->Band, build->Analysis);
        report.TargetKHz = target.KHz;
        report.TargetAutomatic = target.Automatic;
        report.ElementMetres = form_.Own.Elements.For(build->Band);
        // For gives 0 for a band with no entry, so only an explicitly stored 1 means one leg; no
        // entry means the whole element.
        report.OneLeg = form_.Own.ElementLegs.For(build->Band) == 1;
    }
    report.Source = QString::fromStdString(form_.Com1->DevicePath());
    if (form_.Chart1->HasReference()) {
        report.Reference = ReferencePoints(form_.Chart1->Reference());
        report.ReferenceLabel = form_.Chart1->Reference().Name;
    }
    for (const ChartTrace& trace : form_.Chart1->Traces())
        report.Traces.push_back({trace.Label, trace.Points});
    report.MarkersKHz = form_.Chart1->Markers();
    if (form_.Chart1->Model().Shown()) {
        report.Model = form_.Chart1->Model().Points();
        report.ModelLabel = form_.Chart1->Model().Label();
    }
    // The matching window may not have been created yet, so the pointer is tested before its list.
    // The load's line goes first and the networks follow in list order; with no networks the load
    // is left out too.
    if (form_.Matching->Window && form_.Matching->Window->Networks->count() > 0) {
        report.Matching << form_.Matching->Window->Load->text();
        for (int i = 0; i < form_.Matching->Window->Networks->count(); ++i)
            report.Matching << form_.Matching->Window->Networks->item(i)->text();
    }
    // Only the figures of each band go into the report; the sweep points kept beside them in the
    // survey stay behind.
    for (const SurveyRun::Band& band : form_.Session->Survey.Done())
        report.Survey.push_back(band.Row);
    // Band was filled only inside the block that found a build, so this test also guards the use
    // of build in the loop. TargetKHz comes from that same block and has to be set before the
    // trend is asked for.
    if (!report.Band.isEmpty()) {
        for (const JournalTrendPoint& p : form_.Book->Trend(build->Band, report.TargetKHz))
            report.Trend.push_back({p.TimeMs, p.ResonanceKHz, p.MinimumSwr, p.Swr2WidthKHz});
        report.TrendTarget = report.Band;
        if (!report.Antenna.isEmpty())
            report.TrendTarget += " · " + report.Antenna;
    }
    return report;
}

// Works in a fixed order: gather, check, write the page, then the PDF, then remember the folder.
// The returned list holds the real paths, which may differ from the one asked for by the added
// ".html".
QStringList ReportTool::Write(const QString& asked, bool pdf, const QString& note)
{
    const ShareReport report = Gather(note);
    // Tested on the gathered report before any file is touched, so a call without a sweep leaves
    // an older report at that path as it was. Ask makes its own check earlier, but Write can be
    // called without the dialog.
    if (report.Current.empty())
        throw Failure(
            TForm1::tr("Отчёту нужно сканирование: снимите его и нажмите «График»").toStdString());
    // A page by its name: the PDF beside it never takes the page's place.
    const QString path =
        asked.endsWith(".html", Qt::CaseInsensitive) || asked.endsWith(".htm", Qt::CaseInsensitive)
            ? asked
            : asked + ".html";
    SaveReport(path, ReportHtml(report).toUtf8());
    QStringList written{path};
    if (pdf) {
        const QFileInfo html(path);
        // completeBaseName drops only the last suffix, so dots inside the name survive:
        // "40m.v2.html" gives "40m.v2.pdf" in the same folder.
        const QString pdfPath = html.dir().filePath(html.completeBaseName() + ".pdf");
        SaveReport(pdfPath, ReportPdf(report));
        written << pdfPath;
    }
    form_.Files->RememberFolder(path);
    return written;
}

// Runs the dialog modally, then hands the path, the PDF choice and the note to Write. Cancelling
// or leaving the path blank ends it with no setting changed and no file written.
void ReportTool::Ask()
{
    // Said before anything is typed into the dialog.
    if (!form_.Result || form_.Result->Count < 1)
        throw Failure(
            TForm1::tr("Отчёту нужно сканирование: снимите его и нажмите «График»").toStdString());
    QDialog dialog(&form_);
    dialog.setObjectName("ReportDialog");
    dialog.setWindowTitle(TForm1::tr("Отчёт"));
    auto* layout = new QFormLayout(&dialog);
    auto* path = new QLineEdit(&dialog);
    path->setObjectName("ReportPath");
    const QString band = form_.ComboBox1->currentText();
    path->setText(
        SuggestedPath(form_.Own.Files.Folder, band, QDateTime::currentDateTime(), "html"));
    path->setMinimumWidth(360);
    auto* browse = new QPushButton(TForm1::tr("Обзор..."), &dialog);
    auto* where = new QHBoxLayout;
    where->addWidget(path, 1);
    where->addWidget(browse);
    layout->addRow(TForm1::tr("Файл HTML:"), where);
    auto* pdf = new QCheckBox(TForm1::tr("И в PDF (A4, рядом, с тем же именем)"), &dialog);
    pdf->setObjectName("ReportPdf");
    pdf->setChecked(form_.Own.Files.ReportPdf);
    layout->addRow(QString(), pdf);
    auto* note = new QPlainTextEdit(&dialog);
    note->setObjectName("ReportNote");
    note->setPlaceholderText(TForm1::tr("Что за антенна, что изменили, погода..."));
    note->setFixedHeight(90);
    layout->addRow(TForm1::tr("Заметка:"), note);
    auto* about = new QLabel(TForm1::tr("В отчёте: график, итог, маркеры, диаграмма Смита, фидер, "
                                        "согласование, обзор диапазонов и журнал антенны — то, "
                                        "что есть сейчас в окне."),
                             &dialog);
    about->setWordWrap(true);
    layout->addRow(about);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(TForm1::tr("Записать"));
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The lambda captures this method's locals by reference. That holds because exec() blocks
    // here, and because the dialog, as the connection's context, is destroyed before the method
    // returns.
    connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString chosen = QFileDialog::getSaveFileName(
            &dialog, TForm1::tr("Отчёт"), path->text(), TForm1::tr("Страница HTML (*.html)"));
        // An empty name means the file dialog was cancelled, and the path typed before stays.
        if (!chosen.isEmpty())
            path->setText(chosen.endsWith(".html", Qt::CaseInsensitive) ||
                                  chosen.endsWith(".htm", Qt::CaseInsensitive)
                              ? chosen
                              : chosen + ".html");
    });
    if (dialog.exec() != QDialog::Accepted || path->text().trimmed().isEmpty())
        return;
    // Stored before Write, so the user's choice is kept even when writing throws.
    form_.Own.Files.ReportPdf = pdf->isChecked();
    const QStringList written =
        Write(path->text().trimmed(), pdf->isChecked(), note->toPlainText());
    // The names come from Write's list, not from the path field, so the message shows the suffix
    // that was added and names the PDF only when there is one.
    QStringList names;
    for (const QString& file : written)
        names << QFileInfo(file).fileName();
    form_.SayUnattended(TForm1::tr("Отчёт записан: %1").arg(names.join(", ")));
}
