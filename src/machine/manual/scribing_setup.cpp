// Scribing set-up: texts, checks and the table run.
#include "machine/manual/scribing_setup.h"

#include <cmath>

#include "core/text/number_format.h"
#include "core/text/number_text.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/link/scribing.h"
#include "machine/ports.h"
#include "machine/settings_names.h"

namespace {

// Only the first comma splits. Without one the whole text is the first part and the second is
// empty.
void SplitAtComma(const std::string& text, std::string& a, std::string& b) {
  const size_t comma = text.find(',');
  a = text.substr(0, comma);
  b = comma == std::string::npos ? std::string() : text.substr(comma + 1);
}

int32_t Hundredths(const std::string& part) { return SaturateToInt32(RoundHalfEven(ValNumber(part) * 100)); }

std::string Shortest(int32_t hundredths) { return DecimalTextSingle(static_cast<float>(hundredths) / 100.0f); }

bool Inside(int axis, int32_t workValue) {
  // Added in 64 bits so that a large entry cannot overflow. Both ends of the travel count as
  // inside: work zero 5000 and value -5000 give 0, which passes.
  const int64_t machine = static_cast<int64_t>(WorkZeroOf(axis)) + workValue;
  return machine >= 0 && machine <= gZarnAxisTravel[static_cast<size_t>(axis)];
}

}  // namespace

// Code 8 is the backspace, which must pass or typing could not be corrected.
bool ScribePointCharAccepted(char c) {
  return c == 8 || c == ' ' || c == '+' || c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

// Joins the two parts with a comma again, the form ScribePointOf splits.
std::string ReadScribePointText(const std::string& typed, const std::string& previous) {
  std::string a, b;
  ParseCoordinatePairInput(a, b, typed, previous);
  return a + "," + b;
}

void ScribePointOf(const std::string& text, int32_t& x, int32_t& y) {
  std::string a, b;
  SplitAtComma(text, a, b);
  x = Hundredths(a);
  y = Hundredths(b);
}

std::string ScribeDialogPointText(int32_t x, int32_t y) {
  return FormatFixed2(static_cast<float>(x / 100.0)) + "," + FormatFixed2(static_cast<float>(y / 100.0));
}

std::string ScribeTablePointText(const ScribeTableRow& row, bool end) {
  // A row never entered lists empty, so an entered 0,0 stays apart from it.
  if (!row.used) return {};
  return end ? Shortest(row.toX) + "," + Shortest(row.toY) : Shortest(row.fromX) + "," + Shortest(row.fromY);
}

int32_t ScribeDepthOf(const std::string& text) { return Hundredths(text); }

// A depth of 0 counts as not set and becomes 20, that is 0.20 mm; other depths stay.
void PrepareScribeDialog() {
  if (gZarnScribeStroke[4] == 0) gZarnScribeStroke[4] = 20;
}

// The depth is compared with the travel of axis 2 directly, without a work zero; 0 and the full
// travel both pass.
int32_t CheckScribeDepth(int32_t depth) {
  return depth < 0 || depth > gZarnAxisTravel[2] ? texts::kOutOfRange : 0;
}

int32_t CheckScribePoint(int32_t x, int32_t y) {
  return Inside(0, x) && Inside(1, y) ? 0 : texts::kScribePointOutside;
}

int32_t CheckScribeStroke() {
  // Layout: start X and Y, end X and Y, then the depth. The first check that fails decides the
  // text.
  const auto& s = gZarnScribeStroke;
  if (const int32_t t = CheckScribeDepth(s[4])) return t;
  if (const int32_t t = CheckScribePoint(s[0], s[1])) return t;
  return CheckScribePoint(s[2], s[3]);
}

int32_t CheckScribeTable(const std::array<ScribeTableRow, kScribeTableRows>& table) {
  // One depth serves all rows, so it is checked once; a table without used rows passes on the
  // depth alone.
  if (const int32_t t = CheckScribeDepth(gZarnScribeStroke[4])) return t;
  for (const ScribeTableRow& r : table) {
    if (!r.used) continue;
    if (const int32_t t = CheckScribePoint(r.fromX, r.fromY)) return t;
    if (const int32_t t = CheckScribePoint(r.toX, r.toY)) return t;
  }
  return 0;
}

void RunScribingTable() {
  RunScribingFrame([](int16_t& status) {
    SwitchScribingRelay(true, status);
    for (const ScribeTableRow& r : gScribeTable) {
      auto& s = gZarnScribeStroke;
      // Each row overwrites the single stroke, so afterwards it holds the last row's points, used
      // or not. The depth in s[4] is left alone and applies to every row.
      s[0] = r.fromX, s[1] = r.fromY, s[2] = r.toX, s[3] = r.toY;
      // A failed stroke is reported by itself; the next row goes on.
      if (r.used && status == 0) RunScribingTableRow();
    }
    // Switching off gets its own status, so it is attempted even after a failed switch-on, and the
    // earlier error is the one kept.
    int16_t off = 0;
    SwitchScribingRelay(false, off);
    if (status == 0) status = off;
  });
}
