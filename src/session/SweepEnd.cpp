// When a sweep has ended: the one rule for the window, the survey and tavrik-cli.
#include "SweepEnd.h"

// Judges a sweep by three single-shot timers. Begin starts the silence and timeout waits, where
// their intervals are above 0; Arrived restarts the end wait and, once a record has come, cancels
// the silence one. Silent leaves the sweep running, so a late answer still counts, while the other
// outcomes stop it.
SweepEnd::SweepEnd(QObject* parent) : QObject(parent)
{
    for (QTimer* timer : {&silent_, &end_, &timeout_})
        timer->setSingleShot(true);
    SetIntervals(intervals_);
    connect(&silent_, &QTimer::timeout, this, [this] {
        if (running_ && !records_)
            emit Silent();
    });
    connect(&end_, &QTimer::timeout, this, [this] {
        if (!running_)
            return;
        const bool records = records_;
        // Stopping before the signal lets a slot call Begin for the next sweep at once; stopping
        // afterwards would kill that new wait.
        Stop();
        if (records)
            emit Ended();
        else
            emit Garbled();
    });
    connect(&timeout_, &QTimer::timeout, this, [this] {
        if (!running_)
            return;
        Stop();
        emit TimedOut();
    });
}

void SweepEnd::SetIntervals(const SweepIntervals& intervals)
{
    intervals_ = intervals;
    silent_.setInterval(intervals.SilentMs);
    end_.setInterval(intervals.EndMs);
    timeout_.setInterval(intervals.TimeoutMs);
}

void SweepEnd::Begin()
{
    Stop();
    running_ = true;
    records_ = bytes_ = false;
    if (intervals_.SilentMs > 0)
        silent_.start();
    if (intervals_.TimeoutMs > 0)
        timeout_.start();
}

void SweepEnd::Arrived(bool recordsRead)
{
    if (!running_)
        return;
    records_ = records_ || recordsRead;
    bytes_ = true;
    if (records_)
        silent_.stop();
    end_.start();
}

void SweepEnd::Stop()
{
    running_ = false;
    silent_.stop();
    end_.stop();
    timeout_.stop();
}
