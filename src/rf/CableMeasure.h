// A coax measured from two sweeps of it, its far end open and then shorted: its electrical
// length from the resonances, its loss, its impedance. Plain C++.
#pragma once

#include <vector>

#include "Analysis.h"

enum class LineEnd { Open, Short };

// Where X changes sign on a sweep of the line, interpolated between the points around it.
struct LineResonance
{
    LineEnd End = LineEnd::Open;
    bool Series = true; // X rising through 0 (low R); else parallel (falling, high R)
    double KHz = 0;
    double UncertaintyKHz = 0;
    double R = 0;         // interpolated there
    int QuarterWaves = 0; // n: the line is n quarter waves long there (0: order not fixed)
    double LossDb = -1;   // the line's matched loss there; below 0: none from this one
    double LossUncertaintyDb = 0;
};

// A figure with its uncertainty (±); Known false where the sweeps cannot give it.
struct CableFigure
{
    bool Known = false;
    double Value = 0, Uncertainty = 0;
};

// Why a figure is not given, or what limits it; the sentence is made where it is shown.
enum class CableNote {
    NoResonanceOpen,        // the open line's sweep has no resonance
    NoResonanceShort,       // the shorted line's sweep has none
    OneResonance,           // one resonance in all: its order, and so the length, is not fixed
    OneFrequency,           // several, all at one frequency: their order is not fixed either
    Z0Varies,               // Z_open · Z_short gives no one Z0 across the band: not one line
    NotAlternating,         // a sweep lacks a resonance a line would show at a multiple of f1
    LooksMatched,           // no resonance and SWR near 1 throughout: too lossy at this band
    OrderNotFixed,          // the resonances fit no one quarter-wave frequency
    NotAPair,               // both sweeps resonate alike at one frequency: not one line open and
                            // shorted (the same sweep twice, or another line)
    NotOneCable,            // the loss each sweep shows, or a resonance's R against the other's
                            // loss, disagree beyond their uncertainties: two things, not one line
    NoPhysicalFigure,       // neither the length nor the velocity factor typed
    LossBelowResolution,    // less loss than the analyser's whole ohms and SWR can show
    NoLossReading,          // no series resonance and the SWR at its ceiling throughout
    NoCommonFrequencies,    // no frequency where both sweeps read an impedance within the fields
    NoPerMetreLoss,         // the loss per 100 m needs the physical length
    LengthBeyondElectrical, // the length typed is longer than the electrical length: VF > 1
};

struct CableMeasurement
{
    std::vector<LineResonance> Resonances; // both sweeps, rising
    CableFigure QuarterWaveKHz;            // f1: the line is a quarter wave long there
    CableFigure ElectricalMetres;          // length / VF = c / (4 f1)
    CableFigure VelocityFactor;            // typed, or from the typed length
    CableFigure LengthMetres;              // typed, or from the typed velocity factor
    CableFigure LossDbAt10MHz;             // the whole line's matched loss
    CableFigure LossDbPer100mAt10MHz;
    double LossUpperBoundDb = 0; // with LossBelowResolution: at most this at 10 MHz
    CableFigure Z0;              // the median over the frequencies both sweeps hold
    double Z0Spread = 0;         // 1.4826 x the median absolute deviation
    double Z0Resolution = 0;     // the spread the readings' whole ohms alone would give
    int Z0Points = 0;
    // With OneResonance or OneFrequency: that frequency; a sweep that starts below half of it
    // fixes the order (a line of n >= 2 quarter waves also resonates at f (n - 1) / n >= f / 2).
    double OneFrequencyKHz = 0;
    std::vector<CableNote> Notes;
    bool Has(CableNote note) const;
};

// `lengthMetres` or `velocityFactor` as typed (0: not typed; the length wins when both are).
CableMeasurement MeasureCable(const std::vector<AnalysisPoint>& open,
                              const std::vector<AnalysisPoint>& shorted, double lengthMetres = 0,
                              double velocityFactor = 0);

// The resonances of one sweep of the line: X's sign changes, each interpolated; wiggles of the
// whole-ohm reading around 0 within three points count once or not at all.
std::vector<LineResonance> LineResonances(const std::vector<AnalysisPoint>& sweep, LineEnd end);

// A stub of the line: `quarters` quarter waves (1: λ/4, 2: λ/2) at `khz`, physical metres.
double StubMetres(double velocityFactor, double khz, int quarters);
