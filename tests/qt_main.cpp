#include <QApplication>
#include <gtest/gtest.h>

#include "Language.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    // Our Russian (its plural forms) as the program starts on a Russian system; Qt's own texts
    // stay as Qt writes them. A test of English puts English in force itself.
    UseLanguage(Language::Russian, false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
