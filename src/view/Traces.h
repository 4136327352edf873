// Sweeps from the journal drawn beside the live ones: a colour each from old to new, the
// quantity by its line's style, and a legend that names them.
#pragma once

#include <QColor>
#include <QString>
#include <qcustomplot.h>
#include <vector>

#include "Analysis.h"

struct ChartTrace
{
    QString Label; // the date, the antenna, the note
    std::vector<AnalysisPoint> Points;
};

// At most MostTraces, oldest first; SWR solid, R dashed, X dash-dotted.
class SweepTraces
{
public:
    static constexpr int MostTraces = 12;
    explicit SweepTraces(QCustomPlot& plot);

    // Replaces the traces; `swrScale`: the axis SWR is drawn on.
    void Show(std::vector<ChartTrace> traces, bool swr, bool r, bool x, QCPAxis* swrScale);
    void Clear();
    const std::vector<ChartTrace>& Traces() const { return traces_; }
    // Every graph drawn, for the value axis's fit.
    std::vector<const QCPGraph*> Graphs() const;
    // The colour of trace `index` of `count`.
    static QColor ColourOf(int index, int count);

private:
    void PlaceLegend(bool below);

    QCustomPlot& plot_;
    std::vector<ChartTrace> traces_;
    std::vector<QCPGraph*> graphs_; // three a trace: SWR, R, X
};
