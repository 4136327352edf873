// The error and information boxes, the port chooser and the About text.
#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "Version.h"

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QChar('.'))
        return message + ".";
    return message;
}

namespace {

bool withoutBoxes = false;

void ShowBox(QMessageBox::Icon icon, const QString& text, QPointer<QMessageBox>* open = nullptr)
{
    if (withoutBoxes) {
        const QByteArray line = (QCoreApplication::applicationName() + ": " + text + "\n").toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        return;
    }
    QMessageBox box(icon, QCoreApplication::applicationName(), text, QMessageBox::Ok);
    if (open)
        *open = &box;
    box.exec();
}

} // namespace

void EndWithoutBoxes()
{
    withoutBoxes = true;
    // Boxes and menus open now are closed unanswered, each once.
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    for (int guard = 0; guard < 16; ++guard) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            break;
        modal->close();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}

void ShowErrorBox(const QString& message)
{
    ShowBox(QMessageBox::Critical, ErrorBoxText(message));
}

void ShowInformation(const QString& text, QPointer<QMessageBox>* open)
{
    ShowBox(QMessageBox::Information, text, open);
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
