// The DIN words and what each writes into its line's ProgramRecord: moves,
// zero points, program flow, point cycles, engraving and protocol words and
// the M words. One table from command word to handler; the handlers read the
// address words left to right and stop at the first fault.
#include <climits>
#include <cmath>
#include <string_view>

#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/records/command_codes.h"
#include "core/stores/store_state.h"
#include "core/text/number_format.h"
#include "machine/run/din_compile.h"
#include "machine/run/din_errors.h"
#include "machine/run/din_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Turns one command word and its address words into a filled ProgramRecord. CompileDinWord uses
// the two digits of the command to find a row in the G or M table and calls that row's handler,
// which walks the address words through EachWord or OnlyWord and converts them with DinLength,
// DinSteps or DinFeed. Handlers touch only the fields their words name, so the record has to
// arrive in its reset state, and after an error it may be half filled. Loop depth and the next
// text index live in the DinCompilation and carry over from line to line, so lines must be
// compiled in program order.
constexpr int16_t kMaxOpenLoops = 15;
// Last index StoreText still fills; a text that would get index 500 is refused.
constexpr int16_t kLastTextIndex = 499;

bool Turning() { return gMachineIsLathe != 0; }
// One millimetre in record units, on the same scale as DinLength: with gStepFactor 1 this is 100.
int32_t MinClearance() { return 100 * static_cast<int32_t>(gStepFactor); }
bool IsWhole(float v) { return v == std::floor(v); }
// Rounds down, also below zero: 3.7 becomes 3 and -0.5 becomes -1, so a negative fraction still
// fails the lower limit checks of the callers.
int32_t WholePartOf(float v) { return static_cast<int32_t>(std::floor(v)); }
int32_t Round(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }
// The two decimals of n.s values (outputs, inputs, times), as a whole number.
int32_t Decimals(float v) { return Round((static_cast<double>(v) - std::trunc(static_cast<double>(v))) * 100.0); }

// Address word i (1-based): its letter and number. A letter given twice is
// 27, a number that is not valid 18.
int16_t ReadWord(const DinCompilation& c, int16_t i, uint32_t& seen, char& letter, DinNumber& n) {
  // words[0] holds the text argument (see TextWord and ProbeFile), so address words run from 1 to
  // c.count.
  const std::string_view w = c.tokens->words[static_cast<size_t>(i)];
  letter = w.empty() ? '\0' : w[0];
  // One bit per capital letter, A in bit 0 to Z in bit 25. Another character gets no bit and so
  // cannot count as given twice; it is left to the caller's own letter check.
  const uint32_t bit = (letter >= 'A' && letter <= 'Z') ? (1u << (letter - 'A')) : 0u;
  if ((seen & bit) != 0) return kErrTwice;
  seen |= bit;
  // The repeated letter is tested first, so a second X with a bad number reports the repetition.
  // An empty word has no letter to cut off, and substr(1) on it would throw.
  if (!ReadDinNumber(std::string_view(w).substr(w.empty() ? 0 : 1), n)) return kErrWord;
  return 0;
}

// The one address word of a word that takes a single one: its letter, one of
// letters, and its number. Without a word none (the word's own error), with
// two or more 24, a letter not in letters or a number that is not valid 18.
int16_t OnlyWord(const DinCompilation& c, std::string_view letters, int16_t none, char& letter, DinNumber& n) {
  // The count is judged before the word is read, so two bad words report too many words and not a
  // bad number.
  if (c.count == 0) return none;
  if (c.count > 1) return kErrTooMany;
  uint32_t seen = 0;
  if (int16_t e = ReadWord(c, 1, seen, letter, n)) return e;
  return letters.find(letter) == std::string_view::npos ? kErrWord : 0;
}

// Reads every address word and hands it to f(letter, number, index), which
// returns 0 or an error.
template <class F>
int16_t EachWord(const DinCompilation& c, F&& f) {
  // Fresh for each call, so letters are compared within one line only. On a fault the loop ends at
  // once, but values of the words before it are already in the record; callers therefore pass the
  // error on before they write the mask.
  uint32_t seen = 0;
  for (int16_t i = 1; i <= c.count; ++i) {
    char letter = 0;
    DinNumber n;
    if (int16_t e = ReadWord(c, i, seen, letter, n)) return e;
    if (int16_t e = f(letter, n, i)) return e;
  }
  return 0;
}

// A safe height: L(B), at least 1 mm.
int16_t Clearance(const DinNumber& n, int32_t& out) {
  if (int16_t e = DinLength(n, out)) return e;
  // A height that is too low is raised, not refused: with gStepFactor 1, B0.5 converts to 50 and
  // is stored as 100.
  out = std::max(out, MinClearance());
  return 0;
}

// The caller picks the field for the speed word because it differs by record: most use param1,
// while EngraveSettings needs param1 for its H value and passes param2.
int16_t Feed(float v, int16_t index, ProgramRecord& r, int16_t& speedWord) {
  if (index == 1) return kErrWord;  // F never comes first
  return DinFeed(v, r.feed, speedWord);
}

// Axis words of G00, G01 and G54 (X a diameter and Z the length axis on a
// lathe). -1 for a letter that is no axis word.
int16_t AxisWord(char letter, const DinNumber& n, ProgramRecord& r, int16_t& axes) {
  // The mask bit names the record field that was filled, not the letter typed. On a lathe X
  // therefore sets kAxisZ and Z sets kAxisX. With gStepFactor 1, a lathe's X20 is halved and
  // negated to z = -1000, and its Z5 becomes x = 500; on a mill Z5 becomes z = -500.
  switch (letter) {
    case 'X':
      if (Turning()) {
        axes |= kAxisZ;
        return DinLength(n, r.z, -0.5);
      }
      axes |= kAxisX;
      return DinLength(n, r.x);
    case 'Y':
      if (Turning()) return kErrRange;
      axes |= kAxisY;
      return DinLength(n, r.y);
    case 'Z':
      if (Turning()) {
        axes |= kAxisX;
        return DinLength(n, r.x);
      }
      axes |= kAxisZ;
      return DinLength(n, r.z, -1.0);
    case 'U':
      if (Turning()) return kErrRange;
      axes |= kAxisU;
      return DinSteps(n, gAxisTravelPerStep[3], r.u);
    default:
      // Not an error number but a sign to the caller to try its own letters. It works because 0
      // and the error numbers are not negative, so callers can test the sign alone.
      return -1;
  }
}

using Handler = int16_t (*)(DinCompilation&, ProgramRecord&, int16_t code);

// Shared by the table rows whose record needs nothing but its code, and by OptionWord once its own
// conditions hold.
int16_t NoWords(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (c.count > 0) return kErrTooMany;
  r.code = code;
  return 0;
}

// ---- Moves, axes and zero points --------------------------------------------

int16_t Move(DinCompilation& c, ProgramRecord& r, int16_t code) {
  // Since Feed refuses F in first place, a line that passes has at least one axis word or C, and
  // the mask is never 0.
  if (c.count == 0) return kErrWord;
  int16_t axes = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    const int16_t a = AxisWord(letter, n, r, axes);
    // Covers success and failure alike: 0 means the axis word is stored, a positive number is its
    // fault. Only -1 goes on to C and F.
    if (a >= 0) return a;
    if (letter == 'C') {
      // This also keeps a zero or negative divisor out of the DinSteps call below.
      if (!(gZarnCAxisAnglePerStep > 0)) return kErrWord;  // no C axis set up
      axes |= kAxisExtraValue;
      return DinSteps(n, gZarnCAxisAnglePerStep, r.value44);
    }
    if (letter == 'F') return Feed(n.value, i, r, r.param1);
    return kErrRange;
  });
  if (e) return e;
  // Written only once all words have passed, so a faulty line gets neither mask nor code here.
  r.axisMask = axes;
  r.code = code;
  return 0;
}

// Three forms share this word. Without address words the mask is -1; with axis words it is 0 and
// the values stand in x, y, z and u; with N the record becomes kCmdSelectZeroPoint with the number
// in param1.
int16_t ZeroPoint(DinCompilation& c, ProgramRecord& r, int16_t) {
  r.code = kCmdZeroPoint;
  if (c.count == 0) {
    r.axisMask = -1;
    return 0;
  }
  bool number = false, axis = false;
  int16_t axes = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t) -> int16_t {
    if (letter == 'N') {
      // Fractions are cut, so N3.7 selects 3; N0.9 becomes 0 and is refused.
      const int32_t which = WholePartOf(n.value);
      if (which < 1 || which > 20) return kErrRange;
      r.param1 = static_cast<int16_t>(which);
      number = true;
      return 0;
    }
    const int16_t a = AxisWord(letter, n, r, axes);
    // AxisWord knows neither C nor F, so both end here as a range error, unlike in Move.
    if (a < 0) return kErrRange;
    axis = true;
    return a;
  });
  if (e) return e;
  // Can only be judged after the last word, because N and the axis words may come in either order.
  if (number && axis) return kErrTooMany;
  r.axisMask = 0;
  if (number) {
    r.code = kCmdSelectZeroPoint;
    r.x = r.y = r.z = r.u = 0;
  }
  return 0;
}

// The letters only select axes. Their number must be 0, as in X0 Y0; X5 is a range error.
int16_t ReferenceRun(DinCompilation& c, ProgramRecord& r, int16_t) {
  int16_t bits = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t) -> int16_t {
    if (n.value != 0) return kErrRange;
    switch (letter) {
      case 'X': bits |= Turning() ? kAxisZ : kAxisX; return 0;
      case 'Y': if (Turning()) return kErrRange; bits |= kAxisY; return 0;
      case 'Z': bits |= Turning() ? kAxisX : kAxisZ; return 0;
      case 'U': if (Turning()) return kErrRange; bits |= kAxisU; return 0;
      case 'C': bits |= kAxisExtraValue; return 0;
      default: return kErrRange;
    }
  });
  if (e) return e;
  // A line without words passes through EachWord without a call and leaves bits at 0; it gets 47
  // in place of a selection, so the mask is never 0.
  r.axisMask = bits == 0 ? 47 : bits;
  r.code = kCmdReferenceRun;
  return 0;
}

// ---- Program flow ----------------------------------------------------------------

int16_t JumpOrCall(DinCompilation& c, ProgramRecord& r, int16_t code) {
  // The label is handed over as a whole word, without ReadWord, because it need not be a letter
  // with a number. The reference goes to the compilation; this record gets only its code here.
  if (c.count == 0) return kErrNoLabel;
  if (c.count > 1) return kErrTooMany;
  r.code = code;
  return WriteDinLabelReference(c.tokens->words[1], c);
}

// Opens a loop level that LoopEnd closes again; the N number, 1 to 999 with fractions cut, travels
// in axisMask.
int16_t LoopStart(DinCompilation& c, ProgramRecord& r, int16_t) {
  char letter = 0;
  DinNumber word;
  if (int16_t e = OnlyWord(c, "N", kErrTooFew, letter, word)) return e;
  const int32_t n = WholePartOf(word.value);
  if (n < 1 || n > 999) return kErrRange;
  // Tested before the increment: the fifteenth open loop passes with level 14, the sixteenth finds
  // level 15 and is refused.
  if (c.loopLevel >= kMaxOpenLoops) return kErrNesting;
  ++c.loopLevel;
  // The level is raised first, so start lines use slots 1 to 15 and slot 0 is not written here. A
  // later loop on the same level overwrites its slot.
  c.loopStartLine[static_cast<size_t>(c.loopLevel)] = c.lineNo;
  r.axisMask = n;
  r.code = kCmdLoopStart;
  return 0;
}

int16_t LoopEnd(DinCompilation& c, ProgramRecord& r, int16_t) {
  if (c.count > 0) return kErrTooMany;
  // Keeps the level from falling below 0, which would make the next LoopStart write its line into
  // the wrong slot.
  if (c.loopLevel == 0) return kErrLoopEnd;
  --c.loopLevel;
  r.code = kCmdLoopEnd;
  return 0;
}

// ---- Point cycles -----------------------------------------------------------------

int16_t Drill(DinCompilation& c, ProgramRecord& r, int16_t) {
  // All address words are optional here: a bare word passes with both masks 0.
  if (Turning()) return kErrWord;
  int16_t bits = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    const float v = n.value;
    switch (letter) {
      case 'X': bits |= 1; return DinLength(n, r.x);
      case 'Y': bits |= 2; return DinLength(n, r.y);
      case 'Z': bits |= 4; return DinLength(n, r.z, -1.0);
      case 'F': bits |= 8; return Feed(v, i, r, r.param1);
      case 'D':
        if (v < 0 || v > 360) return kErrRange;
        // Hundredths, so D90.5 is stored as 9050 and the top value 360 as 36000.
        r.u = Round(static_cast<double>(v) * 100.0);
        bits |= 0x10;
        return 0;
      default: return kErrWord;
    }
  });
  if (e) return e;
  // axisMask keeps only X, Y and Z, while param2 also tells whether F and D were given. X, Z, F
  // and D give bits 1 + 4 + 8 + 16 = 29, so axisMask is 5 and param2 is 29.
  r.axisMask = bits & 7;
  r.param2 = bits;
  r.code = kCmdDrill;
  return 0;
}

// x and y serve here as plain value fields, for the Z depth and the B height. The mask says which
// values the line gave; the field of a missing one stays as it came in.
int16_t CycleValues(DinCompilation& c, ProgramRecord& r, int16_t) {
  if (Turning() || c.count == 0) return kErrWord;
  int16_t bits = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    const float v = n.value;
    switch (letter) {
      case 'Z':
        if (v < 0) return kErrRange;
        bits |= 1;
        return DinLength(n, r.x);
      case 'B':
        // Zero is refused here, before Clearance would raise it to the minimum; Z may be 0.
        if (!(v > 0)) return kErrRange;
        bits |= 2;
        return Clearance(n, r.y);
      case 'F': bits |= 0x10; return Feed(v, i, r, r.param1);
      default: return kErrWord;
    }
  });
  if (e) return e;
  r.axisMask = bits;
  r.code = kCmdCycleValues;
  return 0;
}

int16_t Grooving(DinCompilation& c, ProgramRecord& r, int16_t) {
  if (!Turning() || c.count == 0) return kErrWord;
  int16_t bits = 0;
  // Default for a line without H. It must stand before the words are read, or it would overwrite a
  // given H.
  r.value44 = MinClearance();
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    const float v = n.value;
    switch (letter) {
      // The diameter is halved but keeps its sign, other than in AxisWord: with gStepFactor 1, X20
      // is stored as 1000.
      case 'X': bits |= 1; return DinLength(n, r.x, 0.5);
      case 'Z': if (v < 0) return kErrRange; bits |= 2; return DinLength(n, r.u);
      case 'D': if (v < 0) return kErrRange; bits |= 4; return DinLength(n, r.y);
      case 'Q': if (v < 0) return kErrRange; bits |= 8; return DinLength(n, r.z);
      case 'H': if (v < 1) return kErrRange; bits |= 0x10; return DinLength(n, r.value44);
      case 'L':
        if (v != 0 && v != 1) return kErrRange;
        // L takes axisMask, so the set of given words goes to param3 in this record.
        r.axisMask = static_cast<int32_t>(v);
        bits |= 0x20;
        return 0;
      case 'K': {
        // Half the infeed, in a 16-bit field.
        int32_t half = 0;
        if (v < 0) return kErrRange;
        // Converted in 32 bits first so that the limit can be tested before narrowing. With
        // gStepFactor 1, K3 gives 150, and K655.34 gives 32767, the largest value that fits.
        if (int16_t e = DinLength(n, half, 0.5)) return e;
        if (half > INT16_MAX) return kErrRange;
        r.param5 = static_cast<int16_t>(half);
        bits |= 0x40;
        return 0;
      }
      case 'F': bits |= 0x80; return Feed(v, i, r, r.param1);
      default: return kErrWord;
    }
  });
  if (e) return e;
  if ((bits & 1) == 0) return kErrTooFew;
  // Z needs an infeed. The test looks at the stored value and not at the K bit, so K0 counts as
  // missing, and so does a K that rounds to 0. It relies on param5 being 0 when the record comes
  // in.
  if ((bits & 2) != 0 && r.param5 == 0) return kErrTooFew;
  r.code = kCmdDepthPasses;
  r.param2 = 50;
  r.param3 = bits;
  return 0;
}

// G87, G88 (X, Y) and G89 (R).
int16_t PocketCycle(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning() || c.count == 0) return kErrWord;
  // G89 takes R where G87 and G88 take X and Y. R shares the field and bit of X, so for G89 bit 2
  // stays clear.
  const bool circle = code == 89;
  int16_t bits = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    const float v = n.value;
    if (letter == 'F') {
      bits |= 0x40;
      return Feed(v, i, r, r.param1);
    }
    if (letter == 'J') {
      // Like F, J may not be the first word.
      if (i == 1) return kErrWord;
      if (v != 0 && v != 1) return kErrRange;
      r.param2 = static_cast<int16_t>(v);
      bits |= 0x80;
      return 0;
    }
    const bool known = (circle ? letter == 'R' : (letter == 'X' || letter == 'Y')) || letter == 'Z' ||
                       letter == 'K' || letter == 'B' || letter == 'T';
    // Has to come before the switch, whose default branch takes whatever is left to be T. It also
    // makes an unknown letter a word error even when its number is negative.
    if (!known) return kErrWord;
    // B must be above 0; the other letters that get here may be 0 but not negative.
    if (letter == 'B' ? !(v > 0) : v < 0) return kErrRange;
    switch (letter) {
      case 'X': case 'R': bits |= 1; return DinLength(n, r.x);
      case 'Y': bits |= 2; return DinLength(n, r.y);
      case 'Z': bits |= 4; return DinLength(n, r.z);
      case 'K': bits |= 8; return DinLength(n, r.u);
      case 'B': bits |= 0x10; return Clearance(n, r.value44);
      default: bits |= 0x20; return DinLength(n, r.value48, 0.5);  // T
    }
  });
  if (e) return e;
  r.axisMask = bits;
  r.code = code;
  return 0;
}

// ---- Engraving and protocol ------------------------------------------------

int16_t StoreText(DinCompilation& c, std::string_view text, int32_t& index) {
  // The table only grows: a slot that exists from before is overwritten in place. The text is
  // copied, and the index moves on only after a successful store, so records and texts keep the
  // same order.
  if (c.textIndex > kLastTextIndex) return kErrTextsFull;
  if (gTextTable.size() <= static_cast<size_t>(c.textIndex)) gTextTable.resize(static_cast<size_t>(c.textIndex) + 1);
  gTextTable[static_cast<size_t>(c.textIndex)].assign(text);
  index = c.textIndex++;
  return 0;
}

// Fields are used by value and not by axis: D in x, Z in y, B in z, H in param1, S in param3, L in
// param4. The mask tells which were given.
int16_t EngraveSettings(DinCompilation& c, ProgramRecord& r, int16_t) {
  if (Turning()) return kErrWord;
  if (gStrokeFontCount <= 0) return kErrNoFont;
  if (c.count == 0) return kErrWord;
  int16_t bits = 0;
  r.param2 = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    const float v = n.value;
    switch (letter) {
      case 'D': {
        if (std::fabs(v) > 360) return kErrRange;
        double d = v;
        // A negative angle is turned into its positive equal: D-90 becomes 270 and is stored as
        // 27000. D-360 becomes 0, while D360 stays 36000.
        if (d < 0) d += 360;
        r.x = Round(d * 100.0);
        bits |= 1;
        return 0;
      }
      case 'Z': if (v < 0) return kErrRange; bits |= 2; return DinLength(n, r.y);
      case 'B': if (!(v > 0)) return kErrRange; bits |= 4; return Clearance(n, r.z);
      case 'H':
        // The upper limit keeps the hundredths within 16 bits: 320 gives 32000, below 32767.
        if (!(v > 0) || v > 320) return kErrRange;
        r.param1 = static_cast<int16_t>(Round(static_cast<double>(v) * 100.0));
        bits |= 8;
        return 0;
      case 'S':
        if (!IsWhole(v) || v < 1 || v > gStrokeFontCount) return kErrNoFont;
        // Fonts are counted from 1 in the program and from 0 in the record: S1 is stored as 0.
        r.param3 = static_cast<int16_t>(v - 1);
        bits |= 0x10;
        return 0;
      case 'F': bits |= 0x20; return Feed(v, i, r, r.param2);
      case 'L':
        if (!IsWhole(v) || v < 1 || v > 63) return kErrRange;
        r.param4 = static_cast<int16_t>(v);
        bits |= 0x80;
        return 0;
      default: return kErrWord;
    }
  });
  if (e) return e;
  r.axisMask = bits;
  r.code = kCmdTextParams;
  return 0;
}

// G61, G93 and G94: the text argument goes to the text table.
int16_t TextWord(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning()) return kErrWord;
  if (code == kCmdEngraveText && gStrokeFontCount <= 0) return kErrNoFont;
  const std::string_view text = c.tokens->words[0];
  r.code = code;
  if (text.empty()) {
    // G93 is this dialect's protocol line, a word with its text: without one
    // it is the same fault as G61 without its text.
    if (code != kCmdProtocolLabel) return kErrNoText;
    // Marks a label word without text; it stands where StoreText would otherwise put the index.
    r.axisMask = -1;
    return 0;
  }
  if (int16_t e = StoreText(c, text, r.axisMask)) return e;
  if (code == kCmdEngraveText) r.param2 = 20;
  return 0;
}

// G95 (a word needed) and G96.
int16_t CheckMove(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning()) return kErrWord;
  if (code == kCmdAskCheckValue && c.count == 0) return kErrWord;
  int16_t bits = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t i) -> int16_t {
    switch (letter) {
      case 'X': bits |= 1; return DinLength(n, r.x);
      case 'Y': bits |= 2; return DinLength(n, r.y);
      case 'Z': bits |= 4; return DinLength(n, r.z, -1.0);
      case 'F': bits |= 0x10; return Feed(n.value, i, r, r.param1);
      default: return kErrWord;
    }
  });
  if (e) return e;
  // F is cut off the mask here, so only X, Y and Z show in it; unlike Drill, no second field keeps
  // the full set.
  r.axisMask = bits & 7;
  r.code = code;
  return 0;
}

// ---- M words --------------------------------------------------------------------

// A word with no address words that needs a machine option and is refused on a lathe.
int16_t OptionWord(DinCompilation& c, ProgramRecord& r, int16_t code, bool fitted) {
  // An option that is not fitted gives the same error as an unknown word, and it is reported
  // before any surplus address words.
  if (Turning() || !fitted) return kErrWord;
  return NoWords(c, r, code);
}
int16_t SensorWord(DinCompilation& c, ProgramRecord& r, int16_t code) {
  return OptionWord(c, r, code, gToolLengthSensorMounted != 0);
}
// M71 (code 171) clears gProgramSpoolable, a flag beyond this record, and does so only when the
// word was accepted.
int16_t ProbeWord(DinCompilation& c, ProgramRecord& r, int16_t code) {
  const int16_t e = OptionWord(c, r, code, gProbeInstalled != 0);
  if (e == 0 && code == 171) gProgramSpoolable = 0;
  return e;
}
int16_t UAxisMove(DinCompilation& c, ProgramRecord& r, int16_t code) {
  return OptionWord(c, r, code, gUAxisInstalled != 0 && gUAxisUse == 1);
}

int16_t SpindleStop(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning()) return kErrWord;
  if (c.count > 1) return kErrTooMany;
  r.code = code;
  if (c.count == 1) {
    // Only the letter counts; anything after it is not read. C is noted as its character code in
    // axisMask, while U and a bare word leave the mask as it came in.
    const char letter = c.tokens->words[1][0];
    if (letter == 'C') r.axisMask = 'C';
    else if (letter != 'U') return kErrWord;
  }
  return 0;
}

int16_t SpindleOn(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning()) return kErrWord;
  if (c.count == 0) return kErrTooFew;
  if (c.count > 2) return kErrTooMany;
  // The order is fixed: S must be the last word, with an optional axis letter before it. A lone S
  // word means the U spindle.
  const std::string_view s = c.tokens->words[static_cast<size_t>(c.count)];
  const char axis = c.count == 2 ? c.tokens->words[1][0] : 'U';
  if (s[0] != 'S' || (axis != 'U' && axis != 'C')) return kErrWord;
  DinNumber speedWord;
  if (!ReadDinNumber(std::string_view(s).substr(1), speedWord)) return kErrWord;
  const float v = speedWord.value;
  if (axis == 'C') {
    // Compared before it becomes an integer: a speed beyond 32 bits is out of range too.
    const double speed = RoundHalfEven(static_cast<double>(v) * 100.0);
    // For C the speed is kept in hundredths: S10 gives 1000, and the default limits of 100 and
    // 300000 admit S1 to S3000.
    if (!(speed >= gCSpindleSpeedMin && speed <= gCSpindleSpeedMax)) return kErrRange;
    r.param1 = 'C';
    r.x = static_cast<int32_t>(speed);
  } else {
    if (gUAxisInstalled == 0) return kErrWord;
    const int32_t rpm = WholePartOf(v);
    if (rpm < 1 || rpm > gTurnMaxSpeed) return kErrRange;
    // The U spindle keeps whole revolutions in axisMask, whereas C uses x and marks itself in
    // param1.
    r.axisMask = rpm;
  }
  r.code = code;
  return 0;
}

int16_t ToolChange(DinCompilation& c, ProgramRecord& r, int16_t) {
  char letter = 0;
  DinNumber n;
  if (int16_t e = OnlyWord(c, "T", kErrWord, letter, n)) return e;
  const float v = n.value;
  if (!IsWhole(v) || v < 0 || v > 20) return kErrWord;
  r.axisMask = static_cast<int32_t>(v);
  // The code passed in from the table is not used. Without a tool changer the record gets 105, the
  // code M05 writes too, with the T number in axisMask.
  r.code = gToolChangerOn != 0 ? 106 : 105;
  return 0;
}

// One word letter n.s: n from 1 to top, s 0 or 10 (off or on, open or closed).
int16_t ReadNumberAndState(DinCompilation& c, char wanted, int32_t top, int16_t noWord, int32_t& n, int32_t& s) {
  char letter = 0;
  DinNumber word;
  if (int16_t e = OnlyWord(c, std::string_view(&wanted, 1), noWord, letter, word)) return e;
  // The number is split at the point: O3.1 gives n = 3 and s = 10, O3 gives s = 0. O3.01 gives s =
  // 1 and is refused.
  n = WholePartOf(word.value);
  s = Decimals(word.value);
  if (n < 1 || n > top || (s != 0 && s != 10)) return kErrRange;
  return 0;
}

int16_t Relay(DinCompilation& c, ProgramRecord& r, int16_t code) {
  int32_t n = 0, s = 0;
  if (int16_t e = ReadNumberAndState(c, 'O', 8, kErrTooFew, n, s)) return e;
  const int32_t bit = 1 << (n - 1);
  r.axisMask = s;
  // Off stores the relay's bit alone, on stores all eight bits but this one: O3 gives 4, O3.1
  // gives 251.
  r.param1 = static_cast<int16_t>(s == 0 ? bit : 255 - bit);
  r.code = code;
  return 0;
}

int16_t WaitForInput(DinCompilation& c, ProgramRecord& r, int16_t code) {
  int32_t n = 0, s = 0;
  if (int16_t e = ReadNumberAndState(c, 'I', 5, kErrWord, n, s)) return e;
  r.param1 = static_cast<int16_t>(n);
  r.axisMask = s;
  r.code = code;
  return 0;
}

int16_t ProbeFile(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning() || gProbeInstalled == 0) return kErrWord;
  std::string name(c.tokens->words[0]);
  // Only ASCII letters are raised, which makes the extension tests below independent of case. The
  // name is stored in this form.
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // The min covers a name left empty, where find_first_not_of answers npos.
  name.erase(0, std::min(name.find_first_not_of(' '), name.size()));
  for (const char* bad : {".CNC", ".CAD", ".SYM"})
    if (name.find(bad) != std::string::npos) return kErrFileName;
  r.code = code;
  // A missing name is accepted: the record keeps its code, and no slot in the text table is used.
  if (name.empty()) return 0;
  if (int16_t e = StoreText(c, name, r.axisMask)) return e;
  r.param1 = name.find(".ZNC") != std::string::npos ? 1 : name.find(".WKS") != std::string::npos ? 2 : -1;
  return 0;
}

int16_t AnalogOutput(DinCompilation& c, ProgramRecord& r, int16_t code) {
  char letter = 0;
  DinNumber n;
  if (int16_t e = OnlyWord(c, "UP", kErrWord, letter, n)) return e;
  const float v = n.value;
  const double top = letter == 'U' ? 25.0 : 100.0;
  if (v < 0 || v > top) return kErrRange;
  // Scales 0 to 25 (U) or 0 to 100 (P) onto 0 to 255 and rounds down: U5 gives 51, P50 gives 127,
  // and only the top value itself reaches 255.
  r.axisMask = static_cast<int32_t>(std::floor(static_cast<double>(v) * 255.0 / top));
  r.code = code;
  return 0;
}

int16_t Dwell(DinCompilation& c, ProgramRecord& r, int16_t code) {
  char letter = 0;
  DinNumber n;
  if (int16_t e = OnlyWord(c, "P", kErrWord, letter, n)) return e;
  const float v = n.value;
  // P0 and P1.5 count as a bad word, not as a range error.
  if (!IsWhole(v) || v < 1) return kErrWord;
  r.axisMask = static_cast<int32_t>(v);
  r.code = code;
  return 0;
}

int16_t WaitUntil(DinCompilation& c, ProgramRecord& r, int16_t code) {
  char letter = 0;
  DinNumber n;
  if (int16_t e = OnlyWord(c, "W", kErrWord, letter, n)) return e;
  const float v = n.value;
  // The two decimals are the minutes: W7.30 is 7 hours 30, and W7.3 means the same; five past
  // seven has to be written W7.05.
  const int32_t hour = WholePartOf(v), minute = Decimals(v);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return kErrRange;
  r.axisMask = hour;
  r.param1 = static_cast<int16_t>(minute);
  r.code = code;
  return 0;
}

int16_t UAxisRepeat(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (Turning() || gUAxisInstalled == 0) return kErrWord;
  char letter = 0;
  DinNumber n;
  if (int16_t e = OnlyWord(c, "R", kErrTooFew, letter, n)) return e;
  const float v = n.value;
  // The limit is tested before the fraction is cut: R9.9 is stored as 9, but R10.5 is refused and
  // not cut to 10.
  if (v < 1 || v > 10) return kErrRange;
  r.axisMask = WholePartOf(v);
  r.code = code;
  return 0;
}

int16_t IntervalTimes(DinCompilation& c, ProgramRecord& r, int16_t code) {
  if (c.count == 0) return kErrWord;
  int16_t bits = 0;
  const int16_t e = EachWord(c, [&](char letter, const DinNumber& n, int16_t) -> int16_t {
    const float v = n.value;
    if (letter == 'E') {
      if (!(v > 0)) return kErrRange;
      // Rounded to a whole number with halves going to the even one: E2.5 is stored as 2, E3.5 as
      // 4.
      r.x = Round(v);
      bits |= 1;
      return 0;
    }
    if (letter == 'A') {
      if (v < 0) return kErrRange;
      r.y = Round(v);
      bits |= 2;
      return 0;
    }
    return kErrWord;
  });
  if (e) return e;
  r.axisMask = bits;
  r.code = code;
  return 0;
}

// M81 (relay on while pulsing) and M82.
int16_t IntervalRelay(DinCompilation& c, ProgramRecord& r, int16_t code) {
  char letter = 0;
  DinNumber word;
  if (int16_t e = OnlyWord(c, "O", kErrTooFew, letter, word)) return e;
  const int32_t n = WholePartOf(word.value);
  if (n < 1 || n > 8) return kErrRange;
  const int32_t bit = 1 << (n - 1);
  // M81 (code 310) stores all eight bits but the relay's own, M82 the bit alone: O2 gives 253 and
  // 2.
  r.param1 = static_cast<int16_t>(code == 310 ? 255 - bit : bit);
  r.code = code;
  return 0;
}

// Adapts CompileDinArc, whose arguments stand in another order, to the Handler signature.
int16_t Arc(DinCompilation& c, ProgramRecord& r, int16_t code) { return CompileDinArc(code, c, r); }

// A row without a handler means the word does not exist; CompileDinWord tests for that before it
// calls.
struct WordEntry {
  Handler handler = nullptr;
  int16_t code = 0;
};

// The index is the two-digit number of the word. A G word passes its own number as the code; an M
// word needs one spelled out, because there is no single rule: M01 gives 101, but M76 gives 500
// and M80 gives 325.
struct WordTables {
  std::array<WordEntry, 100> g{};
  std::array<WordEntry, 100> m{};
  WordTables() {
    auto G = [this](int n, Handler h) { g[static_cast<size_t>(n)] = {h, static_cast<int16_t>(n)}; };
    auto M = [this](int n, Handler h, int16_t code) { m[static_cast<size_t>(n)] = {h, code}; };
    G(0, Move);
    G(1, Move);
    G(2, Arc);
    G(3, Arc);
    G(20, JumpOrCall);
    G(22, JumpOrCall);
    G(24, LoopStart);
    G(36, NoWords);
    G(37, NoWords);
    G(54, ZeroPoint);
    G(60, EngraveSettings);
    G(61, TextWord);
    G(74, NoWords);
    G(76, ReferenceRun);
    G(77, NoWords);
    G(79, Drill);
    G(81, CycleValues);
    G(85, Grooving);
    G(87, PocketCycle);
    G(88, PocketCycle);
    G(89, PocketCycle);
    G(90, NoWords);
    G(91, NoWords);
    G(93, TextWord);
    G(94, TextWord);
    G(95, CheckMove);
    G(96, CheckMove);
    G(98, LoopEnd);
    G(99, NoWords);
    M(1, NoWords, 101);
    M(2, SpindleStop, 102);
    M(3, SpindleOn, 103);
    M(4, SpindleOn, 104);
    M(5, NoWords, 105);
    M(6, ToolChange, 106);
    M(10, Relay, 110);
    M(15, WaitForInput, 115);
    M(16, ProbeFile, 116);
    M(17, ProbeFile, 117);
    M(20, NoWords, 120);
    M(25, AnalogOutput, 125);
    M(30, Dwell, 130);
    M(35, WaitUntil, 135);
    M(45, UAxisRepeat, 145);
    M(54, SensorWord, 154);
    M(70, ProbeWord, 170);
    M(71, ProbeWord, 171);
    M(76, UAxisMove, 500);
    M(80, IntervalTimes, 325);
    M(81, IntervalRelay, 310);
    M(82, IntervalRelay, 311);
    M(83, NoWords, 322);
    M(84, NoWords, 323);
    M(98, SensorWord, 198);
  }
};

// Built at the first call and constant from then on.
const WordTables& Tables() {
  static const WordTables tables;
  return tables;
}

}  // namespace

// Fills both forms of the number, the single-precision value and the hundredths as written;
// DinLength and DinSteps need the two for their range check.
bool ReadDinNumber(std::string_view text, DinNumber& n) { return ParseNumericView(text, n.value, n.hundredths); }

namespace {

// Both the value as converted and the number as written must fit: the
// second catches a number whose single-precision copy just fits.
int16_t StoreConverted(double converted, double asWritten, int32_t& out) {
  constexpr double kTop = INT32_MAX;
  // Written as a negated comparison so that NaN fails too. It must come before the cast, which is
  // undefined for a value outside 32 bits; out stays untouched on a fault.
  if (!(std::fabs(converted) <= kTop) || !(std::fabs(asWritten) <= kTop)) return kErrRange;
  out = static_cast<int32_t>(converted);
  return 0;
}

}  // namespace

// The factor carries sign and halving, so callers need no second step on the result. With
// gStepFactor 1, 12.34 becomes 1234, and with factor -0.5 it becomes -617. The hundredths already
// contain the 100 and are multiplied by the scale alone.
int16_t DinLength(const DinNumber& n, int32_t& out, double factor) {
  const double scale = factor * gStepFactor;
  return StoreConverted(RoundHalfEven(static_cast<double>(n.value) * scale * 100.0),
                        RoundHalfEven(n.hundredths * scale), out);
}

// Steps are the hundredths divided by perStep: 1.5 with perStep 0.5 gives 300. Halves round
// upward, so 2.5 steps become 3 and -2.5 become -2. A perStep of 0 yields infinity or NaN, which
// StoreConverted refuses.
int16_t DinSteps(const DinNumber& n, double perStep, int32_t& out) {
  return StoreConverted(std::floor(static_cast<double>(n.value) * 100.0 / perStep + 0.5),
                        std::floor(n.hundredths / perStep + 0.5), out);
}

int16_t DinFeed(float v, float& feed, int16_t& speedWord) {
  const float f = static_cast<float>(std::floor(static_cast<double>(v) * 100.0 + 0.5) / 100.0);
  // The feed is first rounded to two decimals, so F0.001 becomes 0 and is refused. The upper limit
  // lets fractions of the last unit through: with a maximum of 5000, 5000.99 passes and 5001 does
  // not.
  if (!(f > 0) || !(f < static_cast<float>(gCutMaxFeed[0]) + 1.0f)) return kErrRange;
  // Twice the whole part, at least 2: F120.7 gives 240, F0.5 gives 2. From F16384 on, the result
  // no longer fits 16 bits and is refused below.
  const int32_t speed = 2 * std::max<int32_t>(1, static_cast<int32_t>(std::floor(f)));
  if (speed > INT16_MAX) return kErrRange;
  feed = f;
  speedWord = static_cast<int16_t>(speed);
  return 0;
}

int16_t CompileDinWord(std::string_view command, DinCompilation& c, ProgramRecord& rec) {
  // Exactly one letter and two digits are accepted, so a short form such as G1 has to arrive here
  // as G01.
  if (command.size() != 3 || (command[0] != 'G' && command[0] != 'M') || command[1] < '0' || command[1] > '9' ||
      command[2] < '0' || command[2] > '9')
    return kErrWord;
  const size_t n = static_cast<size_t>((command[1] - '0') * 10 + (command[2] - '0'));
  const WordEntry& w = command[0] == 'G' ? Tables().g[n] : Tables().m[n];
  if (w.handler == nullptr) return kErrWord;
  const int16_t e = w.handler(c, rec, w.code);
  // A code of no row in kCommandCodes would be skipped by every reader.
  if (e == 0 && !CodeWrittenBy(rec.code, kByDin)) return kErrWord;
  return e;
}
