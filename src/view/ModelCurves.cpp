// The model dashed in the live curves' colours: the same quantity reads alike, the dash says
// it is computed, not measured.
#include "ModelCurves.h"

#include <cmath>

// Keeps three dashed graphs and a caption, made once here and refilled by Show for each new model.
// The order R, X, SWR is shared by the looks, graphs_, the flags in Show and the result of Graphs,
// so it has to change in all of them together. The points are kept even for quantities switched
// off: Shown tells whether there is a model, not whether a curve is visible.
ModelCurves::ModelCurves(QCustomPlot& plot)
    : ChartOverlay(plot, "model", "main", QCustomPlot::limAbove)
{
    const std::pair<QColor, const char*> looks[] = {
        {Qt::red, "model_r"}, {QColor(0, 128, 0), "model_x"}, {Qt::blue, "model_ksw"}};
    for (size_t i = 0; i < graphs_.size(); ++i) {
        QCPGraph* graph = plot.addGraph();
        graph->setName(looks[i].second);
        QPen pen(looks[i].first, 1.6, Qt::CustomDashLine);
        pen.setDashPattern({6, 4});
        graph->setPen(pen);
        graph->setLayer(layer_);
        graphs_[i] = graph;
    }
    caption_ = Add(new QCPItemText(&plot));
    caption_->position->setType(QCPItemPosition::ptAxisRectRatio);
    caption_->position->setCoords(0.99, 0.99);
    caption_->setPositionAlignment(Qt::AlignRight | Qt::AlignBottom);
    caption_->setColor(QColor(60, 60, 60));
    caption_->setBrush(QColor(255, 255, 255, 210));
    caption_->setPadding(QMargins(3, 1, 3, 1));
    caption_->setVisible(false);
}

void ModelCurves::Show(std::vector<AnalysisPoint> points, const QString& label, bool swr, bool r,
                       bool x, QCPAxis* swrScale)
{
    points_ = std::move(points);
    const bool on[] = {r, x, swr};
    for (size_t q = 0; q < graphs_.size(); ++q) {
        QVector<double> keys, values;
        if (on[q])
            for (const AnalysisPoint& p : points_) {
                // SWR as the analyser's field holds it: a model far off resonance reads 9.99.
                const double v = q == 0 ? p.R : q == 1 ? p.X : std::min(p.Swr, 9.99);
                // A NaN SWR comes through std::min unchanged and is dropped here, while an
                // infinite one has become 9.99 and is drawn. The line then joins the neighbours of
                // a dropped point.
                if (std::isfinite(v)) {
                    keys.push_back(p.KHz);
                    values.push_back(v);
                }
            }
        // A quantity switched off gets empty data. The `true` says the keys are sorted already, so
        // the points must come in rising frequency.
        graphs_[q]->setData(keys, values, true);
    }
    graphs_[2]->setValueAxis(swrScale);
    caption_->setText(label);
    caption_->setVisible(!points_.empty());
}

void ModelCurves::Clear()
{
    points_.clear();
    for (QCPGraph* graph : graphs_)
        graph->data()->clear();
    caption_->setVisible(false);
}

std::vector<const QCPGraph*> ModelCurves::Graphs() const
{
    return {graphs_.begin(), graphs_.end()};
}
