// "Кабель...": the feedline between the analyser and the antenna.
#pragma once

#include <QDialog>
#include <set>

#include "Feedline.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

// What the chart says while it shows the antenna end: "На антенне: RG-213, 25.0 м".
QString FeedlineCaption(const Feedline& line);

// A cable of the table or one's own figures, the length, and the switch that shows the antenna
// end. A cable's figures are filled in when it is chosen; changing one makes the line one's own.
class FeedlineDialog : public QDialog
{
    Q_OBJECT
public:
    FeedlineDialog(const Feedline& line, bool antennaSide, QWidget* parent = nullptr);

    QComboBox* Cable;
    QDoubleSpinBox* Length;
    QDoubleSpinBox* Z0;
    QDoubleSpinBox* Vf;
    QDoubleSpinBox* Loss;
    QCheckBox* AntennaSide;

    Feedline Line() const;

private:
    void CableChosen();
    void FigureChanged();
    bool filling_ = false;
    Feedline given_;
    std::set<const QDoubleSpinBox*> edited_;
};
