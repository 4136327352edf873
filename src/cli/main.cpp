// tavrik-cli's entry.
#include <QCoreApplication>

#include "Commands.h"

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    return RunCommandLine(application.arguments());
}
