// The port mechanism every area uses for its calls upward: one installed
// implementation of an interface, set once by app/compose.cpp (or by a test
// fixture). A port used while nothing is installed reports a runtime error and
// answers with a neutral stand-in; in the test build it aborts instead.
#pragma once

// Says that port name was used while nothing was installed: a line on stderr
// and runtime error 51 through the central reporter, once per install; then
// aborts when AbortOnMissingPort(true) is in force.
void ReportMissingPort(const char* name);
// Says that a call posted by another thread asked a question outside its
// area's list of boxes (core/services/ui_services.h), as ReportMissingPort does.
void ReportUnlistedQuestion(const char* title);
// The test support switches this on before any test runs, so a forgotten
// install stops the test at the call that needed it.
void AbortOnMissingPort(bool abort);

template <class T>
class Port {
 public:
  // neutral answers after a missing port has been reported; it lives as long
  // as the port (both are namespace-scope objects of one file).
  constexpr Port(const char* name, T& neutral) : name_(name), neutral_(&neutral) {}
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  // The one installer of every port; nullptr uninstalls. The caller keeps
  // ownership and uninstalls before the implementation goes.
  void Install(T* implementation) {
    installed_ = implementation;
    reported_ = false;
  }
  T* Installed() const { return installed_; }

  // The implementation in force.
  T& Get() {
    if (installed_ != nullptr) return *installed_;
    if (!reported_) {
      reported_ = true;
      ReportMissingPort(name_);
    }
    return *neutral_;
  }

 private:
  const char* name_;
  T* neutral_;
  T* installed_ = nullptr;
  bool reported_ = false;
};
