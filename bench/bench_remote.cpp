// The page for a phone: what a build pushed to its pages costs at the end of a sweep.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWebSocket>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

#include "RemoteServer.h"
#include "SweepParser.h"
#include "SweepSession.h"
#include "SweepText.h"
#include "TApdComPort.h"

namespace {

void RunEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The largest sweep, built as the session builds it.
std::shared_ptr<const SweepBuild> LargestBuild()
{
    SweepStreamReader reader;
    reader.Feed(SweepText({140000, 4, 30005}));
    auto build = std::make_shared<SweepBuild>();
    build->Band = "20 m";
    build->Sweep = 1;
    build->Whole = true;
    for (const SweepPoint& p : reader.Points())
        build->Current.push_back({double(p.FrequencyKHz), p.Swr, double(p.R), double(p.X)});
    build->Count = static_cast<int>(build->Current.size());
    build->Analysis = Analyse(build->Current);
    return build;
}

// A build handed to the server with N pages open. Arg 1: what the session's signal takes at
// the end of the sweep; arg 2 = 1: and the push to the pages that follows it.
void BM_BuildPushedToPages(benchmark::State& state)
{
    const bool push = state.range(1) == 1;
    TApdComPort port("/nonexistent/config.ini");
    SweepSession session(port);
    RemoteServer server(session);
    server.SetLog({});
    server.Listen(QHostAddress::LocalHost, 0);
    std::vector<std::unique_ptr<QWebSocket>> pages;
    for (int i = 0; i < state.range(0); ++i) {
        pages.push_back(std::make_unique<QWebSocket>());
        pages.back()->open(
            QUrl(QString("ws://127.0.0.1:%1/ws?token=%2").arg(server.Port()).arg(server.Token())));
    }
    for (int i = 0; i < 200 && server.Clients() < state.range(0); ++i)
        RunEvents(10);
    if (server.Clients() != state.range(0))
        state.SkipWithError("the pages did not connect");
    // When each page had the build: from the push to the last page, and first page to last.
    QElapsedTimer clock;
    clock.start();
    std::vector<qint64> arrived;
    for (auto& page : pages)
        QObject::connect(page.get(), &QWebSocket::binaryMessageReceived, [&](const QByteArray& m) {
            if (m.startsWith("{\"type\":\"state\""))
                arrived.push_back(clock.nsecsElapsed());
        });
    double lastSum = 0, spreadSum = 0;
    int delivered = 0;
    const std::shared_ptr<const SweepBuild> largest = LargestBuild();
    std::shared_ptr<const SweepBuild> build = std::make_shared<SweepBuild>(*largest);
    for (auto _ : state) {
        arrived.clear();
        const qint64 pushed = clock.nsecsElapsed();
        emit session.Built(build);
        if (push)
            server.PushNow();
        state.PauseTiming();
        RunEvents(30);                                  // the pages read it before the next
        build = std::make_shared<SweepBuild>(*largest); // a new build, as each sweep's is
        if (push && !pages.empty() && arrived.size() == pages.size()) {
            const auto [first, last] = std::minmax_element(arrived.begin(), arrived.end());
            lastSum += (*last - pushed) / 1e6;
            spreadSum += (*last - *first) / 1e6;
            ++delivered;
        }
        state.ResumeTiming();
    }
    state.counters["state_bytes"] = static_cast<double>(server.State().size());
    if (delivered > 0) {
        state.counters["to_last_page_ms"] = lastSum / delivered;
        state.counters["first_to_last_page_ms"] = spreadSum / delivered;
    }
}
BENCHMARK(BM_BuildPushedToPages)
    ->ArgNames({"pages", "push"})
    ->Args({8, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace
