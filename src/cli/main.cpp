// tavrik-cli's entry.
#include <QGuiApplication>
#include <clocale>
#include <cstring>
#include <memory>

#include "Commands.h"

namespace {

// A PDF is laid out with fonts, which need Qt Gui; it is drawn on no screen.
bool WritesPdf(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    return false;
}

QtMessageHandler QtSays = nullptr;

// Qt Gui's remark on a missing XDG_RUNTIME_DIR (a cron job's, a CI's) is no concern of a PDF.
void Said(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith("QStandardPaths: XDG_RUNTIME_DIR"))
        return;
    QtSays(type, context, message);
}

} // namespace

int main(int argc, char* argv[])
{
    std::unique_ptr<QCoreApplication> application;
    if (WritesPdf(argc, argv)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QtSays = qInstallMessageHandler(Said);
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
#ifdef LC_MESSAGES
    // The system's reasons (strerror) in English too, whatever the user's language.
    std::setlocale(LC_MESSAGES, "C");
#endif
    return RunCommandLine(application->arguments());
}
