// How the window's controls are made and placed.
#pragma once

#include "Texts.h"

#include <QFont>
#include <QString>
#include <vector>

class QCheckBox;
class QColor;
class QWidget;

// The design's face at `pixelSize`, or the nearest sans-serif narrowed to its width.
QFont DesignFont(int pixelSize, bool bold);

template <class W> W* Place(W* widget, const char* name, int x, int y, int w, int h)
{
    widget->setObjectName(name);
    widget->setGeometry(x, y, w, h);
    return widget;
}

// Text in `color`, for labels, buttons and check boxes alike.
void Colour(QWidget* widget, const QColor& color);
// One of the row's check boxes: checked, bold, coloured.
QCheckBox* MakeCheckBox(QWidget* parent, const char* name, Text caption, int x, int w,
                        const QColor& color);

// A tool window shown the first time over the main window's right-hand side, where the
// summary and the curves' start stay in sight; after that where the user left it.
void ShowToolWindow(QWidget& tool);

// The top row: each control at its design place and width, moved right or widened only as
// far as its caption needs, so that none is cut; X 0 places a control after the one before.
// Returns the row's width.
struct RowControl
{
    QWidget* Widget;
    int X, Width;
};
int LayOutRow(const std::vector<RowControl>& row);

class TForm1;
// The main window's top row laid out so; returns its width.
int LayOutTopRow(TForm1& form);
