// One sweep's life: the port, the reception, the end of a sweep, the build, the repeat run,
// the feedline in force and a survey.
#include "SweepSession.h"

#include <QDateTime>
#include <QScopedValueRollback>
#include <algorithm>

#include "Failure.h"
#include "SweepParser.h"
#include "TApdComPort.h"
#include "Texts.h"

namespace {

std::shared_ptr<const SweepBuild> Nothing(const std::string& band)
{
    auto none = std::make_shared<SweepBuild>();
    none->Band = band;
    return none;
}

bool SameLine(const Feedline& a, const Feedline& b)
{
    return a.Name == b.Name && a.LengthMetres == b.LengthMetres && a.Z0 == b.Z0 &&
           a.VelocityFactor == b.VelocityFactor && a.LossDbPer100mAt10MHz == b.LossDbPer100mAt10MHz;
}

} // namespace

SweepSession::SweepSession(TApdComPort& port, QObject* parent)
    : QObject(parent), Survey(port), Port(port), result_(Nothing({}))
{
    connect(&End, &SweepEnd::Silent, this, &SweepSession::OnSilent);
    connect(&End, &SweepEnd::Ended, this, &SweepSession::OnEnded);
    connect(&End, &SweepEnd::TimedOut, this, &SweepSession::OnTimedOut);
    connect(&End, &SweepEnd::Garbled, this, &SweepSession::OnNoRecord);
    recordWatch_.setSingleShot(true);
    connect(&recordWatch_, &QTimer::timeout, this, &SweepSession::CheckRecords);
    quiet_.setSingleShot(true);
    quiet_.setInterval(SweepIntervals().EndMs);
    connect(&quiet_, &QTimer::timeout, this, &SweepSession::BeginSurveyWhenQuiet);
}

void SweepSession::SetState(SweepState state)
{
    if (state == state_)
        return;
    state_ = state;
    emit StateChanged(state);
}

void SweepSession::Start(const std::string& band)
{
    if (Survey.Running() || surveyWaiting_)
        throw Failure(
            tr("Идет обзор диапазонов: дождитесь его конца, потом начните снова").toStdString());
    band_ = band;
    run_ = repeat_ ? 1 : 0;
    buildAtEnd_ = false;
    StartSweep();
}

void SweepSession::StartSweep()
{
    // Bytes that came after the last sweep's end are no part of the next one: dropped, and
    // said. A sweep given up while it arrived (begun anew, or its band changed) may still be
    // sending: its rest is dropped as it comes, up to the new sweep's header.
    if (Port.IsOpen())
        Port.PollInput();
    const bool restarted =
        state_ == SweepState::Receiving && (!sweepText_.empty() || Received.ReceivedByteCount > 0 ||
                                            (Port.IsOpen() && Port.InBuffUsed() > 0));
    if (restarted && !seeking_)
        emit SweepAbandoned(EndingNow());
    ResetReception(Received);
    sweepText_.clear();
    emit Progress(0);
    builtEarly_ = false;
    long long dropped = 0;
    const bool fromAbandoned = restarted || abandoned_;
    if (Port.IsOpen()) {
        if (fromAbandoned)
            dropped = Port.InBuffUsed();
        else if (state_ != SweepState::Receiving)
            dropped = std::max<long long>(0, Port.InBuffUsed() - waitingAtEnd_);
    }
    droppedAbandoned_ = fromAbandoned;
    abandonedBytes_ = 0;
    seeking_ = restarted || (abandoned_ && Heard());
    seekFrom_ = 0;
    abandoned_ = false;
    cut_ = false;
    waitingAtEnd_ = 0;
    stoppedRun_ = 0;
    Port.FlushInPort();
    Store.BeginSweep();
    lastWhole_ = result_;
    result_ = Nothing(band_); // the new sweep has none until it is built
    emit Cleared();
    try {
        SendBandCommand(Port, band_);
    } catch (const std::exception& e) {
        // Begun, and nothing will come: no run goes on, nothing is awaited.
        run_ = 0;
        End.Stop();
        recordWatch_.stop();
        SetState(SweepState::Failed);
        // A port lost stays lost while it does not open again.
        SetTrouble(trouble_.Kind == TroubleKind::Lost ? TroubleKind::Lost : TroubleKind::PortFails,
                   Shown(e));
        throw;
    }
    End.Begin();
    commandAt_ = QDateTime::currentMSecsSinceEpoch();
    // Where silence is never said (tavrik-cli sweep), bytes without a record are left to the
    // end of the sweep.
    if (End.SilenceTimer().interval() > 0)
        recordWatch_.start(End.SilenceTimer().interval());
    clock_.start();
    SetState(SweepState::Receiving);
    emit Started(run_, dropped);
}

void SweepSession::BytesArrived()
{
    if (Survey.Running()) {
        Survey.Take();
        // A survey's band that answers with a sweep ends a lost port's trouble as any sweep does.
        if (Survey.HeaderCame() && trouble_.Kind != TroubleKind::None)
            ClearTrouble();
        return;
    }
    // After a sweep's end the bytes are not taken: they wait, and the next command drops them.
    if (state_ != SweepState::Receiving) {
        heard_.start(); // the port is not quiet yet
        return;
    }
    const int64_t had = Received.ReceivedByteCount;
    ReceptionStep(Port, Received);
    KeepTaken(had);
    const bool wasSeeking = seeking_;
    if (seeking_)
        SeekHeader();
    if (wasSeeking) {
        // The old sweep's rest is no silence and no sweep: the new sweep's wait counts from its
        // last byte, and its own reception from its header.
        End.Begin();
        if (!seeking_ && End.SilenceTimer().interval() > 0)
            recordWatch_.start(End.SilenceTimer().interval());
    }
    emit Progress(Received.ReceivedByteCount);
    lastByteAt_ = QDateTime::currentMSecsSinceEpoch();
    heard_.start();
    // The analyser answers again; whether with a sweep, its records tell.
    if (trouble_.Kind != TroubleKind::None && trouble_.Kind != TroubleKind::NotASweep)
        ClearTrouble();
    if (!seeking_)
        End.Arrived(RecordsArrived(Received.ReceivedByteCount + Port.InBuffUsed()));
}

void SweepSession::SeekHeader()
{
    // Headers begin lines: each line start is tried once, the header and a record after it.
    constexpr size_t need = SweepHeaderLength + SweepRecordLength;
    for (size_t at = seekFrom_; at < sweepText_.size(); ++at) {
        if (at > 0 && sweepText_[at - 1] != '\n') {
            seekFrom_ = at + 1;
            continue;
        }
        if (sweepText_.size() - at < need)
            return; // not enough yet to tell
        seekFrom_ = at + 1;
        try {
            const SweepHeader header =
                ParseSweepHeader(std::string_view(sweepText_).substr(at, SweepHeaderLength));
            ParseSweepRecord(
                std::string_view(sweepText_).substr(at + SweepHeaderLength, SweepRecordLength),
                header, 0);
        } catch (const Failure&) {
            continue;
        }
        // The new sweep begins here; what came before it was the old one's.
        seeking_ = false;
        abandonedBytes_ += static_cast<long long>(at);
        sweepText_.erase(0, at);
        Received.ReceivedText = sweepText_;
        Received.ReceivedByteCount = static_cast<int64_t>(sweepText_.size());
        return;
    }
}

void SweepSession::SetTrouble(TroubleKind kind, const QString& message)
{
    // A fault that goes on keeps the time it began: an analyser silent or answering garbage
    // since the command that went unanswered (or its last byte, if later), one lost or a port
    // that fails since now.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool answer = kind == TroubleKind::Silent || kind == TroubleKind::NotASweep;
    const qint64 since = kind == trouble_.Kind && trouble_.SinceMs > 0 ? trouble_.SinceMs
                         : answer && commandAt_ > 0 ? std::max(commandAt_, lastByteAt_)
                                                    : now;
    trouble_ = {kind, message, since};
    emit TroubleChanged();
}

void SweepSession::ClearTrouble()
{
    if (trouble_.Kind == TroubleKind::None)
        return;
    trouble_ = {};
    emit TroubleChanged();
}

void SweepSession::CheckRecords()
{
    if (state_ != SweepState::Receiving || !End.Running() || seeking_)
        return;
    if (Received.ReceivedByteCount + Port.InBuffUsed() > 0 && EndingNow().Reader.Points().empty())
        OnNoRecord();
}

void SweepSession::OnNoRecord()
{
    if (state_ != SweepState::Receiving)
        return;
    run_ = 0;
    buildAtEnd_ = builtEarly_ = false;
    End.Stop();
    recordWatch_.stop();
    SweepEnding ending = EndingNow();
    ending.NoRecord = true;
    // Its bytes stay for "График", which says what in them does not convert.
    waitingAtEnd_ = Port.InBuffUsed();
    SetState(SweepState::Failed);
    emit SweepEnded(ending);
    const QString message =
        tr("Устройство на порту %1 отвечает, но не сканированием: %n байт без единой записи. "
           "Проверьте порт и анализатор",
           nullptr,
           static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(sweepText_.size()) +
                                                             Port.InBuffUsed())))
            .arg(QString::fromStdString(Port.DevicePath()));
    SetTrouble(TroubleKind::NotASweep, message);
    if (surveyWaiting_)
        BeginSurveyWhenQuiet();
    emit Failed(message);
}

void SweepSession::KeepTaken(int64_t had)
{
    const auto taken = static_cast<size_t>(Received.ReceivedByteCount - had);
    sweepText_.append(Received.ReceivedText, Received.ReceivedText.size() - taken, taken);
}

void SweepSession::OnSilent()
{
    if (state_ == SweepState::Receiving && seeking_) {
        // The old sweep's rest came, and after it no sweep of the new command's.
        OnNoRecord();
        return;
    }
    if (state_ != SweepState::Receiving || Received.ReceivedByteCount > 0 ||
        Port.InBuffUsed() > 0) {
        // Bytes came but no record: the sweep is awaited until "График" or another start; a
        // survey asked for meanwhile begins once the port is quiet.
        if (surveyWaiting_)
            BeginSurveyWhenQuiet();
        return;
    }
    // Said once; the sweep stays begun, and an answer that comes late is still received.
    run_ = 0;
    buildAtEnd_ = false;
    const int seconds = std::max(1, End.SilenceTimer().interval() / 1000);
    if (surveyWaiting_)
        BeginSurveyWhenQuiet();
    const QString message = QString::fromStdString(SilenceMessage(Port, seconds));
    SetTrouble(TroubleKind::Silent, message);
    emit Failed(message);
}

SweepEnding SweepSession::EndingNow() const
{
    SweepEnding ending;
    ending.Text = sweepText_; // every byte of it, whatever "График" took before
    ending.Text.append(Port.Waiting());
    ending.Reader.Feed(ending.Text);
    ending.Band = band_;
    ending.LastByteMs = lastByteAt_ > 0 ? lastByteAt_ : QDateTime::currentMSecsSinceEpoch();
    ending.Seconds = clock_.isValid() ? clock_.elapsed() / 1000 : 0;
    return ending;
}

void SweepSession::OnTimedOut()
{
    if (state_ != SweepState::Receiving)
        return;
    // What came is all there is: the run ends, and the caller says why.
    run_ = 0;
    buildAtEnd_ = false;
    End.Stop();
    recordWatch_.stop();
    cut_ = true;
    SetState(SweepState::Failed);
    SweepEnding ending = EndingNow();
    ending.TimedOut = true;
    waitingAtEnd_ = Port.InBuffUsed(); // the sweep's own, in the ending
    emit SweepEnded(ending);
}

void SweepSession::OnEnded()
{
    recordWatch_.stop();
    const SweepEnding ending = EndingNow();
    if (ending.Reader.Points().empty()) { // bytes enough for a record, and still none
        OnNoRecord();
        return;
    }
    ClearTrouble(); // sweeps come again
    // The last few bytes wait for "График" as they always did: they are the sweep's own.
    waitingAtEnd_ = Port.InBuffUsed();
    SetState(SweepState::Ended);
    emit SweepEnded(ending);
    const bool build = run_ > 0 || buildAtEnd_ || builtEarly_;
    buildAtEnd_ = false;
    if (builtEarly_) {
        // Built while it arrived: now built whole, as one "График" at its end would build it.
        const int64_t had = Received.ReceivedByteCount;
        DrainReceived(Port, Received);
        KeepTaken(had);
        Received.ReceivedText = sweepText_;
        builtEarly_ = false;
    }
    try {
        if (build)
            Build();
        // A run goes on at once with what "Старт" does; a failure ends it.
        if (run_ > 0 && !surveyWaiting_) {
            ++run_;
            StartSweep();
        }
    } catch (const std::exception& e) {
        run_ = 0;
        emit Failed(Shown(e));
    }
    if (surveyWaiting_)
        BeginSurveyWhenQuiet();
}

std::vector<AnalysisPoint> SweepSession::ShownPoints(const SweepArray& sweep, int count) const
{
    std::vector<AnalysisPoint> points = AnalysisPointsOf(sweep, count);
    return antennaSide_ ? ::AntennaSide(line_, points) : points;
}

const SweepBuild* SweepSession::PreviousBuilt() const
{
    const SweepBuild* last = lastWhole_.get();
    const SweepArray& previous = Store.PreviousSweep;
    if (last && last->Whole && last->Sweep == Store.SweepCount - 1 && Store.SweepCount > 1 &&
        last->Band == band_ && last->AntennaSide == antennaSide_ && SameLine(last->Line, line_) &&
        previous.Held() && last->Count == previous.FilledCount &&
        last->Current.size() == static_cast<size_t>(previous.FilledCount))
        return last;
    return nullptr;
}

std::shared_ptr<SweepBuild> SweepSession::Make(int count, bool whole, bool reuse) const
{
    auto build = std::make_shared<SweepBuild>();
    build->Band = band_;
    build->Sweep = Store.SweepCount;
    build->Count = count;
    build->Whole = whole;
    build->AntennaSide = antennaSide_;
    build->Line = line_;
    auto held = [count](const SweepArray& sweep) {
        return sweep.Held() ? std::max(0, std::min(count, sweep.FilledCount)) : 0;
    };
    build->Current = ShownPoints(Store.CurrentSweep, held(Store.CurrentSweep));
    const SweepBuild* before = reuse ? PreviousBuilt() : nullptr;
    if (before && held(Store.PreviousSweep) == before->Count)
        build->Previous = before->Current;
    else if (Store.SweepCount > 1)
        build->Previous = ShownPoints(Store.PreviousSweep, held(Store.PreviousSweep));
    if (antennaSide_)
        for (size_t i = 0; i < build->Current.size(); ++i)
            if (build->Current[i].Impossible()) {
                ++build->NegativeAtAntenna;
                if (AtFieldLimit(Store.CurrentSweep.Points[i]))
                    ++build->NegativeAtFieldLimit;
            }
    build->Analysis = Analyse(build->Current);
    return build;
}

void SweepSession::Build()
{
    if (Survey.Running())
        throw Failure(tr("Идет обзор диапазонов: дождитесь его конца и постройте график потом")
                          .toStdString());
    const bool arriving = state_ == SweepState::Receiving;
    const int64_t had = Received.ReceivedByteCount;
    if (!fromText_ && abandoned_ && state_ == SweepState::Idle && Port.IsOpen()) {
        // What waits is the rest of a sweep given up: no sweep of this band's.
        Port.PollInput();
        abandonedBytes_ += Port.InBuffUsed();
        Port.FlushInPort();
        abandoned_ = Heard(); // what may still come of it is dropped at the next start
    }
    // A sweep that has ended is built from its own bytes: what came after its end (the next
    // sweep's) stays out.
    if (!fromText_) {
        DrainReceived(Port, Received, state_ == SweepState::Ended ? waitingAtEnd_ : -1);
        waitingAtEnd_ = 0;
    }
    if (arriving) {
        // Whatever was built before, this build reads the sweep so far from its header; the
        // reception goes on, and the sweep's end builds it again from all of its bytes.
        KeepTaken(had);
        Received.ReceivedText = sweepText_;
        builtEarly_ = true;
    }
    const SweepParse parse = ParseSweepUpToFailure(Received.ReceivedText, Store);
    // A garbled record costs only what follows it: the points before are built and kept.
    if (parse.Count == 0 && parse.FailedRecord > 0)
        throw Failure(parse.Failure);
    // A sweep still arriving, or cut by a garbled record, leaves no point on the trend: its
    // minimum would be only that part's.
    const bool whole = !arriving && parse.FailedRecord == 0 && !cut_;
    std::shared_ptr<SweepBuild> build = Make(parse.Count, whole);
    // The sweep's time is when its last byte came, not when it was built.
    build->TimeMs = lastByteAt_ > 0 ? lastByteAt_ : QDateTime::currentMSecsSinceEpoch();
    if (whole) {
        trend_.Add(build->Analysis, build->TimeMs / 1000.0, Store.SweepCount);
        emit TrendChanged();
    }
    Store.RecordBuild(parse.Count);
    result_ = build;
    if (!arriving)
        SetState(SweepState::Built);
    emit Built(result_);
    if (parse.FailedRecord > 0)
        throw Failure(parse.Failure);
}

void SweepSession::BuildText(const std::string& text)
{
    if (Arriving() || Survey.Running())
        throw Failure(
            tr("Идет сканирование: дождитесь его конца и щелкните строку снова").toStdString());
    End.Stop();
    cut_ = false;
    lastByteAt_ = 0; // the trend's point: now
    Store.BeginSweep();
    Received.ReceivedText = text;
    Received.ReceivedByteCount = static_cast<int64_t>(text.size());
    emit Progress(Received.ReceivedByteCount);
    SetState(SweepState::Idle);
    // The row's own text is the sweep: nothing waiting in the port is part of it.
    const QScopedValueRollback<bool> fromText(fromText_, true);
    Build();
}

void SweepSession::ChangeBand(const std::string& band)
{
    // A sweep arriving goes on coming from the analyser: its rest is dropped, not built.
    if (state_ == SweepState::Receiving &&
        (Received.ReceivedByteCount > 0 || Port.InBuffUsed() > 0)) {
        abandoned_ = true;
        if (!seeking_)
            emit SweepAbandoned(EndingNow());
    }
    seeking_ = false;
    band_ = band;
    run_ = 0;
    buildAtEnd_ = builtEarly_ = cut_ = false;
    End.Stop();
    recordWatch_.stop();
    Store.ReleaseSweeps();
    lastWhole_.reset();
    ResetReception(Received);
    result_ = Nothing(band_);
    trend_.Clear();
    SetState(SweepState::Idle);
    emit Cleared();
    emit TrendChanged();
    if (surveyWaiting_) // the rest of the sweep given up may still come: the port goes quiet first
        BeginSurveyWhenQuiet();
}

void SweepSession::SetRepeat(bool on)
{
    repeat_ = on;
    if (!on && run_ > 0) {
        stoppedRun_ = run_;
        run_ = 0;
        // The sweep under way is the run's last, built at its end as the run's were.
        buildAtEnd_ = state_ == SweepState::Receiving;
    } else if (on && run_ == 0 && Arriving() && !Survey.Running() && !surveyWaiting_) {
        // On again while a sweep arrives: the run goes on after it, as if never stopped.
        run_ = std::max(1, stoppedRun_);
        buildAtEnd_ = false;
    }
}

void SweepSession::SetFeedline(const Feedline& line, bool antennaSide)
{
    // A trend holds one end of the line only.
    const bool changed = antennaSide != antennaSide_ || (antennaSide && !SameLine(line, line_));
    line_ = line;
    antennaSide_ = antennaSide;
    if (changed) {
        trend_.Clear();
        emit TrendChanged();
    }
    // A sweep drawn as it came, arriving or ended and not built yet, is drawn anew.
    if (state_ == SweepState::Receiving || state_ == SweepState::Ended)
        emit FeedlineChanged();
    // What was built is shown anew from the same points, at the end now chosen.
    if (result_->Count > 0 && Store.CurrentSweep.Held()) {
        auto again = Make(result_->Count, result_->Whole);
        again->TimeMs = result_->TimeMs;
        result_ = again;
        emit Built(result_);
    }
}

std::shared_ptr<const SweepBuild> SweepSession::AsStored() const
{
    return Make(Store.LastPointIndex + 1, result_->Whole, false);
}

const SweepStore& SweepSession::ShownStore()
{
    if (!antennaSide_)
        return Store;
    if (const SweepBuild* before = PreviousBuilt();
        before && !Store.CurrentSweep.Built && Store.CurrentSweep.FilledCount == 0) {
        // A sweep just begun: the one before as its build showed it, not worked out anew.
        antennaStore_.CurrentSweep = SweepArray::Fresh();
        antennaStore_.PreviousSweep = DrawnArray(before->Current);
        antennaStore_.PreviousSweep.Built = Store.PreviousSweep.Built;
        antennaStore_.SweepCount = Store.SweepCount;
        antennaStore_.LastPointIndex = Store.LastPointIndex;
        return antennaStore_;
    }
    antennaStore_ = AntennaSideStore(line_, Store);
    return antennaStore_;
}

void SweepSession::StartSurvey(const std::vector<std::string>& bands, int region)
{
    if (Survey.Running() || surveyWaiting_)
        return;
    if (bands.empty())
        throw Failure(tr("Отметьте хотя бы один диапазон").toStdString());
    surveyBands_ = bands;
    surveyRegion_ = region;
    // A run ends; a sweep of the window's own still arriving ends first (and is built, as the
    // run's last), or its bytes would run into the survey's first band.
    if (run_ > 0) {
        run_ = 0;
        buildAtEnd_ = true;
    }
    if (Arriving() || Heard()) {
        surveyWaiting_ = true;
        emit SurveyWaits();
        if (!Arriving())
            quiet_.start();
        return;
    }
    BeginSurvey();
}

bool SweepSession::Heard() const
{
    return heard_.isValid() && heard_.elapsed() < End.Intervals().EndMs;
}

void SweepSession::BeginSurveyWhenQuiet()
{
    if (!surveyWaiting_ || Arriving())
        return; // the sweep's end begins it
    if (Heard()) {
        quiet_.start();
        return;
    }
    BeginSurvey();
}

void SweepSession::BeginSurvey()
{
    surveyWaiting_ = false;
    quiet_.stop();
    if (state_ == SweepState::Receiving) { // a silent analyser: given up on
        End.Stop();
        SetState(SweepState::Failed);
    }
    if (state_ == SweepState::Ended) {
        // The sweep's last bytes, still waiting for "График", are its own: kept, not flushed.
        const int64_t had = Received.ReceivedByteCount;
        DrainReceived(Port, Received);
        KeepTaken(had);
        waitingAtEnd_ = 0;
    }
    try {
        Survey.Start(surveyBands_, surveyRegion_);
    } catch (const Failure& e) {
        emit Failed(Shown(e));
    }
}

void SweepSession::StopSurvey()
{
    if (surveyWaiting_) {
        surveyWaiting_ = false;
        quiet_.stop();
        emit SurveyWaits();
        return;
    }
    Survey.Stop();
}

void SweepSession::PortLost(const QString& message)
{
    run_ = 0;
    buildAtEnd_ = false;
    if (Survey.Running())
        Survey.Abort(tr("связь с портом потеряна")); // the rows done stay
    if (state_ == SweepState::Receiving) {
        End.Stop();
        cut_ = true;
        SetState(SweepState::Failed);
        SweepEnding ending = EndingNow();
        ending.Lost = true;
        emit SweepEnded(ending);
    }
    if (surveyWaiting_) {
        surveyWaiting_ = false;
        emit SurveyWaits();
    }
    recordWatch_.stop();
    SetTrouble(TroubleKind::Lost, message);
    emit Failed(message);
}

void SweepSession::Close()
{
    run_ = 0;
    End.Stop();
    recordWatch_.stop();
    surveyWaiting_ = false;
    if (Survey.Running())
        Survey.Abort(tr("окно закрыто"));
}
