// L networks that match a load to the analyser's 50 ohm at one frequency.
#include "Matching.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "Failure.h"
#include "Interpolate.h"

namespace {

// Rounding noise of terms near `scale`: a root or an element this small is none.
constexpr double Noise = 1e-12;

const Complex OpenCircuit(INFINITY, 0);

bool Finite(Complex z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// Shortest round trip, whatever the locale.
std::string Text(double value)
{
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

double SwrOf(Complex z)
{
    return SwrOfMagnitude(std::abs(ReflectionOf(z)));
}

MatchElement SeriesFor(double reactance, double omega)
{
    if (reactance > 0)
        return {MatchElement::Inductor, reactance / omega};
    if (reactance < 0)
        return {MatchElement::Capacitor, -1 / (omega * reactance)};
    return {};
}

MatchElement ShuntFor(double susceptance, double omega)
{
    if (susceptance > 0)
        return {MatchElement::Capacitor, susceptance / omega};
    if (susceptance < 0)
        return {MatchElement::Inductor, -1 / (omega * susceptance)};
    return {};
}

// The roots ±√d, one where d is 0 within the noise of `scale`; none below.
std::vector<double> Roots(double d, double scale)
{
    if (std::fabs(d) <= Noise * scale)
        return {0};
    if (d < 0)
        return {};
    return {std::sqrt(d), -std::sqrt(d)};
}

double UnlessNoise(double value, double scale)
{
    return std::fabs(value) <= Noise * scale ? 0 : value;
}

bool SameElement(const MatchElement& a, const MatchElement& b)
{
    return a.Kind == b.Kind &&
           std::fabs(a.Value - b.Value) <= 1e-9 * std::max(std::fabs(a.Value), std::fabs(b.Value));
}

// A network of one element is the same whichever side its design put the shunt.
bool SameSingle(const LNetwork& a, const LNetwork& b)
{
    const bool single =
        a.Series.Kind == MatchElement::Absent || a.Shunt.Kind == MatchElement::Absent;
    return single && SameElement(a.Series, b.Series) && SameElement(a.Shunt, b.Shunt);
}

Complex InSeries(Complex z, double x)
{
    return Finite(z) ? z + Complex(0, x) : OpenCircuit;
}

Complex InParallel(Complex z, double x)
{
    if (!Finite(z))
        return {0, x};
    const Complex sum = z + Complex(0, x);
    if (sum == Complex(0, 0)) // resonant: an open circuit
        return OpenCircuit;
    const Complex z2 = z * Complex(0, x) / sum;
    return Finite(z2) ? z2 : OpenCircuit;
}

// Where `level` is crossed between (f1, v1) and (f2, v2), as Analyse interpolates.
double Crossing(double f1, double v1, double f2, double v2, double level)
{
    if (!std::isfinite(v1) || !std::isfinite(v2) || v1 == v2)
        return std::isfinite(v1) ? f1 : f2;
    return f1 + (f2 - f1) * (level - v1) / (v2 - v1);
}

} // namespace

double MatchElement::ReactanceAt(double hz) const
{
    const double omega = 2 * Pi * hz;
    switch (Kind) {
    case Inductor:
        return omega * Value;
    case Capacitor:
        return -1 / (omega * Value);
    case Absent:
        break;
    }
    return 0;
}

std::vector<LNetwork> DesignLNetworks(Complex load, double hz)
{
    const double r = load.real(), x = load.imag();
    if (!Finite(load))
        throw Failure("the load " + Text(r) + (x < 0 ? " - j" : " + j") + Text(std::fabs(x)) +
                      " ohm is not finite: nothing to match");
    if (!(r > 0))
        throw Failure("R is " + Text(r) +
                      " ohm: a network of lossless parts matches only a load with R above 0");
    if (!(hz > 0) || !std::isfinite(hz))
        throw Failure("the frequency " + Text(hz) + " Hz is not above 0");
    if (SwrOf(load) <= AlreadyMatchedSwr)
        return {};
    const double r0 = ReferenceOhms;
    const double omega = 2 * Pi * hz;
    std::vector<LNetwork> networks;
    const auto add = [&](LNetwork n) {
        for (const LNetwork& m : networks)
            if (SameSingle(m, n))
                return;
        networks.push_back(n);
    };

    // Shunt at the load: it brings the load's admittance G + jB to G + jBt with Re 1/(G + jBt)
    // = r0, so Bt² = G/r0 - G²; the series element cancels the reactance left.
    const double z2 = std::norm(load);
    const double g = r / z2, b = -x / z2;
    for (const double bt : Roots(g / r0 - g * g, g / r0)) {
        const double shunt = UnlessNoise(bt - b, 1 / r0 + std::fabs(b) + std::fabs(bt));
        const double left = -bt / (g * g + bt * bt);
        add({LNetwork::AtLoad, SeriesFor(UnlessNoise(-left, r0), omega), ShuntFor(shunt, omega),
             std::nullopt});
    }
    // Shunt at the source: the series element brings the load to R + jXt with Re 1/(R + jXt)
    // = 1/r0, so Xt² = R r0 - R²; the shunt cancels the susceptance left.
    for (const double xt : Roots(r * r0 - r * r, r * r0)) {
        const double series = UnlessNoise(xt - x, r0 + std::fabs(x) + std::fabs(xt));
        const double left = -xt / (r * r + xt * xt);
        add({LNetwork::AtSource, SeriesFor(series, omega),
             ShuntFor(UnlessNoise(-left, 1 / r0), omega), std::nullopt});
    }
    return networks;
}

Complex MatchedImpedance(const LNetwork& network, Complex load, double hz)
{
    Complex z = Finite(load) ? load : OpenCircuit;
    const auto shunt = [&] {
        if (network.Shunt.Kind != MatchElement::Absent)
            z = InParallel(z, network.Shunt.ReactanceAt(hz));
    };
    const auto series = [&] {
        if (network.Series.Kind != MatchElement::Absent)
            z = InSeries(z, network.Series.ReactanceAt(hz));
    };
    if (network.ShuntAt == LNetwork::AtLoad) {
        shunt();
        series();
    } else {
        series();
        shunt();
    }
    return z;
}

std::vector<double> MatchedSwr(const std::vector<AnalysisPoint>& sweep, const LNetwork& network)
{
    std::vector<double> swr;
    swr.reserve(sweep.size());
    for (const AnalysisPoint& p : sweep)
        swr.push_back(SwrOf(MatchedImpedance(network, {p.R, p.X}, p.KHz * 1e3)));
    return swr;
}

std::optional<SwrRange> MatchedRange(const std::vector<AnalysisPoint>& sweep,
                                     const LNetwork& network, double khz)
{
    constexpr double level = SwrThresholds[0];
    const size_t n = sweep.size();
    if (n == 0 || !(khz >= sweep.front().KHz) || !(khz <= sweep.back().KHz))
        return std::nullopt;
    // Only the points of the range and one on either side are worked out.
    std::vector<double> swr(n, NAN);
    const auto at = [&](size_t i) {
        if (std::isnan(swr[i]))
            swr[i] = SwrOf(MatchedImpedance(network, {sweep[i].R, sweep[i].X}, sweep[i].KHz * 1e3));
        return swr[i];
    };
    const auto under = [&](size_t i) { return at(i) <= level; };
    size_t high = static_cast<size_t>(
        std::lower_bound(sweep.begin(), sweep.end(), khz,
                         [](const AnalysisPoint& p, double f) { return p.KHz < f; }) -
        sweep.begin());
    size_t low = high;
    if (sweep[high].KHz != khz) {
        low = high - 1; // khz lies above the first point
        const bool lowUnder = under(low), highUnder = under(high);
        if (!lowUnder && !highUnder)
            return std::nullopt;
        if (!lowUnder)
            low = high;
        if (!highUnder)
            high = low;
    } else if (!under(high)) {
        return std::nullopt;
    }
    while (low > 0 && under(low - 1))
        --low;
    while (high + 1 < n && under(high + 1))
        ++high;
    SwrRange range{level, sweep[low].KHz, sweep[high].KHz, low == 0, high == n - 1};
    if (low > 0)
        range.FromKHz = Crossing(sweep[low - 1].KHz, at(low - 1), sweep[low].KHz, at(low), level);
    if (high + 1 < n)
        range.ToKHz = Crossing(sweep[high].KHz, at(high), sweep[high + 1].KHz, at(high + 1), level);
    if (!(range.FromKHz <= khz && khz <= range.ToKHz))
        return std::nullopt;
    return range;
}

SweepMatch MatchSweep(const std::vector<AnalysisPoint>& sweep, double khz)
{
    const ValuesAt v = InterpolateAt(sweep, khz);
    if (!v.Inside)
        throw Failure(Text(khz) + " kHz lies outside the sweep");
    SweepMatch match{khz, {v.R, v.X}, {}};
    try {
        match.Networks = DesignLNetworks(match.Load, khz * 1e3);
    } catch (const Failure& failure) {
        throw Failure("at " + Text(khz) + " kHz " + failure.Message());
    }
    for (LNetwork& network : match.Networks)
        network.Swr2 = MatchedRange(sweep, network, khz);
    return match;
}
