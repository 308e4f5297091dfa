// The information texts (1119 to 1125): one click places a text field whose
// content the painters take from the drawing's information - file name,
// operators, dates. Each click commits one element on layer 9.
#include <algorithm>
#include <array>

#include "core/stores/store_state.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/state.h"
#include "startup/state.h"

namespace {

struct InfoTextRow {
  int32_t id;
  int16_t type;
};
// The print date and the current date do not follow the order of the ids.
constexpr std::array kInfoTexts = std::to_array<InfoTextRow>({
    {1119, kElInfoFileName},
    {1120, kElInfoOperator},
    {1121, kElInfoCreated},
    {1122, kElInfoChangeOperator},
    {1123, kElInfoChanged},
    {1124, kElInfoToday},
    {1125, kElInfoPrinted},
});

}  // namespace

void InfoTextClick() {
  const auto row = std::find_if(kInfoTexts.begin(), kInfoTexts.end(),
                                [](const InfoTextRow& r) { return r.id == gCadFunction; });
  if (row == kInfoTexts.end() || !StartElementQuietly(row->type, false)) return;
  PutCurrentElementOnLayer(9);
  gCurrentElement.value104 = gDimensionTextHeight;
  gCadFunctionRunning = 0;
  // An information text never turns into a point.
  if (WriteCurrentElement()) PaintNewestAndCross();
}
