// "Согласование": the L networks that match the antenna at one frequency.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <utility>
#include <vector>

#include "Matching.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;

// "L 1.23 мкГн", "L 456 нГн", "C 82.0 пФ": three significant digits.
QString ElementText(const MatchElement& element);
// One network in words: each element and where it sits, then the SWR <= 2 band it would give.
QString NetworkText(const LNetwork& network);
// The network drawn small: the analyser on the left, the antenna on the right.
QPixmap NetworkSchematic(const LNetwork& network);

// A frequency the window offers: its name as shown, and a key that stays the same whatever the
// language ("marker 2", "resonance", "minimum"), by which a choice is kept.
struct MatchChoice
{
    QString Key;
    QString Name;
    double KHz;
};

// A tool window: where to match (the resonance, the minimum, a marker, or a typed frequency),
// the load there, and the networks, each with its schematic. Choosing a network asks for its
// predicted SWR; the window computes nothing itself.
class MatchWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MatchWindow(QWidget* parent = nullptr);

    // The frequencies offered by name, and the span a typed one may take. The choice made
    // before stays where it still can.
    void SetChoices(const std::vector<MatchChoice>& choices, double lowKHz, double highKHz);
    double FrequencyKHz() const;
    // The networks for the load at the chosen frequency; `side` says which end of the feedline
    // the load is ("на антенне" or "на входе анализатора").
    void ShowMatch(const SweepMatch& match, const QString& side);
    // No networks, and why (no sweep yet).
    void ShowNothing(const QString& why);

    QComboBox* Where;
    QDoubleSpinBox* Frequency;
    QLabel* Load;
    QListWidget* Networks;

signals:
    void FrequencyChosen(double khz);
    void NetworkChosen(int index);
    // The window was closed: what it drew goes with it.
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void WhereChosen();
};
