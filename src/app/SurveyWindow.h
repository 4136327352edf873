// "Обзор диапазонов": every ham band swept in turn, one row each.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "Survey.h"
#include "SweepSession.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class TApdComPort;
struct SurveySection;

// The row's pieces under SWR 2 as spans of a bar from `left`, `width` wide, the band's lower
// edge at its left.
std::vector<std::pair<double, double>> CoveredBar(const SurveyRow& row, double left, double width);

// A tool window: the bands to sweep, "Начать" and "Стоп", the rows, saving them and their
// sweeps, and their picture.
class SurveyWindow : public QWidget
{
    Q_OBJECT
public:
    // `chosen`: the bands ticked; `folder`: where the file dialogs began last.
    SurveyWindow(SweepSession& session, const std::vector<std::string>& chosen,
                 const std::string& folder, QWidget* parent = nullptr);

    QListWidget* Bands;
    QPushButton* StartButton;
    QPushButton* StopButton;
    QPushButton* SaveButton;
    QPushButton* CopyButton;
    QLabel* ProgressLine;
    QTableWidget* Table;
    // The session's survey.
    SurveyRun& Run;
    // The band plan's region the rows are judged by, and the folder the dialogs begin in.
    int Region = 1;
    std::string Folder;

    void StartClick();
    void StopClick();
    // Writes "survey.csv" and each band's sweep as "<band>.s1p" (no blank) into `folder`.
    void SaveTo(const QString& folder);
    void SaveClick();
    void CopyClick();
    // The rows as a picture: the table's figures and a coverage bar per band.
    QPixmap Picture() const;
    // The program is closing: rows not saved yet are written into a new folder in `Folder`
    // (or the home folder), and where is said; returns that folder, or "" with nothing to keep.
    QString KeepRows();

signals:
    // The survey began or ended: the main window's own sweeps wait meanwhile.
    void Busy(bool busy);
    // A row was double-clicked: that band's sweep, to be built as "График" builds one.
    void BandWanted(const QString& label, const std::string& text);
    // The bands ticked changed.
    void BandsChosen(const std::vector<std::string>& bands);
    // The rows were saved into a folder the user chose.
    void FolderUsed(const std::string& folder);

protected:
    void changeEvent(QEvent* event) override;
    // Closed while it runs: the survey ends after the band under way.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRow(int index);
    // Row `index`'s cells, in the language in force.
    void FillRow(int index);
    void ShowProgress();

    SweepSession& session_;
    std::vector<std::string> chosen_;
    // The rows shown were written since the last one came.
    bool saved_ = true;
};
