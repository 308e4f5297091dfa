// What happens when a port is used before anything was installed.
#include "core/port.h"

#include <cstdio>
#include <cstdlib>

#include "core/services/error_report.h"

namespace {

// "Interner Fehler": a wiring fault of the program, not of the user's data.
constexpr int16_t kInternalError = 51;

// No reset: set once, before any test, by the test main (AbortOnMissingPort).
bool gAbortOnMissingPort = false;

}  // namespace

void ReportMissingPort(const char* name) {
  std::fprintf(stderr, "port %s used while nothing is installed\n", name);
  ReportRuntimeError(kInternalError);
  if (gAbortOnMissingPort) std::abort();
}

void ReportUnlistedQuestion(const char* title) {
  std::fprintf(stderr, "question \"%s\" asked by a posted call outside its list of boxes\n", title);
  ReportRuntimeError(kInternalError);
  if (gAbortOnMissingPort) std::abort();
}

void AbortOnMissingPort(bool abort) { gAbortOnMissingPort = abort; }
