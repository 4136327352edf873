// A survey of a multiband antenna: one row per ham band, from that band's sweep.
#pragma once

#include <cmath>

#include <string>
#include <vector>

#include "Analysis.h"
#include "BandPlan.h"

// The bands a survey sweeps, as the band list labels them, rising.
const std::vector<std::string>& SurveyBands();

// A percentage as shown: rounded down, so that only what is wholly covered reads 100.
inline int PercentDown(double percent)
{
    return static_cast<int>(std::floor(percent + 1e-9));
}

struct SurveyRow
{
    std::string Band;                  // "20 m"
    std::vector<double> ResonancesKHz; // inside the ham band
    int MinimumIndex = -1;             // none: the sweep has no point
    double MinimumSwr = 0, MinimumKHz = 0;
    double BandKHz = 0;    // the ham band's width
    double CoveredKHz = 0; // of it under SWR 2
    double Percent = 0;    // CoveredKHz over BandKHz, in percent
    // The ham band's edges and its pieces under SWR 2, rising, in kHz.
    double FromKHz = 0, ToKHz = 0;
    std::vector<std::pair<double, double>> Covered;
    // The ham band reaches past the analyser's sweep of it: only SweptKHz of it was swept, and
    // the verdict is of that part.
    bool BeyondSweep = false;
    double SweptKHz = 0;
    enum Verdict { Whole, Partly, None, WholeSwept } Says = None;
};

// The row of `band` (a label of SurveyBands) from its sweep's analysis, by `region`'s plan.
SurveyRow SurveyRowOf(const std::string& band, const SweepAnalysis& analysis, int region);
// The same from the band's sweep as it came: what a survey does after each band.
SurveyRow SurveyRowOf(const std::string& band, const std::vector<SweepPoint>& sweep, int region);
// "весь диапазон", "частично", "нет".
const char* VerdictText(SurveyRow::Verdict verdict);
// The rows as CSV (UTF-8, a header line, "," between fields, "." in numbers).
std::string SurveyCsv(const std::vector<SurveyRow>& rows);
