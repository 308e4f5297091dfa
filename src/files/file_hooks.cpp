// The port of the drawing files' hooks.
#include "files/file_hooks.h"

#include <array>

#include "core/lathe_flags.h"
#include "files/ports.h"

namespace {

DrawingFileHooks gNeutralHooks;
constinit Port<DrawingFileHooks> gPort("DrawingFileHooks", gNeutralHooks);

// The eight dash masks of the drawing defaults.
constexpr std::array<uint16_t, 9> kDashPatterns = {0xFFFF, 0xFFFF, 0xF81F, 0xC3C3, 0xF1C7,
                                                   0x8888, 0xF087, 0xCF27, 0xF24F};

}  // namespace

void DrawingFileHooks::GetDisplaySettings(DrawingDisplaySettings& out) {
  out = display_;
  out.latheFlags = gLatheFlags;
}

// A loaded drawing is shown and linked with the turning-axis layout it was
// saved with.
void DrawingFileHooks::SetDisplaySettings(const DrawingDisplaySettings& in) {
  display_ = in;
  gLatheFlags = in.latheFlags;
}

int16_t DrawingFileHooks::LineDashPattern(int16_t style) {
  if (style < 1 || style > 8) style = 1;
  return static_cast<int16_t>(kDashPatterns[static_cast<size_t>(style)]);
}

Port<DrawingFileHooks>& FileHooksPort() { return gPort; }

DrawingFileHooks& FileHooks() { return gPort.Get(); }
