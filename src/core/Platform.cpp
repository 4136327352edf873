/*
 * Asks isatty whether the standard error descriptor is a terminal.
 */
#include "Platform.h"

#include <unistd.h>

bool StandardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) != 0;
}
