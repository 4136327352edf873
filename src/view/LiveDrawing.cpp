// The sweep drawn while it arrives.
#include "LiveDrawing.h"

#include <algorithm>
#include <climits>

#include "TChart.h"
#include "Texts.h"

// Draws a sweep point by point as its bytes arrive, with a line of text telling how far it has
// come. Begin resets the counters and ranges; Update then feeds the reader the bytes it has not
// had, PlotNew appends the resulting points to the series, and Widen and ShowRanges fit the axes
// to them. Redraw replays points already read without feeding bytes again. Update and Redraw do
// nothing before a sweep begins or after Stop. Closing texts are kept as functions, so that
// SayAnew can build them again.
QString PointCount(long long n)
{
    // Limited before the cast, since the plural form is chosen by an int and a larger count would
    // change its value.
    const int count = static_cast<int>(std::min<long long>(n, INT_MAX));
    return Tr("LiveDrawing", "%n точек", nullptr, count);
}

namespace {

QString StoppedAt(int failedAt)
{
    // Zero stands for the header, a positive number for the record, and a negative one for no
    // failure, which adds no text.
    if (failedAt == 0)
        return Tr("LiveDrawing", "; заголовок не читается");
    if (failedAt > 0)
        return Tr("LiveDrawing", "; запись %1 не читается").arg(failedAt);
    return {};
}

} // namespace

std::function<QString()> DoneText(const SweepStreamReader& reader, long long seconds, bool lost)
{
    // The figures only: the reader is gone when the line is said again.
    const auto& points = reader.Points();
    const long long count = static_cast<long long>(points.size());
    const int from = points.empty() ? 0 : points.front().FrequencyKHz;
    const int to = points.empty() ? 0 : points.back().FrequencyKHz;
    const int failedAt = reader.FailedAt();
    // Copies just the names used inside. Using `points` here would copy the whole vector into the
    // function.
    return [=] {
        QString text = (lost ? Tr("LiveDrawing", "Прервано: ") : Tr("LiveDrawing", "Готово: ")) +
                       PointCount(count);
        if (count > 0)
            text += Tr("LiveDrawing", ", %1–%2 кГц").arg(from).arg(to);
        return text + Tr("LiveDrawing", ", %1 с").arg(seconds) + StoppedAt(failedAt);
    };
}

// The chart owns the text item once it is made with the chart as parent, so nothing here deletes
// it.
LiveDrawing::LiveDrawing(TChart& chart) : chart_(chart), progress_(new QCPItemText(&chart))
{
    progress_->setObjectName("LiveProgress");
    progress_->position->setType(QCPItemPosition::ptAxisRectRatio);
    progress_->position->setCoords(0.99, 0.01);
    progress_->setPositionAlignment(Qt::AlignRight | Qt::AlignTop);
    progress_->setColor(Qt::darkGray);
    progress_->setBrush(QColor(255, 255, 255, 210));
    progress_->setPadding(QMargins(3, 1, 3, 1));
    progress_->setVisible(false);
}

LiveDrawing::~LiveDrawing() = default;

void LiveDrawing::Begin(const SweepStore& store, ShownQuantities shown, bool runGoesOn)
{
    // The previous sweep as it stands now: nothing of the store is read after this call.
    previous_.clear();
    if (store.SweepCount > 1 && store.PreviousSweep.Held())
        previous_.assign(store.PreviousSweep.Points.get(),
                         store.PreviousSweep.Points.get() + store.PreviousSweep.FilledCount);
    BeginWithPrevious(shown, runGoesOn);
}

void LiveDrawing::BeginWithPrevious(ShownQuantities shown, bool runGoesOn)
{
    shown_ = shown;
    reader_ = SweepStreamReader();
    viewing_ = view_;
    viewed_.clear();
    fed_ = 0;
    plotted_ = plottedPrevious_ = 0;
    any_ = anyValue_ = anySwr_ = false;
    lowest_ = LowestReflection();
    active_ = true;
    if (!runGoesOn)
        chart_.ClearAnalysis();
    clock_.start();
    ClearAllSeries(chart_);
    // In a run the sweep just built stays in sight, dotted, while the next one grows over it.
    if (runGoesOn && !previous_.empty()) {
        const int count = static_cast<int>(previous_.size());
        PutPoints(chart_, 4, previous_.data(), 0, count, shown_, true);
        Widen(previous_.data(), 0, count, false);
        // Counts the whole previous sweep as drawn, so PlotNew adds none of it twice: with 100
        // points here and 10 read, its range [100, 10) is empty.
        plottedPrevious_ = count;
    }
    done_ = nullptr; // the line follows the sweep again
    progress_->setText(Progress());
    progress_->setVisible(true);
    if (runGoesOn)
        ShowRanges(); // one redraw, queued: the end of a sweep has drawn enough already
    else
        chart_.Repaint();
}

void LiveDrawing::Restart(const SweepStore& store, ShownQuantities shown)
{
    // Begin starts the clock afresh; the saved copy puts the first start back, so the seconds go
    // on counting.
    const QElapsedTimer clock = clock_;
    Begin(store, shown, false);
    clock_ = clock;
}

void LiveDrawing::Update(std::string_view received, std::string_view waiting)
{
    if (!active_)
        return;
    const size_t total = received.size() + waiting.size();
    if (total < fed_) { // the stream began anew under us: follow it from its start
        // Works from the copy in previous_, as no store is at hand. It also sets fed_ to 0, so the
        // code below feeds the stream from its first byte.
        BeginWithPrevious(shown_, false);
    }
    // fed_ is a position in both parts joined. With 100 received, 20 waiting and 90 fed, the last
    // 10 received go in, then all 20; with 110 fed, only the waiting bytes from 10 on.
    if (fed_ < received.size()) {
        reader_.Feed(received.substr(fed_));
        reader_.Feed(waiting);
    } else {
        reader_.Feed(waiting.substr(fed_ - received.size()));
    }
    fed_ = total;
    PlotNew();
    done_ = nullptr;
    progress_->setText(Progress());
    ShowRanges();
}

void LiveDrawing::ShowRanges()
{
    // A null pointer tells the chart that no point has yet given a value for that scale.
    const QCPRange values(valueLow_, valueHigh_), swr(swrLow_, swrHigh_);
    if (any_)
        chart_.ShowKnownRanges({keyLow_, keyHigh_}, anyValue_ ? &values : nullptr,
                               anySwr_ ? &swr : nullptr, lowest_.Index());
    else
        chart_.replot(QCustomPlot::rpQueuedReplot);
}

void LiveDrawing::Redraw(ShownQuantities shown)
{
    if (!active_)
        return;
    shown_ = shown;
    ClearAllSeries(chart_);
    plotted_ = plottedPrevious_ = 0;
    any_ = anyValue_ = anySwr_ = false;
    lowest_ = LowestReflection();
    PlotNew();
    ShowRanges();
}

void LiveDrawing::Stop()
{
    // Taken before the flags change, so that stopping with nothing on show costs no redraw.
    const bool shown = active_ || progress_->visible();
    active_ = false;
    progress_->setVisible(false);
    if (shown)
        chart_.replot(QCustomPlot::rpQueuedReplot);
}

void LiveDrawing::ShowDone(std::function<QString()> said)
{
    done_ = std::move(said);
    // Called at once, so `said` must not be empty.
    progress_->setText(done_());
    progress_->setVisible(true);
    chart_.replot(QCustomPlot::rpQueuedReplot);
}

void LiveDrawing::SayMore(std::function<QString()> more)
{
    // Adds to a closing line only, not to a running count. The old function is copied into the new
    // one because ShowDone overwrites done_; a later SayAnew thus rebuilds both sentences.
    if (done_ && progress_->visible() && !active_)
        ShowDone([before = done_, more = std::move(more)] { return before() + " · " + more(); });
    else
        ShowDone(std::move(more));
}

QString LiveDrawing::Progress() const
{
    const auto& points = reader_.Points();
    QString text = Heading() + Tr("LiveDrawing", "Прием: ") +
                   PointCount(static_cast<long long>(points.size()));
    if (!points.empty())
        text += Tr("LiveDrawing", ", %1 кГц").arg(points.back().FrequencyKHz);
    // Whole seconds, rounded down: 2900 ms reads 2. Before the first sweep the clock is not valid
    // and 0 is shown.
    text += Tr("LiveDrawing", ", %1 с").arg(clock_.isValid() ? clock_.elapsed() / 1000 : 0);
    return text + StoppedAt(reader_.FailedAt());
}

void LiveDrawing::PlotNew()
{
    const auto& read = reader_.Points();
    const int n = static_cast<int>(read.size());
    const SweepPoint* points = read.data();
    if (viewing_) {
        // viewed_ trails the reader: with 40 viewed and 55 read, 15 are copied over and changed in
        // place, and the reader's own points stay as read.
        const int had = static_cast<int>(viewed_.size());
        viewed_.insert(viewed_.end(), read.begin() + had, read.end());
        viewing_(viewed_.data() + had, n - had);
        // Taken after the insert, which may move the vector's storage.
        points = viewed_.data();
    }
    PutPoints(chart_, 1, points, plotted_, n, shown_, true);
    Widen(points, plotted_, n, true);
    plotted_ = n;
    // The previous sweep over the same index range, as the graph build reads it.
    if (!previous_.empty()) {
        const int upTo = std::min(n, static_cast<int>(previous_.size()));
        PutPoints(chart_, 4, previous_.data(), plottedPrevious_, upTo, shown_, true);
        Widen(previous_.data(), plottedPrevious_, upTo, false);
        // Must not fall: in a run it already stands at the full count while upTo is still small,
        // and a lower value would append the same points again.
        plottedPrevious_ = std::max(plottedPrevious_, upTo);
    }
}

void LiveDrawing::Widen(const SweepPoint* points, int from, int to, bool current)
{
    if (!shown_.R && !shown_.X && !shown_.Swr)
        return;
    for (int i = from; i < to; ++i) {
        const SweepPoint& p = points[i];
        const double f = p.FrequencyKHz;
        // The first value sets both ends, so the zeros the fields start with never stretch a
        // range.
        auto take = [](bool& any, double& low, double& high, double v) {
            low = any ? std::min(low, v) : v;
            high = any ? std::max(high, v) : v;
            any = true;
        };
        if (shown_.R && p.R != NoValue)
            take(anyValue_, valueLow_, valueHigh_, p.R);
        if (shown_.X && p.X != NoValue)
            take(anyValue_, valueLow_, valueHigh_, p.X);
        if (shown_.Swr)
            take(anySwr_, swrLow_, swrHigh_, p.Swr);
        take(any_, keyLow_, keyHigh_, f);
        // The lowest SWR by the graph build's own rule.
        if (current && shown_.Swr && p.R != NoValue && p.X != NoValue &&
            !(p.R >= 9999 || p.X <= -99 || p.X >= 999))
            lowest_.Add(i, p.R, p.X);
    }
}

void LiveDrawing::SayAnew()
{
    if (!progress_->visible())
        return;
    // A closing text goes before the running one; Begin and Update empty done_, so a sweep under
    // way shows its progress.
    progress_->setText(done_ ? done_() : Progress());
    chart_.replot(QCustomPlot::rpQueuedReplot);
}
