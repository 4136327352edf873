// The figures that matter at the antenna, large enough to read from five metres.
#pragma once

#include <QString>
#include <QWidget>
#include <cmath>

struct BigFigures
{
    QString Band;
    bool Sweeping = false;
    int Points = 0; // of the sweep arriving
    bool Built = false;
    double MinimumSwr = NAN, MinimumKHz = NAN;
    bool AtCeiling = false;    // the SWR is nowhere below the analyser's 9.99
    double ResonanceKHz = NAN; // the one the advice is for
    QString Advice;            // "укоротить на 3.5 см"
    QString AdviceMore;        // "цель 14175 кГц"
    double Coverage = -1;      // of the ham band under SWR 2, 0..1; below 0: no ham band
    QString CoverageBand;
    // What keeps sweeps from coming ("Анализатор потерян"); the figures are the last good ones.
    QString Fault;
};

class BigReadout : public QWidget
{
    Q_OBJECT
public:
    explicit BigReadout(QWidget* parent = nullptr);
    void Show(const BigFigures& figures);
    const BigFigures& Figures() const { return figures_; }
    // The colour an SWR is shown in: green to 1.5, amber to 2, red above.
    static QColor SwrColour(double swr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    BigFigures figures_;
};
