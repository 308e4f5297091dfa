// Display calls of the machine thread, queued to the window thread.
#include "machine/queued_manual_view.h"

#include "machine/operator_question.h"

void QueuedManualView::Post(std::function<void(ManualControlView&)> call) {
  ManualControlView* target = &target_;
  {
    std::lock_guard lock(*feedLock_);
    ++posts_;
  }
  ZarnWindow().Post([target, call = std::move(call)] { call(*target); });
}

QueuedManualView::FeedDisplay& QueuedManualView::JoinFeedDisplay() {
  // Joined only while nothing else was posted after it, so every other
  // display still comes after the feed values asked for before it.
  if (feed_ && !feed_->taken && feedPost_ == posts_) return *feed_;
  feed_ = std::make_shared<FeedDisplay>();
  ++posts_;
  feedPost_ = posts_;
  ManualControlView* target = &target_;
  ZarnWindow().Post([target, lock = feedLock_, feed = feed_] {
    FeedDisplay shown;
    {
      std::lock_guard guard(*lock);
      feed->taken = true;
      shown = *feed;
    }
    if (shown.feedRate) target->ShowFeedRate();
    if (shown.real == FeedDisplay::Real::kTenths) target->ShowRealFeed(shown.tenths);
    if (shown.real == FeedDisplay::Real::kThreeDecimals) target->ShowRealFeedThreeDecimals(shown.threeDecimals);
  });
  return *feed_;
}

void QueuedManualView::SetControlText(const std::string& control, const std::string& text) {
  Post([control, text](ManualControlView& v) { v.SetControlText(control, text); });
}
void QueuedManualView::SetControlToolTip(const std::string& control, const std::string& text) {
  Post([control, text](ManualControlView& v) { v.SetControlToolTip(control, text); });
}
void QueuedManualView::ShowZarnPosition(const ZarnShownPosition& position) {
  Post([position](ManualControlView& v) { v.ShowZarnPosition(position); });
}
void QueuedManualView::ShowZarnPositionUnknown() {
  Post([](ManualControlView& v) { v.ShowZarnPositionUnknown(); });
}
// A box blocks the machine thread until it is answered, as a question does:
// the loop that raised it waits, so it never stacks a box on the one still open.
void QueuedManualView::ShowMachineErrorBox(int16_t kind, int32_t value, const std::string& title) {
  {
    std::lock_guard lock(*feedLock_);
    ++posts_;
  }
  ManualControlView* target = &target_;
  ShowOnZarnWindowThread([target, kind, value, title] { target->ShowMachineErrorBox(kind, value, title); });
}
void QueuedManualView::ShowMachineMessage(int16_t code) {
  Post([code](ManualControlView& v) { v.ShowMachineMessage(code); });
}
void QueuedManualView::HideMachineMessage() {
  Post([](ManualControlView& v) { v.HideMachineMessage(); });
}
void QueuedManualView::DisableManualControls(int16_t mode) {
  Post([mode](ManualControlView& v) { v.DisableManualControls(mode); });
}
void QueuedManualView::EnableManualControls(int16_t mode) {
  Post([mode](ManualControlView& v) { v.EnableManualControls(mode); });
}
void QueuedManualView::ShowFeedRate() {
  std::lock_guard lock(*feedLock_);
  JoinFeedDisplay().feedRate = true;
}
void QueuedManualView::ShowTurningFeedRate(int16_t value) {
  Post([value](ManualControlView& v) { v.ShowTurningFeedRate(value); });
}
// Both kinds show in lblRealFeed: the later one is what stays.
void QueuedManualView::ShowRealFeed(int16_t value) {
  std::lock_guard lock(*feedLock_);
  FeedDisplay& f = JoinFeedDisplay();
  f.real = FeedDisplay::Real::kTenths;
  f.tenths = value;
}

void QueuedManualView::ShowRealFeedThreeDecimals(float value) {
  std::lock_guard lock(*feedLock_);
  FeedDisplay& f = JoinFeedDisplay();
  f.real = FeedDisplay::Real::kThreeDecimals;
  f.threeDecimals = value;
}
void QueuedManualView::ShowMachiningTime(int32_t seconds) {
  Post([seconds](ManualControlView& v) { v.ShowMachiningTime(seconds); });
}
void QueuedManualView::ShowRunningTime(int32_t seconds) {
  Post([seconds](ManualControlView& v) { v.ShowRunningTime(seconds); });
}
void QueuedManualView::RestartMachiningTime(double total) {
  // On the window thread, after the times posted before: the total they add
  // to is the one started again.
  Post([total](ManualControlView& v) { v.RestartMachiningTime(total); });
}
void QueuedManualView::ClearAsyncKeyStates() {
  // On the window thread at once: the command that follows a question starts
  // before a posted call would run, and the stop watch's next tick would take
  // the click that answered it for a stop.
  if (ZarnWindow().IsCurrent()) {
    target_.ClearAsyncKeyStates();
    return;
  }
  Post([](ManualControlView& v) { v.ClearAsyncKeyStates(); });
}
void QueuedManualView::ClipCursorToManualWindow() {
  Post([](ManualControlView& v) { v.ClipCursorToManualWindow(); });
}
void QueuedManualView::ReleaseCursorClip() {
  Post([](ManualControlView& v) { v.ReleaseCursorClip(); });
}
void QueuedManualView::ResetCncEditorColour() {
  Post([](ManualControlView& v) { v.ResetCncEditorColour(); });
}
void QueuedManualView::SwitchOffAllZarnRelays() {
  Post([](ManualControlView& v) { v.SwitchOffAllZarnRelays(); });
}
void QueuedManualView::SetRelayCheck(int16_t index, bool on, const std::string& toolTip) {
  Post([index, on, toolTip](ManualControlView& v) { v.SetRelayCheck(index, on, toolTip); });
}
void QueuedManualView::ResetZarnSpindleDisplay() {
  Post([](ManualControlView& v) { v.ResetZarnSpindleDisplay(); });
}
void QueuedManualView::ShowSpindlePositionField() {
  Post([](ManualControlView& v) { v.ShowSpindlePositionField(); });
}

void QueuedManualView::ClearSpindleFields() {
  Post([](ManualControlView& v) { v.ClearSpindleFields(); });
}
void QueuedManualView::FocusCommandLine() {
  Post([](ManualControlView& v) { v.FocusCommandLine(); });
}
void QueuedManualView::UncheckHandwheel() {
  Post([](ManualControlView& v) { v.UncheckHandwheel(); });
}
