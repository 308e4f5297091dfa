// The CNC editor of the main window as the DIN interpreter's port.
#pragma once
#include <functional>

#include "machine/ports.h"

class frmMain;

// Every call is posted to the window thread; the interpreter never waits.
class QtCncEditor final : public ZarnCncEditor {
 public:
  QtCncEditor(frmMain& window, ZarnWindowThread& thread) : window_(window), thread_(thread) {}
  void SelectCncLine(int32_t line) override;
  // The plain-text editor keeps its selection drawn; hiding it is not needed
  // for speed, since the interpreter works on a snapshot of the text.
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string& text) override;
  std::string StatusPromptText() override;
  void ShowStatusPrompt(const std::string& text) override;
  // The information panel has no switch of its own in this window.
  void ShowInfoPanel(bool) override {}
  void BeginCncLoad() override;
  void ShowCncLoadPercent(int16_t percent) override;
  void EndCncLoad() override;

 private:
  void OnWindowThread(std::function<void()> call);
  frmMain& window_;
  ZarnWindowThread& thread_;
};
