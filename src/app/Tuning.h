// Tuning an antenna: the band's target, the element's length, and the advice they give.
#pragma once

#include <QString>
#include <string>

#include "Settings.h"
#include "SweepSession.h"

class QWidget;

// The band's target frequency: the one set for it, or the middle of the ham band the antenna
// is nearest (automatic); 0 before anything is built and none is set.
struct Target
{
    double KHz = 0;
    bool Automatic = false;
};
Target TargetFor(const OwnSettings& own, const std::string& band, const SweepAnalysis& analysis);

// The summary's lines after the resonances and ranges: the cut advice, the band plan's
// coverage and what the antenna end cannot show.
QString SummaryMore(const SweepBuild& build, const OwnSettings& own);

// "Целевая частота...": the band's target, offered as set, else the frequency under the cursor
// on a built sweep, else the middle of the ham band the list names. True when one was set.
bool AskTarget(QWidget* parent, OwnSettings& own, const std::string& band, double cursorKHz,
               bool built);
// "Длина элемента...": the band's element length and whether it is the whole element or one
// leg of a dipole; an empty length takes it away. True when something changed.
bool AskElement(QWidget* parent, OwnSettings& own, const std::string& band,
                const SweepAnalysis& analysis);

// Where "Маркер на минимум КСВ" and "Маркер на резонанс" (the one nearest `cursorKHz`) go; a
// Failure says why there is none.
double MinimumForMarker(const SweepAnalysis& analysis);
double ResonanceForMarker(const SweepAnalysis& analysis, double cursorKHz);
