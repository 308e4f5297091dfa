// The screen-saver holds through the port, with the reason the desktop shows.
#include "core/services/screen_saver.h"

#include "core/ports.h"
#include "core/text/res_text.h"

namespace {

ScreenSaverControl gNoScreenSaver;
constinit Port<ScreenSaverControl> gScreenSaverPort("ScreenSaverControl", gNoScreenSaver);

int32_t ReasonText(ScreenSaverHold hold) {
  switch (hold) {
    case ScreenSaverHold::kManualControl: return 11400;
    case ScreenSaverHold::kDrilling: return 11401;
    case ScreenSaverHold::kSimulation: return 11402;
  }
  return 11400;
}

}  // namespace

Port<ScreenSaverControl>& ScreenSaverPort() { return gScreenSaverPort; }

void SuspendScreenSaver(ScreenSaverHold hold) { gScreenSaverPort.Get().Inhibit(hold, LoadResText(ReasonText(hold))); }

void ResumeScreenSaver(ScreenSaverHold hold) { gScreenSaverPort.Get().Release(hold); }
