// tavrik-cli report: the analysis of sweep files, as a table or JSON.
#include "Analysis.h"
#include "CliCommon.h"
#include "Commands.h"
#include "Failure.h"
#include "Reports.h"
#include "SweepFiles.h"

int ReportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("FILE", "Sweep files (.s1p, .csv, .txt).", "FILE...");
    const QCommandLineOption json("json", "One JSON object per file, each on its own line.");
    parser.addOption(json);
    if (const int status =
            Parse(parser, arguments,
                  "Resonances, minimum SWR and the SWR 2 and 1.5 bandwidths of sweep files.\n\n"
                  "tavrik-cli report FILE... [--json]");
        status >= 0)
        return status;
    const QStringList files = parser.positionalArguments();
    if (files.isEmpty())
        return Usage("report takes at least one file");
    int status = 0;
    for (const QString& file : files) {
        try {
            const SweepAnalysis analysis =
                Analyse(AnalysisPointsOf(ReadSweepFile(file.toStdString())));
            if (parser.isSet(json))
                Out(ReportJson(QJsonObject{{"file", file}}, analysis));
            else
                Out(ReportTable(file, analysis));
        } catch (const Failure& failure) {
            status = Failed(failure.Message());
        }
    }
    return status;
}
