// The fit: a coarse look around the scale the resonances suggest, then a golden-section search;
// each step is one model curve, so a fit is a few dozen nec2c runs.
#include "ModelFit.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

#include "Figures.h"
#include "Interpolate.h"
#include "NecRun.h"
#include "RfMath.h"
#include "Texts.h"

namespace {

constexpr int MostFitPoints = 101;
// nec2c's frequencies a fit's curve takes: impedance is smooth over a band, and over real ground
// every frequency costs a tenth of a second or more.
constexpr int FitNecPoints = 11;

void Check(const std::atomic<bool>* cancel)
{
    if (cancel && cancel->load())
        throw ModelCancelled();
}

// The resonance nearest the middle of the points; where X does not cross 0 among them, where
// a straight line through X would (an antenna resonant just outside the band); else NaN.
double MiddleResonance(const std::vector<AnalysisPoint>& points)
{
    const SweepAnalysis a = Analyse(points);
    if (!a.ResonancesKHz.empty())
        return NearestResonance(a, (a.StartKHz + a.StopKHz) / 2);
    double n = 0, sf = 0, sx = 0, sff = 0, sfx = 0;
    for (const AnalysisPoint& p : points)
        if (std::isfinite(p.X)) {
            n += 1, sf += p.KHz, sx += p.X, sff += p.KHz * p.KHz, sfx += p.KHz * p.X;
        }
    const double d = n * sff - sf * sf;
    if (n < 2 || d == 0)
        return NAN;
    const double slope = (n * sfx - sf * sx) / d, at0 = (sx - slope * sf) / n;
    const double f = -at0 / slope;
    const double middle = (a.StartKHz + a.StopKHz) / 2;
    // A reactance rising through 0, not too far off to trust the line.
    return slope > 0 && f > middle * 0.7 && f < middle * 1.3 ? f : NAN;
}

// The minimum of `f` over [a, b] by golden sections, to a width of `tolerance`.
template <class F> double GoldenMinimum(double a, double b, double tolerance, F f)
{
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = f(c), fd = f(d);
    while (b - a > tolerance) {
        if (fc < fd) {
            b = d, d = c, fd = fc;
            c = b - g * (b - a);
            fc = f(c);
        } else {
            a = c, c = d, fc = fd;
            d = a + g * (b - a);
            fd = f(d);
        }
    }
    return fc < fd ? c : d;
}

} // namespace

double GammaError(const std::vector<AnalysisPoint>& measured,
                  const std::vector<AnalysisPoint>& model, double lossOhms)
{
    double sum = 0;
    const size_t n = std::min(measured.size(), model.size());
    for (size_t i = 0; i < n; ++i) {
        const Complex a = ReflectionOf({measured[i].R, measured[i].X});
        const Complex b = ReflectionOf({model[i].R + lossOhms, model[i].X});
        sum += std::norm(a - b);
    }
    return n == 0 ? 0 : sum / static_cast<double>(n);
}

ModelFit FitToSweep(const std::vector<AnalysisPoint>& measured, const CurveAt& curveAt,
                    bool withLoss, const std::function<void(double)>& progress,
                    const std::atomic<bool>* cancel)
{
    ModelFit fit;
    std::vector<AnalysisPoint> finite, used;
    for (const AnalysisPoint& p : measured)
        if (std::isfinite(p.R) && std::isfinite(p.X) && std::isfinite(p.KHz))
            finite.push_back(p);
    // The points under FitSwrLimit around the lowest SWR, side by side: a sweep over several
    // bands fits the one resonance, not the gaps between them.
    if (!finite.empty()) {
        const int lowest = LowestSwrIndex(finite);
        size_t a = static_cast<size_t>(std::max(0, lowest)), b = a;
        while (a > 0 && finite[a - 1].Swr < FitSwrLimit)
            --a;
        while (b + 1 < finite.size() && finite[b + 1].Swr < FitSwrLimit)
            ++b;
        if (finite[a].Swr < FitSwrLimit)
            used.assign(finite.begin() + static_cast<long>(a),
                        finite.begin() + static_cast<long>(b) + 1);
    }
    // Too few under the limit (a coarse sweep): the lowest SWR and its nearest neighbours.
    if (used.size() < 5 && finite.size() >= 5) {
        const int lowest = std::max(0, LowestSwrIndex(finite));
        const int from = std::clamp(lowest - 3, 0, static_cast<int>(finite.size()) - 7);
        used.assign(finite.begin() + from,
                    finite.begin() + std::min<int>(static_cast<int>(finite.size()), from + 7));
    } else if (used.size() < 5) {
        used = finite;
    }
    if (used.size() < 2)
        return fit;
    // At most MostFitPoints, spread evenly: more add time, not knowledge.
    if (used.size() > MostFitPoints) {
        std::vector<AnalysisPoint> fewer;
        for (int i = 0; i < MostFitPoints; ++i)
            fewer.push_back(used[static_cast<size_t>(
                std::lround(static_cast<double>(i) * (used.size() - 1) / (MostFitPoints - 1)))]);
        used = std::move(fewer);
    }
    const double from = used.front().KHz, to = used.back().KHz;
    const int count = static_cast<int>(std::min<size_t>(FitNecPoints, used.size()));
    int runs = 0, planned = 24;
    auto tell = [&] {
        ++runs;
        if (progress)
            progress(std::min(1.0, static_cast<double>(runs) / planned));
    };
    double lossAt = 0;
    auto error = [&](double scale) {
        Check(cancel);
        const std::vector<AnalysisPoint> grid = curveAt(scale, from, to, count);
        tell();
        std::vector<AnalysisPoint> model;
        for (const AnalysisPoint& p : used) {
            const ValuesAt v = InterpolateAt(grid, p.KHz);
            // The grid spans the points; one it does not reach counts as a miss, not as Γ = -1.
            if (!v.Inside)
                return 4.0;
            model.push_back({p.KHz, v.Swr, v.R, v.X});
        }
        if (!withLoss) {
            lossAt = 0;
            return GammaError(used, model, 0);
        }
        lossAt = GoldenMinimum(0, 100, 0.05, [&](double r) { return GammaError(used, model, r); });
        return GammaError(used, model, lossAt);
    };

    // Where the resonances put it: a resonant wire's frequency goes as 1 / length.
    double guess = 1;
    const double measuredKHz = MiddleResonance(used);
    if (std::isfinite(measuredKHz)) {
        const double span = std::max(to - from, measuredKHz * 0.02);
        const std::vector<AnalysisPoint> wide =
            curveAt(1, std::max(1.0, from - span * 2), to + span * 2, 21);
        tell();
        const double modelKHz = MiddleResonance(wide);
        if (std::isfinite(modelKHz))
            guess = std::clamp(modelKHz / measuredKHz, 0.5, 2.0);
    }
    // Five scales around the guess, walked outwards while the best lies at an end.
    const double step = guess != 1 ? 0.01 : 0.05;
    const int reach = 8;
    auto scaleAt = [&](int k) { return guess * (1 + step * k); };
    std::map<int, double> tried;
    int lowest = -2, highest = 2;
    planned = runs + 5 + 11;
    for (int k = lowest; k <= highest; ++k)
        tried[k] = error(scaleAt(k));
    auto bestK = [&] {
        return std::min_element(tried.begin(), tried.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    for (int at = bestK(); (at == lowest && lowest > -reach) || (at == highest && highest < reach);
         at = bestK()) {
        const int k = at == lowest ? --lowest : ++highest;
        ++planned;
        tried[k] = error(scaleAt(k));
    }
    const int best = bestK();
    const bool inside = best > lowest && best < highest;
    // A third of a millimetre in a metre: finer than any cut.
    fit.Scale = GoldenMinimum(scaleAt(std::max(best - 1, lowest)),
                              scaleAt(std::min(best + 1, highest)), 3e-4 * guess, error);
    const double e = error(fit.Scale);
    fit.LossOhms = lossAt;
    fit.RmsGamma = std::sqrt(e);
    fit.Points = static_cast<int>(used.size());
    fit.Done = true;
    fit.Good = fit.RmsGamma < GoodFitGamma && inside;
    if (progress)
        progress(1);
    return fit;
}

ModelCut ModelCutFor(const AntennaModel& behaves, double wireMetres, double targetKHz,
                     const RunModel& run, const std::atomic<bool>* cancel)
{
    ModelCut cut;
    cut.TargetKHz = targetKHz;
    if (!(targetKHz > 0))
        return cut;
    const bool deck = behaves.Shape == ModelShape::Deck;
    // An end-fed wire through its transformer never crosses X = 0: its lowest SWR is its tune.
    const bool byMinimum = behaves.Shape == ModelShape::EndFed;
    const double tolerance = std::max(0.2, targetKHz * 1e-5);
    auto tuneAt = [&](double factor, double reach) -> double {
        Check(cancel);
        AntennaModel m = behaves;
        if (deck)
            m.Scale = behaves.Scale * factor;
        else
            m.LengthMetres = behaves.LengthMetres * factor;
        const std::vector<AnalysisPoint> points =
            run(m, targetKHz * (1 - reach), targetKHz * (1 + reach), 31);
        const SweepAnalysis a = Analyse(points);
        if (byMinimum) {
            const int k = a.MinimumIndex;
            if (k <= 0 || k + 1 >= static_cast<int>(points.size()))
                return NAN;
            // The vertex of the parabola through the lowest point and its neighbours: a broad
            // minimum lies between the points.
            const double y0 = points[k - 1].Swr, y1 = points[k].Swr, y2 = points[k + 1].Swr;
            const double bend = y0 - 2 * y1 + y2;
            const double step = points[k + 1].KHz - points[k].KHz;
            return bend > 0 ? points[k].KHz + step * (y0 - y2) / (2 * bend) : points[k].KHz;
        }
        return a.ResonancesKHz.empty() ? NAN : NearestResonance(a, targetKHz);
    };
    // Found first in a window that widens until it holds the tune, then closed around it.
    double factor = 1, f = NAN;
    for (double reach : {0.15, 0.35, 0.6})
        if (f = tuneAt(factor, reach); std::isfinite(f))
            break;
    if (!std::isfinite(f))
        return cut;
    // The tune goes as factor^-p: p is 1 for a lone wire, less where the rest of the antenna
    // holds still; each step learns it from the last two.
    double p = 1, lastFactor = factor, lastF = f;
    for (int i = 0; i < 10 && std::abs(f - targetKHz) > tolerance; ++i) {
        factor *= std::pow(f / targetKHz, 1 / p);
        const double next = tuneAt(factor, 0.05);
        if (!std::isfinite(next))
            return cut;
        if (factor != lastFactor && next != lastF) {
            const double learnt = -std::log(next / lastF) / std::log(factor / lastFactor);
            if (std::isfinite(learnt))
                p = std::clamp(learnt, 0.1, 3.0);
        }
        lastFactor = factor, lastF = f = next;
    }
    if (std::abs(f - targetKHz) > targetKHz * 1e-3)
        return cut;
    cut.Valid = true;
    cut.Factor = factor;
    cut.LengthMetres = deck ? 0 : wireMetres * factor;
    cut.ChangeMetres = deck ? 0 : wireMetres - cut.LengthMetres;
    return cut;
}

QString ModelSummaryText(const std::vector<AnalysisPoint>& curve)
{
    const SweepAnalysis a = Analyse(curve);
    if (a.Points == 0)
        return {};
    QStringList resonances, ranges;
    for (double f : a.ResonancesKHz)
        resonances << QString::fromStdString(KHzText(f));
    for (const SwrRange& r : a.Ranges)
        if (r.SwrMax == 2.0)
            ranges << QString("%1%2–%3%4")
                          .arg(r.OpenLow ? "<" : "", QString::fromStdString(KHzText(r.FromKHz)),
                               QString::fromStdString(KHzText(r.ToKHz)), r.OpenHigh ? ">" : "");
    return Tr("Model", "Модель: резонанс %1, мин. КСВ %2 на %3 кГц, КСВ ≤ 2: %4")
        .arg(resonances.isEmpty() ? Tr("Model", "нет")
                                  : resonances.join(", ") + Tr("Model", " кГц"),
             QString::fromStdString(FixedText(a.MinimumSwr, 2)),
             QString::fromStdString(KHzText(a.MinimumKHz)),
             ranges.isEmpty() ? Tr("Model", "нет") : ranges.join(", ") + Tr("Model", " кГц"));
}

QString FitText(const AntennaModel& model, const ModelFit& fit)
{
    if (!fit.Done)
        return Tr("Model", "Нет точек сканирования для подгонки");
    AntennaModel fitted = model;
    fitted.Scale = fit.Scale;
    if (!fit.Good)
        return Tr("Model", "Модель не объясняет сканирование: вероятно, влияние фидера или "
                           "соседних проводов (ближе всего — %1, но расхождение |Γ| %2 при "
                           "хорошем совпадении меньше %3)")
            .arg(ModelName(fitted), QString::fromStdString(FixedText(fit.RmsGamma, 3)),
                 QString::fromStdString(FixedText(GoodFitGamma, 2)));
    const double percent = std::abs(fit.Scale / model.Scale - 1) * 100;
    if (model.Shape == ModelShape::Deck)
        return (fit.Scale < model.Scale
                    ? Tr("Model", "Измеренная антенна ведет себя как модель из файла, все провода "
                                  "которой на %1 % короче")
                    : Tr("Model", "Измеренная антенна ведет себя как модель из файла, все провода "
                                  "которой на %1 % длиннее"))
            .arg(QString::fromStdString(FixedText(percent, 1)));
    QString text = (fit.Scale < model.Scale
                        ? Tr("Model", "Измеренная антенна ведет себя как %1 (на %2 % короче "
                                      "модели %3 м)")
                        : Tr("Model", "Измеренная антенна ведет себя как %1 (на %2 % длиннее "
                                      "модели %3 м)"))
                       .arg(ModelName(fitted), QString::fromStdString(FixedText(percent, 1)),
                            QString::fromStdString(FixedText(ModelLength(model), 2)));
    if (fit.LossOhms >= 0.5)
        text += Tr("Model", "; потери у питания %1 Ом")
                    .arg(QString::fromStdString(FixedText(fit.LossOhms, 1)));
    return text;
}

QString ModelCutText(const AntennaModel& model, const ModelCut& cut)
{
    if (!cut.Valid)
        return Tr("Model", "У модели нет резонанса около %1 кГц")
            .arg(QString::fromStdString(KHzText(cut.TargetKHz)));
    if (model.Shape == ModelShape::Deck) {
        const double percent = std::abs(1 - cut.Factor) * 100;
        if (percent < 0.05)
            return Tr("Model", "модель из файла резонирует на %1 кГц")
                .arg(QString::fromStdString(KHzText(cut.TargetKHz)));
        return (cut.Factor < 1 ? Tr("Model", "для резонанса на %1 кГц все провода модели "
                                             "укоротить на %2 %")
                               : Tr("Model", "для резонанса на %1 кГц все провода модели "
                                             "удлинить на %2 %"))
            .arg(QString::fromStdString(KHzText(cut.TargetKHz)),
                 QString::fromStdString(FixedText(percent, 1)));
    }
    const QString head = Tr("Model", "для резонанса на %1 кГц модель дает %2 м")
                             .arg(QString::fromStdString(KHzText(cut.TargetKHz)),
                                  QString::fromStdString(FixedText(cut.LengthMetres, 2)));
    const double cm = std::abs(cut.ChangeMetres) * 100;
    if (cm < 0.5)
        return head + Tr("Model", ": резонанс на цели");
    const bool legs = model.Shape == ModelShape::Dipole || model.Shape == ModelShape::InvertedV;
    QString text = head + (cut.ChangeMetres > 0 ? Tr("Model", ": укоротить на %1 см")
                                                : Tr("Model", ": удлинить на %1 см"))
                              .arg(QString::fromStdString(FixedText(cm, cm < 20 ? 1 : 0)));
    if (legs)
        text += Tr("Model", " (по %1 см с плеча)")
                    .arg(QString::fromStdString(FixedText(cm / 2, cm < 20 ? 1 : 0)));
    return text;
}

QString ModelCaption(const AntennaModel& model)
{
    QString where;
    const QString height = QString::fromStdString(FixedText(model.HeightMetres, 1));
    // A deck sets its own heights; a vertical on the ground stands at none.
    const bool noHeight = model.Shape == ModelShape::Deck ||
                          (model.Shape == ModelShape::Vertical && model.HeightMetres == 0);
    switch (model.Ground) {
    case ModelGround::Free:
        where = Tr("Model", "в свободном пространстве");
        break;
    case ModelGround::Perfect:
        where = noHeight ? Tr("Model", "над идеальной землей")
                         : Tr("Model", "%1 м над идеальной землей").arg(height);
        break;
    case ModelGround::Average:
        where = noHeight ? Tr("Model", "над средней землей")
                         : Tr("Model", "%1 м над средней землей").arg(height);
        break;
    case ModelGround::Poor:
        where = noHeight ? Tr("Model", "над плохой землей")
                         : Tr("Model", "%1 м над плохой землей").arg(height);
        break;
    case ModelGround::Sea:
        where = noHeight ? Tr("Model", "над морем") : Tr("Model", "%1 м над морем").arg(height);
        break;
    }
    return Tr("Model", "модель: %1, %2").arg(ModelName(model), where);
}
