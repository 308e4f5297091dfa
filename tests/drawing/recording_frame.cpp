// The frame recorder's installation and its scroll bars.
#include "recording_frame.h"

#include "drawing/display/view_window.h"

RecordingFrame::~RecordingFrame() {
  if (&PicDrawFrame() == this) SetPicDrawFrame(nullptr);
  if (&MainViewControls() == this) SetViewControls(nullptr);
}

void RecordingFrame::Install() {
  SetPicDrawFrame(this);
  SetViewControls(this);
}

void RecordingFrame::SetHScrollValue(int32_t v) {
  const bool changed = v != hValue;
  hValue = v;
  if (changed && raiseChangeEvents) HandleHScrollChange(v);
}

void RecordingFrame::SetVScrollValue(int32_t v) {
  const bool changed = v != vValue;
  vValue = v;
  if (changed && raiseChangeEvents) HandleVScrollChange(v);
}
