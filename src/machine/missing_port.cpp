// An uninstalled port is a fault of the composition, never a silent no-op.
#include "machine/missing_port.h"

#include <cstdio>
#include <cstdlib>

#include "core/services/error_report.h"

void ReportMissingZarnPort(const char* what) {
  if (std::getenv("ZARN_ABORT_ON_MISSING_PORT")) {
    std::fprintf(stderr, "machine port not installed: %s\n", what);
    std::abort();
  }
  ReportRuntimeError(91);
}
