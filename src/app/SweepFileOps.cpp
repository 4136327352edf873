// The window's sweep files: saving the last build, the reference trace, dialog paths.
#include "SweepFileOps.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "DataExport.h"
#include "Failure.h"
#include "SweepFiles.h"
#include "Texts.h"

// Throws instead of returning a flag, so a caller simply goes on to read the build once this has
// returned.
void RequireBuiltSweep(const SweepStore& store)
{
    if (!store.CurrentSweep.Held() || !store.CurrentSweep.Built)
        throw Failure(NothingToExportMessage());
}

void SaveSweepAs(const std::string& path, const SweepStore& store)
{
    // Checked before the writer is called, so a refused save never touches a file already at
    // `path`.
    RequireBuiltSweep(store);
    // LastPointIndex names the last point itself, hence the + 1: a last index of 100 means 101
    // points.
    WriteSweepFile(path, FilePointsOf(store.CurrentSweep, store.LastPointIndex + 1), ProgramLine());
}

ReferenceTrace ReferenceFromFile(const std::string& path)
{
    const std::vector<FilePoint> points = ReadSweepFile(path);
    ReferenceTrace trace;
    trace.Name = QFileInfo(QString::fromStdString(path)).fileName();
    // The three value lists stay parallel to KHz, one entry in each per point, so index i means
    // the same point in all of them. Hertz become kilohertz: 14200000 gives 14200.
    for (const FilePoint& p : points) {
        trace.KHz.push_back(p.FrequencyHz / 1000);
        trace.Swr.push_back(p.Swr);
        trace.R.push_back(p.R);
        trace.X.push_back(p.X);
    }
    return trace;
}

QString StartFolder(const std::string& folder)
{
    const QString remembered = QString::fromStdString(folder);
    // A remembered folder that has since been deleted, or is now a plain file, falls back to the
    // home folder too.
    return remembered.isEmpty() || !QFileInfo(remembered).isDir() ? QDir::homePath() : remembered;
}

QString SuggestedPath(const std::string& folder, const QString& band, const QDateTime& when,
                      const QString& extension)
{
    // Letters, digits and hyphens of the band: a typed text never names another folder.
    QString name;
    // "20 m" becomes "20m" and "../x" becomes "x". Letters of any script pass, Cyrillic included.
    for (const QChar c : band)
        if (c.isLetterOrNumber() || c == '-')
            name += c;
    // A band made of nothing but dropped characters would otherwise give a name that starts with
    // the hyphen before the date.
    if (name.isEmpty())
        name = "sweep";
    return QDir(StartFolder(folder))
        .filePath(name + "-" + when.toString("yyyy-MM-dd-HHmm") + "." + extension);
}

QString AskSweepPath(QWidget* parent, const std::string& folder, const QString& band)
{
    QString filter;
    QString path = QFileDialog::getSaveFileName(
        parent, Tr("SweepFileOps", "Сохранить сканирование"),
        SuggestedPath(folder, band, QDateTime::currentDateTime(), "s1p"),
        Tr("SweepFileOps", "Touchstone (*.s1p);;CSV (*.csv);;Текст, как \"В файл\" (*.txt)"),
        &filter);
    // The empty test comes first so that a cancelled dialog stays "" and does not turn into
    // ".s1p". The pattern in the filter is searched, not its wording, so translation does not
    // matter: "dipole" under the CSV filter becomes "dipole.csv", while "dipole.txt" is kept as
    // typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty()) // the format the filter names
        path += filter.contains(".csv") ? ".csv" : filter.contains(".txt") ? ".txt" : ".s1p";
    return path;
}

QString AskReferencePath(QWidget* parent, const std::string& folder)
{
    return QFileDialog::getOpenFileName(
        parent, Tr("SweepFileOps", "Открыть опорную кривую"), StartFolder(folder),
        Tr("SweepFileOps", "Сканирования (*.s1p *.csv *.txt);;Все файлы (*)"));
}

QString AskImagePath(QWidget* parent, const std::string& folder, const QString& band)
{
    return QFileDialog::getSaveFileName(
        parent, Tr("SweepFileOps", "Сохранить изображение"),
        SuggestedPath(folder, band, QDateTime::currentDateTime(), "png"), "PNG (*.png)");
}
