// The Smith chart window.
#pragma once

#include <QWidget>
#include <vector>

#include "Analysis.h"

class QCustomPlot;
class QCPCurve;
class QCPItemText;

// The Smith chart: the normalised impedance of the current sweep (solid) and the previous one
// (dotted) on a grid of constant-resistance circles and constant-reactance arcs, with the
// SWR 2 circle and the minimum-SWR point marked. A tool window of its own; hovering a point
// shows its frequency, R, X and SWR.
class TSmithChart : public QWidget
{
    Q_OBJECT
public:
    explicit TSmithChart(QWidget* parent = nullptr);

    // The sweeps, and the analysis of the current one that the graph build made.
    void ShowSweeps(const std::vector<AnalysisPoint>& current,
                    const std::vector<AnalysisPoint>& previous, const SweepAnalysis& analysis);
    // The current sweep up to `count` points (as the chart plots it), and the previous whole.
    void ShowSweeps(const std::vector<AnalysisPoint>& current, int count,
                    const std::vector<AnalysisPoint>& previous, const SweepAnalysis& analysis);
    // Numbered dots where the markers lie on the current sweep (kHz; values interpolated).
    // `numbers`: each marker's number as the chart shows it.
    void ShowMarkers(const std::vector<double>& khz, const std::vector<int>& numbers = {});
    std::vector<const QCPItemText*> MarkerLabels() const;
    // The antenna model's curve, dashed; none for an empty one.
    void ShowModel(const std::vector<AnalysisPoint>& points);
    // The read-out for a point of the chart in reflection coordinates; empty far from points.
    QString ReadoutNear(double re, double im) const;

    QCustomPlot* Plot;
    QCPCurve* Current;
    QCPCurve* Previous;
    QCPCurve* Model;
    QCPCurve* Minimum;
    QCPItemText* Readout;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void DrawGrid();
    QCPItemText* swr2_ = nullptr;
    std::vector<AnalysisPoint> current_, previous_;
    std::vector<QCPItemText*> markers_;
};
