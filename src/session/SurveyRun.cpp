// A survey: the ham bands swept one after another on one port, a row each.
#include "SurveyRun.h"

#include <algorithm>
#include <climits>

#include "AnalyserLink.h"
#include "Failure.h"
#include "TApdComPort.h"
#include "Texts.h"

// Runs a chain of band sweeps driven by the port's bytes and the end_ timers. Start picks the
// bands and Begin sends the first command; Take feeds what arrives to the reader and to end_. When
// end_ reports the sweep over, Complete stores the row and calls Begin for the next band, until
// the list is done or Stop was asked for. Silence or garbage goes through Fail to Abort, which
// ends the survey but keeps the finished rows.
SurveyRun::SurveyRun(TApdComPort& port, QObject* parent) : QObject(parent), port_(port)
{
    connect(&end_, &SweepEnd::Ended, this, &SurveyRun::Complete);
    connect(&end_, &SweepEnd::Silent, this, [this] {
        // Nothing at all, or bytes that never became a record.
        if (text_.empty())
            Fail(QString::fromStdString(
                     SilenceMessage(port_, std::max(1, end_.Intervals().SilentMs / 1000))),
                 tr("анализатор не отвечает"));
        else
            Fail(Shown(NoSweepMessage()), tr("нет ни одной записи сканирования"));
    });
    connect(&end_, &SweepEnd::Garbled, this,
            [this] { Fail(Shown(NoSweepMessage()), tr("нет ни одной записи сканирования")); });
}

void SurveyRun::Start(const std::vector<std::string>& bands, int region)
{
    bands_.clear();
    for (const std::string& band : SurveyBands()) // rising, whatever the order given
        if (std::find(bands.begin(), bands.end(), band) != bands.end())
            bands_.push_back(band);
    // Labels that SurveyBands lacks drop out and duplicates merge, so the list can be empty even
    // when names were given. Throwing here comes before running_ is set and Started is emitted.
    if (bands_.empty())
        throw Failure(tr("Отметьте хотя бы один диапазон").toStdString());
    region_ = region;
    done_.clear();
    bytesDone_ = msDone_ = 0;
    next_ = 0;
    stopping_ = false;
    abortedOn_.clear();
    why_.clear();
    running_ = true;
    emit Started();
    Begin();
}

void SurveyRun::Begin()
{
    reader_ = SweepStreamReader();
    text_.clear();
    bandClock_.start();
    // A port that cannot be opened ends the survey there: nothing is left waiting for bytes.
    try {
        // Leftover bytes must go before the command, or they would be read as the start of this
        // band's sweep.
        port_.FlushInPort();
        SendBandCommand(port_, bands_[next_]);
    } catch (...) {
        // Abort clears running_ and emits Finished; the rethrow then leaves the message to the
        // caller. For the first band that is Start's caller, for later ones the catch in Complete.
        Abort(tr("порт не открывается"));
        throw;
    }
    end_.Begin();
}

void SurveyRun::Take()
{
    if (!running_)
        return;
    const std::string bytes = port_.GetBlock(port_.InBuffUsed());
    if (bytes.empty())
        return;
    text_ += bytes;
    reader_.Feed(bytes);
    // Called for bytes without a record too, since each call restarts the end timer, and that
    // timer is what reports garbage.
    end_.Arrived(reader_.Underway());
}

void SurveyRun::Complete()
{
    if (!running_)
        return;
    // The end of a sweep only means that records had begun; a later one may still have failed to
    // convert. Such a band gets no row at all, even if earlier points were good. FailedAt is 0 for
    // the header and the record's number above that.
    if (reader_.FailedAt() >= 0 || reader_.Points().empty()) {
        Fail(Shown(reader_.FailedAt() >= 0 ? reader_.FailureSaid() : NoSweepMessage()),
             reader_.FailedAt() == 0 ? tr("заголовок сканирования не читается")
             : reader_.FailedAt() > 0 ? tr("запись %1 не читается").arg(reader_.FailedAt())
                                      : tr("нет ни одной записи сканирования"));
        return;
    }
    Band band{bands_[next_], text_, reader_.Points(), {}};
    band.Row = SurveyRowOf(band.Label, band.Points, region_);
    done_.push_back(std::move(band));
    bytesDone_ += static_cast<long long>(text_.size());
    msDone_ += bandClock_.elapsed();
    ++next_;
    const int index = static_cast<int>(done_.size()) - 1;
    const bool last = next_ >= bands_.size() || stopping_;
    // Cleared before BandDone, so a slot on the last band already sees Running() false. next_ has
    // moved on by then as well, so an Abort from here names the coming band, not the finished one.
    if (last)
        running_ = false;
    emit BandDone(index);
    if (last) {
        emit Finished();
        return;
    }
    // Run from a timer: a failure to go on is the survey's failure, said in its box.
    try {
        Begin();
    } catch (const std::exception& e) {
        emit Failed(Shown(e));
    }
}

void SurveyRun::Fail(const QString& message, const QString& why)
{
    Abort(why);
    emit Failed(message);
}

void SurveyRun::Abort(const QString& why)
{
    // Stops the timers even when no survey runs. The check after it makes a repeated Abort
    // harmless to the recorded reason and keeps Finished from being emitted twice.
    end_.Stop();
    if (!running_)
        return;
    running_ = false;
    if (next_ < bands_.size()) {
        abortedOn_ = QString::fromStdString(bands_[next_]);
        why_ = why.isEmpty() ? tr("прервано") : why;
    }
    emit Finished();
}

QString SurveyRun::Progress() const
{
    if (!running_) {
        if (!abortedOn_.isEmpty())
            return tr("Прервано на %1: %2; %3 из %4")
                .arg(abortedOn_, why_)
                .arg(done_.size())
                .arg(bands_.size());
        return done_.empty() ? QString()
                             : (Stopped() ? tr("Остановлено: %1 из %2") : tr("Готово: %1 из %2"))
                                   .arg(done_.size())
                                   .arg(bands_.size());
    }
    const int bytesNow = static_cast<int>(std::min<size_t>(text_.size(), INT_MAX));
    if (stopping_)
        return tr("Сканируется %1 (%2 из %3): %n байт · стоп после этого диапазона", nullptr,
                  bytesNow)
            .arg(QString::fromStdString(bands_[next_]))
            .arg(next_ + 1)
            .arg(bands_.size());
    QString text = tr("Сканируется %1 (%2 из %3): %n байт", nullptr, bytesNow)
                       .arg(QString::fromStdString(bands_[next_]))
                       .arg(next_ + 1)
                       .arg(bands_.size());
    // The analyser's pace so far, and the bands to come taken as long as those done.
    const long long bytes = bytesDone_ + static_cast<long long>(text_.size());
    const long long ms = msDone_ + bandClock_.elapsed();
    // Also guards the divisions below: by the number of bands done and by the elapsed time.
    if (done_.empty() || bytes == 0 || ms <= 0)
        return text + tr(" · сколько осталось, станет ясно после первого диапазона");
    // Say 2 of 5 bands took 90000 bytes in 90 s, and the third has 5000 bytes after 5 s. The pace
    // is 1 byte per ms and perBand 45000, so two more bands and the missing 40000 make 130000
    // bytes, or 130 s, shown as 2 minutes. A band already longer than the average adds 0, not a
    // negative rest.
    const double perBand = double(bytesDone_) / double(done_.size());
    const double left =
        perBand * double(bands_.size() - next_ - 1) + std::max(0.0, perBand - double(text_.size()));
    const long long seconds = std::llround(left / (double(bytes) / double(ms)) / 1000);
    // Seconds are more than an estimate from the bands before can tell.
    const long long minutes = (seconds + 30) / 60;
    return text + (minutes < 1 ? tr(" · осталось меньше минуты")
                               : tr(" · осталось около %1 мин").arg(minutes));
}
