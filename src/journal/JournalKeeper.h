// Keeps every sweep the session ends (and each band a survey sweeps) in the journal, on a thread
// of its own: the build and the chart never wait for the disk.
#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <optional>
#include <string>

#include "Feedline.h"
#include "JournalSweep.h"

class SweepSession;
struct SweepEnding;

class JournalKeeper : public QObject
{
    Q_OBJECT
public:
    // Keeps in the journal at `path`, opened at the first sweep.
    JournalKeeper(SweepSession& session, std::string path, QObject* parent = nullptr);
    // Every sweep handed over is written before it returns.
    ~JournalKeeper() override;

    void SetEnabled(bool on) { enabled_ = on; }
    bool Enabled() const { return enabled_; }
    // The antenna new sweeps carry.
    void SetAntenna(const std::string& name) { antenna_ = name; }
    const std::string& Antenna() const { return antenna_; }
    const std::string& Path() const { return path_; }
    // Waits until every sweep handed over is written (or has failed).
    void Flush();
    // A sweep as a file or a caller made it, kept as the session's are.
    void Keep(JournalSweep sweep);

signals:
    // Written, with its id.
    void Kept(qint64 id, const QString& band);
    // Not written: the message says why (a read-only or full disk); the sweep is still shown.
    void Failed(const QString& message);
    // Opening the journal did something the user should know (a damaged file moved aside).
    void Notice(const QString& message);

private:
    void Ended(const SweepEnding& ending);
    void SurveyBandDone(int index);
    // On the keeper's thread: opens the journal when it is not open, and writes.
    void Write(QObject& worker, const JournalSweep& sweep);

    SweepSession& session_;
    std::string path_;
    bool enabled_ = true;
    std::string antenna_;
    QThread thread_;
    QObject* worker_; // lives on thread_
};
