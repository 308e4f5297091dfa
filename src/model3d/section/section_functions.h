// The section window's function table: per drawing function id its title
// and first prompt (resource texts), rubber-band mode, pick kind and whether
// the pick box and hover search are on. Ids equal the main window's.
#pragma once
#include <cstdint>

#include "model3d/section/section_input_mode.h"

struct SurfSchnittFunctionRow {
  int32_t id;
  int32_t title;
  int32_t prompt;
  SurfSchnittInputMode inputMode;
  int16_t pickKind;
  bool pickBox;
};

// The row of the id; nullptr for an id the window does not offer.
const SurfSchnittFunctionRow* FindSurfSchnittFunction(int32_t id);
// Whether selecting the active id again restarts it.
bool SurfSchnittFunctionRestarts(int32_t id);
// The functions that run on as a point chain (polygon, curves).
bool IsSurfSchnittChainFunction(int32_t id);
// The id of the section window's active function (0 none).
int32_t ActiveSurfSchnittFunction();
