// "Отчёт...": the sweep shown, its figures and the antenna's story as one file to share, kept to
// the window's chart, session, tools and journal.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "ShareReport.h"

class TForm1;

class ReportTool : public QObject
{
    Q_OBJECT
public:
    explicit ReportTool(TForm1& form);
    // The dialog: where, a note, and whether a PDF comes too.
    void Ask();
    // What the window shows now, as a report.
    ShareReport Gather(const QString& note) const;
    // The HTML at `path` (".html" added where it has no such end), and the PDF beside it (the
    // same name, .pdf) when `pdf`; the files written. Failure: no sweep shown.
    QStringList Write(const QString& path, bool pdf, const QString& note);

private:
    TForm1& form_;
};
