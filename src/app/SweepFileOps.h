#pragma once

#include <string>

#include "SweepStore.h"
#include "TChart.h"

// Writes the last graph build of the current sweep in the format of the extension; refused,
// with the export's message, when no graph build succeeded on it.
void SaveSweepAs(const std::string& path, const SweepStore& store);
// A sweep file of any format as the chart's reference trace.
ReferenceTrace ReferenceFromFile(const std::string& path);
