// The operating system's calls that the other layers need, one function each.
#pragma once

// Standard error is a terminal (progress may then be redrawn in place).
bool StandardErrorIsTerminal();
