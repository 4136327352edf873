// "Согласование": the L networks that match the antenna at one frequency.
#include "MatchWindow.h"
#include "Figures.h"
#include "Texts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Words and draws L networks, and lets the user pick a frequency and one of the networks found for
// it. SetChoices fills the combo box silently; a name picked there goes through WhereChosen to the
// frequency box, whose changes leave as FrequencyChosen. The networks come back through ShowMatch,
// or a reason for having none through ShowNothing, and a row selected in the list leaves as
// NetworkChosen. The last entry of the combo box stands for a typed frequency and carries no
// value, which is how the handlers tell it from the named ones.
constexpr int NameRole = Qt::UserRole + 1;

// `value` rounded to three significant digits.
double Rounded(double value)
{
    // Zero has no logarithm and an infinity or NaN no magnitude, so they go back as they came.
    if (value == 0 || !std::isfinite(value))
        return value;
    // For 1234 the magnitude is 3 and the scale 10: 123.4 rounds to 123, giving 1230. For 0.04567
    // they are -2 and 0.0001, giving 0.0457.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const double scale = std::pow(10.0, magnitude - 2);
    return std::round(value / scale) * scale;
}

// `value` to three significant digits, without an exponent.
QString ThreeShown(double value)
{
    return QString::fromStdString(::ThreeDigits(value));
}

void DrawInductor(QPainter& p, QPointF from, QPointF to)
{
    // Four half turns along the line.
    const QLineF line(from, to);
    const double turn = line.length() / 4;
    const double angle = line.angle();
    p.save();
    p.translate(from);
    // QLineF counts angles counter-clockwise and QPainter turns clockwise, hence the minus. A line
    // straight down has the angle 270, and turning by -270 points the x axis down, so the arcs can
    // be laid along x for any direction.
    p.rotate(-angle);
    QPainterPath path(QPointF(0, 0));
    // Each arc starts at the left end of its square and goes over the top to the right end, where
    // the next begins. A 36 pixel line gives four turns of 9.
    for (int i = 0; i < 4; ++i)
        path.arcTo(QRectF(i * turn, -turn / 2, turn, turn), 180, -180);
    p.drawPath(path);
    p.restore();
}

// `along` is the unit vector of the line and `across` its perpendicular, so the plates stand
// square to it in any direction. The ends must differ, as the length is divided by. From (52, 12)
// to (88, 12) the plates stand at x = 67 and 73, each from y = 4 to 20.
void DrawCapacitor(QPainter& p, QPointF from, QPointF to)
{
    const QLineF line(from, to);
    const QPointF mid = line.center();
    const QPointF along = (to - from) / line.length();
    const QPointF across(-along.y(), along.x());
    const double gap = 3, plate = 8;
    p.drawLine(from, mid - along * gap);
    p.drawLine(mid + along * gap, to);
    p.drawLine(mid - along * gap - across * plate, mid - along * gap + across * plate);
    p.drawLine(mid + along * gap - across * plate, mid + along * gap + across * plate);
}

// An absent element is drawn as plain wire, which keeps the top wire whole when a network has no
// series element.
void DrawElement(QPainter& p, const MatchElement& e, QPointF from, QPointF to)
{
    if (e.Kind == MatchElement::Inductor)
        DrawInductor(p, from, to);
    else if (e.Kind == MatchElement::Capacitor)
        DrawCapacitor(p, from, to);
    else
        p.drawLine(from, to);
}

} // namespace

// Values come in henries and farads. 1.234e-6 H is 1234 nH, rounded to 1230, so it is shown in µH;
// an absent element gives an empty string.
QString ElementText(const MatchElement& element)
{
    switch (element.Kind) {
    case MatchElement::Inductor:
        // The unit after the rounding: 999.6 nH is 1.00 µH, not 1000 nH.
        return Rounded(element.Value * 1e9) < 1000
                   ? Tr("MatchWindow", "L %1 нГн").arg(ThreeShown(element.Value * 1e9))
                   : Tr("MatchWindow", "L %1 мкГн").arg(ThreeShown(element.Value * 1e6));
    case MatchElement::Capacitor:
        return Tr("MatchWindow", "C %1 пФ").arg(ThreeShown(element.Value * 1e12));
    case MatchElement::Absent:
        break;
    }
    return {};
}

QString NetworkText(const LNetwork& network)
{
    QStringList parts; // a line each: the list stays narrow
    if (network.Series.Kind != MatchElement::Absent)
        parts << ElementText(network.Series) + Tr("MatchWindow", " последовательно");
    // Without a series element the input and the antenna are the same node, so a lone shunt is
    // only called parallel. Otherwise the side matters and is named.
    if (network.Shunt.Kind != MatchElement::Absent)
        parts << ElementText(network.Shunt) + (network.Series.Kind == MatchElement::Absent
                                                   ? Tr("MatchWindow", " параллельно")
                                               : network.ShuntAt == LNetwork::AtLoad
                                                   ? Tr("MatchWindow", " параллельно антенне")
                                                   : Tr("MatchWindow", " параллельно входу"));
    QString text = parts.join("\n");
    if (network.Swr2)
        text += Tr("MatchWindow", "\nКСВ ≤ 2: %1–%2 кГц (%3 кГц)")
                    .arg(network.Swr2->FromKHz, 0, 'f', 0)
                    .arg(network.Swr2->ToKHz, 0, 'f', 0)
                    .arg(network.Swr2->WidthKHz(), 0, 'f', 0);
    else
        text += Tr("MatchWindow", "\nКСВ ≤ 2: уже шага сканирования");
    return text;
}

QPixmap NetworkSchematic(const LNetwork& network)
{
    const qreal ratio = 2; // drawn sharp on any screen
    QPixmap pixmap(QSize(150, 56) * ratio);
    // The bitmap has 300 by 112 pixels, but with the ratio set before the painter starts, all
    // coordinates below are in a space of 150 by 56.
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.4));
    const double top = 12, bottom = 46, left = 18, right = 126;
    // The analyser's port and the antenna.
    p.drawEllipse(QPointF(left - 8, (top + bottom) / 2), 7, 7);
    p.drawText(QRectF(left - 16, (top + bottom) / 2 - 7, 16, 14), Qt::AlignCenter, "~");
    p.drawLine(QPointF(left - 8, top), QPointF(left - 8, (top + bottom) / 2 - 7));
    p.drawLine(QPointF(left - 8, (top + bottom) / 2 + 7), QPointF(left - 8, bottom));
    p.drawRect(QRectF(right + 6, (top + bottom) / 2 - 8, 14, 16));
    p.drawText(QRectF(right + 6, (top + bottom) / 2 - 8, 14, 16), Qt::AlignCenter, "Z");
    p.drawLine(QPointF(right + 13, top), QPointF(right + 13, (top + bottom) / 2 - 8));
    p.drawLine(QPointF(right + 13, (top + bottom) / 2 + 8), QPointF(right + 13, bottom));
    // Ground along the bottom; the series element in the top wire.
    p.drawLine(QPointF(left - 8, bottom), QPointF(right + 13, bottom));
    // The series element takes x from 52 to 88. The shunt stands at 118, on the antenna's side of
    // it, or at 32, on the analyser's.
    const double shuntX = network.ShuntAt == LNetwork::AtLoad ? right - 8 : left + 14;
    const double seriesFrom = 52, seriesTo = 88;
    p.drawLine(QPointF(left - 8, top), QPointF(seriesFrom, top));
    DrawElement(p, network.Series, QPointF(seriesFrom, top), QPointF(seriesTo, top));
    p.drawLine(QPointF(seriesTo, top), QPointF(right + 13, top));
    // An absent shunt has to be skipped here: DrawElement would draw it as a wire from the top to
    // ground, which reads as a short circuit.
    if (network.Shunt.Kind != MatchElement::Absent) {
        DrawElement(p, network.Shunt, QPointF(shuntX, top), QPointF(shuntX, bottom));
        // Set only now, so that the port's circle and the antenna's box above stay hollow while
        // the joints are filled.
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(shuntX, top), 1.8, 1.8);
        p.drawEllipse(QPointF(shuntX, bottom), 1.8, 1.8);
    }
    return pixmap;
}

MatchWindow::MatchWindow(QWidget* parent) : QWidget(parent, Qt::Tool)
{
    setObjectName("MatchWindow");
    Caption(this, Tx("MatchWindow", "Согласование"));
    Where = new QComboBox;
    Frequency = new QDoubleSpinBox;
    Frequency->setDecimals(1);
    Bind(Frequency, "suffix", Tx("MatchWindow", " кГц"));
    Frequency->setKeyboardTracking(false); // a box would follow each key typed
    Load = new QLabel;
    Load->setWordWrap(true);
    Networks = new QListWidget;
    // Every schematic has the same size, so one of a default network serves to measure it: 300 by
    // 112 over the ratio 2 gives icons of 150 by 56.
    Networks->setIconSize(NetworkSchematic({}).size() / NetworkSchematic({}).devicePixelRatio());
    Networks->setSpacing(3);
    Networks->setWordWrap(true);
    auto* row = new QHBoxLayout;
    row->addWidget(Caption(new QLabel, Tx("MatchWindow", "Частота:")));
    row->addWidget(Where, 1);
    row->addWidget(Frequency);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(Load);
    layout->addWidget(Networks, 1);
    auto* hint =
        Caption(new QLabel, Tx("MatchWindow",
                               "Выбранная цепь рисуется на графике пунктиром: КСВ антенны с ней."));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    resize(480, 380);
    // Escape goes through close(), so closeEvent runs and Closed is emitted just as for the title
    // bar's button.
    connect(new QShortcut(Qt::Key_Escape, this), &QShortcut::activated, this, &QWidget::close);
    // `activated` comes from the user's picks only, so the setCurrentIndex calls in this class do
    // not lead back into WhereChosen.
    connect(Where, qOverload<int>(&QComboBox::activated), this, &MatchWindow::WhereChosen);
    connect(Frequency, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double khz) {
        // SetChoices adds the typed entry last. While the combo box is still empty this is -1,
        // which equals the current index, so nothing is switched.
        const int typed = Where->count() - 1;
        // The box keeps a tenth of a kHz: a named frequency within it is still that one.
        if (Where->currentIndex() != typed &&
            std::fabs(Where->currentData().toDouble() - khz) > 0.05)
            Where->setCurrentIndex(typed);
        emit FrequencyChosen(khz);
    });
    connect(Networks, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit NetworkChosen(row);
    });
}

void MatchWindow::SetChoices(const std::vector<MatchChoice>& choices, double lowKHz, double highKHz)
{
    // The choice made before is kept by its name: a marker moved is still that marker.
    const QString before = Where->currentData(NameRole).toString();
    // Filling the boxes must not look like a choice by the user: no FrequencyChosen leaves from
    // here, and the frequency that results is read with FrequencyKHz.
    const QSignalBlocker blockWhere(Where), blockFrequency(Frequency);
    Where->clear();
    for (const MatchChoice& c : choices) {
        Where->addItem(tr("%1: %2 кГц").arg(c.Name).arg(c.KHz, 0, 'f', 1), c.KHz);
        Where->setItemData(Where->count() - 1, c.Key, NameRole);
    }
    // The invalid value marks the typed entry; WhereChosen and the end of this method test for it
    // with isValid.
    Where->addItem(tr("своя"), QVariant());
    Where->setItemData(Where->count() - 1, "typed", NameRole);
    // The box moves a value outside the new span to the nearer end: 7100 with a span of 1000 to
    // 5000 becomes 5000.
    Frequency->setRange(lowKHz, highKHz);
    // On the first fill, or when the kept key is no longer offered, the first entry is taken; with
    // no choices given that is the typed one.
    const int kept = before.isEmpty() ? -1 : Where->findData(before, NameRole);
    Where->setCurrentIndex(kept >= 0 ? kept : 0);
    if (Where->currentData().isValid())
        Frequency->setValue(Where->currentData().toDouble());
}

double MatchWindow::FrequencyKHz() const
{
    return Frequency->value();
}

void MatchWindow::WhereChosen()
{
    if (!Where->currentData().isValid())
        return; // typed: the box keeps its value
    const double khz = Where->currentData().toDouble();
    if (Frequency->value() == khz)
        emit FrequencyChosen(khz);
    else
        Frequency->setValue(khz); // which says it
}

void MatchWindow::ShowMatch(const SweepMatch& match, const QString& side)
{
    // Clearing and filling can move the current row, which would go out as NetworkChosen without
    // anyone having chosen.
    const QSignalBlocker block(Networks);
    Networks->clear();
    // The sign is written apart from the size so that it stands before the j: a reactance of
    // -12.34 reads "− j12.3".
    const double r = match.Load.real(), x = match.Load.imag();
    QString load = tr("%1 кГц, %2: Z = %3 %4 j%5 Ом")
                       .arg(match.KHz, 0, 'f', 1)
                       .arg(side)
                       .arg(r, 0, 'f', 1)
                       .arg(x < 0 ? "−" : "+")
                       .arg(std::fabs(x), 0, 'f', 1);
    if (match.Networks.empty())
        load += tr("\nКСВ не выше 1.05: согласующая цепь не нужна.");
    Load->setText(load);
    // Rows keep the order of match.Networks, so the index in NetworkChosen is an index into that
    // vector.
    for (const LNetwork& network : match.Networks)
        Networks->addItem(
            new QListWidgetItem(QIcon(NetworkSchematic(network)), NetworkText(network)));
}

void MatchWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    emit Closed();
}

void MatchWindow::ShowNothing(const QString& why)
{
    const QSignalBlocker block(Networks);
    Networks->clear();
    Load->setText(why);
}
