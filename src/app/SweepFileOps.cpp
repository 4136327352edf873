#include "SweepFileOps.h"

#include <QFileInfo>

#include "DataExport.h"
#include "Failure.h"
#include "SweepFiles.h"

void SaveSweepAs(const std::string& path, const SweepStore& store)
{
    if (!store.CurrentSweep.Held() || !store.CurrentSweep.Built)
        throw Failure(NothingToExportMessage());
    WriteSweepFile(path, FilePointsOf(store.CurrentSweep, store.LastPointIndex + 1), ProgramLine());
}

ReferenceTrace ReferenceFromFile(const std::string& path)
{
    const std::vector<FilePoint> points = ReadSweepFile(path);
    ReferenceTrace trace;
    trace.Name = QFileInfo(QString::fromStdString(path)).fileName();
    for (const FilePoint& p : points) {
        trace.KHz.push_back(p.FrequencyHz / 1000);
        trace.Swr.push_back(p.Swr);
        trace.R.push_back(p.R);
        trace.X.push_back(p.X);
    }
    return trace;
}
