// The transition table of both wizard sequences, as data.
#include "wizard/transitions.h"

#include "wizard/state.h"

namespace {

using C = WizardCondition;
using A = WizardAnswerRule;
using E = WizardEffect;

// Trailing arguments may be left out, so an effect without a number or a text stays short in the
// table.
constexpr WizardEffectStep Do(E e, int32_t v = 0, const char* text = nullptr) { return {e, v, text}; }

// This row matches whatever is set, so it has to stand last among its page's rows: a row of the
// same page below it would never be reached.
constexpr WizardTransition Always(int32_t page, A answer, int16_t value, int32_t next,
                                  std::array<WizardEffectStep, 2> fx = {}) {
  return {page, C::kAlways, 0, 0, answer, value, fx, next};
}
// The option's own index becomes the stored answer, so the page can preselect the same button when
// it is shown again.
constexpr WizardTransition Option(int32_t page, int32_t n, int32_t next, std::array<WizardEffectStep, 2> fx = {}) {
  return {page, C::kOption, n, 0, A::kValue, static_cast<int16_t>(n), fx, next};
}
// The stored answer is 0 whichever flag matched; the test's outcome stays in the globals that the
// condition reads.
constexpr WizardTransition Flag(int32_t page, C c, int32_t next, std::array<WizardEffectStep, 2> fx) {
  return {page, c, 0, 0, A::kValue, 0, fx, next};
}

constexpr int32_t kClose = kWizardNextClose;
constexpr int32_t kNone = kWizardNextNone;

// The order of rows within a page is part of the logic. On page 114 the stopped row stands before
// the unconditional one; swapped, a stopped homing run would go on to page 118 instead of 124. The
// rows of the test pages 112, 114 and 119 drop their own history slot. The four rows of page 112
// exclude one another and cover each combination of the flags.
constexpr WizardTransition kTable[] = {
    // Part design.
    Option(4, 0, 5),
    {4, C::kLowestOption, 1, 4, A::kOptionFound, 0, {}, kNone},
    Option(5, 0, 10),
    Option(5, 1, kNone),
    Option(10, 0, 12, {Do(E::kShapeType, 8)}),
    Option(10, 1, 12, {Do(E::kShapeType, 2)}),
    Option(10, 2, 12, {Do(E::kShapeType, 13)}),
    Option(10, 3, 12, {Do(E::kShapeType, 12)}),
    Option(10, 4, 12, {Do(E::kShapeType, 7)}),
    Always(10, A::kKeep, 0, 12),
    {12, C::kShapeIs, 2, 0, A::kKeep, 0, {}, 40},
    Always(12, A::kKeep, 0, kNone),
    Always(13, A::kKeep, 0, kClose),
    Always(40, A::kKeep, 0, 41),
    Always(41, A::kKeep, 0, 13),
    // Commissioning.
    Always(100, A::kKeep, 0, 101),
    Option(101, 0, 115),
    Option(101, 1, kClose),
    Option(102, 0, 104),
    Option(102, 1, 103),
    Always(103, A::kValue, 0, kClose),
    Always(104, A::kListPosition, 0, 106, {Do(E::kModelFromList)}),
    Always(105, A::kValue, 0, 125),
    Option(106, 0, 111, {Do(E::kSerialNumber, -1)}),
    Always(106, A::kValue, 1, 111, {Do(E::kSerialNumber, 0)}),
    Option(107, 0, 108),
    Option(107, 1, 108),
    Always(107, A::kKeep, 0, 108),
    Always(108, A::kValue, 0, 109),
    Always(109, A::kListPosition, 0, 112, {Do(E::kPortFromList)}),
    Option(110, 0, 112),
    Option(110, 1, 113),
    Always(111, A::kValue, 0, 105),
    Flag(112, C::kFound, 126, {Do(E::kDrop)}),
    Flag(112, C::kNotFoundAllTried, 113, {Do(E::kDrop)}),
    Flag(112, C::kNotFoundUntried, 127, {Do(E::kDrop)}),
    Flag(112, C::kTestStopped, 110, {Do(E::kDrop)}),
    Always(113, A::kValue, 0, kClose),
    Flag(114, C::kTestStopped, 124, {Do(E::kDrop), Do(E::kClearTestStopped)}),
    Always(114, A::kValue, 0, 118, {Do(E::kDrop)}),
    Always(115, A::kValue, 0, 102),
    Always(116, A::kValue, 0, 117),
    Always(117, A::kValue, 0, 129),
    Option(118, 0, 116, {Do(E::kSpindleKind, 0, "Metabo")}),
    Option(118, 1, 123, {Do(E::kSpindleKind, 0, "Schnellfrequenzspindel")}),
    Option(118, 2, 123, {Do(E::kSpindleKind, 0, "Drehstromspindel")}),
    Option(118, 3, 121, {Do(E::kSpindleKind, 0, "Andere")}),
    Flag(119, C::kSpindleOffFailed, 122, {Do(E::kDrop)}),
    Always(119, A::kValue, 0, 120, {Do(E::kDrop)}),
    Option(120, 0, 130),
    Option(120, 1, 122),
    Option(121, 0, kClose, {Do(E::kApplyModelDefaults)}),
    Option(121, 1, kClose),
    Always(121, A::kKeep, 0, kClose),
    Always(122, A::kValue, 0, kClose),
    Always(123, A::kValue, 0, 128),
    Option(124, 0, 114),
    Option(124, 1, 113),
    Always(125, A::kValue, 0, 107),
    Always(126, A::kValue, 0, 114),
    Always(127, A::kValue, 0, 109),
    Always(128, A::kValue, 0, 119),
    Always(129, A::kValue, 0, 123),
    Option(130, 0, kClose, {Do(E::kApplyModelDefaults), Do(E::kSaveTechnoDefaults)}),
    Option(130, 1, kClose),
    Always(130, A::kKeep, 0, kClose),
    Always(131, A::kValue, 0, kClose),
};

// An option number outside 0 .. 10 counts as not set, so a wrong number in a row makes it fail
// rather than read past the array.
bool Set(const WizardChoice& c, int32_t n) { return n >= 0 && n < 11 && c.option[static_cast<size_t>(n)]; }

// Flags count as set when they are not zero, whatever their sign. The output argument is written
// by the lowest-option case and left alone by the others.
bool Holds(const WizardTransition& row, const WizardChoice& choice, int32_t& optionFound) {
  const bool stopped = gWizardTestStopped != 0;
  const bool found = gWizardControllerFound != 0;
  const bool allTried = gWizardPort1Tried && gWizardPort2Tried && gWizardPort3Tried && gWizardPort4Tried;
  switch (row.condition) {
    case C::kAlways: return true;
    case C::kOption: return Set(choice, row.a);
    case C::kLowestOption:
      // The search goes upwards, so with options 2 and 3 both set and bounds 1 .. 4 the result is
      // 2.
      for (int32_t n = row.a; n <= row.b; ++n)
        if (Set(choice, n)) {
          optionFound = n;
          return true;
        }
      return false;
    case C::kShapeIs: return gWizardShapeType == row.a;
    // A stop outranks a found controller: with both flags at -1 this fails, and page 112 takes its
    // stopped row to page 110.
    case C::kFound: return found && !stopped;
    case C::kNotFoundAllTried: return !found && !stopped && allTried;
    case C::kNotFoundUntried: return !found && !stopped && !allTried;
    case C::kTestStopped: return stopped;
    case C::kSpindleOffFailed: return gWizardSpindleOffFailed != 0;
  }
  // The switch handles every enumerator, so this is reached only by a value outside the
  // enumeration, which then matches nothing.
  return false;
}

}  // namespace

std::span<const WizardTransition> WizardTransitionTable() { return kTable; }

const WizardTransition* FindWizardTransition(int32_t page, const WizardChoice& choice, int32_t& optionFound) {
  // Reset on each call, so -1 tells the caller that the deciding row did not search for an option.
  optionFound = -1;
  // The pointer returned refers to the constant table and stays valid for the whole run.
  for (const WizardTransition& row : kTable)
    if (row.page == page && Holds(row, choice, optionFound)) return &row;
  // For example page 118 with none of its four options set, as it has no unconditional row to fall
  // back on.
  return nullptr;
}
