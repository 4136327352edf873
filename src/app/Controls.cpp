#include "Controls.h"

#include <QScreen>

#include <QCheckBox>
#include <QPalette>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

#include "Unit1.h"

QFont DesignFont(int pixelSize, bool bold)
{
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif); // the fallback where the face is missing
    // The fallback faces are wider than the design's; narrowed, the captions fit their places.
    font.setStretch(QFont::SemiCondensed);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

void Colour(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* name, Text caption, int x, int w,
                        const QColor& color)
{
    auto* box = Place(Caption(new QCheckBox(parent), caption), name, x, 10, w, 17);
    box->setChecked(true);
    box->setFont(DesignFont(13, true));
    Colour(box, color);
    return box;
}

void ShowToolWindow(QWidget& tool)
{
    if (!tool.isVisible() && !tool.property("placed").toBool()) {
        const QRect main = tool.parentWidget()->window()->frameGeometry();
        QPoint at(std::max(main.left(), main.right() - tool.width() - 24), main.top() + 90);
        // Whole on the screen, its buttons too, on a 1024 x 768 one.
        if (const QScreen* screen = tool.parentWidget()->window()->screen()) {
            const QRect room = screen->availableGeometry();
            const int frame = 40; // a title bar the frame geometry does not have yet
            at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - tool.height() - frame)));
            at.setX(std::max(room.left(), std::min(at.x(), room.right() - tool.width())));
        }
        tool.move(at);
        tool.setProperty("placed", true);
    }
    tool.show();
    tool.raise();
}

int LayOutRow(const std::vector<RowControl>& row)
{
    int right = 0;
    for (const RowControl& c : row) {
        const int x = c.X > 0 ? std::max(c.X, right) : right + 8;
        // A button's own hint is the style's wide default, not what its caption needs; a text
        // box scrolls its text and keeps its width.
        const auto* button = qobject_cast<QPushButton*>(c.Widget);
        const bool scrolls = c.Widget->inherits("QLineEdit") || c.Widget->inherits("QComboBox");
        const int needed = button    ? button->fontMetrics().horizontalAdvance(button->text()) + 12
                           : scrolls ? c.Width
                                     : c.Widget->sizeHint().width();
        const int width = std::max(c.Width, needed);
        c.Widget->setGeometry(x, c.Widget->y(), width, c.Widget->height());
        right = x + width;
    }
    return right;
}

int LayOutTopRow(TForm1& f)
{
    // The design's places; the byte figure keeps room for the largest sweep's (30005 records:
    // 510 110 bytes, six digits), and the tools
    // button comes after it.
    return LayOutRow({{f.Button1, 5, 52},
                      {f.Button2, 61, 52},
                      {f.Button3, 117, 60},
                      {f.ComboBox1, 181, 81},
                      {f.CheckBox1, 272, 51},
                      {f.CheckBox2, 332, 96},
                      {f.CheckBox3, 437, 111},
                      {f.Button4, 554, 86},
                      {f.Label4, 649, 73},
                      {f.Edit1, 725, 36},
                      {f.Button5, 765, 56},
                      {f.Label3, 825, 71},
                      {f.Label2, 904, f.Label2->fontMetrics().horizontalAdvance("000000")},
                      {f.ToolsButton, 0, 0}});
}
