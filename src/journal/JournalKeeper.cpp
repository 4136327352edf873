#include "JournalKeeper.h"

#include <QDateTime>
#include <memory>

#include "Journal.h"
#include "SweepSession.h"
#include "Texts.h"

namespace {

// The journal's connection, made and used on the keeper's thread only.
class Writer : public QObject
{
public:
    std::string Path;
    std::unique_ptr<Journal> Opened;
};

} // namespace

JournalKeeper::JournalKeeper(SweepSession& session, std::string path, QObject* parent)
    : QObject(parent), session_(session), path_(std::move(path)), worker_(new Writer)
{
    static_cast<Writer*>(worker_)->Path = path_;
    worker_->moveToThread(&thread_);
    thread_.setObjectName("journal");
    thread_.start();
    connect(&session, &SweepSession::SweepEnded, this, &JournalKeeper::Ended);
    // A sweep given up is kept too, by the same rule for what is whole.
    connect(&session, &SweepSession::SweepAbandoned, this, &JournalKeeper::Ended);
    connect(&session.Survey, &SurveyRun::BandDone, this, &JournalKeeper::SurveyBandDone);
}

JournalKeeper::~JournalKeeper()
{
    auto* writer = static_cast<Writer*>(worker_);
    QMetaObject::invokeMethod(
        writer, [writer] { writer->Opened.reset(); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete writer;
}

void JournalKeeper::Flush()
{
    QMetaObject::invokeMethod(
        worker_, [] {}, Qt::BlockingQueuedConnection);
}

void JournalKeeper::Keep(JournalSweep sweep)
{
    auto* writer = static_cast<Writer*>(worker_);
    QMetaObject::invokeMethod(writer,
                              [this, writer, sweep = std::move(sweep)] { Write(*writer, sweep); });
}

void JournalKeeper::Write(QObject& worker, const JournalSweep& sweep)
{
    auto& writer = static_cast<Writer&>(worker);
    try {
        // Another program may have set a damaged file aside since: the new one is written.
        if (writer.Opened && !writer.Opened->StillThere())
            writer.Opened.reset();
        if (!writer.Opened) {
            writer.Opened = std::make_unique<Journal>(writer.Path);
            if (!writer.Opened->Notice().isEmpty())
                emit Notice(writer.Opened->Notice());
            // On this thread, before the first write into it: a damaged file is saved first.
            if (const QString why = writer.Opened->Check(); !why.isEmpty())
                emit Notice(writer.Opened->Salvage(why));
        }
        const qint64 id = writer.Opened->Keep(sweep);
        emit Kept(id, QString::fromStdString(sweep.Band));
    } catch (const std::exception& e) {
        writer.Opened.reset(); // opened anew at the next sweep: the disk may be back
        emit Failed(Tr("JournalKeeper", "Журнал: сканирование не сохранено: %1").arg(Shown(e)));
    }
}

void JournalKeeper::Ended(const SweepEnding& ending)
{
    if (!enabled_ || ending.NoRecord || ending.Reader.Points().empty())
        return;
    // Cut: its port lost, no end in time, a record that does not convert, or fewer records than
    // its header promised (given up half-way, or an analyser that stopped).
    const int promised = HeaderPoints(ending.Text);
    const bool cut = ending.Lost || ending.TimedOut || ending.Reader.FailedAt() >= 0 ||
                     (promised > 0 && promised != static_cast<int>(ending.Reader.Points().size()));
    std::string bytes = ending.Text;
    const std::string band = ending.Band;
    const qint64 when = ending.LastByteMs;
    const std::optional<Feedline> line =
        session_.AntennaSide() ? std::optional<Feedline>(session_.Line()) : std::nullopt;
    const std::string antenna = antenna_;
    auto* writer = static_cast<Writer*>(worker_);
    // Its points and figures are worked out on the keeper's thread too.
    QMetaObject::invokeMethod(
        writer, [this, writer, bytes = std::move(bytes), band, when, cut, line, antenna]() mutable {
            JournalSweep sweep =
                SweepFromBytes(std::move(bytes), band, when, JournalSource::Analyser, cut);
            sweep.Line = line;
            sweep.Antenna = antenna;
            Write(*writer, sweep);
        });
}

void JournalKeeper::SurveyBandDone(int index)
{
    if (!enabled_ || index < 0 || static_cast<size_t>(index) >= session_.Survey.Done().size())
        return;
    const SurveyRun::Band& done = session_.Survey.Done()[static_cast<size_t>(index)];
    if (done.Points.empty())
        return;
    auto* writer = static_cast<Writer*>(worker_);
    QMetaObject::invokeMethod(writer, [this, writer, text = done.Text, band = done.Label,
                                       when = QDateTime::currentMSecsSinceEpoch(),
                                       antenna = antenna_]() mutable {
        JournalSweep sweep =
            SweepFromBytes(std::move(text), band, when, JournalSource::Survey, false);
        sweep.Antenna = antenna;
        Write(*writer, sweep);
    });
}
