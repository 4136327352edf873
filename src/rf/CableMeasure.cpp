// A coax measured from two sweeps of it, its far end open and then shorted: its electrical
// length from the resonances, its loss, its impedance. Plain C++.
//
// Open, the line is low (series) at odd quarter waves and high (parallel) at even ones;
// shorted, the other way round. Each resonance is an n-fold of f1, the frequency where the line
// is a quarter wave long, n's parity given by its end and kind. At a series resonance
// Z ≈ Z0 tanh αℓ, so R gives the loss; on both sweeps |Γ| = e^(-2αℓ) against Z0, so where the
// SWR is below its ceiling the return loss gives it too (RL / 2). Z_open · Z_short = Z0²
// at every frequency, loss or none.
#include "CableMeasure.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "Feedline.h"
#include "Interpolate.h"

namespace {

// The analyser's fields end at R 9999, X -99 and 999, SWR 9.99.
bool Clipped(const AnalysisPoint& p)
{
    return p.R >= 9999 || p.X <= -99 || p.X >= 999 || p.R <= -999;
}

bool Odd(const LineResonance& r)
{
    return (r.End == LineEnd::Open) == r.Series;
}

double StepKHz(const std::vector<AnalysisPoint>& sweep)
{
    return sweep.size() > 1 ? (sweep.back().KHz - sweep.front().KHz) / (sweep.size() - 1) : 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// n with the resonance's parity nearest `ratio`.
int Order(double ratio, bool odd)
{
    const int nearest = static_cast<int>(std::lround(ratio));
    if ((nearest % 2 != 0) == odd)
        return std::max(nearest, odd ? 1 : 2);
    const int other = ratio >= nearest ? nearest + 1 : nearest - 1;
    return std::max(other, odd ? 1 : 2);
}

// The quarter-wave frequency the resonances are multiples of: each resonance over each n of its
// parity offers one; the largest that every resonance fits (within its own uncertainty and the
// offer's) fixes their orders, and a fit weighted by their uncertainties gives it; 0 when
// none fits.
double QuarterWave(std::vector<LineResonance>& all, double& uncertainty)
{
    std::vector<std::pair<double, double>> offers; // f1, its uncertainty
    for (const LineResonance& r : all)
        for (int n = Odd(r) ? 1 : 2; n <= 60; n += 2)
            offers.push_back({r.KHz / n, r.UncertaintyKHz / n});
    std::sort(offers.begin(), offers.end(), [](auto& a, auto& b) { return a.first > b.first; });
    // Next resonances are one f1 apart, two where one between was missed: an offer far below
    // the smallest gap fits only resonances whose ends were mixed up, by a fraction of f1.
    double gap = 0;
    for (const LineEnd end : {LineEnd::Open, LineEnd::Short}) {
        std::vector<double> khz; // of one end: the other's may fall on the same frequencies
        for (const LineResonance& r : all)
            if (r.End == end)
                khz.push_back(r.KHz);
        std::sort(khz.begin(), khz.end());
        for (size_t i = 1; i < khz.size(); ++i)
            if (const double d = khz[i] - khz[i - 1]; d > 0 && (gap == 0 || d < gap))
                gap = d;
    }
    for (const auto& [offer, spread] : offers) {
        if (offer < gap / 2.2)
            break;
        bool fits = true;
        for (LineResonance& r : all) {
            r.QuarterWaves = Order(r.KHz / offer, Odd(r));
            fits = fits && std::fabs(r.KHz - r.QuarterWaves * offer) <=
                               2 * (r.UncertaintyKHz + r.QuarterWaves * spread);
        }
        if (!fits)
            continue;
        double wnf = 0, wnn = 0;
        for (const LineResonance& r : all) {
            const double w = 1 / (r.UncertaintyKHz * r.UncertaintyKHz);
            wnf += w * r.QuarterWaves * r.KHz;
            wnn += w * double(r.QuarterWaves) * r.QuarterWaves;
        }
        const double fitted = wnf / wnn;
        // The readings' own uncertainty carried through the fit, or the scatter about it when
        // that is larger.
        double chi = 0;
        for (const LineResonance& r : all)
            chi += std::pow((r.KHz - r.QuarterWaves * fitted) / r.UncertaintyKHz, 2);
        const double scale = all.size() > 1 ? std::max(1.0, chi / (all.size() - 1)) : 1;
        uncertainty = std::sqrt(scale / wnn);
        return fitted;
    }
    for (LineResonance& r : all)
        r.QuarterWaves = 0;
    return 0;
}

struct LossReading
{
    double Hz, Db, Uncertainty;
    LineEnd End = LineEnd::Open;
};

// loss(f) = K √(f / 10 MHz), weighted by each reading's uncertainty; K and its uncertainty.
struct LossFit
{
    bool Known = false;
    double K = 0, Uncertainty = 0;
    double At(double hz) const { return K * std::sqrt(hz / LossReferenceHz); }
};

LossFit FitLoss(const std::vector<LossReading>& readings)
{
    LossFit fit;
    if (readings.empty())
        return fit;
    double sws = 0, swy = 0;
    for (const LossReading& r : readings) {
        const double s = std::sqrt(r.Hz / LossReferenceHz), w = 1 / (r.Uncertainty * r.Uncertainty);
        sws += w * s * s;
        swy += w * s * r.Db;
    }
    fit.K = swy / sws;
    double chi = 0;
    for (const LossReading& r : readings)
        chi += std::pow((r.Db - fit.K * std::sqrt(r.Hz / LossReferenceHz)) / r.Uncertainty, 2);
    const double scale = readings.size() > 1 ? std::max(1.0, chi / (readings.size() - 1)) : 1;
    fit.Uncertainty = std::sqrt(scale / sws);
    fit.Known = true;
    return fit;
}

// One line shows one loss, open or shorted: each sweep's own fit within the other's, and at
// each series resonance R = Z0 tanh(loss) as the other sweep's loss has it. An antenna taken for
// one end reads tens of ohms where the line's loss gives a few.
bool OneCable(const std::vector<LossReading>& readings,
              const std::vector<LineResonance>& resonances, double z0, double z0Uncertainty)
{
    std::vector<LossReading> open, shorted;
    for (const LossReading& r : readings)
        (r.End == LineEnd::Open ? open : shorted).push_back(r);
    const LossFit fromOpen = FitLoss(open), fromShort = FitLoss(shorted);
    // Beyond the uncertainties, and by more than the readings' steps could ever make.
    auto apart = [](double a, double b, double sigma, double floor) {
        return std::fabs(a - b) > std::max(4 * sigma, std::max(floor, 0.25 * std::max(a, b)));
    };
    if (fromOpen.Known && fromShort.Known &&
        apart(fromOpen.K, fromShort.K, std::hypot(fromOpen.Uncertainty, fromShort.Uncertainty),
              0.1))
        return false;
    for (const LineResonance& r : resonances) {
        const LossFit& other = r.End == LineEnd::Open ? fromShort : fromOpen;
        if (!r.Series || !other.Known)
            continue;
        const double loss = std::max(0.0, other.At(r.KHz * 1000)) / DbPerNeper;
        const double expected = z0 * std::tanh(loss);
        const double sigma =
            std::hypot(0.5, std::hypot(z0Uncertainty * std::tanh(loss),
                                       z0 * other.Uncertainty / DbPerNeper *
                                           std::sqrt(r.KHz * 1000 / LossReferenceHz)));
        if (apart(r.R, expected, sigma, 3))
            return false;
    }
    return true;
}

// One sweep runs from below `low` up to `high` without a gap: a resonance between would be
// in it.
bool Covers(const std::vector<AnalysisPoint>& open, const std::vector<AnalysisPoint>& shorted,
            double low, double high)
{
    for (const auto* sweep : {&open, &shorted}) {
        if (sweep->size() < 2 || sweep->front().KHz >= low || sweep->back().KHz < high)
            continue;
        const double step = StepKHz(*sweep);
        bool whole = true;
        for (size_t i = 1; i < sweep->size() && whole; ++i)
            whole =
                (*sweep)[i].KHz - (*sweep)[i - 1].KHz <= 1.5 * step && !(*sweep)[i].Impossible();
        if (whole)
            return true;
    }
    return false;
}

// Every resonance at one frequency (one of them, or one of each end): their order is fixed
// only where a sweep reaches below half that frequency and shows nothing there. Returns true
// when it is fixed; else the note says why not.
bool OneFrequency(CableMeasurement& m, const std::vector<AnalysisPoint>& open,
                  const std::vector<AnalysisPoint>& shorted)
{
    double widest = 0, sum = 0;
    for (const LineResonance& r : m.Resonances) {
        widest = std::max(widest, r.UncertaintyKHz);
        sum += r.KHz;
    }
    const double f = sum / m.Resonances.size();
    for (const LineResonance& r : m.Resonances)
        if (std::fabs(r.KHz - f) > 2 * widest)
            return false; // two frequencies or more: their spacing tells the order
    m.OneFrequencyKHz = f;
    const bool odd = std::all_of(m.Resonances.begin(), m.Resonances.end(), Odd);
    if (odd && Covers(open, shorted, f / 2 - 2 * widest, f - widest))
        return true;
    m.Notes.push_back(m.Resonances.size() == 1 ? CableNote::OneResonance : CableNote::OneFrequency);
    return false;
}

// Nothing below the one frequency down to half of it: the line is one quarter wave there.
double OrderOne(CableMeasurement& m, double& uncertainty)
{
    double w = 0, wf = 0;
    for (LineResonance& r : m.Resonances) {
        r.QuarterWaves = 1;
        const double weight = 1 / (r.UncertaintyKHz * r.UncertaintyKHz);
        w += weight;
        wf += weight * r.KHz;
    }
    uncertainty = std::sqrt(1 / w);
    return wf / w;
}

// A line resonates at every multiple of f1, series and parallel in turn: each sweep shows
// every one inside it (the edges' two steps aside), each once.
bool EveryOrderShown(const std::vector<LineResonance>& all, double f1,
                     const std::vector<AnalysisPoint>& open,
                     const std::vector<AnalysisPoint>& shorted)
{
    for (const LineEnd end : {LineEnd::Open, LineEnd::Short}) {
        const std::vector<AnalysisPoint>& sweep = end == LineEnd::Open ? open : shorted;
        if (sweep.size() < 2)
            continue;
        const double margin = 2 * StepKHz(sweep);
        for (int n = 1; n * f1 < sweep.back().KHz - margin && n <= 200; ++n) {
            if (n * f1 <= sweep.front().KHz + margin)
                continue;
            const auto shown = std::count_if(all.begin(), all.end(), [&](const LineResonance& r) {
                return r.End == end && r.QuarterWaves == n;
            });
            if (shown != 1)
                return false;
        }
    }
    return true;
}

} // namespace

bool CableMeasurement::Has(CableNote note) const
{
    return std::find(Notes.begin(), Notes.end(), note) != Notes.end();
}

std::vector<LineResonance> LineResonances(const std::vector<AnalysisPoint>& sweep, LineEnd end)
{
    const double step = StepKHz(sweep);
    std::vector<LineResonance> found;
    // X in whole ohms reads 0 for several points about a series resonance: the crossing is
    // between the last point on one side and the first on the other, the zeros its width.
    size_t last = sweep.size(); // the last point with X off 0, or none
    for (size_t i = 0; i < sweep.size(); ++i) {
        const AnalysisPoint& b = sweep[i];
        if (b.Impossible()) {
            last = sweep.size(); // no crossing is read across a gap
            continue;
        }
        if (b.X == 0)
            continue;
        if (last == sweep.size()) {
            last = i;
            continue;
        }
        const AnalysisPoint& a = sweep[last];
        const size_t from = last;
        last = i;
        if ((a.X < 0) == (b.X < 0))
            continue;
        LineResonance r;
        r.End = end;
        r.Series = a.X < 0;
        // Within half a step where X is read on both sides; a clipped side a whole step.
        const double edge = (Clipped(a) || Clipped(b) ? 1.0 : 0.5) * step;
        if (i == from + 1) {
            const double t = a.X / (a.X - b.X);
            r.KHz = a.KHz + (b.KHz - a.KHz) * t;
            r.R = a.R + (b.R - a.R) * t;
            r.UncertaintyKHz = edge;
        } else {
            const AnalysisPoint &first = sweep[from + 1], &final = sweep[i - 1];
            r.KHz = (first.KHz + final.KHz) / 2;
            r.R = (first.R + final.R) / 2;
            r.UncertaintyKHz = (final.KHz - first.KHz) / 2 + edge;
        }
        found.push_back(r);
    }
    // A run of crossings each within three points of the last is the whole-ohm reading
    // wavering about 0: an odd count is one crossing, at their middle, an even one none.
    std::vector<LineResonance> kept;
    for (size_t i = 0; i < found.size();) {
        size_t j = i + 1;
        while (j < found.size() && found[j].KHz - found[j - 1].KHz <= 3 * step)
            ++j;
        if ((j - i) % 2 == 1) {
            LineResonance r = found[i];
            r.KHz = (found[i].KHz + found[j - 1].KHz) / 2;
            r.UncertaintyKHz += (found[j - 1].KHz - found[i].KHz) / 2;
            kept.push_back(r);
        }
        i = j;
    }
    return kept;
}

double StubMetres(double velocityFactor, double khz, int quarters)
{
    return quarters * velocityFactor * SpeedOfLight / (4 * khz * 1000);
}

CableMeasurement MeasureCable(const std::vector<AnalysisPoint>& open,
                              const std::vector<AnalysisPoint>& shorted, double lengthMetres,
                              double velocityFactor)
{
    CableMeasurement m;
    std::vector<LineResonance> fromOpen = LineResonances(open, LineEnd::Open),
                               fromShort = LineResonances(shorted, LineEnd::Short);
    // Said of a sweep there is; a sweep not taken yet is no finding.
    if (fromOpen.empty() && !open.empty())
        m.Notes.push_back(CableNote::NoResonanceOpen);
    if (fromShort.empty() && !shorted.empty())
        m.Notes.push_back(CableNote::NoResonanceShort);
    m.Resonances = fromOpen;
    m.Resonances.insert(m.Resonances.end(), fromShort.begin(), fromShort.end());
    std::sort(m.Resonances.begin(), m.Resonances.end(),
              [](const LineResonance& a, const LineResonance& b) { return a.KHz < b.KHz; });

    // Z0 first: the loss at a resonance is read against it.
    std::vector<double> z0s, resolutions;
    for (const AnalysisPoint& o : open) {
        if (o.Impossible() || Clipped(o))
            continue;
        const ValuesAt s = InterpolateAt(shorted, o.KHz);
        if (!s.Inside || std::isnan(s.R) || s.R >= 9999 || s.X <= -99 || s.X >= 999)
            continue;
        const std::complex<double> zo(o.R, o.X), zs(s.R, s.X);
        // Whole ohms on a small impedance are a large error: at most 5 % of the product.
        const double share =
            0.5 * std::sqrt(2.0) / std::abs(zo) + 0.5 * std::sqrt(2.0) / std::abs(zs);
        if (share > 0.05)
            continue;
        z0s.push_back(std::sqrt(zo * zs).real());
        resolutions.push_back(z0s.back() * share / 2);
    }
    m.Z0Points = static_cast<int>(z0s.size());
    if (!z0s.empty()) {
        const double median = Median(z0s);
        std::vector<double> deviations;
        for (double z : z0s)
            deviations.push_back(std::fabs(z - median));
        m.Z0 = {true, median, 1.4826 * Median(deviations) / std::sqrt(double(z0s.size()))};
        m.Z0Spread = 1.4826 * Median(deviations);
        m.Z0Resolution = Median(resolutions);
    } else if (!open.empty() && !shorted.empty()) {
        m.Notes.push_back(CableNote::NoCommonFrequencies);
    }
    const double z0 = m.Z0.Known ? m.Z0.Value : 50;
    // Unknown, it is taken as 50 ohm, and a 46 to 75 ohm line may be any of them.
    const double z0Uncertainty = m.Z0.Known ? std::max(m.Z0.Uncertainty, m.Z0Resolution) : 12.5;
    // One line's Z_open · Z_short is one Z0 at every frequency; far more spread than the
    // readings' whole ohms make is two loads that are not one line.
    if (m.Z0.Known && m.Z0Points >= 5 && m.Z0Spread > std::max(5 * m.Z0Resolution, 0.1 * z0)) {
        m.Notes.push_back(CableNote::Z0Varies);
        return m;
    }
    // A line so lossy that neither end shows through it reads as a matched load.
    auto matched = [](const std::vector<AnalysisPoint>& sweep) {
        const auto near = std::count_if(sweep.begin(), sweep.end(), [](const AnalysisPoint& p) {
            return !p.Impossible() && p.Swr < 1.5;
        });
        return !sweep.empty() && near >= static_cast<long>(sweep.size() * 9 / 10);
    };
    if (m.Resonances.empty() && (matched(open) || open.empty()) &&
        (matched(shorted) || shorted.empty())) {
        m.Notes.push_back(CableNote::LooksMatched);
        return m;
    }

    // Open and shorted, a line never resonates alike at one frequency.
    for (const LineResonance& o : fromOpen)
        for (const LineResonance& s : fromShort)
            if (o.Series == s.Series &&
                std::fabs(o.KHz - s.KHz) <= 2 * std::max(o.UncertaintyKHz, s.UncertaintyKHz) &&
                !m.Has(CableNote::NotAPair))
                m.Notes.push_back(CableNote::NotAPair);
    if (m.Has(CableNote::NotAPair)) {
        // No figure from sweeps that are not one line's.
        m.Z0 = {};
        return m;
    } else if (!m.Resonances.empty()) {
        double uncertainty = 0;
        const double f1 = OneFrequency(m, open, shorted) ? OrderOne(m, uncertainty)
                          : m.Has(CableNote::OneResonance) || m.Has(CableNote::OneFrequency)
                              ? 0
                              : QuarterWave(m.Resonances, uncertainty);
        if (f1 > 0 && !EveryOrderShown(m.Resonances, f1, open, shorted)) {
            m.Notes.push_back(CableNote::NotAlternating);
            for (LineResonance& r : m.Resonances)
                r.QuarterWaves = 0;
            return m;
        }
        if (f1 > 0) {
            m.QuarterWaveKHz = {true, f1, uncertainty};
            const double electrical = SpeedOfLight / (4 * f1 * 1000);
            m.ElectricalMetres = {true, electrical, electrical * uncertainty / f1};
        } else if (!m.Has(CableNote::OneResonance) && !m.Has(CableNote::OneFrequency)) {
            // Ends mixed up, or sweeps of two things: no figure from them.
            m.Notes.push_back(CableNote::OrderNotFixed);
            return m;
        }
    }
    if (m.ElectricalMetres.Known) {
        const double e = m.ElectricalMetres.Value, de = m.ElectricalMetres.Uncertainty;
        if (lengthMetres > 0) {
            const double vf = lengthMetres / e, dvf = lengthMetres * de / (e * e);
            if (vf - 2 * dvf > 1) {
                // No line is faster than light: the length typed is not this line's.
                m.Notes.push_back(CableNote::LengthBeyondElectrical);
            } else {
                m.LengthMetres = {true, lengthMetres, 0};
                // An air line within the uncertainty is taken at VF 1.
                m.VelocityFactor = {true, std::min(vf, 1.0), dvf};
            }
        } else if (velocityFactor > 0) {
            m.VelocityFactor = {true, velocityFactor, 0};
            m.LengthMetres = {true, velocityFactor * e, velocityFactor * de};
        } else {
            m.Notes.push_back(CableNote::NoPhysicalFigure);
        }
    }

    // The loss: at each series resonance from R, and at every point from |Γ| against the
    // line's own Z0, worked out from R and X (the SWR is against 50 ohm, and ends at 9.99).
    // Each reading's uncertainty carries the whole ohms and Z0's own.
    std::vector<LossReading> readings;
    for (LineResonance& r : m.Resonances) {
        if (!r.Series || r.R < 0 || r.R >= z0)
            continue;
        const double u = r.R / z0;
        r.LossDb = DbPerNeper * std::atanh(u);
        r.LossUncertaintyDb =
            DbPerNeper / (1 - u * u) * std::hypot(0.5 / z0, u * z0Uncertainty / z0);
        readings.push_back({r.KHz * 1000, r.LossDb, r.LossUncertaintyDb, r.End});
    }
    for (const std::vector<AnalysisPoint>* sweep : {&open, &shorted})
        for (const AnalysisPoint& p : *sweep) {
            if (p.Impossible() || Clipped(p))
                continue;
            const std::complex<double> z(p.R, p.X), sum = z + z0;
            const double gamma = std::abs((z - z0) / sum);
            if (!(gamma > 0.01) || gamma >= 1)
                continue;
            // dΓ/dZ = 2 Z0 / (Z + Z0)², dΓ/dZ0 = -2 Z / (Z + Z0)²; R and X each ±0.5 ohm.
            const double perOhm = 2 * z0 / std::norm(sum), perZ0 = 2 * std::abs(z) / std::norm(sum);
            const double dGamma = std::hypot(perOhm * 0.5 * std::sqrt(2.0), perZ0 * z0Uncertainty);
            readings.push_back({p.KHz * 1000, -10 * std::log10(gamma),
                                10 / std::log(10.0) * dGamma / gamma + 0.02,
                                sweep == &open ? LineEnd::Open : LineEnd::Short});
        }
    if (!OneCable(readings, m.Resonances, z0, z0Uncertainty)) {
        // No figure from sweeps of two things.
        m = CableMeasurement{};
        m.Resonances = fromOpen;
        m.Resonances.insert(m.Resonances.end(), fromShort.begin(), fromShort.end());
        std::sort(m.Resonances.begin(), m.Resonances.end(),
                  [](const LineResonance& a, const LineResonance& b) { return a.KHz < b.KHz; });
        m.Notes.push_back(CableNote::NotOneCable);
        return m;
    }
    if (readings.empty()) {
        m.Notes.push_back(CableNote::NoLossReading);
    } else {
        const LossFit fit = FitLoss(readings);
        const double k = fit.K, dk = fit.Uncertainty;
        if (k > 2 * dk) {
            m.LossDbAt10MHz = {true, k, dk};
        } else {
            m.Notes.push_back(CableNote::LossBelowResolution);
            m.LossUpperBoundDb = std::max(k, 0.0) + 2 * dk;
        }
    }
    if (m.LossDbAt10MHz.Known) {
        if (m.LengthMetres.Known) {
            const double per = LossReferenceMetres / m.LengthMetres.Value;
            m.LossDbPer100mAt10MHz = {
                true, m.LossDbAt10MHz.Value * per,
                per * std::hypot(m.LossDbAt10MHz.Uncertainty, m.LossDbAt10MHz.Value *
                                                                  m.LengthMetres.Uncertainty /
                                                                  m.LengthMetres.Value)};
        } else {
            m.Notes.push_back(CableNote::NoPerMetreLoss);
        }
    }
    return m;
}
