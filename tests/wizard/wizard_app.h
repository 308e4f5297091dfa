// The one QApplication of the wizard's test program.
#pragma once
#include <QApplication>

#include <chrono>
#include <thread>

inline QApplication& WizardTestApp() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "test_wizard";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Serves the events until ready() holds or limitMs have passed.
template <class F>
bool WizardEventually(F ready, int limitMs = 8000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents();
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}
