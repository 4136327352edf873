#include "Dialogs.h"

#include <QCoreApplication>
#include <QMessageBox>

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + ".";
    return message;
}

namespace {

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void ShowErrorBox(const QString& message)
{
    ShowBox(QMessageBox::Critical, ErrorBoxText(message));
}

void ShowInformation(const QString& text)
{
    ShowBox(QMessageBox::Information, text);
}
