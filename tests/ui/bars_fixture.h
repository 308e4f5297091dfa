// The default main bars on a fresh control, with the globals they read set
// back to their start values, and a main-window context over them for the
// dispatcher's header clicks and resets.
#pragma once
#include <string>
#include <vector>

#include "drawing/mainwindow/command_dispatcher.h"
#include "platform/commandbar/command_bar_model.h"

struct BarsRig {
  BarsRig();
  CommandBarModel bar;
  MainWindowView view;
  MainServices services;
  MainWindowContext ctx{bar, view, services};

  // The ids of a band's placements whose tool is visible, in order.
  std::vector<int32_t> VisibleOn(const std::string& band);
  // Captions of a band's placements (separators as "-"), in order.
  std::vector<std::string> Captions(const std::string& band);
  void Click(int32_t id);
};

// The start values of the globals the bars read.
void ResetBarGlobals();
