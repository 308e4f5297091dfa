// frmMarkPunktProps ("Markierungspunkte"): the size of the construction-point
// markers, 0 none to 3 large, for the run (OK) or as the default (Speichern).
#pragma once
#include <cstdint>

int16_t LoadMarkPointSize();
// OK (save false) and Speichern (save true): the size in use; Speichern also
// keeps it as the default and writes the settings. The drawing is redrawn
// in drawing mode only.
void MarkPointSizeOk(int16_t size, bool save);
