// The dispensing element dialog.
#include "cam/techno/techno_add_dispense.h"

#include <cstdint>
#include <string>

#include "core/records/techno_record.h"
#include "core/services/ui_services.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/settings_names.h"

namespace {

using K = TechnoControlKind;

// Box n of a relay row stands for bit n of that row's mask, n running from 0 to 5; the last box
// carries a text caption instead of a number.
constexpr int kBoxes = 6;
// The two depth-control bits of flags: a click on chkRegeln leaves exactly one of them set, while
// the box is filled from kDepthOn alone.
constexpr int16_t kDepthOn = 2;
constexpr int16_t kDepthOff = 4;

std::string Ix(const char* name, int i) { return std::string(name) + "(" + std::to_string(i) + ")"; }

// Gives a pointer into r itself, so a write through it changes the edited record; an array name
// that is neither relay row gives nullptr, which the caller must test.
int16_t* MaskOf(AddTechnoRecord& r, const std::string& array) {
  if (array == "chkDosRel") return &r.relaysAtPosition;
  if (array == "chkSaugRel") return &r.relaysAfterWait;
  return nullptr;
}

}  // namespace

TechnoDialogModel MakeTechnoAddDispenseModel() {
  TechnoDialogModel m("frmTechnoAddDispense");
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Frame1", i), K::Frame);
  for (int i = 0; i <= 3; ++i) m.Add(Ix("Label1", i), K::Label);
  TechnoControl& number = m.Add("silgTechNummer", K::Edit);
  // The bounds go in before the next Add, because Add may reallocate the model's control vector
  // and leave this reference dangling.
  number.minimum = 1;
  number.maximum = 999;
  TechnoControl& wait = m.Add("silgSaugZeit", K::Edit);
  wait.minimum = 0;
  wait.maximum = 999;
  for (const char* a : {"chkDosRel", "chkSaugRel"})
    for (int i = 0; i < kBoxes; ++i) m.Add(Ix(a, i), K::Check);
  m.Add("chkRegeln", K::Check);
  for (int i = 0; i <= 1; ++i) m.Add(Ix("Command1", i), K::Button);
  return m;
}

std::string TechnoAddDispenseCaption() { return LoadResText(texts::kAddTechnologyCaption); }

void TechnoAddDispenseFormLoad() {
  TechnoDialogModel& w = frmTechnoAddDispense;
  w.SetCaption("chkRegeln", LoadResText(texts::kDepthControl));
  for (const char* a : {"chkDosRel", "chkSaugRel"}) {
    for (int i = 0; i < kBoxes - 1; ++i) w.SetCaption(Ix(a, i), std::to_string(i + 1));
    w.SetCaption(Ix(a, kBoxes - 1), LoadResText(texts::kMachiningUnitShort));
  }
  w.SetCaption("Command1(0)", LoadResText(texts::kOkButton));
  w.SetCaption("Command1(1)", LoadResText(texts::kCancel));
  const int labels[] = {texts::kBelongsToTechnology, texts::kRelaysAt, texts::kWaitTimeLabel, texts::kRelaysAfter};
  for (int i = 0; i <= 3; ++i) w.SetCaption(Ix("Label1", i), LoadResText(labels[i]));
}

void FillDispenseRelayChecks(const AddTechnoRecord& r) {
  TechnoDialogModel& w = frmTechnoAddDispense;
  for (int n = 0; n < kBoxes; ++n) {
    // The masks are active low: with 62 (binary 111110) box 0 is checked and the other five are
    // not.
    w.SetChecked(Ix("chkDosRel", n), (r.relaysAtPosition & (1 << n)) == 0);
    w.SetChecked(Ix("chkSaugRel", n), (r.relaysAfterWait & (1 << n)) == 0);
  }
  w.SetValue("silgTechNummer", r.technoNumber);
  w.SetValue("silgSaugZeit", r.waitTime);
  const bool fitted = gDepthControlMounted != 0;
  w.SetVisible("chkRegeln", fitted);
  w.SetEnabled("chkRegeln", fitted);
  // Without depth control the hidden box keeps its earlier check state, and the record's flags
  // stay as they are.
  if (fitted) w.SetChecked("chkRegeln", (r.flags & kDepthOn) != 0);
}

void TechnoAddDispenseCheckClick(AddTechnoRecord& r, const std::string& box, int16_t value) {
  const int16_t on = value != 0 ? 1 : 0;
  if (box == "chkRegeln") {
    // Bits 1 and 2 and the high byte cleared: the statement is on or off.
    const int16_t kept = static_cast<int16_t>(r.flags & 249);
    // For flags 0x0105 the mask 249 keeps 1, so switching on gives 3 and switching off gives 5.
    r.flags = static_cast<int16_t>(kept | (on ? kDepthOn : kDepthOff));
    return;
  }
  // "chkSaugRel(3)" splits into the array name and the text "3)", of which stoi reads the leading
  // 3. A name without a parenthesis is ignored.
  const size_t open = box.find('(');
  if (open == std::string::npos) return;
  int16_t* mask = MaskOf(r, box.substr(0, open));
  if (mask == nullptr) return;
  SetInvertedMaskBit(static_cast<int16_t>(std::stoi(box.substr(open + 1))), on, *mask);
}

bool TechnoAddDispenseFieldLostFocus(AddTechnoRecord& r, const std::string& field) {
  TechnoDialogModel& w = frmTechnoAddDispense;
  if (field != "silgTechNummer" && field != "silgSaugZeit") return true;
  // The bounds set when the model was built decide here, both ends included; SetValue itself never
  // checks them.
  const TechnoControl& c = w.At(field);
  if (c.value < c.minimum || c.value > c.maximum) {
    ShowMessageBox(LoadResText(texts::kOutOfRange), kMbOk | kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    w.focus = field;
    return false;
  }
  const int16_t v = SaturateToInt16(c.value);
  if (field == "silgTechNummer") r.technoNumber = v;
  else r.waitTime = v;
  return true;
}

// There is room while the count is below the limit, or when a slot from 1 to count - 1 has been
// freed. Slot 0 is not looked at.
bool TechnoAddDispenseOkChecks() {
  // A full table: the allocator says so and no record in use is overwritten.
  bool room = gAddTechnoCount < kAddTechnoTableLimit;
  for (int16_t i = 1; !room && i < gAddTechnoCount; ++i)
    room = gAddTechnoTable[static_cast<size_t>(i)].slotState == kSlotFree;
  if (!room) {
    AllocAddTechnoSlot();
    return false;
  }
  return true;
}
