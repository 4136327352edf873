// The error and information boxes, the port chooser and the About text.
#include "Dialogs.h"

#include <QApplication>
#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <cstdio>

#include "PortNames.h"
#include "Texts.h"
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

void ShowErrorBox(const QString& message, QPointer<QMessageBox>* open)
{
    ShowBox(QMessageBox::Critical, ErrorBoxText(message), open);
}

void ShowInformation(const QString& text, QPointer<QMessageBox>* open)
{
    ShowBox(QMessageBox::Information, text, open);
}

std::string ChoosePortDialog(const std::vector<std::string>& devices, const std::string& kept)
{
    // Each device with what the system says of it; the path alone is what is chosen.
    const QString separator = " — ";
    QStringList items;
    int current = 0;
    for (const std::string& device : devices) {
        if (device == kept)
            current = items.size();
        const std::string about = PortDescription(device);
        items << QString::fromStdString(device) +
                     (about.empty() ? QString() : separator + QString::fromStdString(about));
    }
    bool ok = false;
    const QString choice =
        QInputDialog::getItem(QApplication::activeWindow(), "Select Port",
                              Tr("Dialogs", "Последовательный порт:"), items, current, true, &ok);
    return ok ? choice.section(separator, 0, 0).trimmed().toStdString() : std::string();
}

QString AboutText(const std::string& settingsFile, const std::string& exportFile)
{
    return Tr("Dialogs", "Tavrik %1\n"
                         "Программа для антенного анализатора на последовательном порту.\n\n"
                         "Файл настроек: %2\n"
                         "Файл \"В файл\": %3\n\n"
                         "Лицензия: GNU GPL версии 3 или более поздней.")
        .arg(TAVRIK_VERSION, QString::fromStdString(settingsFile),
             QString::fromStdString(exportFile));
}
