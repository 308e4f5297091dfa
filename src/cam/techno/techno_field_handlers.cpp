// Field checks and option handlers of the standard technology dialog and its
// defaults twin.
#include "cam/techno/techno_field_handlers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cam/techno/machining_type_lists.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_layout.h"
#include "cam/techno/techno_list_helpers.h"
#include "cam/techno/techno_sections.h"
#include "core/services/ui_services.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/spindle_limits.h"
#include "machine/settings_names.h"
#include "startup/state.h"

namespace {

constexpr int kCAxisUpperRpm = 4000;  // the C axis takes more than its label's 3000
constexpr int kU = 3;                 // the U axis in the axis tables

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// The array a control belongs to and its index: "chkRelVor(3)" -> "chkRelVor", 3.
bool Member(const std::string& name, std::string& array, int& index) {
  // The test for npos comes first, so an empty name returns before back() is called on it. On
  // false, array and index are left as they were.
  const size_t open = name.find('(');
  if (open == std::string::npos || name.back() != ')') return false;
  array = name.substr(0, open);
  index = std::atoi(name.c_str() + open + 1);
  return true;
}

// Millimetres to the record's hundredths, halves going to the even neighbour: 0.125 becomes 12 and
// 0.375 becomes 38. Values beyond 32 bits stop at the limit.
int32_t Hundredths(double v) { return SaturateToInt32(RoundHalfEven(v * 100)); }

// Reports and asks the focus back, but resets nothing: the field keeps the refused value and the
// record its old one.
void OutOfRange(const TechnoEditTarget& t, const std::string& field) {
  ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                 FormatResText1(texts::kErrorTitle, kProductName));
  t.w.focus = field;
}

// Both ends count as inside. A value that is not a number fails both comparisons and is refused.
bool InBounds(const TechnoControl& c) { return c.value >= c.minimum && c.value <= c.maximum; }

// Shows one page (and with the machining page the spindle frame), the tab
// strip following it.
void ShowPage(const TechnoEditTarget& t, int kind, bool general) {
  // All pages are hidden before one is shown, so two can never be visible together. Has is asked
  // because not every dialog served here has all five frames, and At would stop the program.
  for (int i = 0; i <= 4; ++i)
    if (t.w.Has(Ix("fraTabStrip", i))) t.w.SetVisible(Ix("fraTabStrip", i), false);
  if (!t.defaults) t.w.SetVisible("frmBAE", kind == 0);
  // general only ever shows this frame; false leaves it as it is.
  if (general) t.w.SetVisible("fraAllgemein", true);
  // A tab this dialog has no page for ("C-Achse") shows none.
  if (t.w.Has(Ix("fraTabStrip", kind))) t.w.SetVisible(Ix("fraTabStrip", kind), true);
}

// The tab whose caption has this page kind, without running the tab handler.
void SelectTabOfKind(TechnoDialogModel& w, int kind) {
  // Indexed by page kind, which is not the tab position: kind 4 is text 4614, the second tab of
  // the standard dialogs. kind must be 0 to 4.
  static constexpr int kTabTexts[] = {4448, 4449, 4450, 4451, 4614};
  const std::string caption = LoadResText(kTabTexts[kind]);
  // selected is written directly because Select would run the tab handler. If no caption matches,
  // the old tab stays selected.
  TechnoControl& tabs = w.At("TabStrip1");
  for (size_t i = 0; i < tabs.items.size(); ++i)
    if (tabs.items[i] == caption) tabs.selected = static_cast<int>(i);
}

void ToolField(const TechnoEditTarget& t, double value) {
  TechnoRecord& r = t.r;
  // With the tool changer on, the field holds a tool number and the diameter is twice the radius
  // in the tool table, or 0 for a number outside it. Otherwise the field holds the diameter
  // itself, so 6 mm is stored as 600.
  if (gToolChangerOn == -1) {
    r.toolNumber = SaturateToInt16(RoundHalfEven(value));
    const int n = r.toolNumber;
    r.toolDiameter = n >= 0 && static_cast<size_t>(n) < gToolTable.size() ? 2 * gToolTable[static_cast<size_t>(n)].radius : 0;
  } else {
    r.toolDiameter = Hundredths(value);
  }
  if (t.thread) return;
  // The pocket edge may not exceed the tool diameter: an edge of 800 with a new diameter of 600
  // becomes 600, and the field shows 6. The defaults dialog gets the corrected record but its
  // field is left alone.
  if (r.pocketEdge > r.toolDiameter) {
    r.pocketEdge = r.toolDiameter;
    if (!t.defaults) t.w.SetValue("sidbEdit1(5)", r.pocketEdge / 100.0);
  }
  if (!t.defaults) t.w.SetMaximum("sidbEdit1(5)", r.toolDiameter / 100.0);
}

// Passing false means a partial infeed of 0 does not survive here: it becomes the full depth.
void TotalDepthField(const TechnoEditTarget& t, double value) { StoreTotalDepth(t.w, t.r, value, false); }

// A thread dialog has no machining-kind list: the kind is mapped onto those
// of the number range as the list would, and the dialog shows the new place
// in the machining order.
void ThreadKindAndPosition(const TechnoEditTarget& t) {
  TechnoRecord& r = t.r;
  const int16_t k = r.machiningKind;
  // Number 0 allows the kinds 1, 2, 4, 8 and 32, so 0 and 3 turn into 1. Numbers 1 to 999 allow 0
  // and 3 as well, and anything else turns into 0. From 1000 on the kind is kept.
  if (r.number == 0) {
    if (k != 2 && k != 4 && k != 8 && k != 32) r.machiningKind = 1;
  } else if (r.number < 1000) {
    if (k != 0 && k != 1 && k != 2 && k != 3 && k != 4 && k != 8 && k != 32) r.machiningKind = 0;
  }
  // Reads the sort key, so the caller must have stored the new key already.
  gEditTechnoPosition = TechnoSortPosition(r.sortKey);
  t.w.SetCaption("sivbLB1", std::to_string(gEditTechnoPosition));
  t.w.SetEnabled("sidbSichAb", gEditTechnoPosition == 1);
}

// The key of a number on a layer.
int16_t KeyOf(int32_t number, int16_t layer) {
  // Number 0 on layer 3 gives 3000, number 45 gives 45 on any layer, and number 1200 gives 10200.
  // The result saturates at 32767 instead of wrapping.
  if (number == 0) return SaturateToInt16(static_cast<double>(layer) * 1000);
  if (number >= 1000) return SaturateToInt16(number + 9000.0);
  return static_cast<int16_t>(number);
}

// True for the keys KeyOf gives number 0 on layers 1 to 9.
bool LayerZeroKey(int16_t key) { return key >= 1000 && key <= 9999; }

void NumberField(const TechnoEditTarget& t, int32_t n) {
  TechnoRecord& r = t.r;
  const int16_t k = KeyOf(n, r.layer);
  // An unchanged key means nothing to do, so leaving the field without an edit keeps the machining
  // kind and does not refill the list.
  if (k == r.sortKey) return;
  // Number 0 machines a part or a path ("Einzelteil/Bahn"), a listed number
  // a single part.
  if (LayerZeroKey(r.sortKey) && k < 1000 && r.machiningKind == 1) r.machiningKind = 0;
  else if (!LayerZeroKey(r.sortKey) && LayerZeroKey(k) && (r.machiningKind == 0 || r.machiningKind == 2))
    r.machiningKind = 1;
  // Stored only after the comparisons above, which need the old key. Going from key 2000 to number
  // 45 turns kind 1 into 0; going back turns kind 0 or 2 into 1. Key and number must both be in
  // the record before the calls below work from it.
  r.sortKey = k;
  r.number = static_cast<int16_t>(n);
  if (t.thread) ThreadKindAndPosition(t);
  else if (!t.defaults) FillMachiningTypeCombo();
}

void LayerField(const TechnoEditTarget& t, int32_t layer) {
  TechnoRecord& r = t.r;
  // For a number other than 0 the layer is no part of the key, so it is stored and the sort key
  // stays. For number 0 the key follows the layer: layer 4 gives 4000.
  if (r.number != 0) {
    r.layer = static_cast<int16_t>(layer);
    return;
  }
  const int16_t k = KeyOf(0, static_cast<int16_t>(layer));
  if (k == r.sortKey) return;
  r.layer = static_cast<int16_t>(layer);
  r.sortKey = k;
}

FieldOutcome SpeedField(const TechnoEditTarget& t) {
  const TechnoControl& c = t.w.At("sidbSpindelRPM");
  const SpindleCurve& curve = gActiveSpindleCurve;
  // The limits come from the active spindle curve, or the fixed upper speed for machining unit 0,
  // and not from the bounds of the field.
  const double upper = t.r.machiningUnit == 0 ? kCAxisUpperRpm : curve.maxRpm;
  if (c.value < curve.minRpm || c.value > upper) {
    OutOfRange(t, c.name);
    // Brings the machining page and the general frame to the front, so that the field asking for
    // the focus can be seen. A thread dialog has no tab selected to go with it.
    ShowPage(t, 0, true);
    if (!t.thread) SelectTabOfKind(t.w, 0);
    return FieldOutcome::Refused;
  }
  TechnoRecord& r = t.r;
  r.spindleRpm = SaturateToInt32(RoundHalfEven(c.value));
  // On units 3 to 5 a thread dialog also derives the control voltage from the speed and writes
  // both fields back. Other cases store the speed alone and leave the voltage untouched.
  if (t.thread && r.machiningUnit >= 3 && r.machiningUnit <= 5) {
    r.controlVoltage = CheckSpindleRpmReachable(r.spindleRpm);
    t.w.SetValue("sidbEdit2", r.controlVoltage);
    t.w.SetValue("sidbSpindelRPM", r.spindleRpm);
  }
  return FieldOutcome::Stored;
}

FieldOutcome VoltageField(const TechnoEditTarget& t) {
  const TechnoControl& c = t.w.At("sidbEdit2");
  // A negative voltage is refused even where the field's own minimum would allow it.
  if (!InBounds(c) || c.value < 0) {
    OutOfRange(t, c.name);
    return FieldOutcome::Refused;
  }
  TechnoRecord& r = t.r;
  r.controlVoltage = static_cast<float>(c.value);
  // The reverse of the speed field: from unit 3 on, the speed is derived from the voltage and both
  // fields are rewritten from the record. The defaults dialog stores just the voltage.
  if (!t.defaults && r.machiningUnit >= 3) {
    r.spindleRpm = SaturateToInt32(RoundHalfEven(CheckSpindleVoltageLimit(r.controlVoltage)));
    t.w.SetValue("sidbSpindelRPM", r.spindleRpm);
    t.w.SetValue("sidbEdit2", r.controlVoltage);
  }
  return FieldOutcome::Stored;
}

// Whole-number and millimetre fields that only store their value.
struct PlainField {
  const char* name;
  // kLength is a 32-bit and kHundredths16 a 16-bit value in hundredths, kTicks a 16-bit value
  // taken unscaled. The kind decides how many bytes are written, so it must match the width of the
  // record field at offset.
  enum Kind : uint8_t { kLength, kHundredths16, kTicks } kind;
  size_t offset;  // of the record field
};

#define FIELD_AT(member) offsetof(TechnoRecord, member)
// A new field that needs no side effects is one more row here. Two rows may share a record field,
// as sidbEdit1(3) and sidbRHTeilZust do, but a name should occur once: the lookup runs to the end
// and the last match wins.
const PlainField kPlainFields[] = {
    {"sidbEdit1(0)", PlainField::kLength, FIELD_AT(safetyDistance)},
    {"sidbEdit1(3)", PlainField::kLength, FIELD_AT(partialInfeed)},
    {"sidbEdit1(4)", PlainField::kLength, FIELD_AT(firstStepDepth)},
    {"sidbEdit1(5)", PlainField::kLength, FIELD_AT(pocketEdge)},
    {"sidbEdit1(6)", PlainField::kLength, FIELD_AT(zZeroShift)},
    {"sidbEdit1(7)", PlainField::kHundredths16, FIELD_AT(overlapFactor)},
    {"sidbEdit1(8)", PlainField::kHundredths16, FIELD_AT(pocketAngle)},
    {"sidbRHTiefe", PlainField::kLength, FIELD_AT(totalDepth)},
    {"sidbRHTeilZust", PlainField::kLength, FIELD_AT(partialInfeed)},
    {"sidbSaugRueckZ", PlainField::kLength, FIELD_AT(suctionRetract)},
    {"silgEdit3(0)", PlainField::kTicks, FIELD_AT(pauseBefore)},
    {"silgEdit3(1)", PlainField::kTicks, FIELD_AT(pauseAfter)},
    {"silgEdit3(2)", PlainField::kTicks, FIELD_AT(intervalOnTime)},
    {"silgEdit3(3)", PlainField::kTicks, FIELD_AT(intervalOffTime)},
    {"silgEdit3(4)", PlainField::kTicks, FIELD_AT(dosingWait)},
    {"silgDosWAus", PlainField::kTicks, FIELD_AT(dosingWaitOff)},
    {"silgSaugZeit", PlainField::kTicks, FIELD_AT(suctionTime)},
};
#undef FIELD_AT

void StorePlain(TechnoRecord& r, const PlainField& f, double value) {
  // The field is reached by its byte offset and written with memcpy, which needs no typed pointer
  // into the record.
  auto* at = reinterpret_cast<unsigned char*>(&r) + f.offset;
  if (f.kind == PlainField::kLength) {
    const int32_t v = Hundredths(value);
    std::memcpy(at, &v, sizeof v);
  } else {
    // An entry of 1.25 becomes 125 as hundredths, while a tick count of 12 stays 12. Hundredths
    // above 327.67 stop at 32767.
    const int16_t v = f.kind == PlainField::kTicks ? SaturateToInt16(value) : SaturateToInt16(RoundHalfEven(value * 100));
    std::memcpy(at, &v, sizeof v);
  }
}

// Relay boxes write active-low masks and get their state as tool tip; input
// boxes write direct masks.
struct MaskBox {
  const char* array;
  // Must be the offset of a 16-bit mask, as TechnoCheckClick copies exactly two bytes in and out.
  size_t offset;
  bool relay;
};
#define FIELD_AT(member) offsetof(TechnoRecord, member)
const MaskBox kMaskBoxes[] = {
    {"chkRelVor", FIELD_AT(relaysBefore), true},          {"chkRelNach", FIELD_AT(relaysAfter), true},
    {"chkIntRelVor", FIELD_AT(intervalRelaysBefore), true}, {"chkIntRelNach", FIELD_AT(intervalRelaysAfter), true},
    {"chkDosRel", FIELD_AT(dosingRelays), true},          {"chkSaugRel", FIELD_AT(suctionRelays), true},
    {"chkEinVorOffen", FIELD_AT(inputsBeforeOpen), false}, {"chkEinVorGeschl", FIELD_AT(inputsBeforeClosed), false},
    {"chkEinNachOffen", FIELD_AT(inputsAfterOpen), false}, {"chkEinNachGeschl", FIELD_AT(inputsAfterClosed), false},
};
#undef FIELD_AT

// The standard field a thread dialog's field stores like.
std::string StandardFieldOf(const TechnoEditTarget& t, const std::string& field) {
  if (!t.thread) return field;
  // sidbGesZust maps to sidbRHTiefe and not to sidbEdit1(2), so a thread dialog's total depth is
  // stored plainly, without the infeed corrections of StoreTotalDepth.
  static constexpr const char* kAliases[][2] = {
      {"sidbSichAb", "sidbEdit1(0)"},   {"sidbWerkzDurchm", "sidbEdit1(1)"}, {"sidbGesZust", "sidbRHTiefe"},
      {"sidbTeilZust", "sidbEdit1(3)"}, {"sidbTiefeStufe", "sidbEdit1(4)"},  {"sidbRand", "sidbEdit1(5)"},
      {"sidbZNullPunkt", "sidbEdit1(6)"},
  };
  for (const auto& a : kAliases)
    if (field == a[0]) return a[1];
  return field;
}

}  // namespace

void StoreTotalDepth(TechnoDialogModel& w, TechnoRecord& r, double value, bool keepZeroInfeed) {
  r.totalDepth = Hundredths(value);
  // Keeps both infeeds within the depth: with a new depth of 5 mm (500), a partial infeed of 800
  // becomes 500 and its field shows 5. A partial infeed of 0 also becomes the full depth unless
  // keepZeroInfeed is set.
  if (r.partialInfeed > r.totalDepth || (r.partialInfeed == 0 && !keepZeroInfeed)) {
    r.partialInfeed = r.totalDepth;
    w.SetValue("sidbEdit1(3)", value);
  }
  if (r.firstStepDepth > r.totalDepth) {
    r.firstStepDepth = r.totalDepth;
    w.SetValue("sidbEdit1(4)", value);
  }
  // Both infeed fields are bounded by the new depth even when their values were not corrected, so
  // a later entry cannot exceed it.
  w.SetMaximum("sidbEdit1(3)", value);
  w.SetMaximum("sidbEdit1(4)", value);
}

bool UAxisSteps(double shown, int16_t& steps) {
  const float factor = gAxisTravelPerStep[kU];
  // No scale means no conversion. On every false return steps keeps the caller's value.
  if (factor == 0) return false;
  // Hundredths divided by the travel per step, halves rounded upwards: 12.5 with a factor of 0.5
  // gives 2500 steps.
  const double s = std::floor(static_cast<double>(static_cast<float>(shown)) * 100 / factor + 0.5);
  // Checked before the cast, because converting a double outside the 16-bit range is undefined.
  if (s < -32768 || s > 32767) return false;
  steps = static_cast<int16_t>(s);
  return true;
}

// The target refers to the global dialog and the global edited record, so whatever a handler
// writes through it lands there directly.
TechnoEditTarget StandardTechnoTarget() { return {frmTechnoRel7, gEditTechno, false}; }

FieldOutcome TechnoFieldLostFocus(const TechnoEditTarget& t, const std::string& field) {
  // Has is asked before At, which would end the program on a name this dialog lacks.
  if (field == "silgEdit2" || !t.w.Has(field)) return FieldOutcome::Ignored;
  // Speed and voltage leave before the common bounds check because they apply limits of their own.
  if (field == "sidbSpindelRPM") return t.defaults ? FieldOutcome::Ignored : SpeedField(t);
  if (field == "sidbEdit2") return VoltageField(t);
  const TechnoControl& c = t.w.At(field);
  const double value = c.value;
  const bool helix = field == "silgHelixRadPercent";
  if (!InBounds(c)) {
    // The standard dialog first shows the plunging page the field is on.
    if (helix && !t.defaults) {
      ShowPage(t, 4, false);
      t.w.SetVisible("frmBAE", false);
      SelectTabOfKind(t.w, 4);
    }
    OutOfRange(t, field);
    return FieldOutcome::Refused;
  }
  TechnoRecord& r = t.r;
  // The renamed field serves the tool, depth and plain-table comparisons; messages and focus keep
  // the name the dialog knows.
  const std::string as = StandardFieldOf(t, field);
  if (as == "sidbEdit1(1)") {
    ToolField(t, value);
  } else if (as == "sidbEdit1(2)") {
    TotalDepthField(t, value);
  } else if (field == "sidbNewVG") {
    r.feed = static_cast<float>(value);
    // A feed beyond the 16-bit whole feed keeps its largest value.
    r.feedWhole = SaturateToInt16(std::max(1.0, std::floor(value)));
  } else if (field == "sidbUPos") {
    int16_t steps = 0;
    // A second refusal after the bounds check: a position inside the field's bounds can still have
    // no 16-bit step count.
    if (!UAxisSteps(value, steps)) {
      OutOfRange(t, field);
      return FieldOutcome::Refused;
    }
    r.uStartPosition = steps;
  } else if (field == "silgEdit1(0)") {
    NumberField(t, SaturateToInt32(value));
  } else if (field == "silgEdit1(1)") {
    LayerField(t, SaturateToInt32(value));
  } else if (helix) {
    // Stored as the complement: 30 in the field becomes 70 in the record.
    r.helixRadiusPercent = SaturateToInt16(100 - value);
  } else {
    const PlainField* plain = nullptr;
    for (const PlainField& f : kPlainFields)
      if (as == f.name) plain = &f;
    // A field with neither a branch nor a table row leaves the record alone, and the caller can
    // tell this from a stored value.
    if (plain == nullptr) return FieldOutcome::Ignored;
    StorePlain(r, *plain, value);
  }
  return FieldOutcome::Stored;
}

void TechnoCheckClick(const TechnoEditTarget& t, const std::string& box, int16_t value) {
  TechnoRecord& r = t.r;
  const int16_t on = value != 0 ? 1 : 0;
  if (box == "chkManuell") {
    // Switching on sets bit 14; switching off clears bits 14 and 15 together, so 0x4005 becomes
    // 0x0005.
    r.stopFlags = static_cast<int16_t>(on ? (r.stopFlags | 0x4000) : (r.stopFlags & 0x3FFF));
  } else if (box == "chkRegeln") {
    // millingFlags is shared: this box owns bit 1 and the direction list bit 0, so each has to
    // leave the other's bit alone.
    r.millingFlags = static_cast<int16_t>(on ? (r.millingFlags | 2) : (r.millingFlags & ~2));
  } else if (box == "chkUseUAchse") {
    r.uAxisFlags = static_cast<int16_t>(on ? (r.uAxisFlags | 1) : (r.uAxisFlags & ~1));
  } else if (box == "chkUseHelix") {
    // Keeps the value as passed in, not reduced to 0 or 1 like the other boxes.
    r.helixOn = value;
  } else {
    std::string array;
    int index = 0;
    if (!Member(box, array, index)) return;
    for (const MaskBox& m : kMaskBoxes) {
      if (array != m.array) continue;
      int16_t mask = 0;
      auto* at = reinterpret_cast<unsigned char*>(&r) + m.offset;
      // The mask is read, changed in one bit and written back, so the row's other boxes keep their
      // state.
      std::memcpy(&mask, at, sizeof mask);
      if (m.relay) {
        SetInvertedMaskBit(static_cast<int16_t>(index), on, mask);
        t.w.SetToolTip(box, RelayToolTipText(static_cast<int16_t>(index), on));
      } else {
        SetMaskBit(static_cast<int16_t>(index), on, mask);
      }
      std::memcpy(at, &mask, sizeof mask);
    }
  }
}

void TechnoCombo2Click(const TechnoEditTarget& t) {
  // Entry 0 and no selection (-1) both clear the bit.
  const bool clockwise = t.w.Selection("Combo2") > 0;
  t.r.millingFlags = static_cast<int16_t>(clockwise ? (t.r.millingFlags | 1) : (t.r.millingFlags & ~1));
}

void TechnoOptSpindleDirClick(const TechnoEditTarget& t, int16_t index) { t.r.spindleDirection = index != 0 ? 1 : 0; }

void TechnoTabStripClick(const TechnoEditTarget& t) {
  // The page is found by the tab's caption, not its index, because tab order and page kind differ.
  ShowPage(t, TechnoTabKindFromCaption(t.w, "TabStrip1"), false);
}

void TechnoDefaultsCombo1Click(const TechnoEditTarget& t, int16_t index) {
  TechnoRecord& r = t.r;
  const int32_t entry = t.w.Selection(Ix("Combo1", index));
  // With a target kind other than 0 the list index is itself the stored value, including -1 when
  // nothing is selected.
  if (r.targetKind != 0) {
    if (index == 0) r.machiningKind = static_cast<int16_t>(entry);
    else r.pathCorrection = static_cast<int16_t>(entry);
    return;
  }
  if (r.number >= 1000) return;
  if (index == 0) {
    // Translates the list position into the kind: entry 1 means kind 3 for numbers 1 to 999 but
    // kind 2 for number 0. Without a valid entry the first kind of the list applies, 0 or 1. The
    // order here must match the entries of the list.
    static constexpr int16_t kListed[] = {0, 3, 1, 2, 4, 8, 32};
    static constexpr int16_t kZero[] = {1, 2, 4, 8, 32};
    if (r.number == 0) r.machiningKind = entry >= 0 && entry < 5 ? kZero[entry] : 1;
    else r.machiningKind = entry >= 0 && entry < 7 ? kListed[entry] : 0;
    return;
  }
  // For these kinds the path correction in the record is left as it is.
  if (r.machiningKind == 2 || r.machiningKind == 4 || r.machiningKind == 8) return;
  // Number 0 accepts corrections up to 2, other numbers up to 4: entry 3 is stored as 0 for number
  // 0 and as 3 for number 45.
  const int32_t last = r.number == 0 ? 2 : 4;
  r.pathCorrection = static_cast<int16_t>(entry >= 1 && entry <= last ? entry : 0);
}
