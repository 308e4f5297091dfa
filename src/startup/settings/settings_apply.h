// The closing step of the two full readers: working values from stored ones,
// derived values, the current zero point and the default tool magazines.
#pragma once

// startupReader is true at the end of LoadAllSettings, false after an import.
void ApplySettingsAfterReading(bool startupReader);
// gWorkZeroX .. gWorkZeroC: entry 1 of gZeroPointTable, plus the entry
// gCurrentZeroPointNo when that is not 1.
void ComputeCurrentWorkZeroPoint();
