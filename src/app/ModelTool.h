// The antenna model kept to the window: computed and fitted on a thread of its own (nec2c
// runs take a while), drawn dashed on the chart and the Smith chart, said in the summary.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "Analysis.h"
#include "NecModel.h"

class ModelWindow;
class QThread;
class TForm1;

class ModelTool : public QObject
{
    Q_OBJECT
public:
    explicit ModelTool(TForm1& form);
    ~ModelTool() override;
    // "Модель антенны...": the window, made when first asked for, sized for the band shown.
    void Show();
    // The boxes set to a resonant antenna of the shape chosen for the band shown.
    void ForBand();
    // The model over the band shown, with the cut for the band's target.
    void Compute();
    // The model's length (and with `withLoss` a loss at its feed) fitted to the sweep shown.
    void Fit(bool withLoss);
    void Remove();
    void Cancel();
    bool Busy() const { return thread_ != nullptr; }
    // The summary's line of the model drawn ("" with none).
    QString SummaryLine() const;
    // The caption and the result said again in the language now in force.
    void SayAnew();
    QPointer<ModelWindow> Window;

signals:
    // A run ended: drawn, failed or cancelled.
    void Done();

private:
    struct Outcome
    {
        std::vector<AnalysisPoint> Curve;
        AntennaModel Model; // as drawn
        bool Fitted = false;
        std::optional<AntennaModel> Sized; // the boxes' new sizes
        // The result's words, made again in the language in force.
        std::function<QString()> Say;
    };
    // Sized for the band shown, where there is one.
    void SizeIfBand();
    // `work` on a thread; its outcome drawn, or its failure shown, back on the window's.
    void Run(std::function<Outcome()> work);
    void Finished(const Outcome& outcome);
    // The span of the chart's sweep, else the ham band the list names; Failure without one.
    std::pair<double, double> Span() const;
    double TargetKHz() const;

    TForm1& form_;
    std::atomic<bool> cancel_{false};
    QThread* thread_ = nullptr;
    Outcome shown_;
    // Counts the models taken away: a run begun before one draws nothing.
    int generation_ = 0;
    QString busyText_;
};
