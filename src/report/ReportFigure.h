// A picture of the report as a list of shapes in its own units: written as SVG text for the
// HTML, and painted with QPainter for the PDF, so that both show the same chart as vectors.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class QPainter;
class QRectF;

struct Rgba
{
    int R = 0, G = 0, B = 0, A = 255;
};

enum class Dash { Solid, Dot, Dashed, DashDot };
enum class Anchor { Start, Middle, End };

struct Shape
{
    enum Kind { Polyline, Polygon, Rect, Circle, Text } Is = Polyline;
    std::vector<std::pair<double, double>> Points; // a polyline's or polygon's
    // A rect's corner and size; a circle's centre (X, Y) and radius (W); a text's anchor point
    // at its baseline.
    double X = 0, Y = 0, W = 0, H = 0;
    Rgba Stroke{0, 0, 0, 0}; // alpha 0: none
    double Width = 1;
    Dash Style = Dash::Solid;
    Rgba Fill{0, 0, 0, 0};
    QString Label; // a text's
    double Size = 12;
    Anchor Align = Anchor::Start;
    bool Bold = false;
    QString Role; // the SVG element's class, for tests and styles ("swr", "r", "x", ...)
};

struct Figure
{
    double Width = 0, Height = 0;
    QString Title; // said to readers that do not see it (the SVG's <title>)
    std::vector<Shape> Shapes;

    Shape& Line(std::vector<std::pair<double, double>> points, Rgba stroke, double width,
                Dash style = Dash::Solid, const QString& role = {});
    Shape& Box(double x, double y, double w, double h, Rgba fill, Rgba stroke = {0, 0, 0, 0});
    Shape& Dot(double x, double y, double radius, Rgba fill, Rgba stroke = {0, 0, 0, 0});
    Shape& Ring(double x, double y, double radius, Rgba stroke, double width);
    Shape& Words(double x, double y, const QString& text, double size, Rgba colour,
                 Anchor align = Anchor::Start, bool bold = false);
};

// Text, quotes and ampersands made safe for HTML and SVG alike.
QString Escaped(const QString& text);
// An inline <svg> that scales to the width it is given.
QString SvgOf(const Figure& figure);
// The figure into `target`, its proportions kept (Qt Gui).
void PaintFigure(QPainter& painter, const Figure& figure, const QRectF& target);
