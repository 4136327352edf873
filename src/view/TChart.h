// The chart: six series over QCustomPlot, the cursor read-out, zoom, the reference.
#pragma once

#include <optional>

#include <QColor>
#include <QVector>
#include <array>
#include <qcustomplot.h>
#include <vector>

#include "Analysis.h"
#include "Interpolate.h"
#include "MarkerTable.h"
#include "ModelCurves.h"
#include "Overlays.h"
#include "Traces.h"

// Which quantities the check boxes show.
struct ShownQuantities
{
    bool Swr = true;
    bool R = true;
    bool X = true;
};

// A stored sweep shown beside the measured ones: frequency in kHz, values per point.
struct ReferenceTrace
{
    QString Name;
    QVector<double> KHz, Swr, R, X;
};

// A line series of the chart: its points stay in ascending order of X.
class TLineSeries
{
public:
    TLineSeries(QCPGraph* graph, const QString& title) : graph_(graph), title_(title) {}

    const QString& Title() const { return title_; }
    QCPGraph* Graph() const { return graph_; }
    int Count() const { return graph_->dataCount(); }
    void Clear()
    {
        graph_->data()->clear();
        ShowLonePoint();
    }
    // Replaces the points in one call; adding them one by one is far slower.
    void SetPoints(const QVector<double>& x, const QVector<double>& y);
    // Appends points of higher frequency than any held.
    void AddPoints(const QVector<double>& x, const QVector<double>& y);

private:
    void ShowLonePoint();

    QCPGraph* graph_;
    QString title_;
};

// The chart: six line series, title, axis titles, white back wall, no legend.
class TChart : public QCustomPlot
{
    Q_OBJECT
public:
    explicit TChart(QWidget* parent = nullptr);

    // Series 1..6 in the chart's order.
    TLineSeries& Series(int number) { return series_.at(static_cast<size_t>(number - 1)); }
    // Automatic ranges, the minimum-SWR mark, then the chart is drawn anew (`queued`: at the
    // next turn of the event loop, once with whatever else changes before it).
    void Repaint(bool queued = false);
    // The same, leaving the cursor where it is; `queued`: drawn at the next turn of the loop.
    void Refit(bool queued);
    // Ranges and the minimum's index in the SWR series (-1: none) that the caller already
    // knows, drawn at the next turn of the loop: no pass over the points.
    // `values`: R and X (null: none shown); `swr`: SWR (null: none shown).
    void ShowKnownRanges(QCPRange keys, const QCPRange* values, const QCPRange* swr,
                         int minimumIndex);
    // SWR on a right-hand axis of its own ("КСВ"), from 1 to at most 10; off, it shares the
    // left axis with R and X.
    void SetSwrAxis(bool on);
    bool SwrAxis() const { return swrAxis_; }

    // The cursor read-out for a frequency: the nearest point of each sweep shown, with the
    // quantities shown; empty when nothing is plotted. A binary search, nothing more.
    QString ReadoutAt(double frequencyKHz) const;
    // The points of a sweep as plotted (0: the current one, 1: the previous one) with the
    // quantities shown: the read-out comes from them, never back out of the curves. Replacing
    // what is kept, or appended after it.
    void KeepPoints(int sweep, const SweepPoint* points, int n, bool append, ShownQuantities shown);
    // The points kept for a sweep replaced by the same sweep's unrounded values (the antenna
    // side, whose R and X the curves draw in whole ohms).
    void KeepExactPoints(int sweep, std::vector<AnalysisPoint> points);
    // Index of the lowest SWR of the current sweep (lowest frequency among equals), or -1.
    int MinimumSwrIndex() const;

    // The reference trace: dashed, in grey tones no series uses, with its file name in a
    // caption; it stays until it is replaced or removed.
    void SetReference(ReferenceTrace trace, ShownQuantities shown);
    // Draws the reference anew for the quantities shown.
    void ShowReference(ShownQuantities shown);
    void ClearReference();
    bool HasReference() const { return !reference_.KHz.isEmpty(); }
    const ReferenceTrace& Reference() const { return reference_; }
    QCPGraph* ReferenceGraph(int quantity) const { return referenceGraphs_.at(quantity); }
    enum { RefR, RefX, RefSwr };

    // Sweeps from the journal beside the live ones, oldest first, with a legend; they stay
    // until replaced or cleared. ShowTraces draws them anew for the quantities shown.
    void SetTraces(std::vector<ChartTrace> traces, ShownQuantities shown);
    void ShowTraces(ShownQuantities shown);
    void ClearTraces();
    // The antenna model's curves, dashed, named by `label`, until replaced or cleared.
    void SetModel(std::vector<AnalysisPoint> points, const QString& label, ShownQuantities shown);
    void ShowModel(ShownQuantities shown);
    void ClearModel();
    const ModelCurves& Model() const { return model_; }
    const std::vector<ChartTrace>& Traces() const { return traces_.Traces(); }
    const std::vector<const QCPGraph*> TraceGraphs() const { return traces_.Graphs(); }

    // The analysis of the current sweep on the chart: the summary in the emptiest corner,
    // the 2:1 ranges shaded, resonance marks, and SWR guides where SWR has its own scale.
    // `more`: lines the summary adds under the analysis's own.
    void ShowAnalysis(const SweepAnalysis& analysis, ShownQuantities shown,
                      const QString& more = {});
    void ClearAnalysis();
    bool HasAnalysis() const { return summary_.Item() != nullptr; }
    // The summary's whole text, also where the box shows only its first line.
    QString SummaryText() const { return summary_.Text(); }

    // The SWR the antenna would read through a matching network: dashed, in a colour no other
    // line uses, on the SWR scale; it does not widen the ranges. Empty: none.
    void ShowPredicted(const std::vector<double>& khz, const std::vector<double>& swr);
    void ClearPredicted() { ShowPredicted({}, {}); }
    QCPGraph* PredictedGraph() const { return predicted_; }

    // A line under the title saying what the curves show when it is not what the analyser
    // measured (the antenna end of a feedline); empty: none.
    void SetSideCaption(const QString& text);
    // The tuning target: a thin line at `khz` across the plot; 0 takes it away.
    void ShowTarget(double khz);
    const QCPItemText* TargetLabel() const { return targetLabel_; }
    // The previous sweep has points on the chart.
    bool PreviousShown() const;
    double TargetKHz() const { return targetKHz_; }
    QString SideCaption() const;

    // The ham bands along the frequency axis.
    void ShowBands(const std::vector<HamBand>& bands);
    std::vector<const QCPItemText*> BandLabels() const { return bands_.Labels(); }

    // Numbered markers at frequencies in kHz, kept whether or not a sweep reaches them. Placed
    // with Ctrl+click, dragged by their line, the selected one moved a point at a time with
    // the arrow keys and removed with Delete; each change is signalled.
    static constexpr int MostMarkers = 8;
    void SetMarkers(const std::vector<double>& khz);
    const std::vector<double>& Markers() const { return markerKHz_; }
    // Each marker's number: kept when another is removed, the lowest free one for a new one.
    const std::vector<int>& MarkerNumbers() const { return markerNumbers_; }
    int MarkerNumber(int index) const { return markerNumbers_.at(static_cast<size_t>(index)); }
    int SelectedMarker() const { return selectedMarker_; }
    // False when MostMarkers are placed already.
    bool AddMarker(double khz);
    void RemoveMarker(int index);
    // The marker within a few pixels of `position`, or -1.
    int MarkerNear(const QPoint& position) const;
    // Where each marker's numbered handle stands, in pixels.
    std::vector<QRectF> MarkerHandleAreas() const;
    // Each marker's values on the current, the previous and the reference sweep, linear in
    // frequency between their points.
    using MarkerReading = ::MarkerReading;
    std::vector<MarkerReading> MarkerReadings() const;

    // The cursor out of a picture and back.
    bool CursorShown() const { return cursor_.Shown(); }
    void SetCursorVisible(bool visible) { cursor_.SetVisible(visible); }

    // What the overlays show now, for tests.
    struct Items
    {
        const QCPItemStraightLine* CursorLine;
        const QCPItemText* CursorBox;
        const QCPItemTracer* MinimumMarker;
        const QCPItemText* MinimumLabel;
        const QCPItemText* Summary; // null without an analysis
        const QCPItemText* ReferenceCaption;
    };
    Items ItemsForTests() const;

signals:
    // A file was dropped on the chart.
    void FileDropped(const QString& path);
    // A marker was placed, moved, selected or removed.
    void MarkersChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The target's label where the summary does not cover it.
    // What the summary must never cover: the resonance arrows, the lowest SWR's ring and label,
    // the target's label; in pixels.
    std::vector<QRectF> KeepClear() const;
    void PlaceMarkerHandles();
    void PlaceTargetLabel();
    void ApplyMargins();
    void FitValueAxisToView();
    void UpdateMinimumMark();
    void ShowValues(const QCPRange* values, const QCPRange* swr);
    // The measured series, for the summary's choice of corner.
    std::vector<const QCPGraph*> MeasuredGraphs() const;
    // The reference's caption, saying where it lies when `sweep` (the measured span) misses it.
    void ShowReferenceCaption(const QCPRange* sweep);
    // The texts that are no figures, in the language in force.
    void SayAnew();
    void MoveCursor(double frequencyKHz);
    void HideCursor();
    void ShowMarkers();
    // The frequency of the current sweep's point next to `khz` upwards (`step` 1) or
    // downwards (-1), or `khz` itself where there is none.
    double NextPointKHz(double khz, int step) const;

    // The figures of the current point nearest `key`, within the sweep's span; empty otherwise.
    QString FiguresReadout(double key) const;

    std::array<TLineSeries, 6> series_;
    std::vector<AnalysisPoint> current_, previous_;
    ShownQuantities shownOf_[2];
    ShownQuantities referenceShown_;
    std::array<QCPGraph*, 3> referenceGraphs_;
    QCPGraph* predicted_;
    QCPTextElement* sideCaption_ = nullptr;
    QCPTextElement* title_ = nullptr;
    // The sweep's span the reference caption was last said against, if any.
    std::optional<QCPRange> referenceSweep_;
    bool referenceSweepShown_ = false;
    QCPItemLine* targetLine_ = nullptr;
    QCPItemText* targetLabel_ = nullptr;
    double targetKHz_ = 0;
    ReferenceTrace reference_;
    bool swrAxis_ = false;
    // In the order of their layers, bottom to top.
    RangeShading ranges_{*this};
    ResonanceMarks marks_{*this};
    SummaryBox summary_{*this};
    MinimumMark minimum_{*this};
    ReferenceCaption caption_{*this};
    CursorOverlay cursor_{*this};
    BandStrips bands_{*this};
    MarkerLines markerLines_{*this};
    SweepTraces traces_{*this};
    ModelCurves model_{*this};
    ShownQuantities tracesShown_, modelShown_;
    std::vector<double> markerKHz_;
    std::vector<int> markerNumbers_;
    int selectedMarker_ = -1;
    int draggedMarker_ = -1;
};
