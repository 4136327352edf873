// The model brought onto a sweep: the common scale of its wires (and a loss at its feed) that
// best explains the measured reflection, and the cut the model gives for a target. Plain
// arithmetic over a curve function, so that it is tested from a table as well as with nec2c.
#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <vector>

#include "Analysis.h"
#include "NecModel.h"

// The model at `scale` over `count` frequencies from `fromKHz` to `toKHz`.
using CurveAt = std::function<std::vector<AnalysisPoint>(double scale, double fromKHz, double toKHz,
                                                         int count)>;

struct ModelFit
{
    bool Done = false;   // there were points to fit
    double Scale = 1;    // the wires' common scale that fits best
    double LossOhms = 0; // the series resistance at the feed, with the loss asked for
    double RmsGamma = 0; // sqrt of the mean |Γ_model - Γ_measured|² over the points used
    bool Good = false;   // RmsGamma under GoodFitGamma, the scale inside its search
    int Points = 0;      // the points used: those under SWR FitSwrLimit
};
constexpr double FitSwrLimit = 5;
constexpr double GoodFitGamma = 0.08;

// Least squares on Γ (both against 50 ohm) over the measured points with SWR under
// FitSwrLimit (all of them where fewer than 5 are); `progress` gets 0..1, `cancel` stops it
// (ModelCancelled).
ModelFit FitToSweep(const std::vector<AnalysisPoint>& measured, const CurveAt& curveAt,
                    bool withLoss, const std::function<void(double)>& progress = {},
                    const std::atomic<bool>* cancel = nullptr);
// The fit's mean squared |ΔΓ| of `model` (at the measured points' frequencies) with `lossOhms`
// in series at its feed.
double GammaError(const std::vector<AnalysisPoint>& measured,
                  const std::vector<AnalysisPoint>& model, double lossOhms);

// The model computed as it stands, over `count` frequencies from `fromKHz` to `toKHz`.
using RunModel = std::function<std::vector<AnalysisPoint>(const AntennaModel& model, double fromKHz,
                                                          double toKHz, int count)>;

// The wire the model gives for resonance at a target, and the cut from the wire as it is.
struct ModelCut
{
    bool Valid = false;
    double TargetKHz = 0;
    double Factor = 1;       // the element's length (a deck's every wire) for the target, over now
    double LengthMetres = 0; // the element's wire resonant at the target; 0 for a deck
    double ChangeMetres = 0; // from the wire as it is: > 0 shorten, < 0 lengthen
};
// `behaves`: the model as the antenna behaves (its scale fitted, or 1); `wireMetres`: the
// element's wire as it is. Only the element changes (a vertical's radials stay as they are),
// and a wire that behaves `behaves.Scale` times its length keeps doing so. Valid is false where
// the model has no resonance near the target.
ModelCut ModelCutFor(const AntennaModel& behaves, double wireMetres, double targetKHz,
                     const RunModel& run, const std::atomic<bool>* cancel = nullptr);

// "Модель: резонанс 14126 кГц, мин. КСВ 1.44 на 14100 кГц, КСВ ≤ 2: 14000–14350 кГц": the
// model's figures beside the measured ones in the summary.
QString ModelSummaryText(const std::vector<AnalysisPoint>& curve);

// "Измеренная антенна ведет себя как диполь 10.21 м (на 0.9 % короче модели 10.30 м)", or
// why the model does not explain the sweep.
QString FitText(const AntennaModel& model, const ModelFit& fit);
// "для резонанса на 14175 кГц модель дает 10.18 м: укоротить на 12 см (по 6 см с плеча)".
QString ModelCutText(const AntennaModel& model, const ModelCut& cut);
// "модель: диполь 10.30 м, 10 м над средней землей": the chart's caption of a model.
QString ModelCaption(const AntennaModel& model);
