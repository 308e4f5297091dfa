// The function table of the drawing commands: for every command id its
// title and first prompt (resource texts), the rubber band pointer tracking
// draws (input mode), what the hover search may pick, and the further set-up
// run when the command becomes active.
#pragma once
#include <cstdint>

// The hover search stays off for the row (unless construction snap is on).
constexpr int16_t kNoPick = -1;

struct CadFunctionRow {
  int32_t id;
  int32_t titleText;
  int32_t promptText;
  int16_t inputMode;
  int16_t pickKind;    // kNoPick: none
  void (*setUp)();     // nullptr: nothing further
};

// The row of id; nullptr for an id the engine does not know.
const CadFunctionRow* FindCadFunctionRow(int32_t id);
