// The model's runs: each on a QThread with the cancel flag nec2c's runner polls; whatever
// comes back is shown on the window's thread.
#include "ModelTool.h"

#include <QThread>

#include "BandPlan.h"
#include "Behaviour.h"
#include "Dialogs.h"
#include "Failure.h"
#include "ModelFit.h"
#include "ModelWindow.h"
#include "NecRun.h"
#include "SmithChart.h"
#include "TChart.h"
#include "Texts.h"
#include "Tuning.h"
#include "Unit1.h"

namespace {

constexpr int CurvePoints = 201;

CurveAt Through(const AntennaModel& model, const std::atomic<bool>* cancel)
{
    return [model, cancel](double scale, double from, double to, int count) {
        AntennaModel m = model;
        m.Scale = scale;
        return SampledModelCurve(m, from, to, count, NecPointsFor(m.Ground, count), cancel);
    };
}

} // namespace

ModelTool::ModelTool(TForm1& form) : QObject(&form), form_(form) {}

ModelTool::~ModelTool()
{
    cancel_ = true;
    if (thread_)
        thread_->wait();
}

void ModelTool::Show()
{
    if (!Window) {
        Window = new ModelWindow(&form_);
        connect(Window, &ModelWindow::ForBandWanted, this, [this] { Guarded([&] { ForBand(); }); });
        connect(Window, &ModelWindow::ComputeWanted, this, [this] { Guarded([&] { Compute(); }); });
        connect(Window, &ModelWindow::FitWanted, this,
                [this](bool loss) { Guarded([&] { Fit(loss); }); });
        connect(Window, &ModelWindow::RemoveWanted, this, [this] { Remove(); });
        connect(Window, &ModelWindow::CancelWanted, this, [this] { Cancel(); });
        try {
            ForBand();
        } catch (const Failure&) {
            // No band to size it for yet: the boxes keep their own sizes until one is shown.
        }
    }
    Window->show();
    Window->raise();
    Window->activateWindow();
}

void ModelTool::ForBand()
{
    const auto [from, to] = Span();
    const double centre = TargetKHz() > 0 ? TargetKHz() : (from + to) / 2;
    AntennaModel model = ResonantModel(
        Window->Model().Shape == ModelShape::Deck ? ModelShape::Dipole : Window->Model().Shape,
        centre);
    const AntennaModel kept = Window->Model();
    model.HeightMetres =
        model.Shape == ModelShape::Vertical ? model.HeightMetres : kept.HeightMetres;
    model.Ground = kept.Ground;
    model.WireMillimetres = kept.WireMillimetres;
    Window->SetModel(model);
}

std::pair<double, double> ModelTool::Span() const
{
    if (form_.Result && form_.Result->Count > 1 && !form_.Result->Current.empty())
        return {form_.Result->Current.front().KHz, form_.Result->Current.back().KHz};
    const std::string band = BandOf(*form_.ComboBox1);
    for (const HamBand& ham : HamBands(form_.Own.Chart.Region))
        if (ham.Name == band)
            return {ham.FromKHz, ham.ToKHz};
    throw Failure(TForm1::tr("Модели нужен диапазон: постройте график сканирования или выберите "
                             "любительский диапазон")
                      .toStdString());
}

double ModelTool::TargetKHz() const
{
    const std::string band = BandOf(*form_.ComboBox1);
    const SweepAnalysis analysis =
        form_.Result && form_.Result->Count > 0 ? form_.Result->Analysis : SweepAnalysis{};
    return TargetFor(form_.Own, band, analysis).KHz;
}

void ModelTool::Compute()
{
    if (Busy())
        return;
    const AntennaModel model = Window->Model();
    const auto [from, to] = Span();
    const double target = TargetKHz();
    Run([model, from = from, to = to, target, cancel = &cancel_] {
        Outcome out;
        out.Curve = SampledModelCurve(model, from, to, CurvePoints,
                                      NecPointsFor(model.Ground, CurvePoints), cancel);
        out.Label = TForm1::tr("модель: %1").arg(ModelName(model));
        out.Text = ModelSummaryText(out.Curve);
        if (target > 0)
            out.Text += "\n" + ModelCutText(model, ModelCutFor(model, target,
                                                               Through(model, cancel), cancel));
        return out;
    });
}

void ModelTool::Fit(bool withLoss)
{
    if (Busy())
        return;
    if (!form_.Result || form_.Result->Count < 2)
        throw Failure(
            TForm1::tr("Подгонять не к чему: сначала постройте график сканирования").toStdString());
    const AntennaModel model = Window->Model();
    const auto [from, to] = Span();
    const double target = TargetKHz();
    const std::vector<AnalysisPoint> measured = form_.Result->Current;
    QPointer<ModelWindow> window = Window;
    Run([=, from = from, to = to, cancel = &cancel_] {
        const ModelFit fit = FitToSweep(
            measured, Through(model, cancel), withLoss,
            [window](double p) {
                QMetaObject::invokeMethod(
                    window,
                    [window, p] {
                        if (window)
                            window->SetProgress(p);
                    },
                    Qt::QueuedConnection);
            },
            cancel);
        AntennaModel fitted = model;
        if (fit.Good)
            fitted.Scale = fit.Scale;
        Outcome out;
        out.Curve = SampledModelCurve(fitted, from, to, CurvePoints,
                                      NecPointsFor(fitted.Ground, CurvePoints), cancel);
        out.Label = fit.Good ? TForm1::tr("модель: %1, подогнана").arg(ModelName(fitted))
                             : TForm1::tr("модель: %1").arg(ModelName(model));
        out.Text = FitText(model, fit) + "\n" + ModelSummaryText(out.Curve);
        // A model that does not explain the sweep gives no cut for it.
        if (target > 0 && fit.Good)
            out.Text += "\n" + ModelCutText(fitted, ModelCutFor(fitted, target,
                                                                Through(model, cancel), cancel));
        return out;
    });
}

void ModelTool::Run(std::function<Outcome()> work)
{
    cancel_ = false;
    Window->SetBusy(true);
    Window->SetResult(TForm1::tr("Расчет модели..."));
    thread_ = QThread::create([this, work = std::move(work)] {
        Outcome out;
        QString failure;
        bool cancelled = false;
        try {
            out = work();
        } catch (const ModelCancelled&) {
            cancelled = true;
        } catch (const std::exception& e) {
            failure = Shown(e);
        }
        QMetaObject::invokeMethod(
            this,
            [this, out, failure, cancelled] {
                thread_->wait();
                thread_->deleteLater();
                thread_ = nullptr;
                if (Window)
                    Window->SetBusy(false);
                if (cancelled) {
                    if (Window)
                        Window->SetResult(TForm1::tr("Расчет модели отменен"));
                } else if (!failure.isEmpty()) {
                    if (Window)
                        Window->SetResult(failure);
                    Guarded([&] { throw Failure(failure.toStdString()); });
                } else {
                    Finished(out);
                }
                emit Done();
            },
            Qt::QueuedConnection);
    });
    thread_->start();
}

void ModelTool::Finished(const Outcome& out)
{
    form_.Chart1->SetModel(out.Curve, out.Label, form_.Shown());
    if (Window)
        Window->SetResult(out.Text);
    form_.ModelChanged();
}

void ModelTool::Remove()
{
    form_.Chart1->ClearModel();
    if (Window)
        Window->SetResult(QString());
    form_.ModelChanged();
}

void ModelTool::Cancel()
{
    cancel_ = true;
}

QString ModelTool::SummaryLine() const
{
    return form_.Chart1->Model().Shown() ? ModelSummaryText(form_.Chart1->Model().Points())
                                         : QString();
}
