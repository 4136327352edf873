#include "JournalSweep.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "AtomicFile.h"
#include "BandPlan.h"
#include "DataExport.h"
#include "Failure.h"
#include "Figures.h"
#include "Reports.h"
#include "SweepParser.h"

const char* SourceKey(JournalSource source)
{
    switch (source) {
    case JournalSource::File:
        return "file";
    case JournalSource::Survey:
        return "survey";
    case JournalSource::Analyser:
        break;
    }
    return "analyser";
}

JournalSource SourceOfKey(const std::string& key)
{
    if (key == "file")
        return JournalSource::File;
    if (key == "survey")
        return JournalSource::Survey;
    return JournalSource::Analyser;
}

double JournalRow::Swr2WidthKHz() const
{
    if (!std::isnan(KeptSwr2WidthKHz))
        return KeptSwr2WidthKHz;
    double width = 0;
    for (const SwrRange& r : Figures.Ranges)
        if (r.SwrMax == SwrThresholds[0])
            width += r.WidthKHz();
    return width;
}

void WorkOutFigures(JournalSweep& sweep)
{
    sweep.Figures = Analyse(AnalysisPointsOf(sweep.Points));
}

int HeaderPoints(const std::string& bytes)
{
    // "F0= 10000 N 30005 S 1": the count stands in the header's third field.
    if (bytes.size() < static_cast<size_t>(SweepHeaderLength))
        return -1;
    bool ok = false;
    const int n = QString::fromLatin1(bytes.data() + 12, 6).trimmed().toInt(&ok);
    return ok ? n : -1;
}

std::vector<FilePoint> PointsOfAnalyserText(const std::string& bytes)
{
    SweepStreamReader reader;
    reader.Feed(bytes);
    std::vector<FilePoint> points = FilePointsOf(reader.Points());
    for (FilePoint& p : points) // the analyser's "1.10", not the float's 1.10000002384
        p.Swr = QString::number(static_cast<float>(p.Swr)).toDouble();
    return points;
}

namespace {

// The file's bytes when they are the analyser's own sweep text (a header and whole records),
// "" otherwise.
std::string ReadAnalyserText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (file.size() > MaxFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    const std::string bytes = file.readAll().toStdString();
    SweepStreamReader reader;
    reader.Feed(bytes);
    return reader.Points().empty() || reader.FailedAt() >= 0 ? std::string() : bytes;
}

} // namespace

JournalSweep SweepFromBytes(std::string bytes, const std::string& band, qint64 timeMs,
                            JournalSource source, bool cut)
{
    JournalSweep sweep;
    sweep.Points = PointsOfAnalyserText(bytes);
    sweep.Bytes = std::move(bytes);
    sweep.Band = band;
    sweep.TimeMs = timeMs;
    sweep.UtcOffsetS = QDateTime::fromMSecsSinceEpoch(timeMs).offsetFromUtc();
    sweep.Source = source;
    sweep.Cut = cut;
    WorkOutFigures(sweep);
    return sweep;
}

std::string BandFiledUnder(double fromKHz, double toKHz, int region)
{
    // Half a kHz over an edge is the file's rounding, not a wider sweep.
    for (const HamBand& b : HamBands(region))
        if (fromKHz >= b.FromKHz - 0.5 && toKHz <= b.ToKHz + 0.5)
            return b.Name;
    const bool megahertz = std::fmod(fromKHz, 1000) == 0 && std::fmod(toKHz, 1000) == 0;
    return megahertz ? QString("%1-%2 MHz").arg(fromKHz / 1000).arg(toKHz / 1000).toStdString()
                     : QString("%1-%2 kHz")
                           .arg(QString::fromStdString(KHzText(fromKHz)),
                                QString::fromStdString(KHzText(toKHz)))
                           .toStdString();
}

JournalSweep SweepFromFile(const std::string& path, int region)
{
    JournalSweep sweep;
    try {
        sweep.Points = ReadSweepFile(path);
    } catch (const Failure&) {
        // A .txt the journal wrote of a sweep as the analyser sent it reads as that again.
        if (FormatForPath(path) != SweepFormat::Export)
            throw;
        const std::string bytes = ReadAnalyserText(path);
        if (bytes.empty())
            throw;
        sweep.Points = PointsOfAnalyserText(bytes);
        sweep.Bytes = bytes;
    }
    const QFileInfo file(QString::fromStdString(path));
    sweep.FileName = file.fileName().toStdString();
    // The file's own word first; its modification only where it says nothing (a copy moves it).
    const qint64 modified = file.lastModified().toMSecsSinceEpoch();
    const std::time_t said = MeasuredTimeOfFile(path);
    // A header later than the file is an export's time, as an earlier release wrote it.
    sweep.TimeMs = said < 0 || modified / 1000 <= said ? modified : qint64(said) * 1000;
    sweep.UtcOffsetS = QDateTime::fromMSecsSinceEpoch(sweep.TimeMs).offsetFromUtc();
    sweep.Source = JournalSource::File;
    WorkOutFigures(sweep);
    sweep.Band = sweep.Points.empty()
                     ? file.completeBaseName().toStdString()
                     : BandFiledUnder(sweep.Figures.StartKHz, sweep.Figures.StopKHz, region);
    return sweep;
}

void ExportSweep(const JournalSweep& sweep, const std::string& path, bool raw)
{
    if (raw) {
        if (sweep.Bytes.empty())
            throw Failure(Phrase(TAVRIK_TEXT("Journal", "У сканирования %1 нет байтов "
                                                        "анализатора: оно взято из файла"),
                                 {Phrase(std::to_string(sweep.Id))}));
        try {
            ReplaceFileContent(path, sweep.Bytes);
        } catch (const Failure& failure) {
            throw Failure(WriteFailure(path, failure));
        }
    } else {
        WriteSweepFile(path, sweep.Points, ProgramLine(), 10,
                       static_cast<std::time_t>(sweep.TimeMs / 1000));
    }
    // Only a file keeps a time: a FIFO opened again would wait for a reader.
    QFile file(QString::fromStdString(path));
    if (QFileInfo(file).isFile() && file.open(QIODevice::Append))
        file.setFileTime(QDateTime::fromMSecsSinceEpoch(sweep.TimeMs),
                         QFileDevice::FileModificationTime);
}
