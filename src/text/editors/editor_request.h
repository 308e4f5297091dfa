// One opening of a text window: what the command hands it and what OK
// hands back.
#pragma once
#include <cstdint>
#include <string>

struct ElementRecord;

struct TextEditRequest {
  std::string caption;
  // In: the element's text (RTF for TrueType texts); out on OK: the edited
  // text, empty when there is nothing to store.
  std::string text;
  int32_t rightMarginTwips = 0;  // frame texts wrap there; 0: no margin
  bool correcting = false;
  // The current element: its placement fields are shown and, on OK, written.
  ElementRecord* element = nullptr;
  // Out on OK with a text: the slot the window took.
  int16_t textSlot = 0;
};
