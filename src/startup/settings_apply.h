// The closing step of the two full readers: working values from stored ones,
// derived values, the current zero point and the default tool magazines.
#pragma once

// startupReader is true at the end of LoadAllSettings, false after an import.
void ApplySettingsAfterReading(bool startupReader);
