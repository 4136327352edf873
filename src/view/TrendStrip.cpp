// The trend under the chart: the resonance and the minimum SWR of the last sweeps.
#include "TrendStrip.h"
#include "Figures.h"
#include "Texts.h"

#include <algorithm>
#include <cmath>

namespace {

// The resonance mark's purple; the SWR a dark amber that no series of the chart uses.
const QColor FrequencyColour(150, 70, 190);
const QColor SwrColour(170, 100, 0);

QString KHzShown(double khz)
{
    return QString::fromStdString(::KHzText(khz));
}

QCPItemText* Label(QCustomPlot& plot, const QColor& colour, QCPAxis* valueAxis)
{
    auto* label = new QCPItemText(&plot);
    label->setClipToAxisRect(false);
    label->position->setAxes(plot.xAxis, valueAxis);
    label->setPadding(QMargins(8, 1, 3, 1)); // clear of the point's mark
    label->setColor(colour);
    label->setBrush(QColor(255, 255, 255, 220));
    QFont font = plot.font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void Style(QCPAxis* axis, const QColor& colour, const QString& title)
{
    axis->setVisible(true);
    axis->setLabel(title);
    axis->setLabelColor(colour);
    axis->setTickLabelColor(colour);
    axis->setBasePen(QPen(colour));
    axis->setTickPen(QPen(colour));
    axis->setSubTickPen(QPen(colour));
    axis->ticker()->setTickCount(3);
}

// A value range around `low`..`high` no narrower than `least`, with a margin.
QCPRange Around(double low, double high, double least)
{
    const double middle = (low + high) / 2;
    const double half = std::max((high - low) / 2, least / 2) * 1.25;
    return {middle - half, middle + half};
}

} // namespace

TrendStrip::TrendStrip(QWidget* parent) : QCustomPlot(parent)
{
    setObjectName("TrendStrip");
    // A decimal point, as its labels and the rest of the window write figures.
    setLocale(QLocale::c());
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    for (QCPAxis* axis : {xAxis, yAxis, yAxis2}) {
        axis->setTickLabelFont(small);
        axis->setLabelFont(small);
    }
    auto ticker = QSharedPointer<QCPAxisTickerDateTime>::create();
    ticker->setDateTimeFormat("hh:mm:ss");
    ticker->setTickCount(6);
    xAxis->setTicker(ticker);
    SayAnew();
    axisRect()->setMinimumMargins(QMargins(0, 4, 0, 0));

    frequency_ = addGraph(xAxis, yAxis);
    frequency_->setName("resonance");
    frequency_->setPen(QPen(FrequencyColour, 2));
    frequency_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 6));
    swr_ = addGraph(xAxis, yAxis2);
    swr_->setName("minimum SWR");
    swr_->setPen(QPen(SwrColour, 1.5));
    swr_->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, 5));
    frequencyLabel_ = Label(*this, FrequencyColour, yAxis);
    swrLabel_ = Label(*this, SwrColour, yAxis2);
    target_ = new QCPItemStraightLine(this);
    target_->setPen(QPen(QColor(110, 110, 110), 1, Qt::DashLine));
    target_->setVisible(false);
    targetLabel_ = new QCPItemText(this);
    targetLabel_->position->setTypeX(QCPItemPosition::ptAxisRectRatio);
    targetLabel_->setPositionAlignment(Qt::AlignLeft | Qt::AlignBottom);
    targetLabel_->setColor(QColor(110, 110, 110));
    targetLabel_->setFont(font());
    targetLabel_->setVisible(false);
    Bind(this, "toolTip",
         Tx("TrendStrip", "Тренд: резонанс (или частота минимума КСВ) и минимальный КСВ "
                          "последних сканирований этого диапазона"));
}

void TrendStrip::SayAnew()
{
    Style(yAxis, FrequencyColour, tr("кГц"));
    Style(yAxis2, SwrColour, tr("мин. КСВ"));
    if (targetLabel_)
        targetLabel_->setText(tr("цель %1 кГц").arg(target_->point1->coords().y(), 0, 'f', 0));
}

void TrendStrip::changeEvent(QEvent* event)
{
    QCustomPlot::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        SayAnew(); // the labels at the points are made again with the trend
}

void TrendStrip::SetTarget(double khz)
{
    const double now = target_->visible() ? target_->point1->coords().y() : 0;
    if (now == (khz > 0 ? khz : 0))
        return;
    target_->point1->setCoords(0, khz);
    target_->point2->setCoords(1, khz);
    target_->setVisible(khz > 0);
    targetLabel_->position->setCoords(0.01, khz);
    targetLabel_->setText(tr("цель %1 кГц").arg(khz, 0, 'f', 0));
    targetLabel_->setVisible(khz > 0);
    Show(shown_);
}

void TrendStrip::Show(const SweepTrend& trend)
{
    shown_ = trend;
    QVector<double> times, khz, swr;
    for (const TrendPoint& p : trend.Points()) {
        times << p.Time;
        khz << p.KHz;
        swr << p.MinimumSwr;
    }
    // Not taken as sorted: the clock may have been set back between two sweeps.
    frequency_->setData(times, khz);
    swr_->setData(times, swr);
    frequencyLabel_->setVisible(!times.isEmpty());
    swrLabel_->setVisible(!times.isEmpty());
    if (times.isEmpty()) {
        replot(QCustomPlot::rpQueuedReplot);
        return;
    }
    // Room on the right for the labels of the latest point, so that they cover no other.
    const double span = std::max(times.back() - times.front(), 30.0);
    xAxis->setRange(times.front() - span * 0.03, times.back() + span * 0.3);
    // The target in sight, so the way to it shows.
    if (target_->visible())
        khz << target_->point1->coords().y();
    const auto [kLow, kHigh] = std::minmax_element(khz.begin(), khz.end());
    yAxis->setRange(Around(*kLow, *kHigh, 10));
    const auto [sLow, sHigh] = std::minmax_element(swr.begin(), swr.end());
    yAxis2->setRange(Around(*sLow, *sHigh, 0.2));

    const TrendPoint& last = trend.Points().back();
    frequencyLabel_->position->setCoords(last.Time, last.KHz);
    frequencyLabel_->setText(TrendFrequencyText(trend));
    swrLabel_->position->setCoords(last.Time, last.MinimumSwr);
    swrLabel_->setText(tr("КСВ %1").arg(last.MinimumSwr, 0, 'f', 2));
    // Two labels at nearly one height would cover each other: the upper point's goes above
    // it, the lower one's below.
    const double frequencyAt = (last.KHz - yAxis->range().lower) / yAxis->range().size();
    const double swrAt = (last.MinimumSwr - yAxis2->range().lower) / yAxis2->range().size();
    const bool close = std::abs(frequencyAt - swrAt) < 0.25;
    const bool frequencyAbove = frequencyAt >= swrAt;
    frequencyLabel_->setPositionAlignment(Qt::AlignLeft | (!close           ? Qt::AlignVCenter
                                                           : frequencyAbove ? Qt::AlignBottom
                                                                            : Qt::AlignTop));
    swrLabel_->setPositionAlignment(Qt::AlignLeft | (!close           ? Qt::AlignVCenter
                                                     : frequencyAbove ? Qt::AlignTop
                                                                      : Qt::AlignBottom));
    replot(QCustomPlot::rpQueuedReplot);
}

QString TrendFrequencyText(const SweepTrend& trend)
{
    const auto& points = trend.Points();
    if (points.empty())
        return {};
    const TrendPoint& last = points.back();
    QString text = (last.Resonant ? Tr("TrendStrip", "резонанс %1 кГц")
                                  : Tr("TrendStrip", "мин. КСВ на %1 кГц"))
                       .arg(KHzShown(last.KHz));
    if (points.size() > 1) {
        const double change = last.KHz - points[points.size() - 2].KHz;
        text += QString(" (%1%2)").arg(change > 0 ? "+" : "", KHzShown(change));
    }
    return text;
}
