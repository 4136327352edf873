#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

#include "Version.h"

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

std::string ChoosePortDialog(const std::vector<std::string>& devices)
{
    QStringList items;
    for (const std::string& device : devices)
        items << QString::fromStdString(device);
    bool ok = false;
    const QString choice = QInputDialog::getItem(QApplication::activeWindow(), "Select Port",
                                                 "Последовательный порт:", items, 0, true, &ok);
    return ok ? choice.trimmed().toStdString() : std::string();
}

QString AboutText(const std::string& settingsFile, const std::string& exportFile)
{
    return QString("Tavrik %1\n"
                   "Программа для антенного анализатора на последовательном порту.\n\n"
                   "Файл настроек: %2\n"
                   "Файл \"В файл\": %3\n\n"
                   "Лицензия: GNU GPL версии 3 или более поздней.")
        .arg(TAVRIK_VERSION, QString::fromStdString(settingsFile),
             QString::fromStdString(exportFile));
}
