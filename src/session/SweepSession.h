// One sweep's life: the port, the reception, the end of a sweep, the build, the repeat run,
// the feedline in force and a survey. Every view takes what it shows from its signals.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "AnalyserLink.h"
#include "Analysis.h"
#include "Feedline.h"
#include "SurveyRun.h"
#include "SweepEnd.h"
#include "SweepStore.h"
#include "Trend.h"

class TApdComPort;

// What one graph build made, handed to every view and never changed after.
struct SweepBuild
{
    std::string Band;
    // The store's sweep number when it was built.
    int Sweep = 0;
    // Points built (the chart's point count); 0 for no build.
    int Count = 0;
    // The sweep had ended, every record read: it has its point on the trend.
    bool Whole = false;
    // Both sweeps as shown (at the antenna end of the feedline when that is chosen), unrounded.
    std::vector<AnalysisPoint> Current, Previous;
    SweepAnalysis Analysis;
    bool AntennaSide = false;
    Feedline Line;
    // When its last byte came, in ms since the epoch (when it was built, for a file's).
    qint64 TimeMs = 0;
    // Points of the current sweep whose antenna end comes out with R below 0.
    int NegativeAtAntenna = 0;
    // Of those, the points the analyser measured at the ends of its fields (SWR 9.99, R 9999,
    // X -99 or 999): no line turns those into the antenna's figures.
    int NegativeAtFieldLimit = 0;
};

// The states of a sweep. A run or a survey under way is said beside the state.
enum class SweepState {
    Idle,      // no sweep since the start or the band change
    Receiving, // the command went out; bytes are awaited or arriving
    Ended,     // the sweep is complete and not built yet
    Built,     // the last graph build stands
    Failed,    // the sweep failed (silent analyser, lost port, a record that does not convert)
};

// How a sweep's reception ended, for the progress line.
struct SweepEnding
{
    SweepStreamReader Reader; // the points as the bytes give them
    long long Seconds = 0;
    // Cut off by the port's loss: the points before it are all there is.
    bool Lost = false;
    // Not ended within the end's timeout (one is set for tavrik-cli only).
    bool TimedOut = false;
    // Bytes came, and none of them made a record: the device answers, but not with a sweep.
    bool NoRecord = false;
    // The sweep's bytes exactly as they came, its band, and when its last byte came (ms since
    // the epoch).
    std::string Text;
    std::string Band;
    qint64 LastByteMs = 0;
};

// What keeps sweeps from coming, for whoever is not at the window to see a box.
enum class TroubleKind {
    None,
    Silent,    // nothing at all after the band command
    Lost,      // the port went away while open
    NotASweep, // bytes come, but no record
    PortFails, // the port does not open, or the command cannot be written
};

struct Trouble
{
    TroubleKind Kind = TroubleKind::None;
    QString Message; // in the language in force, as the window would say it
    // When it began, in ms since the epoch: the last byte heard, or the command.
    qint64 SinceMs = 0;
};

class SweepSession : public QObject
{
    Q_OBJECT
public:
    explicit SweepSession(TApdComPort& port, QObject* parent = nullptr);

    // Events. Each has one outcome in every state; a Failure says why an event cannot be.
    // "Старт" on `band`: with repeat on, a run of sweeps begins.
    void Start(const std::string& band);
    // "График": builds what has arrived. During the reception the sweep goes on arriving and
    // is built again, whole, at its end.
    void Build();
    // The port has bytes.
    void BytesArrived();
    // A sweep's text as it came (a survey's row), built as "График" builds one.
    void BuildText(const std::string& text);
    // Another band: the sweeps, the reception, the run and the trend go.
    void ChangeBand(const std::string& band);
    // Off, a run ends; the sweep under way is built at its end as the run's last.
    void SetRepeat(bool on);
    void SetFeedline(const Feedline& line, bool antennaSide);
    // A survey of `bands`: a run ends first, and a sweep still arriving is let end.
    void StartSurvey(const std::vector<std::string>& bands, int region);
    void StopSurvey();
    // The port failed while open.
    void PortLost(const QString& message);
    // The window is closing: nothing more is awaited.
    void Close();

    SweepState State() const { return state_; }
    // The number of the sweep under way in a run; 0 outside a run.
    int RunSweep() const { return run_; }
    bool Repeat() const { return repeat_; }
    bool SurveyWaiting() const { return surveyWaiting_; }
    // A sweep's bytes are awaited or arriving.
    bool Receiving() const { return state_ == SweepState::Receiving; }
    // Receiving, and its bytes still expected (not a silent analyser given up on).
    bool Arriving() const { return Receiving() && End.Awaiting(); }
    const std::shared_ptr<const SweepBuild>& Result() const { return result_; }
    const SweepTrend& Trend() const { return trend_; }
    const Feedline& Line() const { return line_; }
    // Why sweeps do not come now; None once they come again.
    const Trouble& CurrentTrouble() const { return trouble_; }
    bool AntennaSide() const { return antennaSide_; }
    // The sweeps as the chart shows them: as measured, or at the antenna end.
    const SweepStore& ShownStore();
    std::string Band() const { return band_; }
    // Every byte of the sweep under way taken from the port so far.
    const std::string& SweepText() const { return sweepText_; }
    // The bytes dropped at the last start were the rest of a sweep given up (a band changed or
    // a sweep begun anew while one arrived), not bytes after a sweep's end.
    bool DroppedAbandoned() const { return droppedAbandoned_; }
    // Bytes of a sweep given up dropped since the last start (its rest came after the start).
    long long AbandonedBytes() const { return abandonedBytes_; }
    // The store's sweeps as they stand now (changed by hand, in tests), as a build shows them.
    std::shared_ptr<const SweepBuild> AsStored() const;

    // What the views and tests read; no view keeps them across events.
    SweepStore Store;
    Reception Received;
    SweepEnd End;
    SurveyRun Survey;
    TApdComPort& Port;

signals:
    void StateChanged(SweepState state);
    // A sweep began: its number in a run (0 outside one) and the bytes that had come after
    // the last sweep's end and were dropped.
    void Started(int runSweep, long long droppedBytes);
    // Bytes were taken: the count to show.
    void Progress(long long count);
    void SweepEnded(const SweepEnding& ending);
    // A sweep under way was given up (begun anew, its band changed) with what had come of it.
    void SweepAbandoned(const SweepEnding& ending);
    void Built(const std::shared_ptr<const SweepBuild>& build);
    // The sweeps shown went (a band change, a new sweep): nothing built stands.
    void Cleared();
    // The feedline changed while a sweep arrives: what is drawn of it is drawn anew.
    void FeedlineChanged();
    void TrendChanged();
    // A survey asked for waits for the sweep arriving, or no longer waits.
    void SurveyWaits();
    // Something failed outside any handler (a timer, the port): said once, in the error box.
    void Failed(const QString& message);
    // CurrentTrouble changed: a fault began, or sweeps came again.
    void TroubleChanged();

private:
    void StartSweep();
    void SetState(SweepState state);
    void OnSilent();
    void OnEnded();
    void OnTimedOut();
    // Bytes came and made no record: the sweep has failed.
    void OnNoRecord();
    // Records are awaited no more once SilentMs has passed with bytes but no record.
    void CheckRecords();
    void SetTrouble(TroubleKind kind, const QString& message);
    void ClearTrouble();
    // What has come of the sweep under way, for its end.
    SweepEnding EndingNow() const;
    // Everything a build makes from the store's first `count` points.
    // `reuse`: the previous sweep's shown points are taken from its own whole build.
    std::shared_ptr<SweepBuild> Make(int count, bool whole, bool reuse = true) const;
    // The last build of the sweep now previous, when it showed that sweep whole at the end
    // now in force; null otherwise.
    const SweepBuild* PreviousBuilt() const;
    std::vector<AnalysisPoint> ShownPoints(const SweepArray& sweep, int count) const;
    void BeginSurvey();
    // A survey waiting begins once nothing of the window's own sweep arrives any more.
    void BeginSurveyWhenQuiet();
    // A byte came within the end's silence.
    bool Heard() const;
    // Keeps the bytes taken into the reception since it counted `had`.
    void KeepTaken(int64_t had);
    // A sweep begun while the last one may still be arriving: its bytes come first, and the new
    // sweep is taken from its first header that reads, with a record after it.
    void SeekHeader();

    SweepState state_ = SweepState::Idle;
    std::string band_;
    bool repeat_ = false;
    int run_ = 0;
    // The run's number when repeat went off during the sweep under way: on again, it goes on.
    int stoppedRun_ = 0;
    // The sweep under way ends the run that was switched off: built at its end.
    bool buildAtEnd_ = false;
    // A build was made while the sweep arrived: it is built again, whole, at its end.
    bool builtEarly_ = false;
    bool surveyWaiting_ = false;
    QTimer quiet_;
    // SilentMs after the command: bytes by then, and still no record, are no sweep.
    QTimer recordWatch_;
    Trouble trouble_;
    qint64 commandAt_ = 0;
    std::vector<std::string> surveyBands_;
    int surveyRegion_ = 1;
    Feedline line_;
    bool antennaSide_ = false;
    SweepTrend trend_;
    std::shared_ptr<const SweepBuild> result_;
    // The build of the sweep before the one under way, kept so it is not shown anew.
    std::shared_ptr<const SweepBuild> lastWhole_;
    SweepStore antennaStore_;
    // Every byte of the sweep under way, whatever a build took of the reception's text.
    std::string sweepText_;
    // Bytes of the sweep left waiting in the port at its end.
    long long waitingAtEnd_ = 0;
    QElapsedTimer clock_;
    // Since the last byte heard on the port, for the sweep or after its end.
    QElapsedTimer heard_;
    // When the last byte came, in ms since the epoch; 0 before any.
    qint64 lastByteAt_ = 0;
    // The sweep was cut (its port lost, or no end in time): no trend point from it.
    bool cut_ = false;
    // A build of a text given (a survey's row), not of the port's bytes.
    bool fromText_ = false;
    // A sweep was given up while its bytes came: what still comes of it is no sweep's.
    bool abandoned_ = false;
    bool seeking_ = false;
    size_t seekFrom_ = 0; // the first line start not yet tried
    bool droppedAbandoned_ = false;
    long long abandonedBytes_ = 0;
};

Q_DECLARE_METATYPE(SweepEnding)
