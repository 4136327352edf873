// The window program's entry.
#include <QApplication>

#include "Behaviour.h"
#include "Language.h"
#include "Settings.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    const std::string config = ConfigPath();
    // Set before the form is constructed, so that the texts its constructor makes are already in
    // the chosen language.
    UseLanguage(LanguageFor(config));
    TForm1 form(config);
    CloseOnTerminationSignals(form);
    form.show();
    return application.exec();
}
