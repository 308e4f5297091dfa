// The manual-control view as the machine thread sees it: every display call
// is posted to the window thread, in order, and never waits; visibility and
// enabled state come from a snapshot the window keeps current.
#pragma once
#include <atomic>
#include <functional>

#include "machine/ports.h"

class QueuedManualView final : public ManualControlView {
 public:
  // target lives on the window thread and outlives this view.
  explicit QueuedManualView(ManualControlView& target) : target_(target) {}

  // Window thread: the state IsVisible and IsEnabled report.
  void SetShownState(bool visible, bool enabled) {
    visible_ = visible;
    enabled_ = enabled;
  }

  bool IsVisible() override { return visible_; }
  bool IsEnabled() override { return enabled_; }
  void SetControlText(const std::string& control, const std::string& text) override;
  void ShowZarnPosition(const ZarnShownPosition& position) override;
  void ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title) override;
  void ShowMachineMessage(int16_t code) override;
  void HideMachineMessage() override;
  void DisableManualControls(int16_t mode) override;
  void EnableManualControls(int16_t mode) override;
  void ShowFeedRate() override;
  void ShowTurningFeedRate(int16_t value) override;
  void ShowRealFeed(int16_t value) override;
  void ShowRealFeedThreeDecimals(float value) override;
  void ShowMachiningTime(int32_t seconds) override;
  void ClearAsyncKeyStates() override;
  void ClipCursorToManualWindow() override;
  void ReleaseCursorClip() override;
  void ResetCncEditorColour() override;
  void SwitchOffAllZarnRelays() override;
  void SetRelayCheck(int16_t index, bool on, const std::string& toolTip) override;
  void ResetZarnSpindleDisplay() override;
  void ShowSpindlePositionField() override;
  void ClearSpindleFields() override;
  void FocusCommandLine() override;
  void UncheckHandwheel() override;

 private:
  void Post(std::function<void(ManualControlView&)> call);

  ManualControlView& target_;
  std::atomic<bool> visible_{false};
  std::atomic<bool> enabled_{false};
};
