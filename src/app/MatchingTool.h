// The matching networks' window kept to the session's builds and the chart's markers.
#pragma once

#include <QObject>

#include "Matching.h"

class MatchWindow;
class QWidget;
class SweepSession;
class TChart;

class MatchingTool : public QObject
{
    Q_OBJECT
public:
    MatchingTool(SweepSession& session, TChart& chart, QWidget* parent);

    // "Согласование...": the window, made when first asked for.
    void Show();
    // The choices and networks for the sweep now built.
    void Update();
    // The same, in the language now in force, the network chosen kept.
    void SayAnew();
    // The networks for the load at `khz`; the predicted curve goes.
    void At(double khz);
    // The predicted SWR of the network listed at `index`, dashed on the chart.
    void Chosen(int index);

    MatchWindow* Window = nullptr;

private:
    SweepSession& session_;
    TChart& chart_;
    QWidget* parent_;
    SweepMatch match_;
};
