// One sweep as the journal keeps it: where it came from, its points and its figures.
#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "Analysis.h"
#include "Feedline.h"
#include "SweepFiles.h"

enum class JournalSource { Analyser, File, Survey };
// "analyser", "file", "survey": the journal's and the JSON's word.
const char* SourceKey(JournalSource source);
JournalSource SourceOfKey(const std::string& key);

// What a list shows of a sweep: everything but its points.
struct JournalRow
{
    qint64 Id = 0;
    // When its last byte came (an imported file's: its modification time), ms since the epoch,
    // and the zone's offset from UTC then.
    qint64 TimeMs = 0;
    int UtcOffsetS = 0;
    std::string Band, Antenna, Note;
    JournalSource Source = JournalSource::Analyser;
    // Cut short (its port lost, no end in time): its points are all there was.
    bool Cut = false;
    std::string FileName; // an imported file's name
    // The feedline in force when the chart showed the antenna end; the sweep is the analyser's.
    std::optional<Feedline> Line;
    // The figures of the points as measured (Points: their number).
    SweepAnalysis Figures;
    // The width under SWR 2 as kept, for a row read without its ranges (NaN: from the ranges).
    double KeptSwr2WidthKHz = std::numeric_limits<double>::quiet_NaN();
    // The width under SWR 2, all ranges together, in kHz.
    double Swr2WidthKHz() const;
};

struct JournalSweep : JournalRow
{
    // The analyser's bytes exactly as received; empty for a file's sweep.
    std::string Bytes;
    std::vector<FilePoint> Points;
};

// The points a graph build reads from the analyser's bytes, up to a record that does not
// convert, each SWR the analyser's two decimals.
std::vector<FilePoint> PointsOfAnalyserText(const std::string& bytes);
// The number of points the sweep's header promises; -1 where it has none that reads.
int HeaderPoints(const std::string& bytes);
// A sweep from the analyser's bytes: its points as a graph build reads them (up to a record
// that does not convert), its figures worked out.
JournalSweep SweepFromBytes(std::string bytes, const std::string& band, qint64 timeMs,
                            JournalSource source, bool cut);
// A sweep file of any format, timed as its header says it was measured, else by its
// modification; its band is the ham band of `region`'s plan it lies within, else its range
// ("1-30 MHz", "3650-3710 kHz").
JournalSweep SweepFromFile(const std::string& path, int region = 1);
// The band a sweep over `fromKHz` .. `toKHz` is filed under, as SweepFromFile files it.
std::string BandFiledUnder(double fromKHz, double toKHz, int region);
// The points' figures, kept with the sweep.
void WorkOutFigures(JournalSweep& sweep);

// Writes the sweep to `path` in the format of its extension (a .txt as "В файл" writes it), the
// file timed as the sweep, so that an import gives it back its time. `raw`: the analyser's
// bytes exactly as they came instead, whatever the extension; a sweep kept from a file has none.
void ExportSweep(const JournalSweep& sweep, const std::string& path, bool raw = false);
