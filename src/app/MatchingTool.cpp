/*
 * Offers frequencies of the built sweep to match at, and draws the SWR a chosen network would
 * give. A build, a clearing or a moved marker leads to Update, which refills the choices and
 * passes the window's frequency to At; At computes the networks into match_, and Chosen turns one
 * of them into the predicted curve. Since Chosen indexes match_, the list shown and match_ have to
 * change together, which is why At and Update reset it first.
 */
#include "MatchingTool.h"

#include "Controls.h"
#include "Dialogs.h"
#include "Interpolate.h"
#include "MatchWindow.h"
#include "SweepSession.h"
#include "TChart.h"

MatchingTool::MatchingTool(SweepSession& session, TChart& chart, QWidget* parent)
    : QObject(parent), session_(session), chart_(chart), parent_(parent)
{
    connect(&session, &SweepSession::Built, this, [this] { Guarded([&] { Update(); }); });
    connect(&session, &SweepSession::Cleared, this, [this] { Guarded([&] { Update(); }); });
    // The markers it offers.
    connect(&chart, &TChart::MarkersChanged, this, [this] {
        // A hidden window can miss marker changes, because Show runs Update itself.
        if (Window && Window->isVisible())
            Guarded([&] { Update(); });
    });
}

void MatchingTool::Show()
{
    if (!Window) {
        Window = new MatchWindow(parent_);
        connect(Window, &MatchWindow::FrequencyChosen, this,
                [this](double khz) { Guarded([&] { At(khz); }); });
        connect(Window, &MatchWindow::NetworkChosen, this,
                [this](int index) { Guarded([&] { Chosen(index); }); });
        connect(Window, &MatchWindow::Closed, this, [this] { chart_.ClearPredicted(); });
    }
    ShowToolWindow(*Window);
    Update();
}

void MatchingTool::Update()
{
    if (!Window)
        return;
    match_ = SweepMatch();
    const SweepAnalysis& analysis = session_.Result()->Analysis;
    if (analysis.Points == 0) {
        chart_.ClearPredicted();
        Window->ShowNothing(tr("Постройте график сканирования: цепь рассчитывается по нему."));
        return;
    }
    // Offered: the markers, the resonances, the lowest SWR.
    std::vector<MatchChoice> choices;
    for (size_t i = 0; i < chart_.Markers().size(); ++i) {
        const double khz = chart_.Markers()[i];
        const int number = chart_.MarkerNumber(static_cast<int>(i));
        // A marker outside the sweep has no measured load: with a sweep of 7000 to 7200 kHz, one
        // at 14100 is not offered.
        if (khz >= analysis.StartKHz && khz <= analysis.StopKHz)
            choices.push_back({QString("marker %1").arg(number), tr("маркер %1").arg(number), khz});
    }
    for (double khz : analysis.ResonancesKHz)
        choices.push_back({"resonance", tr("резонанс"), khz});
    choices.push_back({"minimum", tr("минимум КСВ"), analysis.MinimumKHz});
    Window->SetChoices(choices, analysis.StartKHz, analysis.StopKHz);
    At(Window->FrequencyKHz());
}

void MatchingTool::At(double khz)
{
    chart_.ClearPredicted();
    match_ = SweepMatch();
    Window->ShowNothing(QString());
    const SweepBuild& build = *session_.Result();
    if (build.Analysis.Points == 0)
        return; // a sweep under way: nothing built to match
    // A load that no network matches is a reading like any other, said in the window.
    if (const ValuesAt load = InterpolateAt(build.Current, khz); load.Inside && !(load.R > 0)) {
        Window->ShowNothing(tr("%1 кГц: R = %2 Ом — без активного сопротивления нагрузку "
                               "L-цепью не согласовать.")
                                .arg(khz, 0, 'f', 1)
                                .arg(load.R, 0, 'f', 1));
        return;
    }
    match_ = MatchSweep(build.Current, khz);
    Window->ShowMatch(match_, build.AntennaSide ? tr("на антенне") : tr("на входе анализатора"));
}

void MatchingTool::SayAnew()
{
    if (!Window)
        return;
    // The same frequency and network, said in the language now in force.
    const int chosen = Window->Networks->currentRow();
    Update();
    // The new list may be shorter, so the row is restored only where it still exists.
    if (chosen >= 0 && chosen < Window->Networks->count())
        Window->Networks->setCurrentRow(chosen);
}

void MatchingTool::Chosen(int index)
{
    // An index outside the current networks, such as -1 for no row, leaves the chart as it is.
    if (index < 0 || index >= static_cast<int>(match_.Networks.size()))
        return;
    const std::vector<AnalysisPoint>& points = session_.Result()->Current;
    std::vector<double> khz;
    khz.reserve(points.size());
    for (const AnalysisPoint& p : points)
        khz.push_back(p.KHz);
    chart_.ShowPredicted(khz, MatchedSwr(points, match_.Networks[static_cast<size_t>(index)]));
}
