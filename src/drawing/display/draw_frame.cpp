// The ports of the drawing frame and its controls, with the neutral
// stand-ins that paint nothing.
#include "drawing/display/draw_frame.h"

#include "drawing/ports.h"

namespace {

NullDrawFrame gSilentFrame;
NullViewControls gSilentControls;
constinit Port<DrawFrame> gFramePort("DrawFrame", gSilentFrame);
constinit Port<ViewControls> gControlsPort("ViewControls", gSilentControls);

}  // namespace

Port<DrawFrame>& DrawFramePort() { return gFramePort; }
Port<ViewControls>& ViewControlsPort() { return gControlsPort; }

DrawFrame& PicDrawFrame() { return gFramePort.Get(); }

ViewControls& MainViewControls() { return gControlsPort.Get(); }
