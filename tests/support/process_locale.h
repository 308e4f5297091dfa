// Runs a test's body under another locale of the C library, as the program
// is under a desktop's locale before it sets its numbers back (or, where a
// test says so, as a number conversion would see it that did not go through
// the number module). The old locale comes back when the guard goes.
#pragma once
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

class ProcessLocale {
 public:
  // Switches every category (LC_ALL) to name; Active() tells whether the
  // locale exists on this machine (a test then skips when it does not).
  explicit ProcessLocale(const char* name) {
    if (const char* old = std::setlocale(LC_ALL, nullptr)) old_ = old;
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ProcessLocale() { std::setlocale(LC_ALL, old_.c_str()); }
  ProcessLocale(const ProcessLocale&) = delete;
  ProcessLocale& operator=(const ProcessLocale&) = delete;
  bool Active() const { return active_; }

 private:
  std::string old_ = "C";
  bool active_ = false;
};

// The desktop locale of the program's users.
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

// True where every locale the tests use must be there: CI sets
// ZARN_REQUIRE_LOCALES (scripts/setup has made them), so that a run whose
// German locale went missing fails instead of passing on skipped tests.
inline bool LocalesRequired() {
  const char* v = std::getenv("ZARN_REQUIRE_LOCALES");
  return v != nullptr && *v != '\0' && std::string(v) != "0";
}

// In the body of a test that needs the locale `name` this machine lacks:
// skips it, or fails it where the locales are required.
#define ZARN_SKIP_WITHOUT_LOCALE(name)                                                                  \
  do {                                                                                                  \
    if (LocalesRequired()) FAIL() << (name) << " is not installed, and this run requires it (scripts/setup)"; \
    GTEST_SKIP() << (name) << " is not installed";                                                      \
  } while (0)
