// "Модель антенны...": the antenna's shape, sizes and ground for its NEC model, and the buttons
// that compute it, fit it to the sweep and take it off the chart. It computes nothing itself.
#pragma once

#include <QWidget>

#include "NecModel.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;

class ModelWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ModelWindow(QWidget* parent = nullptr);

    // The model as the boxes give it, with `deck` a user's deck read (Failure: one that cannot
    // be read).
    AntennaModel Model(bool deck = true) const;
    // The boxes set to `model` (its scale taken into the lengths).
    void SetModel(const AntennaModel& model);
    // A run under way: the buttons wait, the bar and "Отмена" show.
    void SetBusy(bool busy);
    void SetProgress(double fraction);
    void SetResult(const QString& text);

    QComboBox* Shape;
    QDoubleSpinBox* Length;
    QDoubleSpinBox* Apex;
    QSpinBox* Radials;
    QDoubleSpinBox* RadialLength;
    QCheckBox* Delta;
    QDoubleSpinBox* Ratio;
    QLineEdit* DeckPath;
    QPushButton* DeckBrowse;
    QDoubleSpinBox* Height;
    QDoubleSpinBox* Wire;
    QComboBox* Ground;
    QPushButton* ForBand;
    QPushButton* Compute;
    QPushButton* Fit;
    QCheckBox* FitLoss;
    QPushButton* Remove;
    QPushButton* Cancel;
    QProgressBar* Progress;
    QLabel* Result;

signals:
    void ForBandWanted();
    void ComputeWanted();
    void FitWanted(bool withLoss);
    void RemoveWanted();
    void CancelWanted();
    // The user chose another shape in the list.
    void ShapeChosen();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Only the boxes the shape has.
    void ShowShape();
    void SayAnew();
    QLabel* lengthLabel_;
    std::vector<std::pair<QWidget*, std::vector<ModelShape>>> only_;
};
