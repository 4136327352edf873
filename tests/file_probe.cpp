// The file writer and the settings reader as another user runs them:
// "write PATH TEXT" replaces the file, "read PATH" reads it as a settings file.
// Prints "ok" or the failure's message.
#include <cstdio>
#include <string>

#include "AtomicFile.h"
#include "Failure.h"
#include "TIniFile.h"

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: file_probe write PATH TEXT | read PATH\n");
        return 2;
    }
    const std::string mode = argv[1];
    try {
        if (mode == "write" && argc == 4)
            ReplaceFileContent(argv[2], argv[3]);
        else if (mode == "read")
            TIniFile ini(argv[2]);
        else
            return 2;
        std::puts("ok");
        return 0;
    } catch (const Failure& failure) {
        std::puts(failure.Message().c_str());
        return 1;
    }
}
