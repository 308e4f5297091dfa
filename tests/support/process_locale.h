// Runs a test's body under another locale of the C library, as the program
// is under a desktop's locale before it sets its numbers back (or, where a
// test says so, as a number conversion would see it that did not go through
// the number module). The old locale comes back when the guard goes.
#pragma once
#include <clocale>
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
