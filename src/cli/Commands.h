// tavrik-cli's commands.
#pragma once

#include <QStringList>

// tavrik-cli's commands. Each takes the arguments after its name and returns the exit
// status: 0 done, 1 failed (message on standard error, no output file), 2 bad usage.
int RunCommandLine(const QStringList& arguments);
int SweepCommand(const QStringList& arguments);
int ConvertCommand(const QStringList& arguments);
int ReportCommand(const QStringList& arguments);
int MatchCommand(const QStringList& arguments);
int SurveyCommand(const QStringList& arguments);
// tavrik-cli cable: a coax measured from its open and shorted sweeps.
int CableCommand(const QStringList& arguments);
// tavrik-cli serve: the repeat run, served to a phone.
int ServeCommand(const QStringList& arguments);
// tavrik-cli journal: the sweeps kept.
int JournalCommand(const QStringList& arguments);
int ModelCommand(const QStringList& arguments);
