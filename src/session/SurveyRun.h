// A survey: the ham bands swept one after another on one port, a row each.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "Survey.h"
#include "SweepEnd.h"
#include "SweepParser.h"

class TApdComPort;

// The bands swept in turn, each with its own command; a band's sweep ends by the same rule as
// any other. Plain of any window: it takes the port's bytes when told and says what it found.
class SurveyRun : public QObject
{
    Q_OBJECT
public:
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
    // Ends it now, saying why (the port is lost); the rows done stay.
    void Abort(const QString& why = QString());
    bool Running() const { return running_; }
    // The band under way's header has come: the analyser answers.
    bool HeaderCame() const { return reader_.HeaderRead(); }
    // The port has bytes: takes them all.
    void Take();
    const std::vector<Band>& Done() const { return done_; }
    // Which band is being swept and how long the rest may take; once ended, how it ended.
    QString Progress() const;
    // Stop asked for: the survey ended before its last band.
    bool Stopped() const { return stopping_ && done_.size() < bands_.size(); }
    SweepEnd& End() { return end_; }

signals:
    void Started();
    void BandDone(int index);
    // The survey ended: all swept, stopped, or failed.
    void Finished();
    // A band failed (silent analyser, a record that does not convert): the survey has ended.
    void Failed(const QString& message);

private:
    void Begin();
    void Complete();
    void Fail(const QString& message, const QString& why);

    TApdComPort& port_;
    std::vector<std::string> bands_;
    int region_ = 1;
    size_t next_ = 0; // index in bands_ of the band under way
    bool running_ = false, stopping_ = false;
    std::vector<Band> done_;
    SweepStreamReader reader_;
    std::string text_;
    SweepEnd end_;
    QElapsedTimer bandClock_;
    // Of the bands done: their bytes and the milliseconds they took.
    long long bytesDone_ = 0, msDone_ = 0;
    // Why the survey ended before its last band, with the band it ended on; empty otherwise.
    QString abortedOn_, why_;
};
