// Texts of the machining database's codes.
#include "tools/db/machining_texts.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"

// Maps codes to resource texts by table, checking the range before indexing; the tool and material
// kinds count from 1 and are shifted down by one, while spindle codes count from 0 and index
// directly.
std::string SpindleTypeText(int32_t code) {
  static constexpr int32_t kTexts[] = {3110, 3111, 3112, 3113};
  if (code < 0 || code > 3) return "";
  return LoadResText(kTexts[code]);
}

std::string ToolKindText(int32_t code) {
  static constexpr int32_t kTexts[] = {4000, 4001, 4002, 1044};
  if (code < 1 || code > 4) return LoadResText(texts::kMiscellaneous);
  return LoadResText(kTexts[code - 1]);
}

std::string MaterialKindText(int32_t code) {
  static constexpr int32_t kTexts[] = {3992, 3993, 3994, 3995, 3996};
  if (code < 1 || code > 5) return LoadResText(texts::kPrivate);
  return LoadResText(kTexts[code - 1]);
}
