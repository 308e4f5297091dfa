// The manual-control view as the machine thread sees it: every display call
// is posted to the window thread, in order, and never waits, but for a
// message box, which waits until it is answered or a stop comes; visibility and
// enabled state come from a snapshot the window keeps current. The feed
// displays, asked for with every spooled move, are coalesced: while the last
// call posted is a feed display the window has not run yet, a new one joins
// it and the latest value wins.
#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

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
  void SetControlToolTip(const std::string& control, const std::string& text) override;
  void ShowZarnPosition(const ZarnShownPosition& position) override;
  void ShowZarnPositionUnknown() override;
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
  void ShowRunningTime(int32_t seconds) override;
  void RestartMachiningTime(double total) override;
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
  // What a posted feed display shows when the window runs it.
  struct FeedDisplay {
    bool feedRate = false;  // ShowFeedRate asked for
    enum class Real : uint8_t { kNone, kTenths, kThreeDecimals } real = Real::kNone;
    int16_t tenths = 0;
    float threeDecimals = 0;
    bool taken = false;  // the window has run it: a new call posts anew
  };
  // The waiting feed display to join, or a new one posted; under *feedLock_.
  FeedDisplay& JoinFeedDisplay();

  ManualControlView& target_;
  // Shared with the posted feed displays, which may run after this view is gone.
  std::shared_ptr<std::mutex> feedLock_ = std::make_shared<std::mutex>();
  std::shared_ptr<FeedDisplay> feed_;  // the last one posted
  uint64_t posts_ = 0;                 // calls posted so far
  uint64_t feedPost_ = 0;              // posts_ when feed_ was posted
  std::atomic<bool> visible_{false};
  std::atomic<bool> enabled_{false};
};
