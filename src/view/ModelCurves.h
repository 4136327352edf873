// The antenna model's curves beside the sweep: SWR, R and X dashed in their own colours, and
// a caption that names the model.
#pragma once

#include <QString>
#include <array>
#include <qcustomplot.h>
#include <vector>

#include "Analysis.h"
#include "Overlays.h"

class ModelCurves : public ChartOverlay
{
public:
    explicit ModelCurves(QCustomPlot& plot);
    // Replaces the curves; `swrScale`: the axis SWR is drawn on.
    void Show(std::vector<AnalysisPoint> points, const QString& label, bool swr, bool r, bool x,
              QCPAxis* swrScale);
    void Clear();
    bool Shown() const { return !points_.empty(); }
    const std::vector<AnalysisPoint>& Points() const { return points_; }
    QString Label() const { return caption_->text(); }
    const QCPItemText* Caption() const { return caption_; }
    // Every graph drawn, for the value axis's fit: R, X, SWR.
    std::vector<const QCPGraph*> Graphs() const;

private:
    std::array<QCPGraph*, 3> graphs_; // R, X, SWR
    QCPItemText* caption_;
    std::vector<AnalysisPoint> points_;
};
