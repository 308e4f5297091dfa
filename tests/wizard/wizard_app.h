// Serving the wizard test program's events until a condition holds.
#pragma once
#include <QApplication>

#include <chrono>
#include <thread>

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
