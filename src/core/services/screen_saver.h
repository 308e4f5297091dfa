// The screen saver held off by manual control, the drilling mode and the
// table simulation, each with a hold of its own. Any thread.
#pragma once
#include "platform/screen_saver.h"

void SuspendScreenSaver(ScreenSaverHold hold);
void ResumeScreenSaver(ScreenSaverHold hold);
