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

// A tool window: the bands to sweep, "Начать" and "Стоп", the rows, saving them and their
// sweeps, and their picture.
class SurveyWindow : public QWidget
{
    Q_OBJECT
public:
    // `folder`: where the file dialogs began last, kept in the settings.
    SurveyWindow(SweepSession& session, SurveySection& chosen, const int& region,
                 std::string& folder, QWidget* parent = nullptr);

    QListWidget* Bands;
    QPushButton* StartButton;
    QPushButton* StopButton;
    QPushButton* SaveButton;
    QPushButton* CopyButton;
    QLabel* ProgressLine;
    QTableWidget* Table;
    // The session's survey.
    SurveyRun& Run;

    void StartClick();
    void StopClick();
    // Writes "survey.csv" and each band's sweep as "<band>.s1p" (no blank) into `folder`.
    void SaveTo(const QString& folder);
    void SaveClick();
    void CopyClick();
    // The rows as a picture: the table's figures and a coverage bar per band.
    QPixmap Picture() const;

signals:
    // The survey began or ended: the main window's own sweeps wait meanwhile.
    void Busy(bool busy);
    // A row was double-clicked: that band's sweep, to be built as "График" builds one.
    void BandWanted(const QString& label, const std::string& text);

protected:
    // Closed while it runs: the survey ends after the band under way.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowRow(int index);

    SweepSession& session_;
    SurveySection& chosen_;
    const int& region_;
    std::string& folder_;
};
