// What happens when the machine area uses a port nobody installed.
#pragma once

// Reports runtime error 91 through the central reporter, and aborts when the
// environment variable ZARN_ABORT_ON_MISSING_PORT is set (the test programs
// set it). Returns only without that variable.
void ReportMissingZarnPort(const char* what);
