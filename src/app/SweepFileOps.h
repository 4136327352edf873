// The window's sweep files: saving the last build, the reference trace, dialog paths.
#pragma once

#include <string>

#include "SweepStore.h"
#include "TChart.h"

// Fails with the export's message when no graph build succeeded on the current sweep.
void RequireBuiltSweep(const SweepStore& store);
// Writes the last graph build of the current sweep in the format of the extension; refused,
// with the export's message, when no graph build succeeded on it.
void SaveSweepAs(const std::string& path, const SweepStore& store);
// A sweep file of any format as the chart's reference trace.
ReferenceTrace ReferenceFromFile(const std::string& path);

class QDateTime;
class QString;
// Where a file dialog opens: `folder` (the one used last), or the home folder the first time,
// with a name that says band, date and time ("20m-2026-12-15-2130.s1p").
QString SuggestedPath(const std::string& folder, const QString& band, const QDateTime& when,
                      const QString& extension);
// The folder to open a file from: the one used last, or the home folder.
QString StartFolder(const std::string& folder);

class QWidget;
// The file dialogs' choices; "" when cancelled. A sweep's name without an extension takes the
// one its chosen format names.
QString AskSweepPath(QWidget* parent, const std::string& folder, const QString& band);
QString AskReferencePath(QWidget* parent, const std::string& folder);
QString AskImagePath(QWidget* parent, const std::string& folder, const QString& band);
