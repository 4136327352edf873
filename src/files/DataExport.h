// The export of "В файл": curent_data.txt, one line per point.
#pragma once

#include <string>

#include "Failure.h"
#include "SweepStore.h"

// SWR as the data file writes it: 7 significant digits, then exactly 2 decimals, or
// scientific notation for more than 7 digits before the point.
std::string FormatSwr(float value);
// One line of the data file, with its CR LF.
std::string ExportLine(const SweepPoint& point);
// The whole data file for the last graph build of the current sweep.
std::string ExportText(const SweepStore& store);
// Replaces the file at `path` with ExportText as a whole, or leaves it as it was.
void SaveCurrentSweep(const std::string& path, const SweepStore& store);

Phrase NothingToExportMessage();
// "Не удалось записать файл <path>: <reason>".
Phrase WriteFailure(const std::string& path, const Failure& reason);
// "curent_data.txt" in the current directory; without one (deleted), the bare name, so that
// the export fails then with the reason.
std::string StartupDataFilePath();
