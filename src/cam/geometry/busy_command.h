// The hourglass and the suspended hover search for the length of a command
// that works on many elements; both come back on every way out.
#pragma once
#include "cam/geometry/geometry_hooks.h"
#include "core/services/view_hooks.h"

class BusyCommand {
 public:
  explicit BusyCommand(bool suspendHover = true) : hover_(suspendHover) {
    View().SetBusyPointer(true);
    if (hover_) GeometryView().SuspendHoverSearch();
  }
  ~BusyCommand() {
    if (hover_) GeometryView().ResumeHoverSearch();
    View().SetBusyPointer(false);
  }
  BusyCommand(const BusyCommand&) = delete;
  BusyCommand& operator=(const BusyCommand&) = delete;

 private:
  bool hover_;
};
