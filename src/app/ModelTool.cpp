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

// Points asked for in the curve that is drawn; a search that is handed a runner passes its own
// count instead.
constexpr int CurvePoints = 201;

// Over real ground nec2c takes a fraction of a second a frequency: curves go through fewer of
// its points, R and X linear between them.
RunModel Runner(const std::atomic<bool>* cancel)
{
    // Only the pointer to the flag is captured, so the flag must outlive each run that polls it;
    // the tool's destructor waits for the thread for this reason.
    return [cancel](const AntennaModel& m, double from, double to, int count) {
        return SampledModelCurve(m, from, to, count, NecPointsFor(m.Ground, count), cancel);
    };
}

// Gives a fit the curve of one model at different scales. Each call works on a fresh copy and the
// scale replaces the model's own rather than multiplying it: a model at 0.95 asked for 1.02 is run
// at 1.02.
CurveAt Through(const AntennaModel& model, const std::atomic<bool>* cancel)
{
    return [model, cancel](double scale, double from, double to, int count) {
        AntennaModel m = model;
        m.Scale = scale;
        return Runner(cancel)(m, from, to, count);
    };
}

} // namespace

ModelTool::ModelTool(TForm1& form) : QObject(&form), form_(form) {}

// The work polls cancel_ and posts its result to this object, so the thread has to end before the
// members go. Raising the flag first keeps the wait short.
ModelTool::~ModelTool()
{
    cancel_ = true;
    if (thread_) {
        thread_->wait();
        delete thread_;
    }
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
        // Another shape is sized anew: a loop's perimeter is no dipole's length.
        connect(Window, &ModelWindow::ShapeChosen, this, [this] {
            if (Window->Shape->currentIndex() != 5)
                SizeIfBand();
        });
        SizeIfBand();
    }
    Window->show();
    Window->raise();
    Window->activateWindow();
}

void ModelTool::SizeIfBand()
{
    // Without nec2c the window says so when asked to compute, not on being opened.
    if (NecProgram().empty())
        return;
    // This catches what ForBand throws before its thread starts, such as Span finding no band. A
    // failure inside the run itself is reported by Run.
    try {
        ForBand();
    } catch (const Failure&) {
        // No band to size it for yet: the boxes keep their sizes until one is shown.
    }
}

void ModelTool::ForBand()
{
    if (Busy())
        return;
    const auto [from, to] = Span();
    // With no target the middle of the span serves: 7000 to 7200 kHz gives 7100.
    const double target = TargetKHz() > 0 ? TargetKHz() : (from + to) / 2;
    const AntennaModel kept = Window->Model(false);
    // A deck is not sized here; a dipole takes its place.
    const ModelShape shape = kept.Shape == ModelShape::Deck ? ModelShape::Dipole : kept.Shape;
    AntennaModel model = ResonantModel(shape, target);
    // The sizes come from ResonantModel, while the surroundings and construction the user entered
    // are carried over.
    model.HeightMetres = kept.HeightMetres;
    model.Ground = kept.Ground;
    model.WireMillimetres = kept.WireMillimetres;
    model.ApexDegrees = kept.ApexDegrees;
    model.Radials = kept.Radials;
    model.Delta = kept.Delta;
    model.TransformerRatio = kept.TransformerRatio;
    // A whole frequency is shown without decimals, 7100, and any other with one, 7100.5.
    busyText_ = TForm1::tr("Размеры для резонанса на %1 кГц...")
                    .arg(QString::number(target, 'f', target == std::floor(target) ? 0 : 1));
    // The book's length first, then the model's own, so that it resonates at the target as drawn.
    Run([model, from = from, to = to, target, cancel = &cancel_]() mutable {
        const ModelCut cut = ModelCutFor(model, model.LengthMetres, target, Runner(cancel), cancel);
        // Without a valid cut the length from ResonantModel stays. The curve is computed after
        // this, so it belongs to the length put in the boxes.
        if (cut.Valid)
            model.LengthMetres = cut.LengthMetres;
        Outcome out;
        out.Sized = model;
        out.Model = model;
        out.Curve = Runner(cancel)(model, from, to, CurvePoints);
        out.Say = [curve = out.Curve] { return ModelSummaryText(curve); };
        return out;
    });
}

// The frequencies to model: those of the sweep when it has at least two points, so that both
// curves cover the same range, else the chosen amateur band in the region's plan. With neither it
// throws, before its callers have started a run.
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
    busyText_ = TForm1::tr("Расчет модели...");
    Run([model, from = from, to = to, target, cancel = &cancel_] {
        Outcome out;
        out.Model = model;
        out.Curve = Runner(cancel)(model, from, to, CurvePoints);
        // Without a target there is no frequency to cut for, so the search is skipped and the text
        // leaves out its line.
        const ModelCut cut =
            target > 0 ? ModelCutFor(model, model.LengthMetres, target, Runner(cancel), cancel)
                       : ModelCut{};
        // Keeps the numbers rather than the finished text, so that SayAnew can word them again
        // after a change of language without another run.
        out.Say = [model, curve = out.Curve, cut, target] {
            QString text = ModelSummaryText(curve);
            if (target > 0)
                text += "\n" + ModelCutText(model, cut);
            return text;
        };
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
    // A copy, so that a sweep built during the fit does not change what is being fitted.
    const std::vector<AnalysisPoint> measured = form_.Result->Current;
    // The window outlives every run: the tool, made before it, waits for its thread when the
    // form goes.
    QPointer<ModelWindow> window = Window;
    busyText_ = TForm1::tr("Подгонка модели к сканированию...");
    Run([=, from = from, to = to, cancel = &cancel_] {
        const ModelFit fit = FitToSweep(
            measured, Through(model, cancel), withLoss,
            [window](double p) {
                // Progress is reported on the worker thread, and widgets may be touched only on
                // their own, so the call is queued to the window's thread.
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
        // After a poor fit the scale stays as entered, and the curve drawn is that of the model
        // before fitting.
        if (fit.Good)
            fitted.Scale = fit.Scale;
        Outcome out;
        out.Model = fitted;
        out.Fitted = fit.Good;
        out.Curve = Runner(cancel)(fitted, from, to, CurvePoints);
        // A model that does not explain the sweep gives no cut for it.
        const ModelCut cut = target > 0 && fit.Good ? ModelCutFor(fitted, model.LengthMetres,
                                                                  target, Runner(cancel), cancel)
                                                    : ModelCut{};
        out.Say = [model, fitted, fit, curve = out.Curve, cut, target] {
            QString text = FitText(model, fit) + "\n" + ModelSummaryText(curve);
            if (target > 0 && fit.Good)
                text += "\n" + ModelCutText(fitted, cut);
            return text;
        };
        return out;
    });
}

// Starts the work on a thread and brings its outcome back to this one. Callers check Busy first,
// since thread_ holds a single run, and set busyText_ beforehand, since it is shown here.
void ModelTool::Run(std::function<Outcome()> work)
{
    cancel_ = false;
    Window->SetBusy(true);
    Window->SetResult(busyText_);
    // The run remembers the generation it began in. If it starts at 3 and Remove makes it 4, its
    // outcome is dropped on arrival.
    const int generation = generation_;
    thread_ = QThread::create([this, work = std::move(work), generation] {
        Outcome out;
        QString failure;
        bool cancelled = false;
        // An exception leaving the thread's function would end the program, so it is carried back
        // as text. Cancelling is caught first so that it is not reported as a failure.
        try {
            out = work();
        } catch (const ModelCancelled&) {
            cancelled = true;
        } catch (const std::exception& e) {
            failure = Shown(e);
        }
        QMetaObject::invokeMethod(
            this,
            [this, out, failure, cancelled, generation] {
                // This call was posted from inside the thread, which may still be finishing, and a
                // QThread must not be deleted while it runs.
                thread_->wait();
                delete thread_;
                thread_ = nullptr;
                if (Window)
                    Window->SetBusy(false);
                // Taken away meanwhile (another band): what it drew belongs to no chart now.
                if (generation != generation_) {
                    // The run is over even if its outcome is unwanted, so Done is still emitted.
                    emit Done();
                    return;
                }
                if (cancelled) {
                    if (Window)
                        Window->SetResult(TForm1::tr("Расчет модели отменен"));
                } else if (!failure.isEmpty()) {
                    if (Window)
                        Window->SetResult(failure);
                    // Thrown again on this thread so that a failure in the work goes through
                    // Guarded like one thrown directly by a button's handler.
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
    // Kept whole, because SayAnew draws and words the model from shown_ alone.
    shown_ = out;
    if (out.Sized && Window)
        Window->SetModel(*out.Sized);
    SayAnew();
    form_.ModelChanged();
}

// Puts the stored curve back on the chart and words its caption and summary in the language now in
// force; nec2c is not run. After Remove the curve is empty, so a language change does not bring
// the model back.
void ModelTool::SayAnew()
{
    if (shown_.Curve.empty())
        return;
    QString caption = ModelCaption(shown_.Model);
    if (shown_.Fitted)
        caption += TForm1::tr(", подогнана");
    form_.Chart1->SetModel(shown_.Curve, caption, form_.Shown());
    if (Window && shown_.Say)
        Window->SetResult(shown_.Say());
}

// The flag stops a run still computing; the new generation also discards one that has finished but
// whose outcome is still queued. Clearing shown_ keeps SayAnew from redrawing it.
void ModelTool::Remove()
{
    cancel_ = true;
    ++generation_;
    shown_ = Outcome{};
    form_.Chart1->ClearModel();
    if (Window)
        Window->SetResult(QString());
    form_.ModelChanged();
}

// Only asks: the window stays busy until the run notices the flag and its queued outcome arrives.
// The generation is unchanged, so that outcome is reported as cancelled, and a model drawn earlier
// stays.
void ModelTool::Cancel()
{
    cancel_ = true;
}

QString ModelTool::SummaryLine() const
{
    // Taken from the chart rather than shown_, so the line describes what is drawn and is empty
    // when no model is.
    return form_.Chart1->Model().Shown() ? ModelSummaryText(form_.Chart1->Model().Points())
                                         : QString();
}
