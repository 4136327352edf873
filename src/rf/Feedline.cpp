// The feedline between the analyser and the antenna.
#include "Feedline.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

#include "Convert.h"
#include "Failure.h"

namespace {

// Datasheets quote dB per 100 ft; these are per 100 m (x 3.2808), rounded as the sheets are.
const std::vector<Cable> TheCables = {
    // Belden 8262 (RG-58C/U): 1.4 dB/100 ft at 10 MHz, 66 %.
    {"RG-58", 50, 0.66, 4.6},
    // Belden 9258 (RG-8X, foam PE): 1.0 dB/100 ft at 10 MHz, 82 %.
    {"RG-8X", 50, 0.82, 3.3},
    // Belden 8267 (RG-213/U): 0.6 dB/100 ft at 10 MHz, 66 %.
    {"RG-213", 50, 0.66, 2.0},
    // Times Microwave LMR-400: its 0.12229 √f + 0.00026 f dB/100 ft gives 0.39 at 10 MHz, 85 %.
    {"LMR-400", 50, 0.85, 1.3},
    // Belden 8241 (RG-59/U): 1.1 dB/100 ft at 10 MHz, 66 %.
    {"RG-59", 75, 0.66, 3.6},
    // Belden 1694A (RG-6, foam PE): 0.6 dB/100 ft at 10 MHz, 82 %.
    {"RG-6", 75, 0.82, 2.0},
    // Belden 8216 (RG-174/U): 3.3 dB/100 ft at 10 MHz, 66 %.
    {"RG-174", 50, 0.66, 10.8},
    // 450 ohm window line, the ARRL Antenna Book's table: 0.09 dB/100 ft at 10 MHz, 91 %.
    {"twin-450", 450, 0.91, 0.3},
    // Belden 8225 (300 ohm twin lead): 1.1 dB/100 ft at 100 MHz, 0.35 at 10 MHz by √f, 80 %.
    {"twin-300", 300, 0.80, 1.1},
};

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Lower case without hyphens and blanks: "rg213" finds "RG-213".
std::string Folded(const std::string& name)
{
    std::string folded;
    for (const char c : name)
        if (c != '-' && c != ' ' && c != '\t' && c != '_')
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::string CableNames()
{
    std::string names;
    for (size_t i = 0; i < TheCables.size(); ++i)
        names += (i == 0                      ? ""
                  : i + 1 == TheCables.size() ? " and "
                                              : ", ") +
                 std::string(TheCables[i].Name);
    return names;
}

// A finite number, or a Failure with `what` (which names the part).
double Number(const std::string& text, const std::string& what)
{
    double value = 0;
    try {
        value = StrToFloat(text);
    } catch (const Failure&) {
        throw Failure(what + " is not a number");
    }
    if (!std::isfinite(value))
        throw Failure(what + " is not a finite number");
    return value;
}

struct Key
{
    const char* Name;
    double Feedline::*Field;
    double Low;
    bool LowIncluded;
    double High; // included
    const char* Range;
};

const Key Keys[] = {
    {"z0", &Feedline::Z0, 0, false, INFINITY, "above 0 ohm"},
    {"vf", &Feedline::VelocityFactor, 0, false, 1, "above 0 and at most 1"},
    {"length", &Feedline::LengthMetres, 0, true, INFINITY, "0 m or more"},
    {"loss", &Feedline::LossDbPer100mAt10MHz, 0, true, INFINITY, "0 dB or more"},
};

Feedline ParseKeys(const std::string& text)
{
    Feedline line;
    bool given[std::size(Keys)] = {};
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string item = Trim(text.substr(start, comma - start));
        start = comma + 1;
        const size_t equals = item.find('=');
        if (equals == std::string::npos)
            throw Failure("\"" + item + "\" is not KEY=VALUE (z0, vf, length, loss)");
        std::string key = Trim(item.substr(0, equals));
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string value = Trim(item.substr(equals + 1));
        size_t k = 0;
        while (k < std::size(Keys) && key != Keys[k].Name)
            ++k;
        if (k == std::size(Keys))
            throw Failure("unknown key \"" + key + "\": the keys are z0, vf, length and loss");
        if (given[k])
            throw Failure(key + " is given twice");
        given[k] = true;
        const Key& rule = Keys[k];
        const std::string what = key + "=\"" + value + "\"";
        const double number = Number(value, what);
        if (!(rule.LowIncluded ? number >= rule.Low : number > rule.Low) || number > rule.High)
            throw Failure(what + " is out of range: " + key + " is " + rule.Range);
        line.*rule.Field = number;
    }
    std::string missing;
    for (size_t k = 0; k < std::size(Keys); ++k)
        if (!given[k])
            missing += (missing.empty() ? "" : ", ") + std::string(Keys[k].Name);
    if (!missing.empty())
        throw Failure("missing " + missing + ": a custom feedline needs z0, vf, length and loss");
    line.Name = "custom";
    return line;
}

Feedline ParseCable(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos)
        throw Failure("\"" + text + "\" gives no length: CABLE:METRES, such as RG-213:25");
    const std::string name = Trim(text.substr(0, colon));
    const std::string length = Trim(text.substr(colon + 1));
    const Cable* cable = nullptr;
    for (const Cable& c : TheCables)
        if (!name.empty() && Folded(c.Name) == Folded(name))
            cable = &c;
    if (!cable)
        throw Failure("unknown cable \"" + name + "\": the cables are " + CableNames());
    const std::string what = "the length \"" + length + "\"";
    const double metres = Number(length, what);
    if (!(metres >= 0))
        throw Failure(what + " is out of range: it is 0 m or more");
    Feedline line;
    line.Name = cable->Name;
    line.Z0 = cable->Z0;
    line.VelocityFactor = cable->VelocityFactor;
    line.LengthMetres = metres;
    line.LossDbPer100mAt10MHz = cable->LossDbPer100mAt10MHz;
    return line;
}

bool Finite(Complex z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

const Complex OpenCircuit(INFINITY, 0);

// tanh(a + jb) = (sinh a cosh a + j sin b cos b) / (sinh² a + cos² b): a third of the time of
// std::tanh, and finite at b = π/2 on a lossless line (cos b is never exactly 0).
Complex Tanh(Complex z)
{
    const double a = z.real(), sin = std::sin(z.imag()), cos = std::cos(z.imag());
    if (std::fabs(a) > 20) // sinh² a > 5e16: 1 within rounding, sinh² a as e^2|a| / 4
        return {std::copysign(1.0, a), 4 * sin * cos * std::exp(-2 * std::fabs(a))};
    // expm1 keeps sinh exact for the small losses of short lines.
    const double m = std::expm1(a), e = m + 1;
    const double sinh = (m + m / e) / 2, cosh = (e + 1 / e) / 2;
    const double d = sinh * sinh + cos * cos;
    return {sinh * cosh / d, sin * cos / d};
}

} // namespace

const std::vector<Cable>& Cables()
{
    return TheCables;
}

Complex PropagationPerMetre(const Feedline& line, double hz)
{
    const double alpha = line.LossDbPer100mAt10MHz / LossReferenceMetres / DbPerNeper *
                         std::sqrt(hz / LossReferenceHz);
    const double beta = 2 * Pi * hz / (line.VelocityFactor * SpeedOfLight);
    return {alpha, beta};
}

Complex AntennaImpedance(const Feedline& line, double hz, Complex measured)
{
    const Complex t = Tanh(PropagationPerMetre(line, hz) * line.LengthMetres);
    const double z0 = line.Z0;
    if (!Finite(measured)) {
        if (t == Complex(0, 0))
            return OpenCircuit;
        const Complex z = -z0 / t;
        return Finite(z) ? z : OpenCircuit;
    }
    // Z0 is Z0 at both ends, however lossy the line, where the formula would be 0 / 0.
    if (measured == Complex(z0, 0))
        return measured;
    const Complex denominator = z0 - measured * t;
    if (denominator == Complex(0, 0))
        return OpenCircuit;
    const Complex z = z0 * (measured - z0 * t) / denominator;
    return Finite(z) ? z : OpenCircuit;
}

std::vector<AnalysisPoint> AntennaSide(const Feedline& line,
                                       const std::vector<AnalysisPoint>& measured)
{
    std::vector<AnalysisPoint> result;
    result.reserve(measured.size());
    for (const AnalysisPoint& p : measured) {
        const Complex z = AntennaImpedance(line, p.KHz * 1e3, {p.R, p.X});
        result.push_back({p.KHz, SwrOfMagnitude(std::abs(ReflectionOf(z))), z.real(), z.imag()});
    }
    return result;
}

SweepPoint DrawnPoint(const AnalysisPoint& exact)
{
    auto held = [](double v) {
        constexpr double Most = 1e6;
        return std::isnan(v) ? Most : std::min(std::max(v, -Most), Most);
    };
    SweepPoint p;
    p.FrequencyKHz = static_cast<int32_t>(std::lround(exact.KHz));
    // |Γ| >= 1 at the antenna (R below 0: the line's loss is more than the mismatch measured)
    // has no SWR: a gap in the curve, never a value that flattens the rest. Near |Γ| 1 the SWR
    // runs to thousands: drawn held at MostDrawnSwr, read unheld.
    p.Swr = std::isfinite(exact.Swr) ? static_cast<float>(std::min(exact.Swr, MostDrawnSwr)) : NAN;
    p.R = static_cast<int32_t>(std::lround(held(exact.R)));
    p.X = static_cast<int32_t>(std::lround(held(exact.X)));
    // R below 0 is no load at all: a gap in R and X as in SWR.
    if (exact.Impossible()) {
        p.Swr = NAN;
        p.R = p.X = NoValue;
    }
    return p;
}

void MoveToAntennaSide(const Feedline& line, SweepPoint* points, int n)
{
    for (int i = 0; i < n; ++i) {
        SweepPoint& p = points[i];
        const Complex z = AntennaImpedance(line, p.FrequencyKHz * 1e3, {double(p.R), double(p.X)});
        const double swr = SwrOfMagnitude(std::abs(ReflectionOf(z)));
        p = DrawnPoint({double(p.FrequencyKHz), swr, z.real(), z.imag()});
    }
}

SweepArray DrawnArray(const std::vector<AnalysisPoint>& exact)
{
    SweepArray array = SweepArray::Fresh();
    const int n = static_cast<int>(std::min<size_t>(exact.size(), SweepCapacity));
    for (int i = 0; i < n; ++i)
        array.Points[i] = DrawnPoint(exact[static_cast<size_t>(i)]);
    array.FilledCount = n;
    return array;
}

namespace {

SweepArray AntennaSideArray(const Feedline& line, const SweepArray& measured)
{
    if (!measured.Held())
        return {};
    SweepArray array = SweepArray::Fresh();
    std::copy(measured.Points.get(), measured.Points.get() + measured.FilledCount,
              array.Points.get());
    array.FilledCount = measured.FilledCount;
    array.Built = measured.Built;
    MoveToAntennaSide(line, array.Points.get(), array.FilledCount);
    return array;
}

} // namespace

SweepStore AntennaSideStore(const Feedline& line, const SweepStore& store)
{
    SweepStore side;
    side.CurrentSweep = AntennaSideArray(line, store.CurrentSweep);
    side.PreviousSweep = AntennaSideArray(line, store.PreviousSweep);
    side.SweepCount = store.SweepCount;
    side.LastPointIndex = store.LastPointIndex;
    return side;
}

Feedline ParseFeedline(const std::string& text)
{
    const std::string trimmed = Trim(text);
    if (trimmed.empty())
        throw Failure("no feedline given: CABLE:METRES, such as RG-213:25, or "
                      "z0=OHM,vf=FACTOR,length=METRES,loss=DB_PER_100M_AT_10MHZ");
    return trimmed.find('=') != std::string::npos ? ParseKeys(trimmed) : ParseCable(trimmed);
}
