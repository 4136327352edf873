// The sweep's life without a window: each event in each state, with what it emits and the
// figure that must not be stale. The analyser is the test, on a real pseudo-terminal.
#include <QDateTime>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "Failure.h"
#include "Helpers.h"
#include "SweepSession.h"
#include "SweepText.h"
#include "TApdComPort.h"

namespace {

// 51 points from 14000 kHz, 1 kHz apart; the resonance 45 % in, near 14022 kHz.
const SweepPlan Plan{140000, 4, 51};

class Session : public ::testing::Test
{
protected:
    Session()
    {
        WriteFile(dir.File("config.ini"), PortsSection(2, pty.Device()));
        port = std::make_unique<TApdComPort>(dir.File("config.ini"));
        session = std::make_unique<SweepSession>(*port);
        QObject::connect(port.get(), &TApdComPort::Trigger, session.get(),
                         &SweepSession::BytesArrived);
        QObject::connect(port.get(), &TApdComPort::Failed, session.get(), &SweepSession::PortLost);
        SweepIntervals fast;
        fast.SilentMs = 400;
        fast.EndMs = 300;
        session->End.SetIntervals(fast);
        session->ChangeBand("20 m");
    }
    // Sends `bytes` as the analyser does and waits until they are taken or the sweep is over.
    void Send(const std::string& bytes)
    {
        pty.Write(bytes);
        WaitFor([&] { return port->InBuffUsed() + session->Received.ReceivedByteCount > 0; }, 500);
        RunUntil([] { return false; }, 60);
    }
    void WaitForState(SweepState state, int ms = 3000)
    {
        ASSERT_TRUE(RunUntil([&] { return session->State() == state; }, ms))
            << int(session->State());
    }

    TempDir dir;
    Pty pty;
    std::unique_ptr<TApdComPort> port;
    std::unique_ptr<SweepSession> session;
    const std::string text = SweepText(Plan);
};

TEST_F(Session, ASweepFromStartToItsEndAndItsBuild)
{
    QSignalSpy started(session.get(), &SweepSession::Started);
    QSignalSpy ended(session.get(), &SweepSession::SweepEnded);
    QSignalSpy built(session.get(), &SweepSession::Built);
    session->Start("20 m");
    EXPECT_EQ(pty.Read(100), "8");
    EXPECT_EQ(session->State(), SweepState::Receiving);
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started[0][0].toInt(), 0) << "no run";
    Send(text);
    WaitForState(SweepState::Ended);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].value<SweepEnding>().Reader.Points().size(), 51u);
    EXPECT_EQ(built.count(), 0) << "a single sweep waits for \"График\"";
    session->Build();
    EXPECT_EQ(session->State(), SweepState::Built);
    EXPECT_EQ(session->Result()->Count, 51);
    EXPECT_TRUE(session->Result()->Whole);
    EXPECT_EQ(session->Trend().Points().size(), 1u);
}

// "График" while the sweep arrives builds what came; the sweep's end builds it whole, and the
// reception never loses its header.
TEST_F(Session, BuildDuringReceptionThenTheWholeSweepAtItsEnd)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 23 + 20 * 17 + 3));
    session->Build();
    EXPECT_EQ(session->State(), SweepState::Receiving);
    EXPECT_FALSE(session->Result()->Whole);
    const int early = session->Result()->Count;
    EXPECT_GT(early, 0);
    EXPECT_LT(early, 51);
    EXPECT_TRUE(session->Trend().Points().empty()) << "a part is no point on the trend";
    Send(text.substr(23 + 20 * 17 + 3, 100));
    session->Build(); // again: from the header, never from what the first build left
    EXPECT_GT(session->Result()->Count, early);
    QSignalSpy ended(session.get(), &SweepSession::SweepEnded);
    Send(text.substr(23 + 20 * 17 + 3 + 100));
    WaitForState(SweepState::Built);
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0][0].value<SweepEnding>().Reader.FailedAt(), -1) << "its header read";
    EXPECT_EQ(session->Result()->Count, 51);
    EXPECT_TRUE(session->Result()->Whole);
    EXPECT_EQ(session->Trend().Points().size(), 1u);
}

// Bytes after a sweep's end are not part of it: the next command drops them and says how many.
TEST_F(Session, BytesAfterTheEndAreDroppedAndCounted)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 23 + 19 * 17));
    WaitForState(SweepState::Ended); // a pause longer than the end's silence
    Send(text.substr(23 + 19 * 17));
    EXPECT_LE(session->Received.ReceivedByteCount, 23 + 19 * 17) << "not taken into the sweep";
    QSignalSpy started(session.get(), &SweepSession::Started);
    session->Start("20 m");
    ASSERT_EQ(started.count(), 1);
    EXPECT_EQ(started[0][1].toLongLong(), static_cast<long long>(text.size() - 23 - 19 * 17));
    EXPECT_EQ(session->Received.ReceivedByteCount, 0);
}

// A run: each end builds and starts the next; switched off mid-sweep, that sweep is built at
// its end as the run's last, so no figure of the sweep before stands over it.
TEST_F(Session, RepeatOffMidRunBuildsTheLastSweep)
{
    session->SetRepeat(true);
    QSignalSpy built(session.get(), &SweepSession::Built);
    session->Start("20 m");
    pty.Read(100);
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return session->RunSweep() == 2; }, 3000));
    EXPECT_EQ(pty.Read(100), "8") << "the next command at once";
    EXPECT_EQ(built.count(), 1);
    session->SetRepeat(false);
    EXPECT_EQ(session->RunSweep(), 0);
    const std::string shifted = SweepText(Plan, 10);
    Send(shifted);
    WaitForState(SweepState::Built);
    EXPECT_EQ(built.count(), 2);
    EXPECT_EQ(session->Store.SweepCount, 2);
    EXPECT_EQ(pty.Read(100), "") << "no third sweep";
    // The build's figures are this sweep's: 10 kHz above the first one's.
    const auto& trend = session->Trend().Points();
    ASSERT_EQ(trend.size(), 2u);
    EXPECT_NEAR(trend[1].KHz - trend[0].KHz, 10, 1);
}

// In a run at the antenna end the sweep before is shown as the line in force gives it, however
// it was shown when it was built.
TEST_F(Session, InARunThePreviousSweepIsAtTheLineInForce)
{
    const Feedline first = ParseFeedline("RG-213:25"), second = ParseFeedline("RG-58:40");
    session->SetFeedline(first, true);
    session->SetRepeat(true);
    session->Start("20 m");
    pty.Read(100);
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return session->RunSweep() == 2; }, 3000));
    auto expected = [&](const Feedline& line) {
        return AntennaSideStore(line, session->Store).PreviousSweep;
    };
    // The sweep just begun: its previous drawn as a fresh transform would draw it.
    const SweepArray drawn = expected(first);
    const SweepStore& shown = session->ShownStore();
    ASSERT_EQ(shown.PreviousSweep.FilledCount, drawn.FilledCount);
    for (int i = 0; i < drawn.FilledCount; ++i)
        ASSERT_EQ(shown.PreviousSweep.Points[i].R, drawn.Points[i].R) << i;
    Send(SweepText(Plan, 10));
    ASSERT_TRUE(RunUntil([&] { return session->RunSweep() == 3; }, 3000));
    session->SetRepeat(false);
    session->SetFeedline(second, true);
    Send(SweepText(Plan, 20));
    WaitForState(SweepState::Built);
    // Built at the second line: both sweeps at that line, never the first line's figures.
    const auto fresh = session->AsStored();
    const auto& previous = session->Result()->Previous;
    ASSERT_EQ(previous.size(), fresh->Previous.size());
    for (size_t i = 0; i < previous.size(); ++i)
        ASSERT_DOUBLE_EQ(previous[i].R, fresh->Previous[i].R) << i;
    const SweepArray secondDrawn = expected(second), built = DrawnArray(previous);
    for (int i = 0; i < secondDrawn.FilledCount; ++i)
        ASSERT_EQ(built.Points[i].R, secondDrawn.Points[i].R) << i;
}

// The feedline changed: a sweep arriving or ended unbuilt is redrawn, a built one given anew at the
// other end, and the trend restarts.
TEST_F(Session, AFeedlineChangeLeavesNothingAtTheOldEnd)
{
    QSignalSpy redraw(session.get(), &SweepSession::FeedlineChanged);
    QSignalSpy built(session.get(), &SweepSession::Built);
    session->Start("20 m");
    pty.Read(100);
    const Feedline line = ParseFeedline("RG-213:25");
    session->SetFeedline(line, true);
    EXPECT_EQ(redraw.count(), 1);
    Send(text);
    WaitForState(SweepState::Ended);
    // Ended and not built: drawn as it came, so drawn anew too.
    session->SetFeedline(line, false);
    session->SetFeedline(line, true);
    EXPECT_EQ(redraw.count(), 3);
    EXPECT_EQ(built.count(), 0);
    session->Build();
    const auto atAntenna = session->Result();
    EXPECT_TRUE(atAntenna->AntennaSide);
    session->SetFeedline(line, false);
    ASSERT_EQ(built.count(), 2);
    EXPECT_FALSE(session->Result()->AntennaSide);
    EXPECT_TRUE(session->Trend().Points().empty());
    // At the analyser the build is the points as received.
    EXPECT_EQ(session->Result()->Current[10].R, session->Store.CurrentSweep.Points[10].R);
    EXPECT_NE(atAntenna->Current[10].R, session->Result()->Current[10].R);
}

// A survey asked for during a run ends the run and begins when the sweep under way has ended.
TEST_F(Session, ASurveyDuringARunWaitsForTheSweepUnderWay)
{
    session->SetRepeat(true);
    session->Start("20 m");
    pty.Read(100);
    session->StartSurvey({"20 m"}, 1);
    EXPECT_TRUE(session->SurveyWaiting());
    EXPECT_EQ(session->RunSweep(), 0);
    EXPECT_THROW(session->Start("20 m"), Failure);
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return session->Survey.Running(); }, 3000));
    EXPECT_EQ(session->State(), SweepState::Built) << "the run's last sweep built";
    EXPECT_EQ(pty.Read(100), "8") << "the survey's command, and no sweep of the run's";
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return !session->Survey.Running(); }, 3000));
    EXPECT_EQ(session->Survey.Done().size(), 1u);
    EXPECT_EQ(session->Survey.Progress(), "Готово: 1 из 1");
}

TEST_F(Session, SilenceLossAndBandChange)
{
    QSignalSpy failed(session.get(), &SweepSession::Failed);
    // Silent: said once; the sweep stays begun and a late answer still comes in.
    session->Start("20 m");
    pty.Read(100);
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }, 3000));
    EXPECT_TRUE(failed[0][0].toString().startsWith("Анализатор не отвечает"));
    EXPECT_EQ(session->State(), SweepState::Receiving);
    Send(text);
    WaitForState(SweepState::Ended);

    // A band change mid-sweep: nothing of the band before stays.
    session->Start("20 m");
    Send(text.substr(0, 200));
    QSignalSpy cleared(session.get(), &SweepSession::Cleared);
    session->ChangeBand("40 m");
    EXPECT_EQ(session->State(), SweepState::Idle);
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(session->Store.SweepCount, 0);
    EXPECT_EQ(session->Result()->Count, 0);
    EXPECT_EQ(session->Received.ReceivedByteCount, 0);

    // A lost port mid-sweep: failed, said once, the run over.
    session->SetRepeat(true);
    session->Start("40 m");
    Send(text.substr(0, 200));
    pty.HangUp();
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 2; }, 3000));
    EXPECT_EQ(session->State(), SweepState::Failed);
    EXPECT_EQ(session->RunSweep(), 0);
}

// After a silent analyser nothing is awaited any more: a survey begins at once.
TEST_F(Session, ASurveyAfterASilentAnalyserBeginsAtOnce)
{
    QSignalSpy failed(session.get(), &SweepSession::Failed);
    session->Start("20 m");
    pty.Read(100);
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }, 3000));
    session->StartSurvey({"20 m"}, 1);
    EXPECT_FALSE(session->SurveyWaiting());
    EXPECT_TRUE(session->Survey.Running());
    EXPECT_EQ(pty.Read(100), "8");
    session->StopSurvey();
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return !session->Survey.Running(); }, 3000));
    EXPECT_EQ(session->Survey.Progress(), "Готово: 1 из 1");
}

// A band changed while its sweep arrives: the rest of it still comes, and a survey asked for
// then begins only once the port is quiet, so no byte of it runs into the survey's first band.
TEST_F(Session, ASurveyAfterABandChangeMidSweepWaitsForQuiet)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 300));
    session->ChangeBand("40 m");
    Send(text.substr(300, 200)); // the analyser goes on
    session->StartSurvey({"20 m"}, 1);
    EXPECT_TRUE(session->SurveyWaiting());
    EXPECT_FALSE(session->Survey.Running());
    ASSERT_TRUE(RunUntil([&] { return session->Survey.Running(); }, 3000));
    EXPECT_EQ(pty.Read(100), "8");
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return !session->Survey.Running(); }, 3000));
    ASSERT_EQ(session->Survey.Done().size(), 1u);
    EXPECT_EQ(session->Survey.Done()[0].Points.size(), 51u) << "nothing of the sweep before";
}

} // namespace

namespace {

// What keeps sweeps from coming, as a view away from the window reads it: each fault said
// once and kept, with its time, until sweeps come again by themselves.
TEST_F(Session, FaultsAreKeptUntilSweepsComeAgain)
{
    const struct
    {
        const char* name;
        std::string answer; // what the analyser sends after the band command
        TroubleKind kind;
        const char* said;
    } cases[] = {
        // A modem's answer: fewer bytes than a record, then silence.
        {"modem", "AT\r\r\nERROR\r\n", TroubleKind::NotASweep,
         "отвечает, но не сканированием: 12 байт без единой записи"},
        // A wrong baud rate: bytes enough for many records, none of them one.
        {"baud", std::string(300, '\xf0'), TroubleKind::NotASweep,
         "отвечает, но не сканированием: 300 байт"},
        // Last, after sweeps: silent since the command, not since the last sweep's bytes.
        {"silent", "", TroubleKind::Silent, "Анализатор не отвечает"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy failed(session.get(), &SweepSession::Failed);
        QSignalSpy changed(session.get(), &SweepSession::TroubleChanged);
        session->SetRepeat(true);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        session->Start("20 m");
        pty.Read(100);
        if (!c.answer.empty())
            Send(c.answer);
        ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }, 3000));
        EXPECT_TRUE(failed[0][0].toString().contains(c.said)) << failed[0][0].toString();
        EXPECT_EQ(session->CurrentTrouble().Kind, c.kind);
        EXPECT_EQ(session->CurrentTrouble().Message, failed[0][0].toString());
        EXPECT_GE(session->CurrentTrouble().SinceMs, before);
        EXPECT_EQ(session->RunSweep(), 0) << "the run waits for its host to start again";
        EXPECT_FALSE(session->Arriving());
        RunUntil([] { return false; }, 500);
        EXPECT_EQ(failed.count(), 1) << "said once";
        EXPECT_EQ(changed.count(), 1);

        // Started again, the analyser answers with a sweep: the fault goes by itself.
        session->Start("20 m");
        pty.Read(100);
        Send(text);
        ASSERT_TRUE(RunUntil([&] { return session->RunSweep() == 2; }, 3000));
        EXPECT_EQ(session->CurrentTrouble().Kind, TroubleKind::None);
        EXPECT_FALSE(session->Trend().Points().empty());
        session->SetRepeat(false);
        pty.Read(100);
        Send(text);
        WaitForState(SweepState::Built);
    }
}

// Repeat switched off and on again while a sweep arrives: the run goes on after that sweep,
// with its own numbers.
TEST_F(Session, RepeatOffAndOnMidSweepKeepsTheRunGoing)
{
    session->SetRepeat(true);
    session->Start("20 m");
    pty.Read(100);
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return session->RunSweep() == 2; }, 3000));
    pty.Read(100);
    Send(text.substr(0, 200));
    session->SetRepeat(false);
    session->SetRepeat(true);
    Send(text.substr(200));
    ASSERT_TRUE(RunUntil([&] { return session->RunSweep() == 3; }, 3000))
        << "the run stopped for good";
    EXPECT_EQ(session->State(), SweepState::Receiving);
    EXPECT_EQ(session->Trend().Points().size(), 2u);
    // Off and left off: the sweep under way is the run's last, and built.
    session->SetRepeat(false);
    pty.Read(100);
    Send(text);
    WaitForState(SweepState::Built);
    EXPECT_EQ(session->RunSweep(), 0);
    EXPECT_EQ(session->Trend().Points().size(), 3u);
}

// A port lost mid-sweep is a fault of its own kind; a survey refuses a Start.
TEST_F(Session, ALostPortAndAStartRefused)
{
    session->StartSurvey({"20 m"}, 1);
    EXPECT_THROW(session->Start("20 m"), Failure);
    pty.Read(100);
    Send(text);
    ASSERT_TRUE(RunUntil([&] { return !session->Survey.Running(); }, 3000));
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 200));
    pty.HangUp();
    ASSERT_TRUE(RunUntil([&] { return session->State() == SweepState::Failed; }, 3000));
    EXPECT_EQ(session->CurrentTrouble().Kind, TroubleKind::Lost);
}

} // namespace

namespace {

// The sweep's edges: a cut sweep, a sweep given up while it arrives, a sweep followed by the
// next one's bytes. Each sweep is built from its own bytes and nothing else.
TEST_F(Session, ASweepIsBuiltFromItsOwnBytesOnly)
{
    // Cut by a lost port after ten records: built as far as it came, with no trend point.
    {
        session->Start("20 m");
        pty.Read(100);
        Send(text.substr(0, SweepHeaderLength + 10 * SweepRecordLength + 1));
        RunUntil([] { return false; }, 100);
        QSignalSpy failed(session.get(), &SweepSession::Failed);
        pty.HangUp();
        ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }, 3000));
        session->Build();
        EXPECT_EQ(session->Result()->Count, 10);
        EXPECT_FALSE(session->Result()->Whole);
        EXPECT_TRUE(session->Trend().Points().empty()) << "a cut sweep has no trend point";
    }
}

class SessionEdges : public Session
{
};

TEST_F(SessionEdges, ABandChangedMidSweepDropsWhatStillComesOfIt)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 300));
    session->ChangeBand("15 m");
    Send(text.substr(300, 200)); // the analyser goes on with the sweep given up
    // "График" now: nothing of 15 m has come, and the 20 m bytes are no sweep of it: it says
    // what it says with nothing received at all.
    try {
        session->Build();
        ADD_FAILURE() << "built the rest of another band's sweep";
    } catch (const Failure& e) {
        EXPECT_EQ(e.Message(), "'' is not a valid integer value");
    }
    EXPECT_EQ(session->Store.SweepCount, 0);
    EXPECT_EQ(session->Result()->Count, 0);

    // Started on 15 m while the 20 m sweep's rest still comes: it is dropped up to the new
    // sweep's header, and said.
    session->ChangeBand("20 m");
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 200));
    QSignalSpy started(session.get(), &SweepSession::Started);
    session->ChangeBand("15 m");
    session->Start("15 m");
    pty.Read(100);
    ASSERT_EQ(started.count(), 1);
    EXPECT_TRUE(session->DroppedAbandoned());
    const std::string fifteen = SweepText({210000, 4, 51});
    Send(text.substr(200) + fifteen);
    WaitForState(SweepState::Ended);
    EXPECT_EQ(session->AbandonedBytes(), static_cast<long long>(text.size() - 200));
    session->Build();
    ASSERT_EQ(session->Result()->Count, 51);
    EXPECT_EQ(session->Result()->Current.front().KHz, 21000);
    EXPECT_TRUE(session->Result()->Whole);
}

TEST_F(SessionEdges, AStartMidSweepTakesTheNewSweepFromItsHeader)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 250));
    session->Start("20 m"); // begun anew; the analyser finishes the first before the second
    pty.Read(100);
    Send(text.substr(250) + text);
    WaitForState(SweepState::Ended);
    session->Build();
    EXPECT_EQ(session->Result()->Count, 51);
    EXPECT_TRUE(session->Result()->Whole);
    EXPECT_EQ(session->Trend().Points().size(), 1u);
}

// A complete sweep, then the next one's bytes before "График": the ended sweep is built from
// its own bytes, whole, with its trend point.
TEST_F(SessionEdges, TheNextSweepsBytesStayOutOfTheBuild)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text);
    WaitForState(SweepState::Ended);
    Send(text.substr(0, 100));
    RunUntil([] { return false; }, 100);
    ASSERT_NO_THROW(session->Build());
    EXPECT_EQ(session->Result()->Count, 51);
    EXPECT_TRUE(session->Result()->Whole);
    EXPECT_EQ(session->Trend().Points().size(), 1u);
}

} // namespace

namespace {

// Begun anew while the last sweep still comes, in the ways a ham does it: after a "График"
// in the middle of it, with the old rest coming slowly past the silent analyser's seconds, and
// with a pause before the new sweep's header.
TEST_F(SessionEdges, ARestartWaitsForTheNewHeaderWhateverCameBefore)
{
    const struct
    {
        const char* name;
        bool buildFirst;
        int pieceMs; // the old rest in 100-byte pieces this far apart
        int pauseMs; // before the new sweep
    } cases[] = {
        {"after a build mid-sweep", true, 0, 0},
        {"the rest slower than the silent analyser's wait", false, 100, 0},
        {"a pause before the new header", false, 0, 900},
    };
    // The analyser may wait two seconds before a sweep; a record's silence still ends one.
    SweepIntervals intervals;
    intervals.SilentMs = 2000;
    intervals.EndMs = 300;
    session->End.SetIntervals(intervals);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session->Start("20 m");
        pty.Read(100);
        Send(text.substr(0, 100));
        if (c.buildFirst)
            session->Build();
        QSignalSpy failed(session.get(), &SweepSession::Failed);
        session->Start("20 m");
        pty.Read(100);
        // 51 points are a short sweep: its rest comes at a pace that takes longer than the wait.
        const std::string rest = text.substr(100) + text.substr(100) + text.substr(100);
        for (size_t at = 0; at < rest.size(); at += 100) {
            pty.Write(rest.substr(at, 100));
            RunUntil([] { return false; }, c.pieceMs > 0 ? c.pieceMs : 5);
        }
        RunUntil([] { return false; }, c.pauseMs);
        Send(text);
        WaitForState(SweepState::Ended);
        EXPECT_EQ(failed.count(), 0) << failed.value(0).value(0).toString();
        session->Build();
        EXPECT_EQ(session->Result()->Count, 51);
        EXPECT_TRUE(session->Result()->Whole);
    }
}

// A cut sweep's mark does not stay on the next build: a survey's row built after it is whole.
TEST_F(SessionEdges, ACutSweepMarksOnlyItself)
{
    session->Start("20 m");
    pty.Read(100);
    Send(text.substr(0, 200));
    QSignalSpy failed(session.get(), &SweepSession::Failed);
    pty.HangUp();
    ASSERT_TRUE(RunUntil([&] { return failed.count() == 1; }, 3000));
    session->BuildText(text);
    EXPECT_TRUE(session->Result()->Whole);
    EXPECT_EQ(session->Trend().Points().size(), 1u);
}

} // namespace
