// Sweep files read and written: the export's text, CSV and one-port Touchstone.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "SweepStore.h"

// One point of a sweep kept in a file. The frequency is in Hz, exact for every format's own
// unit (kHz of the export, Hz of CSV, the units of Touchstone); an SWR of infinity stands for
// a reflection of 1 or more.
struct FilePoint
{
    double FrequencyHz = 0;
    double Swr = 0;
    double R = 0;
    double X = 0;
};

enum class SweepFormat {
    Export,     // the window's "f ; swr ; r ; x" in kHz, CR LF (.txt)
    Csv,        // frequency_hz,swr,r_ohm,x_ohm (.csv)
    Touchstone, // one-port Touchstone 1.x (.s1p)
};

constexpr size_t MaxFilePoints = 1000000;
constexpr long long MaxFileBytes = 64LL * 1024 * 1024;

// The format an extension names (case does not matter); failure names the extensions known.
SweepFormat FormatForPath(const std::string& path);

// Readers: the points of a whole text, or a failure "<name>:<line>: <what was expected>".
// Frequencies must rise strictly; at most MaxFilePoints points.
std::vector<FilePoint> ReadExportText(std::string_view text, const std::string& name);
std::vector<FilePoint> ReadCsvText(std::string_view text, const std::string& name);
std::vector<FilePoint> ReadTouchstoneText(std::string_view text, const std::string& name);

// Writers: the whole text of a file.
std::string ExportTextOf(const std::vector<FilePoint>& points);
// `significant`: SWR, R and X to that many significant digits (a figure worked out through a
// reflection carries binary noise below ten); 0: the shortest text that reads back the same.
// Without `significant`, a figure that is exactly a float (the analyser's own) is its float's
// shortest text.
std::string CsvTextOf(const std::vector<FilePoint>& points, int significant = 0);
// `program` and `when` go into the comment lines.
std::string TouchstoneTextOf(const std::vector<FilePoint>& points, const std::string& program,
                             std::time_t when, std::time_t exported = 0);

// The file at `path` in the format of its extension; a file larger than MaxFileBytes is
// refused before it is read.
std::vector<FilePoint> ReadSweepFile(const std::string& path);
// Replaces the file atomically (failure: "Не удалось записать файл <path>: <reason>").
// `csvSignificant`: as CsvTextOf's `significant`, for a .csv.
// `measured`: when the sweep was measured, said in a .s1p's header (0: now); an earlier one adds
// when it was exported.
void WriteSweepFile(const std::string& path, const std::vector<FilePoint>& points,
                    const std::string& program, int csvSignificant = 0, std::time_t measured = 0);
// When the file says its sweep was measured: a Touchstone comment line of our own form,
// "! 2026-12-18 04:26:58 UTC", among its first lines; -1 when it says nothing of it.
std::time_t MeasuredTimeOfFile(const std::string& path);
std::string SweepFileText(SweepFormat format, const std::vector<FilePoint>& points,
                          const std::string& program, std::time_t when, int csvSignificant = 0);

// "Tavrik <version>": the program the written files name.
std::string ProgramLine();

// Slots 0 .. count - 1 of a sweep array as file points.
std::vector<FilePoint> FilePointsOf(const SweepArray& sweep, int count);
// Points read as they arrived.
std::vector<FilePoint> FilePointsOf(const std::vector<SweepPoint>& points);
