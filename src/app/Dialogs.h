// The error and information boxes, the port chooser and the About text.
#pragma once

#include <QPointer>
#include <QString>
#include <exception>
#include <string>
#include <vector>

#include "Failure.h"
#include "Texts.h"

// The error box text: the message, with "." added when its last character sorts after ".".
QString ErrorBoxText(const QString& message);
class QMessageBox;
// Modal stop box with OK, titled with the application title. `open`, when given, points to the
// box while it is open, so that it can be closed.
void ShowErrorBox(const QString& message, QPointer<QMessageBox>* open = nullptr);
// Modal information box with OK, centred on the screen; events keep flowing while it is open.
// `open`, when given, points to the box while it is open, so that it can be closed.
void ShowInformation(const QString& text, QPointer<QMessageBox>* open = nullptr);

// The program is ending on a signal (a logout, a shutdown): from now on no box waits for an
// answer; what a box would say goes to standard error.
void EndWithoutBoxes();

// The "Select Port" dialog of port 0: one of `devices` (each with its description, `kept`
// offered first) or a typed path; "" when cancelled.
std::string ChoosePortDialog(const std::vector<std::string>& devices, const std::string& kept);

// "О программе": name, version, where the settings and the export file are, the licence.
QString AboutText(const std::string& settingsFile, const std::string& exportFile);

// The one place where a failure leaving a handler becomes the error box.
template <class Handler> void Guarded(Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& e) {
        ShowErrorBox(Shown(e));
    }
}
