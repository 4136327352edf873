#pragma once

#include <string>

#include "SweepStore.h"

class TChart;

// Which quantities the check boxes show.
struct ShownQuantities
{
    bool Swr = true;
    bool R = true;
    bool X = true;
};

void ClearAllSeries(TChart& chart);
// Plots points 0 .. n - 1 of the current sweep, and of the previous one from the second
// sweep of a band on, skipping slots that no parse has written.
void PlotSweeps(TChart& chart, const SweepStore& store, int n, ShownQuantities shown);

class QPixmap;
// The chart as a picture, to the clipboard or to a PNG file (failure: the reason).
QPixmap ChartImage(TChart& chart);
void CopyChartImage(TChart& chart);
void SaveChartImage(TChart& chart, const std::string& path);
