// The marker table: each marker's figures on the current, previous and reference sweeps.
#pragma once

#include <QStringList>
#include <QTableWidget>
#include <vector>

#include "TChart.h"

// Under the chart, never over it.
class MarkerPanel : public QTableWidget
{
    Q_OBJECT
public:
    explicit MarkerPanel(QWidget* parent = nullptr);
    void Show(const std::vector<TChart::MarkerReading>& readings);
    // The height that shows every row without a scroll bar.
    int Fit() const;

protected:
    void changeEvent(QEvent* event) override;
};
