// How the window behaves beyond its handlers: the band list, the wheel, its place, signals.
#pragma once

#include <string>

class QCoreApplication;
class QComboBox;
class QString;
class QWidget;
struct WindowPlace;
class TForm1;

// The list takes the mouse wheel only while it has keyboard focus: a wheel turned while the
// pointer merely passes over it changes nothing.
void TakeWheelOnlyWithFocus(QComboBox* list);
// The saved place and size, kept on a screen that exists; nothing when none was saved.
void RestoreGeometry(QWidget& window, const WindowPlace& saved);
void StoreGeometry(const QWidget& window, WindowPlace& place);
// SIGTERM and SIGHUP close the window as its close button does (the settings are written),
// closing any box first instead of waiting for an answer.
void CloseOnTerminationSignals(TForm1& form);

// A band's label as the list shows it in the language in force ("Заданный" is "Custom" in
// English); other texts as they are.
QString BandShown(const QString& label);
// The band the list shows, as the program and config.ini know it.
std::string BandOf(const QComboBox& list);
// The band labels in the language now in force; the band shown stays the band it was (its name
// changing is no change of band, which would let the sweeps go).
void SayBandsAnew(QComboBox& list);
// Shows a band text in the list, moving the list's position to it when it is a label.
void ShowBand(QComboBox& list, const QString& text);
