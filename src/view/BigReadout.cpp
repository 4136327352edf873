// The figures that matter at the antenna, large enough to read from five metres.
#include "BigReadout.h"
#include "Texts.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

QString KHzOf(double khz)
{
    return std::isnan(khz) ? QString("—")
                           : QString::number(khz, 'f', khz == std::round(khz) ? 0 : 1);
}

} // namespace

BigReadout::BigReadout(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("BigReadout");
    Caption(this, Tx("BigReadout", "Крупно"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(false);
    setMinimumSize(480, 320);
}

QColor BigReadout::SwrColour(double swr)
{
    if (std::isnan(swr))
        return QColor(200, 200, 200);
    return swr <= 1.5 ? QColor(76, 208, 106)
           : swr <= 2 ? QColor(232, 189, 58)
                      : QColor(255, 107, 87);
}

void BigReadout::Show(const BigFigures& figures)
{
    figures_ = figures;
    update();
}

void BigReadout::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_F11) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void BigReadout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(16, 18, 20));
    const BigFigures& f = figures_;
    const int h = height(), w = width(), margin = w / 30;
    auto line = [&](const QString& text, double size, const QColor& colour, int top, int height,
                    bool bold = true) {
        QFont font = p.font();
        font.setPixelSize(std::max(10, static_cast<int>(h * size)));
        font.setBold(bold);
        // Shrunk until it fits the width: a long advice keeps its size on a wide screen only.
        while (QFontMetrics(font).horizontalAdvance(text) > w - 2 * margin && font.pixelSize() > 10)
            font.setPixelSize(font.pixelSize() * 9 / 10);
        p.setFont(font);
        p.setPen(colour);
        p.drawText(QRect(margin, top, w - 2 * margin, height), Qt::AlignCenter, text);
    };
    const QColor dim(154, 160, 166), white(240, 240, 240);
    QString head = f.Band;
    if (f.Sweeping)
        head += tr(" · идет сканирование: %1").arg(f.Points);
    if (!f.Fault.isEmpty())
        head += " · " + f.Fault;
    line(head, 0.055, f.Fault.isEmpty() ? dim : QColor(255, 107, 87), h * 2 / 100, h * 8 / 100,
         !f.Fault.isEmpty());
    const QColor colour = SwrColour(f.MinimumSwr);
    QString swr = tr("КСВ —");
    if (f.Built && !std::isnan(f.MinimumSwr))
        swr = f.AtCeiling ? tr("КСВ ≥ 9.99")
                          : tr("КСВ %1").arg(QString::number(f.MinimumSwr, 'f', 2));
    line(swr, 0.24, colour, h * 10 / 100, h * 28 / 100);
    QString where = f.Built && !f.AtCeiling && !std::isnan(f.MinimumKHz)
                        ? tr("минимум на %1 кГц").arg(KHzOf(f.MinimumKHz))
                        : QString();
    line(where, 0.05, dim, h * 38 / 100, h * 7 / 100, false);
    line(f.Built ? (std::isnan(f.ResonanceKHz) ? tr("резонанса нет")
                                               : tr("резонанс %1 кГц").arg(KHzOf(f.ResonanceKHz)))
                 : (f.Sweeping ? QString("…") : tr("Нажмите «Старт»")),
         0.10, white, h * 46 / 100, h * 14 / 100);
    line(f.Advice, 0.11, QColor(255, 214, 102), h * 61 / 100, h * 15 / 100);
    line(f.AdviceMore, 0.045, dim, h * 76 / 100, h * 6 / 100, false);
    if (f.Coverage >= 0) {
        const QRect bar(margin * 3, h * 84 / 100, w - margin * 6, h * 5 / 100);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 64, 68));
        p.drawRoundedRect(bar, 6, 6);
        p.setBrush(colour);
        p.drawRoundedRect(QRect(bar.left(), bar.top(),
                                static_cast<int>(bar.width() * std::clamp(f.Coverage, 0.0, 1.0)),
                                bar.height()),
                          6, 6);
        line(tr("КСВ ≤ 2 на %1 % диапазона %2")
                 .arg(static_cast<int>(std::floor(f.Coverage * 100)))
                 .arg(f.CoverageBand),
             0.04, dim, h * 89 / 100, h * 6 / 100, false);
    }
    QFont small = p.font();
    small.setPixelSize(std::max(10, h / 40));
    small.setBold(false);
    p.setFont(small);
    p.setPen(QColor(100, 104, 108));
    p.drawText(rect().adjusted(0, 0, -margin / 2, -4), Qt::AlignRight | Qt::AlignBottom,
               tr("Esc — закрыть"));
}
