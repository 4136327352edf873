// What the chart shows over its six series, one small class each on a layer of its own:
// the 2:1 ranges, the resonance marks, the summary, the minimum's mark, the reference's
// caption and the cursor. Each owns its items; the chart only says what to show.
#pragma once

#include <QString>
#include <qcustomplot.h>
#include <vector>

#include "Analysis.h"
#include "AnalysisText.h"
#include "BandPlan.h"

class ChartOverlay
{
public:
    // A layer of its own named `layer`, next to the layer `neighbour`.
    ChartOverlay(QCustomPlot& plot, const QString& layer, const QString& neighbour,
                 QCustomPlot::LayerInsertMode mode);
    ChartOverlay(const ChartOverlay&) = delete;
    ChartOverlay& operator=(const ChartOverlay&) = delete;

protected:
    template <class Item> Item* Add(Item* item)
    {
        item->setLayer(layer_);
        items_.push_back(item);
        return item;
    }
    // Removes every item added.
    void RemoveAll();

    QCustomPlot& plot_;
    QCPLayer* layer_;
    std::vector<QCPAbstractItem*> items_;
};

// The SWR 2:1 ranges shaded behind the curves, and guides at SWR 1.5 and 2 on `swrScale`.
class RangeShading : public ChartOverlay
{
public:
    explicit RangeShading(QCustomPlot& plot);
    // `swrScale`: the axis SWR has to itself, or null for no guides.
    void Show(const SweepAnalysis& analysis, QCPAxis* swrScale);
    void Clear() { RemoveAll(); }
};

// Arrows on the frequency axis where X crosses 0.
class ResonanceMarks : public ChartOverlay
{
public:
    explicit ResonanceMarks(QCustomPlot& plot);
    void Show(const SweepAnalysis& analysis);
    void Clear() { RemoveAll(); }
    // Where the arrows are, in pixels.
    std::vector<QRectF> Areas() const;
};

// The summary box, in the corner with the fewest points under it.
class SummaryBox : public ChartOverlay
{
public:
    explicit SummaryBox(QCustomPlot& plot);
    // `more`: lines added under the analysis's own (empty: none).
    void Show(const SweepAnalysis& analysis, const QString& more = {});
    void Clear();
    // Moves the box to the emptiest corner of the curves in `graphs` that covers none of
    // `keepClear` (pixels); where every corner would, it shortens to its first line.
    void Place(const std::vector<const QCPGraph*>& graphs,
               const std::vector<QRectF>& keepClear = {});
    const QCPItemText* Item() const { return box_; }
    // The whole text, also when the box shows its first line only.
    const QString& Text() const { return text_; }
    bool Shortened() const { return box_ && box_->text() != text_; }

private:
    // In the best corner for the text shown; false when every corner covers something kept
    // clear.
    bool PlaceIn(const std::vector<const QCPGraph*>& graphs, const std::vector<QRectF>& keepClear);

    QCPItemText* box_ = nullptr;
    QString text_;
};

// The ring on the lowest SWR and its label, kept inside the plotting area.
class MinimumMark : public ChartOverlay
{
public:
    explicit MinimumMark(QCustomPlot& plot);
    // Point `index` of `graph` (the SWR curve); -1 hides the mark.
    void ShowAt(QCPGraph* graph, int index);
    // Below the ring, or above it near the bottom, shifted so the label stays inside.
    void Place();
    // The label made again, in the language now in force.
    void SayAnew() { ShowAt(graph_, index_); }
    const QCPItemTracer* Marker() const { return marker_; }
    const QCPItemText* Label() const { return label_; }

private:
    QCPItemTracer* marker_;
    QCPItemText* label_;
    QCPGraph* graph_ = nullptr;
    int index_ = -1;
};

// The reference's file name in the bottom left corner.
class ReferenceCaption : public ChartOverlay
{
public:
    explicit ReferenceCaption(QCustomPlot& plot);
    void Show(const QString& text);
    void Hide();
    const QCPItemText* Item() const { return caption_; }

private:
    QCPItemText* caption_;
};

// The cursor: a line at a frequency and the read-out beside it. Its layer is drawn on its own,
// so moving the mouse redraws nothing else.
class CursorOverlay : public ChartOverlay
{
public:
    explicit CursorOverlay(QCustomPlot& plot);
    // The line at `key` and `text` on the side with more room, clear of `avoid` (pixels; the
    // summary) where the plot has room elsewhere.
    void Show(double key, const QString& text, const QRectF& avoid = {});
    // Returns whether it was shown.
    bool Hide();
    bool Shown() const { return line_->visible(); }
    // Out of a picture and back, without a redraw.
    void SetVisible(bool visible);
    const QCPItemStraightLine* Line() const { return line_; }
    const QCPItemText* Box() const { return box_; }

private:
    QCPItemStraightLine* line_;
    QCPItemText* box_;
};

// The ham bands in a ruler just above the plot: a pale strip with the band's name over the
// part of each band in view, its edges as thin lines across the plot, behind the curves.
class BandStrips : public ChartOverlay
{
public:
    explicit BandStrips(QCustomPlot& plot);
    void Show(const std::vector<HamBand>& bands);
    // Fits the strips and names to the frequency span in view.
    void Place();
    std::vector<const QCPItemText*> Labels() const;

private:
    std::vector<HamBand> bands_;
    std::vector<QCPItemRect*> strips_;
    std::vector<QCPItemText*> labels_;
};

// Numbered markers: thin vertical lines with a numbered handle at the top; the selected one
// stands out.
class MarkerLines : public ChartOverlay
{
public:
    explicit MarkerLines(QCustomPlot& plot);
    void Show(const std::vector<double>& khz, const std::vector<int>& numbers, int selected);
    // Each handle at the top, or stepped down a row where it would cover another handle or one
    // of `keepClear` (pixels).
    void StepAside(const std::vector<QRectF>& keepClear);
    // Where each handle stands, in pixels, in the markers' order.
    std::vector<QRectF> HandleAreas() const;
    // The marker whose line or handle is within a few pixels of `x`, the nearest; -1: none.
    int Near(double x) const;

private:
    std::vector<double> khz_;
    std::vector<QCPItemText*> handles_;
};
