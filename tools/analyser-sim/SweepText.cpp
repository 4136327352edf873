// The text the analyser sends for a sweep, for the simulator and the tests.
#include "SweepText.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <cstdlib>

namespace {

// The analyser's own table, kept apart from the program's so that each checks the other.
int StepKHz(int code)
{
    switch (code) {
    case 1:
        return 250;
    case 2:
        return 100;
    case 3:
        return 10;
    default:
        return 1;
    }
}

// A dipole resonant inside the band: R rises slowly with frequency, X swings through zero
// and reaches about 120 ohms at the far band edge, so the SWR dip shows in any span.
std::complex<double> Impedance(double fKHz, double resonanceKHz, double spanKHz)
{
    const double detune = (fKHz / resonanceKHz - resonanceKHz / fKHz) * resonanceKHz / spanKHz;
    const double r = 55 + 20 * (fKHz - resonanceKHz) / spanKHz;
    return {std::max(r, 1.0), 120 * detune};
}

} // namespace

bool PlanForCommand(char command, SweepPlan& plan)
{
    static const SweepPlan plans[13] = {
        {10000, 2, 91},   // 1-10 MHz
        {100000, 2, 101}, // 10-20 MHz
        {200000, 2, 101}, // 20-30 MHz
        {70000, 3, 31},   // the user's own band (changed by --custom)
        {280000, 3, 171}, // 10 m
        {248900, 4, 101}, // 12 m
        {210000, 3, 46},  // 15 m
        {180680, 4, 101}, // 17 m
        {140000, 4, 351}, // 20 m
        {101000, 4, 51},  // 30 m
        {70000, 4, 201},  // 40 m
        {35000, 4, 301},  // 80 m
        {18100, 4, 191},  // 160 m
    };
    if (command < 0x30 || command > 0x3C)
        return false;
    plan = plans[command - 0x30];
    return true;
}

namespace {

// The records of a sweep whose impedance at each frequency is `impedance(kHz)`.
template <class Impedance> std::string Records(const SweepPlan& plan, Impedance impedance)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "F0=%6d N%6d S%2d\r\n", plan.startTenths, plan.points,
                  plan.stepCode);
    std::string text = buffer;
    text.reserve(text.size() + static_cast<size_t>(plan.points) * 17);
    const double start = plan.startTenths / 10.0;
    const double step = StepKHz(plan.stepCode);
    for (int i = 0; i < plan.points; ++i) {
        const std::complex<double> z = impedance(start + step * i);
        const double gamma = std::abs((z - 50.0) / (z + 50.0));
        const double swr = std::min((1 + gamma) / std::max(1 - gamma, 1e-9), 9.99);
        const int r = static_cast<int>(std::lround(std::min(z.real(), 9999.0)));
        const int x = static_cast<int>(std::lround(std::clamp(z.imag(), -99.0, 999.0)));
        std::snprintf(buffer, sizeof buffer, "%4.2f %4d %3d  \r\n", swr, r, x);
        text += buffer;
    }
    // The program parses a record only when more text follows it: an empty line ends the sweep.
    text += "\r\n";
    return text;
}

} // namespace

std::string MultibandSweepText(const SweepPlan& plan)
{
    // Resonance and the span over which its reactance reaches about 120 ohm, in kHz.
    static const std::pair<double, double> resonances[] = {
        {3650, 400}, {7100, 1000}, {14175, 1600}, {21200, 1200}, {28500, 2000}};
    return Records(plan, [](double f) {
        auto distance = [f](const std::pair<double, double>& r) {
            return std::fabs(f - r.first) / r.first;
        };
        const auto* nearest = &resonances[0];
        for (const auto& r : resonances)
            if (distance(r) < distance(*nearest))
                nearest = &r;
        return Impedance(f, nearest->first, nearest->second);
    });
}

std::string SweepText(const SweepPlan& plan, double shiftKHz)
{
    const double step = StepKHz(plan.stepCode);
    const double span = std::max(step * (plan.points - 1), step);
    // Drifted far down, the resonance stays above 0, where the model has no meaning.
    const double resonance = std::max(plan.startTenths / 10.0 + span * 0.45 + shiftKHz, 1.0);
    return Records(plan, [&](double f) { return Impedance(f, resonance, span); });
}

bool ParseSimCable(const std::string& text, SimCable& cable)
{
    size_t at = 0;
    while (at < text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const size_t equals = part.find('=');
        if (equals == std::string::npos)
            return false;
        const std::string key = part.substr(0, equals);
        char* end = nullptr;
        const double value = std::strtod(part.c_str() + equals + 1, &end);
        if (*end != '\0' || !std::isfinite(value) || value < 0)
            return false;
        if (key == "z0" && value > 0)
            cable.z0 = value;
        else if (key == "vf" && value > 0 && value <= 1)
            cable.vf = value;
        else if (key == "length" && value > 0)
            cable.length = value;
        else if (key == "loss")
            cable.loss = value;
        else
            return false;
        at = comma + 1;
    }
    return true;
}

std::complex<double> CableInputImpedance(double khz, SimLoad load, const SimCable& cable,
                                         std::complex<double> antenna)
{
    const double hz = khz * 1000;
    // Loss in nepers over the whole line, growing as √f; phase 2πfℓ / (vf c).
    const double alpha =
        cable.loss / 100 * cable.length / (20 / std::log(10.0)) * std::sqrt(hz / 10e6);
    const double beta = 2 * 3.14159265358979323846 * hz * cable.length / (cable.vf * 299792458.0);
    const std::complex<double> t = std::tanh(std::complex<double>(alpha, beta));
    switch (load) {
    case SimLoad::Open:
        return cable.z0 / t;
    case SimLoad::Short:
        return cable.z0 * t;
    default:
        return cable.z0 * (antenna + cable.z0 * t) / (cable.z0 + antenna * t);
    }
}

std::string CableSweepText(const SweepPlan& plan, SimLoad load, const SimCable& cable,
                           double shiftKHz)
{
    const double step = StepKHz(plan.stepCode);
    const double span = std::max(step * (plan.points - 1), step);
    const double resonance = std::max(plan.startTenths / 10.0 + span * 0.45 + shiftKHz, 1.0);
    return Records(plan, [&](double f) {
        const std::complex<double> z =
            CableInputImpedance(f, load, cable, Impedance(f, resonance, span));
        // An open line's infinity is the field's end, as the analyser shows it.
        return std::isfinite(z.real()) && std::isfinite(z.imag()) ? z
                                                                  : std::complex<double>(1e9, 0);
    });
}
