// The window program's entry.
#include <QApplication>

#include "Behaviour.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    LoadQtTranslations(application);
    TForm1 form;
    CloseOnTerminationSignals(form);
    form.show();
    return application.exec();
}
