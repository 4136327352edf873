// The trend under the chart: the resonance and the minimum SWR of the last sweeps.
#pragma once

#include <qcustomplot.h>

#include "Trend.h"

class TrendStrip : public QCustomPlot
{
    Q_OBJECT
public:
    static constexpr int Height = 120;

    explicit TrendStrip(QWidget* parent = nullptr);
    // Draws the trend's points; the latest of each line is labelled with its value.
    void Show(const SweepTrend& trend);
    // The tuning target as a thin line across the frequency's scale; 0 takes it away.
    void SetTarget(double khz);
    // The labels' texts, for tests: the frequency's and the SWR's.
    QString FrequencyLabel() const { return frequencyLabel_->text(); }
    QString SwrLabel() const { return swrLabel_->text(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    // The axes' titles and the target's label, in the language in force.
    void SayAnew();
    QCPGraph* frequency_;
    QCPGraph* swr_;
    QCPItemText* frequencyLabel_;
    QCPItemText* swrLabel_;
    QCPItemStraightLine* target_ = nullptr;
    QCPItemText* targetLabel_ = nullptr;
    SweepTrend shown_;
};

// The label of the latest frequency: "резонанс 14162 кГц (+5)", or the minimum's where the
// sweep has no resonance.
QString TrendFrequencyText(const SweepTrend& trend);
