// The window thread of the machine area on Qt: posted calls run in the GUI
// thread's event loop.
#pragma once
#include "machine/ports.h"

class QtZarnWindowThread final : public ZarnWindowThread {
 public:
  void Post(std::function<void()> call) override;
  bool IsCurrent() override;
};
