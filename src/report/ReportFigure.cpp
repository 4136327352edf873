// The report's pictures as SVG text and as QPainter strokes, from one list of shapes.
#include "ReportFigure.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <cmath>

namespace {

// A tenth of a unit is finer than any screen or printer shows a 1000-unit-wide figure.
QString Num(double value)
{
    // SVG has no notation for NaN or infinity in a coordinate, so such a value becomes 0 and the
    // markup stays readable.
    if (!std::isfinite(value))
        value = 0;
    QString text = QString::number(value, 'f', 1);
    if (text.endsWith(".0"))
        text.chop(2);
    // A small negative value such as -0.04 can round to "-0.0", which the step above cuts to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

QString Colour(const Rgba& c)
{
    // Two hex digits a channel, padded with a zero: 255, 128, 5 gives #ff8005. Alpha is left out
    // here and written by the callers as a separate opacity attribute.
    return QString("#%1%2%3")
        .arg(c.R, 2, 16, QChar('0'))
        .arg(c.G, 2, 16, QChar('0'))
        .arg(c.B, 2, 16, QChar('0'));
}

// The dashes in units of the figure, as SVG's stroke-dasharray and QPen's pattern (in widths).
std::vector<double> DashesOf(Dash style)
{
    // Lengths alternate between dash and gap. An empty list means a solid line, and both the SVG
    // and the painter code test for that before setting a pattern.
    switch (style) {
    case Dash::Dot:
        return {2, 3};
    case Dash::Dashed:
        return {9, 5};
    case Dash::DashDot:
        return {9, 4, 2, 4};
    case Dash::Solid:
        break;
    }
    return {};
}

QString StrokeAttributes(const Shape& s)
{
    if (s.Stroke.A == 0)
        return " stroke=\"none\"";
    QString text =
        QString(" stroke=\"%1\" stroke-width=\"%2\"").arg(Colour(s.Stroke), Num(s.Width));
    // Alpha runs from 0 to 255 and SVG's opacity from 0 to 1, so 128 is written as 0.50. A fully
    // opaque stroke needs no attribute.
    if (s.Stroke.A < 255)
        text += QString(" stroke-opacity=\"%1\"").arg(QString::number(s.Stroke.A / 255.0, 'f', 2));
    const std::vector<double> dashes = DashesOf(s.Style);
    if (!dashes.empty()) {
        QStringList parts;
        for (double d : dashes)
            parts << Num(d);
        text += QString(" stroke-dasharray=\"%1\"").arg(parts.join(' '));
    }
    return text;
}

QString FillAttributes(const Shape& s)
{
    if (s.Fill.A == 0)
        return " fill=\"none\"";
    QString text = QString(" fill=\"%1\"").arg(Colour(s.Fill));
    if (s.Fill.A < 255)
        text += QString(" fill-opacity=\"%1\"").arg(QString::number(s.Fill.A / 255.0, 'f', 2));
    return text;
}

QString RoleAttribute(const Shape& s)
{
    // The role lands inside a quoted attribute, so it is escaped like any other text.
    return s.Role.isEmpty() ? QString() : QString(" class=\"%1\"").arg(Escaped(s.Role));
}

// Pairs are joined with a comma and separated by spaces: (1, 2.5) and (3, 4) give "1,2.5 3,4".
QString PointsText(const std::vector<std::pair<double, double>>& points)
{
    QString text;
    text.reserve(static_cast<int>(points.size()) * 12);
    for (const auto& [x, y] : points) {
        if (!text.isEmpty())
            text += ' ';
        text += Num(x) + ',' + Num(y);
    }
    return text;
}

QColor QtColour(const Rgba& c)
{
    return QColor(c.R, c.G, c.B, c.A);
}

} // namespace

// Like the other adding methods, returns a reference to the shape stored in Shapes, so a caller
// can still change it there, as Ring does with the width. How long the reference stays good
// depends on what the container does when the next shape is added.
Shape& Figure::Line(std::vector<std::pair<double, double>> points, Rgba stroke, double width,
                    Dash style, const QString& role)
{
    Shape s;
    s.Is = Shape::Polyline;
    s.Points = std::move(points);
    s.Stroke = stroke;
    s.Width = width;
    s.Style = style;
    s.Role = role;
    Shapes.push_back(std::move(s));
    return Shapes.back();
}

Shape& Figure::Box(double x, double y, double w, double h, Rgba fill, Rgba stroke)
{
    Shape s;
    s.Is = Shape::Rect;
    s.X = x, s.Y = y, s.W = w, s.H = h;
    s.Fill = fill;
    s.Stroke = stroke;
    Shapes.push_back(std::move(s));
    return Shapes.back();
}

Shape& Figure::Dot(double x, double y, double radius, Rgba fill, Rgba stroke)
{
    Shape s;
    s.Is = Shape::Circle;
    // A circle has its centre in X and Y and its radius in W; both renderers read it that way. A
    // box uses X and Y for its top left corner.
    s.X = x, s.Y = y, s.W = radius;
    s.Fill = fill;
    s.Stroke = stroke;
    Shapes.push_back(std::move(s));
    return Shapes.back();
}

Shape& Figure::Ring(double x, double y, double radius, Rgba stroke, double width)
{
    // A fill with zero alpha counts as no fill in both renderers, so what lies under the ring
    // shows through.
    Shape& s = Dot(x, y, radius, {0, 0, 0, 0}, stroke);
    s.Width = width;
    return s;
}

Shape& Figure::Words(double x, double y, const QString& text, double size, Rgba colour,
                     Anchor align, bool bold)
{
    Shape s;
    s.Is = Shape::Text;
    s.X = x, s.Y = y;
    s.Label = text;
    s.Size = size;
    // The text's colour is kept in Fill, not in Stroke, and both renderers take it from there. Y
    // is the baseline of the words, not their top.
    s.Fill = colour;
    s.Align = align;
    s.Bold = bold;
    Shapes.push_back(std::move(s));
    return Shapes.back();
}

// Works one character at a time, so the ampersand of an entity just written is never escaped
// again: "a<b" becomes "a&lt;b". Both kinds of quote are covered, which makes the result fit for
// attributes as well as for text.
QString Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        case '\n':
            out += c; // a note's lines stay lines where the page keeps them
            break;
        default:
            // Other control characters have no place in a page; a tab reads as a space.
            out += c.unicode() < 0x20 ? QChar(' ') : c;
        }
    }
    return out;
}

QString SvgOf(const Figure& figure)
{
    // Only the viewBox is given, no width or height, so the size comes from where the picture is
    // placed.
    QString svg = QString("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %2\" "
                          "role=\"img\" font-family=\"DejaVu Sans, Arial, sans-serif\">")
                      .arg(Num(figure.Width), Num(figure.Height));
    if (!figure.Title.isEmpty())
        svg += "<title>" + Escaped(figure.Title) + "</title>";
    // Shapes are written in list order, and in SVG a later one covers an earlier one. PaintFigure
    // walks the list the same way, so the order of adding decides what lies on top.
    for (const Shape& s : figure.Shapes) {
        switch (s.Is) {
        case Shape::Polyline:
        case Shape::Polygon:
            // Leaves only the switch: a line without points is skipped and the next shape follows.
            if (s.Points.empty())
                break;
            // A polyline says fill="none" outright, since SVG would otherwise fill the area under
            // an open curve with black.
            svg +=
                QString("<%1%2 points=\"%3\"%4%5 stroke-linejoin=\"round\"/>")
                    .arg(s.Is == Shape::Polyline ? "polyline" : "polygon", RoleAttribute(s),
                         PointsText(s.Points), StrokeAttributes(s),
                         s.Is == Shape::Polyline ? QString(" fill=\"none\"") : FillAttributes(s));
            break;
        case Shape::Rect:
            svg += QString("<rect%1 x=\"%2\" y=\"%3\" width=\"%4\" height=\"%5\"%6%7/>")
                       .arg(RoleAttribute(s), Num(s.X), Num(s.Y), Num(s.W), Num(s.H),
                            FillAttributes(s), StrokeAttributes(s));
            break;
        case Shape::Circle:
            svg += QString("<circle%1 cx=\"%2\" cy=\"%3\" r=\"%4\"%5%6/>")
                       .arg(RoleAttribute(s), Num(s.X), Num(s.Y), Num(s.W), FillAttributes(s),
                            StrokeAttributes(s));
            break;
        case Shape::Text: {
            const char* anchor = s.Align == Anchor::Start    ? "start"
                                 : s.Align == Anchor::Middle ? "middle"
                                                             : "end";
            // All the values go into one arg call, which replaces the places in a single pass.
            // With chained calls, a label that itself contains "%1" would be taken for a place to
            // fill.
            svg += QString("<text%1 x=\"%2\" y=\"%3\" font-size=\"%4\" text-anchor=\"%5\"%6%7>%8"
                           "</text>")
                       .arg(RoleAttribute(s), Num(s.X), Num(s.Y), Num(s.Size), anchor,
                            FillAttributes(s), s.Bold ? " font-weight=\"bold\"" : "",
                            Escaped(s.Label));
            break;
        }
        }
    }
    return svg + "</svg>";
}

void PaintFigure(QPainter& painter, const Figure& figure, const QRectF& target)
{
    // Also keeps the divisions by width and height below from dividing by zero.
    if (figure.Width <= 0 || figure.Height <= 0)
        return;
    painter.save();
    // The smaller ratio fits the whole figure without distorting it. A 1000 by 500 figure in a 500
    // by 400 target gets 0.5 and takes 500 by 250, at the top left with the spare room below.
    const double scale = std::min(target.width() / figure.Width, target.height() / figure.Height);
    // Moved before scaling, so the target's corner is measured in the caller's units. From here
    // on, all drawing is in the figure's units. The save above and the restore at the end give the
    // caller its painter state back.
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Shape& s : figure.Shapes) {
        QPen pen = Qt::NoPen;
        if (s.Stroke.A > 0) {
            pen = QPen(QtColour(s.Stroke), s.Width);
            // Flat ends match SVG's default. QPen's own default is square, which would lengthen
            // each dash and narrow the gaps.
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::RoundJoin);
            std::vector<double> dashes = DashesOf(s.Style);
            if (!dashes.empty()) {
                QList<qreal> pattern;
                // QPen counts dashes in pen widths, while the list is in figure units. A dash of 9
                // with a pen 2 wide becomes 4.5 widths, again 9 units. A dashed shape therefore
                // needs a width above zero.
                for (double d : dashes)
                    pattern << d / s.Width;
                pen.setDashPattern(pattern);
            }
        }
        painter.setPen(pen);
        painter.setBrush(s.Fill.A > 0 && s.Is != Shape::Polyline ? QBrush(QtColour(s.Fill))
                                                                 : QBrush(Qt::NoBrush));
        switch (s.Is) {
        case Shape::Polyline:
        case Shape::Polygon: {
            QPolygonF polygon;
            polygon.reserve(static_cast<int>(s.Points.size()));
            for (const auto& [x, y] : s.Points)
                polygon << QPointF(x, y);
            if (s.Is == Shape::Polyline)
                painter.drawPolyline(polygon);
            else
                painter.drawPolygon(polygon);
            break;
        }
        case Shape::Rect:
            painter.drawRect(QRectF(s.X, s.Y, s.W, s.H));
            break;
        case Shape::Circle:
            painter.drawEllipse(QPointF(s.X, s.Y), s.W, s.W);
            break;
        case Shape::Text: {
            QFont font("DejaVu Sans");
            // setPixelSize takes a whole number above zero, so the size is rounded and held to at
            // least 1. It is in figure units, as the painter's scale applies to text too.
            font.setPixelSize(std::max(1, static_cast<int>(std::lround(s.Size))));
            font.setBold(s.Bold);
            painter.setFont(font);
            // QPainter draws text with the pen, so the pen made from the stroke is replaced by the
            // fill colour. The next shape sets its own pen again.
            painter.setPen(QtColour(s.Fill));
            const double width = QFontMetricsF(font).horizontalAdvance(s.Label);
            // drawText starts at the left end of the baseline, so the anchor is worked out by
            // hand. With x at 100 and words 40 wide, the start is 100, 80 for the middle and 60
            // for the end.
            const double x = s.Align == Anchor::Start    ? s.X
                             : s.Align == Anchor::Middle ? s.X - width / 2
                                                         : s.X - width;
            painter.drawText(QPointF(x, s.Y), s.Label);
            break;
        }
        }
    }
    painter.restore();
}
