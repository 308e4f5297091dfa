// The window thread of the machine area on Qt: posted calls run in the GUI
// thread's event loop, and a box a posted question opens is the machine
// thread's (closed by CloseQuestions).
#pragma once
#include "machine/ports.h"

class QtZarnWindowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override;
  bool IsCurrent() override;
  void PostQuestion(std::function<void()> call) override;
  void CloseQuestions() override;
};
