// The window as an installed copy runs it, for a test that cannot click: "uncheck" starts it,
// unchecks "KCB" and closes it; "show" starts it and closes it. Each prints the settings
// file it used and whether "KCB" was checked when it started. Boxes go to standard error, with
// "stayed open" when closing failed.
#include <QApplication>
#include <QCheckBox>
#include <cstdio>

#include "Dialogs.h"
#include "Unit1.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    EndWithoutBoxes();
    TForm1 form;
    form.show();
    const bool checked = form.CheckBox1->isChecked();
    if (argc > 1 && QString(argv[1]) == "uncheck")
        form.CheckBox1->setChecked(false);
    std::printf("%s %d\n", form.ForTests().ConfigFile.c_str(), checked ? 1 : 0);
    if (!form.close())
        std::fprintf(stderr, "stayed open\n");
    return 0;
}
