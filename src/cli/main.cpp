// tavrik-cli's entry.
#include <QCoreApplication>
#include <clocale>

#include "Commands.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
#ifdef LC_MESSAGES
    // The system's reasons (strerror) in English too, whatever the user's language.
    std::setlocale(LC_MESSAGES, "C");
#endif
    return RunCommandLine(application.arguments());
}
