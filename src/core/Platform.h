// The operating system's calls that the other layers need, one function each.
#pragma once

// Standard error is a terminal (progress may then be redrawn in place).
bool StandardErrorIsTerminal();

// A descriptor that becomes readable each time SIGTERM or SIGHUP arrives (a logout, a
// shutdown, kill), so that an event loop can end the program as its user would; the bytes
// are the signal numbers. -1 when it cannot be set up. Set up once; later calls return it.
int TerminationSignalsDescriptor();
// Takes the bytes waiting on that descriptor.
void TakeTerminationSignals();
