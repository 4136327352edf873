// What is done to the chart: series filled from sweeps, pictures with caption and legend.
#pragma once

#include <string>

#include "SweepStore.h"

#include "TChart.h"

void ClearAllSeries(TChart& chart);
// Points [from, to) of a sweep into the R, X and SWR series from `firstSeries`, for the
// quantities shown: replacing what the series hold, or appended after it.
void PutPoints(TChart& chart, int firstSeries, const SweepPoint* points, int from, int to,
               ShownQuantities shown, bool append);
// Plots points 0 .. n - 1 of the current sweep, and of the previous one from the second
// sweep of a band on, skipping slots that no parse has written.
void PlotSweeps(TChart& chart, const SweepStore& store, int n, ShownQuantities shown);
// The same with both sweeps as shown at the antenna end (`current`, `previous`, unrounded): the
// curves draw whole ohms, the read-out and the markers take the exact values.
void PlotShownSweeps(TChart& chart, const SweepStore& store,
                     const std::vector<AnalysisPoint>& current,
                     const std::vector<AnalysisPoint>& previous, int n, ShownQuantities shown);

#include <QStringList>
class QPixmap;
class QString;

class QDateTime;
// The chart as a picture: without the cursor, with `caption` in its top left corner, at the
// screen's density. To the clipboard, or to a PNG file (".png" added to a name without an
// extension; failure: the reason).
QPixmap ChartImage(TChart& chart, const QString& caption);
void CopyChartImage(TChart& chart, const QString& caption);
// The names a picture's legend gives the series drawn, in its order.
QStringList PictureLegendEntries(TChart& chart);
void SaveChartImage(TChart& chart, const std::string& path, const QString& caption);
// What a picture says of itself: the band, the time, which lines are which.
QString PictureCaption(const QString& band, const QDateTime& when, bool previousShown);
