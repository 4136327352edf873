// When a sweep has ended: the one rule for the window, the survey and tavrik-cli.
#pragma once

#include <QObject>
#include <QTimer>

// The analyser says nothing when a sweep is done, and nothing when it never began: both are
// told by silence.
struct SweepIntervals
{
    // Nothing at all this long after the command: the analyser is silent (0: never said).
    int SilentMs = 5000;
    // Records that stop arriving for this long end the sweep.
    int EndMs = 1000;
    // A sweep that has not ended this long after its command has failed (0: never).
    int TimeoutMs = 0;
};

class SweepEnd : public QObject
{
    Q_OBJECT
public:
    explicit SweepEnd(QObject* parent = nullptr);

    // Takes effect at the next Begin.
    void SetIntervals(const SweepIntervals& intervals);
    const SweepIntervals& Intervals() const { return intervals_; }

    // The command went out.
    void Begin();
    // Bytes came; `recordsRead`: the sweep's header and a whole record are among what came so
    // far, so from now on silence ends it. Bytes that never give one fail at the same silence.
    void Arrived(bool recordsRead);
    // Nothing more is waited for (a band change, a lost port, the end reached).
    void Stop();
    // Begun, and neither ended nor stopped.
    bool Running() const { return running_; }
    bool RecordsCame() const { return records_; }
    // Bytes are still expected: the silence or the end has not passed yet.
    bool Awaiting() const { return running_ && (silent_.isActive() || end_.isActive()); }
    // The silent-analyser timer, for tests that do not wait five seconds.
    QTimer& SilenceTimer() { return silent_; }

signals:
    // SilentMs passed without a record.
    void Silent();
    // EndMs passed since the last bytes of a sweep whose records had begun.
    void Ended();
    // EndMs passed since the last bytes, and they held no record: the device answers, but
    // not with a sweep.
    void Garbled();
    // TimeoutMs passed since the command.
    void TimedOut();

private:
    SweepIntervals intervals_;
    QTimer silent_, end_, timeout_;
    bool running_ = false, records_ = false, bytes_ = false;
};
