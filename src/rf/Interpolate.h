// A sweep's values between its points.
#pragma once

#include <vector>

#include "Analysis.h"

struct ValuesAt
{
    bool Inside = false; // the frequency lies within the sweep
    double Swr = 0, R = 0, X = 0;
};

// SWR, R and X at `khz`, linear in frequency between the two points around it (a point's own
// values at its frequency; beside an infinite value, the nearer point's). `points` rise in
// frequency.
ValuesAt InterpolateAt(const std::vector<AnalysisPoint>& points, double khz);
