// The ports of the drawing frame and its controls, with the neutral
// stand-ins that paint nothing, and the overlay of the frame in force.
#include "drawing/display/draw_frame.h"

#include "drawing/ports.h"

namespace {

NullDrawFrame gSilentFrame;
NullViewControls gSilentControls;
constinit Port<DrawFrame> gFramePort("DrawFrame", gSilentFrame);
constinit Port<ViewControls> gControlsPort("ViewControls", gSilentControls);
constinit Overlay<DrawFrame> gFrameOverlay;

}  // namespace

Port<DrawFrame>& DrawFramePort() { return gFramePort; }
Port<ViewControls>& ViewControlsPort() { return gControlsPort; }
Overlay<DrawFrame>& DrawFrameOverlay() { return gFrameOverlay; }

DrawFrame& PicDrawFrame() { return gFrameOverlay.Over(gFramePort); }

ViewControls& MainViewControls() { return gControlsPort.Get(); }
