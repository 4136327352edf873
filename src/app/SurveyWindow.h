// "Обзор диапазонов": every ham band swept in turn, one row each.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "Survey.h"
#include "SweepParser.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class TApdComPort;
struct SurveySection;

// The bands swept one after another on the window's port, each with its own command and the
// ordinary reception: a sweep ends a second after its last record, as "Старт" ones do. Plain of
// any window: it takes the port's bytes when told and says what it found.
class SurveyRun : public QObject
{
    Q_OBJECT
public:
    // A second without records ends a band's sweep; this long without a byte is a silent
    // analyser.
    static constexpr int SweepEndMs = 1000;
    static constexpr int SilentMs = 5000;

    struct Band
    {
        std::string Label;
        std::string Text; // the bytes as they came
        std::vector<SweepPoint> Points;
        SurveyRow Row;
    };

    SurveyRun(TApdComPort& port, QObject* parent = nullptr);
    // Sweeps `bands` (labels of SurveyBands) in rising order; the rows done before go.
    void Start(const std::vector<std::string>& bands, int region);
    // Ends the survey once the band under way is done.
    void Stop() { stopping_ = true; }
    // Ends it now (the port is lost); the rows done stay.
    void Abort();
    bool Running() const { return running_; }
    // The port has bytes: takes them all.
    void Take();
    const std::vector<Band>& Done() const { return done_; }
    // Which band is being swept and how long the rest may take.
    QString Progress() const;
    // Stop asked for: the survey ended before its last band.
    bool Stopped() const { return stopping_ && done_.size() < bands_.size(); }

signals:
    void BandDone(int index);
    // The survey ended: all swept, stopped, or failed.
    void Finished();
    // A band failed (silent analyser, a record that does not convert): the survey has ended.
    void Failed(const QString& message);

private:
    void Begin();
    void Complete();
    void Fail(const QString& message);

    TApdComPort& port_;
    std::vector<std::string> bands_;
    int region_ = 1;
    size_t next_ = 0; // index in bands_ of the band under way
    bool running_ = false, stopping_ = false;
    std::vector<Band> done_;
    SweepStreamReader reader_;
    std::string text_;
    QTimer end_, silence_;
    QElapsedTimer bandClock_;
    // Of the bands done: their bytes and the milliseconds they took.
    long long bytesDone_ = 0, msDone_ = 0;
};

// A tool window: the bands to sweep, "Начать" and "Стоп", the rows, saving them and their
// sweeps, and their picture.
class SurveyWindow : public QWidget
{
    Q_OBJECT
public:
    // `folder`: where the file dialogs began last, kept in the settings.
    SurveyWindow(TApdComPort& port, SurveySection& chosen, const int& region, std::string& folder,
                 QWidget* parent = nullptr);

    QListWidget* Bands;
    QPushButton* StartButton;
    QPushButton* StopButton;
    QPushButton* SaveButton;
    QPushButton* CopyButton;
    QLabel* ProgressLine;
    QTableWidget* Table;
    SurveyRun Run;
    // Asked before a survey begins; a Failure says why it cannot (the port is busy).
    std::function<void()> BeforeStart;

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

    SurveySection& chosen_;
    const int& region_;
    std::string& folder_;
};
