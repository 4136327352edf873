// The simulator's sweeps as a file holds them, for the tests that write them to files.
#pragma once

#include <string>
#include <vector>

#include "SweepFiles.h"
#include "SweepParser.h"
#include "SweepStore.h"
#include "SweepText.h"

// The simulator's sweep of the band the command byte names, its resonance moved by `shiftKHz`.
inline std::vector<FilePoint> SimulatorsSweep(char command, double shiftKHz = 0)
{
    SweepPlan plan;
    PlanForCommand(command, plan);
    std::string text = SweepText(plan, shiftKHz);
    SweepStore store;
    store.BeginSweep();
    return FilePointsOf(store.CurrentSweep, ParseSweep(text, store));
}
