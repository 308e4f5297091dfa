// The frame recorder's installation and its scroll bars.
#include "recording_frame.h"

#include "drawing/display/view_window.h"
#include "support/test_ports.h"

// Both ports are claimed and given back here; the destructor restores a default only where this
// object is still the one installed, leaving a later replacement alone.
RecordingFrame::~RecordingFrame() {
  if (DrawFramePort().Installed() == this) DrawFramePort().Install(&DefaultTestPorts().frame);
  if (ViewControlsPort().Installed() == this) ViewControlsPort().Install(&DefaultTestPorts().controls);
}

void RecordingFrame::Install() {
  DrawFramePort().Install(this);
  ViewControlsPort().Install(this);
}

void RecordingFrame::SetHScrollValue(int32_t v) {
  const bool changed = v != hValue;
  hValue = v;
  // hValue already holds v, so a handler that sets the same value again does not recurse.
  if (changed && raiseChangeEvents) HandleHScrollChange(v);
}

void RecordingFrame::SetVScrollValue(int32_t v) {
  const bool changed = v != vValue;
  vValue = v;
  if (changed && raiseChangeEvents) HandleVScrollChange(v);
}
