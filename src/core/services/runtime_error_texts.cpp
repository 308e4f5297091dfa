// Standard descriptions of the runtime error numbers the program raises or
// meets, used when "RUNTIME.ERR" has no line for a number.
#include "core/services/error_report.h"
#include "core/text/res_text.h"

namespace {

// Error number and the resource text that describes it.
struct ErrorText {
  int16_t number;
  int32_t textId;
};

constexpr ErrorText kTexts[] = {
    {5, 9451},
    {6, 9452},
    {7, 9453},
    {9, 9454},
    {11, 9455},
    {13, 9456},
    {48, 9457},
    {51, 9458},
    {52, 9459},
    {53, 9460},
    {54, 9461},
    {55, 9462},
    {57, 9463},
    {58, 9464},
    {59, 9465},
    {61, 9466},
    {62, 9467},
    {63, 9468},
    {67, 9469},
    {68, 9470},
    {70, 9471},
    {71, 9472},
    {74, 9473},
    {75, 9474},
    {76, 9475},
    {94, 9476},
    {321, 9477},
    {326, 9478},
    {481, 9479},
    {482, 9480},
    {483, 9481},
    {484, 9482},
    {32755, 9483},
};

}  // namespace

std::string StandardErrorDescription(int16_t n) {
  for (const auto& e : kTexts)
    if (e.number == n) return LoadResText(e.textId);
  return "";
}
