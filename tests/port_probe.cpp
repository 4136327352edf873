// Another program at the serial port: "hold DEVICE" keeps it open until its input ends;
// "open DEVICE" tries to open it as the program does and prints what the user would see.
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

#include "Failure.h"
#include "TApdComPort.h"

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: port_probe hold|open DEVICE CONFIG\n");
        return 2;
    }
    const std::string mode = argv[1];
    TApdComPort port(argv[3]);
    try {
        port.FlushInPort();
    } catch (const Failure& f) {
        std::cout << f.Message() << std::endl;
        return 1;
    }
    std::cout << "open" << std::endl;
    if (mode == "hold") {
        std::string line;
        std::getline(std::cin, line);
    }
    return 0;
}
