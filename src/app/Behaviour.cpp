// How the window behaves beyond its handlers: the band list, the wheel, its place, signals.
#include "Behaviour.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalBlocker>
#include <QSocketNotifier>
#include <QWidget>

#include "AnalyserLink.h"
#include "Dialogs.h"
#include "Platform.h"
#include "Settings.h"
#include "Unit1.h"

namespace {

class WheelOnlyWithFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
            event->ignore(); // the wheel goes on to the window, as over any other control
            return true;
        }
        return false;
    }
};

} // namespace

void TakeWheelOnlyWithFocus(QComboBox* list)
{
    list->setFocusPolicy(Qt::StrongFocus);
    list->installEventFilter(new WheelOnlyWithFocus(list));
}

void RestoreGeometry(QWidget& window, const WindowPlace& saved)
{
    if (saved.Width <= 0 || saved.Height <= 0) {
        // The first start: in the middle of the screen, whole on a 1024 x 768 one; left to
        // itself the window may open off the right edge where no window manager places it.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect room = screen->availableGeometry();
            window.move(std::max(room.left(), room.left() + (room.width() - window.width()) / 2),
                        std::max(room.top(), room.top() + (room.height() - window.height()) / 3));
        }
        return;
    }
    QRect place(saved.Left, saved.Top, saved.Width, saved.Height);
    const QScreen* screen = QGuiApplication::screenAt(place.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        place.setSize(place.size().boundedTo(room.size()).expandedTo(window.minimumSize()));
        // On the screen, its top left corner first where the window is wider than the screen.
        place.moveLeft(
            std::max(room.left(), std::min(place.left(), room.right() - place.width() + 1)));
        place.moveTop(
            std::max(room.top(), std::min(place.top(), room.bottom() - place.height() + 1)));
    }
    window.resize(place.size());
    window.move(place.topLeft());
}

void StoreGeometry(const QWidget& window, WindowPlace& place)
{
    place = {window.x(), window.y(), window.width(), window.height()};
}

void CloseOnTerminationSignals(TForm1& form)
{
    const int descriptor = TerminationSignalsDescriptor();
    if (descriptor < 0)
        return;
    auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, &form);
    QObject::connect(notifier, &QSocketNotifier::activated, &form, [notifier, &form] {
        TakeTerminationSignals();
        notifier->setEnabled(false);
        // The scanning notice's loop returns first; the close follows it, never inside it.
        const bool notice = form.NoticeOpen();
        if (!notice)
            EndWithoutBoxes();
        form.RequestClose();
        if (notice)
            EndWithoutBoxes();
    });
}

QString BandShown(const QString& label)
{
    for (const BandCommand& band : BandCommands)
        if (label == QString::fromUtf8(band.Label))
            return QCoreApplication::translate("Bands", band.Label);
    return label;
}

std::string BandOf(const QComboBox& list)
{
    // The entry shown keeps its band as its data: right also while the list's texts change
    // language.
    const QString text = list.currentText();
    const int index = list.currentIndex();
    if (index >= 0 && text == list.itemText(index) && !list.itemData(index).toString().isEmpty())
        return list.itemData(index).toString().toStdString();
    for (const BandCommand& band : BandCommands)
        if (text == QCoreApplication::translate("Bands", band.Label))
            return band.Label;
    return text.toStdString();
}

void SayBandsAnew(QComboBox& list)
{
    const QSignalBlocker sameBand(&list);
    const std::string band = BandOf(list);
    for (int i = 0; i < list.count() && i < static_cast<int>(BandCommands.size()); ++i)
        list.setItemText(i, BandShown(BandCommands[static_cast<size_t>(i)].Label));
    ShowBand(list, QString::fromStdString(band));
}

void ShowBand(QComboBox& list, const QString& label)
{
    const QString text = BandShown(label);
    // The list's position follows a text that is one of its labels, so the arrow keys move on
    // from the band shown.
    const int index = list.findText(text, Qt::MatchExactly);
    if (index >= 0)
        list.setCurrentIndex(index);
    list.setEditText(text);
}
