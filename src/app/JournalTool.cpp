/*
 * Joins the sweep journal to the main window. The keeper reports each sweep it has kept, which
 * goes on to the journal's window if there is one, and the traces chosen there come back to the
 * main chart. The settings hold whether sweeps are kept and under which antenna; both setters
 * write there and let Apply pass it to the keeper. The window and the reader are made when first
 * needed, the reader being a connection of its own for the trend and the recent curves.
 */
#include "JournalTool.h"

#include <QComboBox>
#include <QInputDialog>

#include "BandPlan.h"
#include "Behaviour.h"
#include "Controls.h"
#include "Dialogs.h"
#include "Feedline.h"
#include "FieldMode.h"
#include "Journal.h"
#include "JournalKeeper.h"
#include "JournalWindow.h"
#include "LiveDrawing.h"
#include "TChart.h"
#include "Texts.h"
#include "Tuning.h"
#include "Unit1.h"

JournalTool::JournalTool(TForm1& form)
    : QObject(&form),
      Keeper(new JournalKeeper(*form.Session, JournalPathBeside(form.ConfigFile), this)),
      form_(form)
{
    // Window is null before the first Show and again once the window is destroyed; the sweep is
    // then found by the listing when a window is next made.
    connect(Keeper, &JournalKeeper::Kept, this, [this](qint64 id) {
        if (Window)
            Guarded([&] { Window->Kept(id); });
    });
    // A full or read-only disk never stops a sweep: it is said where the sweep's end is.
    connect(Keeper, &JournalKeeper::Failed, this,
            [this](const QString& message) { form_.Live->SayMore([message] { return message; }); });
    connect(Keeper, &JournalKeeper::Notice, this, [this](const QString& m) { Tell(m); });
}

void JournalTool::Tell(const QString& message, bool box)
{
    // An empty text means there is nothing to tell, so callers hand on a Notice() without looking
    // at it.
    if (message.isEmpty())
        return;
    form_.Live->SayMore([message] { return message; });
    // A box needs someone to close it: none is shown when the caller forbids it or nobody may be
    // at the window. The message has gone to Live by then in either case.
    if (box && !form_.Field->Unattended())
        ShowInformation(message);
}

JournalTool::~JournalTool() = default;

void JournalTool::Apply()
{
    Keeper->SetEnabled(form_.Own.Journal.Enabled);
    Keeper->SetAntenna(form_.Own.Journal.Antenna);
}

void JournalTool::SetEnabled(bool on)
{
    form_.Own.Journal.Enabled = on;
    Apply();
}

void JournalTool::SetAntenna(const std::string& name)
{
    // Trimmed, so that stray spaces do not make a second antenna; a name of blanks alone becomes
    // the empty one, which means no name.
    form_.Own.Journal.Antenna = QString::fromStdString(name).trimmed().toStdString();
    Apply();
}

void JournalTool::AskAntenna()
{
    QStringList names;
    try {
        const Journal journal(Keeper->Path());
        Tell(journal.Notice());
        for (const std::string& name : journal.Antennas())
            names << QString::fromStdString(name);
    } catch (const std::exception&) {
        // A journal that cannot be read offers no names; the name is asked for all the same.
    }
    const QString now = QString::fromStdString(form_.Own.Journal.Antenna);
    // The name in force may have no sweeps yet and so be absent from the journal's list. With no
    // name in force indexOf gives -1, which std::max turns into the first entry.
    if (!now.isEmpty() && !names.contains(now))
        names.prepend(now);
    bool ok = false;
    const QString name = QInputDialog::getItem(
        &form_, Tr("JournalTool", "Антенна"),
        Tr("JournalTool", "Антенна, которую вы измеряете (новые сканирования в журнале "
                          "получат это имя; пусто — без имени):"),
        names, std::max(0, static_cast<int>(names.indexOf(now))), true, &ok);
    if (ok)
        SetAntenna(name.toStdString());
}

void JournalTool::Show()
{
    if (!Window) {
        Window = new JournalWindow(
            Keeper->Path(),
            [this](const std::string& band) {
                // The band's own target, else its middle as the summary takes it.
                const Target target = TargetFor(form_.Own, band, SweepAnalysis());
                // The analysis passed is an empty one, so only a target that is not automatic
                // counts. Otherwise a band from 7000 to 7200 kHz gives 7100, and a name the
                // region's plan lacks gives 0, for which the trend draws no target line.
                if (!target.Automatic && target.KHz > 0)
                    return target.KHz;
                for (const HamBand& b : HamBands(form_.Own.Chart.Region))
                    if (b.Name == band)
                        return (b.FromKHz + b.ToKHz) / 2;
                return 0.0;
            },
            &form_, BandOf(*form_.ComboBox1));
        Tell(Window->Book().Notice());
        connect(Window, &JournalWindow::TracesWanted, this, &JournalTool::ShowTraces);
        connect(Window, &JournalWindow::TracesCleared, this, &JournalTool::ClearTraces);
        connect(Window, &JournalWindow::Notice, this, [this](const QString& m) { Tell(m); });
    }
    // Set at each Show, as the region in the settings may have changed since the window was made.
    Window->SetRegion(form_.Own.Chart.Region);
    ShowToolWindow(*Window);
}

void JournalTool::ShowTraces(const std::vector<ChartTrace>& traces)
{
    // Measured at the analyser as the live sweep is: seen at the antenna end when it is.
    std::vector<ChartTrace> shown = traces;
    if (form_.Session->AntennaSide())
        for (ChartTrace& trace : shown)
            trace.Points = AntennaSide(form_.Session->Line(), trace.Points);
    form_.Chart1->SetTraces(shown, form_.Shown());
    form_.ShowMarkers();
}

void JournalTool::ClearTraces()
{
    form_.Chart1->ClearTraces();
    form_.ShowMarkers();
}

std::vector<JournalTrendPoint> JournalTool::Trend(const std::string& band, double aimKHz)
{
    // Tested before the reader is made, so a journal that is switched off is not even opened here.
    if (!form_.Own.Journal.Enabled)
        return {};
    // Opened once and shared with Recent, so whichever of the two is called first tells the
    // notice. If the opening throws, reader_ stays null and the next call tries again.
    if (!reader_) {
        reader_ = std::make_unique<Journal>(Keeper->Path());
        Tell(reader_->Notice(), false);
    }
    return reader_->Trend(band, form_.Own.Journal.Antenna, aimKHz);
}

std::vector<std::pair<qint64, std::vector<AnalysisPoint>>>
JournalTool::Recent(const std::string& band, qint64 shownMs)
{
    if (!form_.Own.Journal.Enabled)
        return {};
    if (!reader_) {
        reader_ = std::make_unique<Journal>(Keeper->Path());
        // Asked while a request is answered: no box may wait for a click there.
        Tell(reader_->Notice(), false);
    }
    auto curves = reader_->Recent(band, 5, shownMs);
    if (form_.Session->AntennaSide()) // as the page's current curve is
        for (auto& [ms, points] : curves)
            points = AntennaSide(form_.Session->Line(), points);
    return curves;
}
