// Prints the language a start of the program would choose here: "ru" or "en". The argument, if
// any, is the config.ini whose choice is kept.
#include <cstdio>

#include "Language.h"

int main(int argc, char** argv)
{
    const Language language = argc > 1 ? LanguageFor(argv[1]) : SystemLanguage();
    std::puts(LanguageKey(language));
    return 0;
}
