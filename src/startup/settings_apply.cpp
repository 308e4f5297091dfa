// The closing step of the full readers.
#include "startup/settings_apply.h"

void ApplySettingsAfterReading(bool startupReader) { (void)startupReader; }
