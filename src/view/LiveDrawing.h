// The sweep drawn while it arrives.
#pragma once

#include <QElapsedTimer>
#include <functional>
#include <string_view>
#include <vector>

#include "Analysis.h"
#include "ChartOps.h"
#include "SweepParser.h"

class QCPItemText;

// "1 точка", "2 точки", "5 точек", "21 точка": a count of points in Russian.
QString PointCount(long long n);
// What the progress line says when a sweep is complete: its points, span and seconds, and
// where the reading stopped when a record did not convert.
std::function<QString()> DoneText(const SweepStreamReader& reader, long long seconds,
                                  bool lost = false);

// The sweep drawn while it arrives: the complete records of the bytes received so far, plotted
// as a graph build would plot them now. It only reads the received bytes and the store.
// Each update costs what arrived since the last one: new records are parsed once and
// appended to the series.
class LiveDrawing
{
public:
    explicit LiveDrawing(TChart& chart);
    ~LiveDrawing();

    // A sweep begins: the chart is emptied and follows the stream from its first byte.
    // `runGoesOn`: the next sweep of a run; the last build's summary and marks stay, and its
    // sweep stays drawn dotted, while the next one arrives.
    void Begin(const SweepStore& store, ShownQuantities shown, bool runGoesOn = false);
    // The same sweep drawn anew from its first byte (the points are seen at another end of the
    // line): the summary of the build before goes, the clock goes on.
    void Restart(const SweepStore& store, ShownQuantities shown);
    // The stream so far is `received` followed by `waiting` (bytes taken and not yet taken).
    void Update(std::string_view received, std::string_view waiting);
    // Plots what was read anew, for other quantities (after "Перерисовать").
    void Redraw(ShownQuantities shown);
    // What each point read becomes before it is drawn (the antenna end of a feedline); empty:
    // drawn as read. A sweep under way follows it after Redraw.
    void SetPointView(std::function<void(SweepPoint*, int)> view)
    {
        view_ = viewing_ = std::move(view);
        viewed_.clear();
    }
    // The graph build or a band change takes over; the progress line goes.
    void Stop();

    bool Active() const { return active_; }
    int Points() const { return static_cast<int>(reader_.Points().size()); }
    // The progress line: points, frequency reached, seconds since the start.
    QString Progress() const;
    // The progress line says the sweep is complete (whether or not it is drawn live); `said`
    // makes its text, again after a change of language.
    void ShowDone(std::function<QString()> said);
    // A sentence added to the line that says the sweep is complete (or said alone).
    void SayMore(std::function<QString()> more);
    // What the progress line says first ("Повтор: сканирование 7 · "), until changed; made
    // anew in the language in force.
    void SetHeading(std::function<QString()> heading) { heading_ = std::move(heading); }
    QString Heading() const { return heading_ ? heading_() : QString(); }
    // The line said again in the language now in force.
    void SayAnew();

private:
    void BeginWithPrevious(ShownQuantities shown, bool runGoesOn);
    void PlotNew();
    // Widens the known ranges by points [from, to) of a sweep.
    void Widen(const SweepPoint* points, int from, int to, bool current);
    void ShowRanges();

    TChart& chart_;
    QCPItemText* progress_;
    // The previous sweep's points, copied when the sweep began.
    std::vector<SweepPoint> previous_;
    ShownQuantities shown_;
    SweepStreamReader reader_;
    std::function<void(SweepPoint*, int)> view_, viewing_;
    std::vector<SweepPoint> viewed_; // the points read, as view_ makes them
    size_t fed_ = 0;                 // bytes of the stream given to the reader
    int plotted_ = 0;                // points of the current sweep on the chart
    int plottedPrevious_ = 0;        // points of the previous sweep on the chart
    bool active_ = false;
    // What the points drawn so far span, and the lowest SWR of the current sweep.
    bool any_ = false, anyValue_ = false, anySwr_ = false;
    double keyLow_ = 0, keyHigh_ = 0, valueLow_ = 0, valueHigh_ = 0, swrLow_ = 0, swrHigh_ = 0;
    LowestReflection lowest_;
    QElapsedTimer clock_;
    std::function<QString()> heading_, done_;
};
