// Machining-type lists, path-correction lists and the sort position.
//
// Which machining-type list a dialog shows follows from the working mode,
// the machine kind, the turning stock, the target kind and the number range
// of gEditTechno; the list handler maps a selection back through the same
// choice, so the record always holds the kind of the entry shown.
#include "cam/techno/machining_type_lists.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cam/techno/state.h"
#include "cam/techno/techno_layout.h"
#include "cam/techno/techno_sections.h"
#include "core/mode_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/state.h"

namespace {

// One entry of a machining-type list: its text and the kind it stands for.
struct TypeEntry {
  int32_t textId;
  int16_t kind;
};

// number 0: the single part or path of the layer, then the hole and pocket kinds.
const std::vector<TypeEntry> kLayerList = {{3954, 1}, {3955, 2}, {3956, 4}, {3957, 8}, {3958, 32}};
// An entry's position is its combo index. FindKind and MachiningKindOfEntry both read these
// tables, so a changed order keeps the selection and the stored kind in step. Entry 0 is also what
// an unknown kind selects here.
const std::vector<TypeEntry> kMillList = {{3959, 0}, {3960, 3}, {3961, 1}, {3955, 2},
                                          {3956, 4}, {3957, 8}, {3958, 32}};
const std::vector<TypeEntry> kLatheBoreList = {{3953, 64}, {4717, 256}, {4950, 1024},
                                               {3962, 16}, {1472, 128}, {4718, 512}};
// The bore list without kinds 256 and 512. A record still holding one of them is turned into kind
// 64 by EntryOfKind when this list is filled.
const std::vector<TypeEntry> kLatheSolidList = {{3953, 64}, {4950, 1024}, {3962, 16}, {1472, 128}};
// Turning mode on a machine that is not a lathe.
const std::vector<TypeEntry> kTurnOnMillList = {{3953, 64}, {3962, 16}, {3959, 0}, {3960, 3}, {3961, 1},
                                                {3955, 2},  {3956, 4},  {3957, 8}, {3958, 32}};
// Zone and edge lists: the entry's index is the stored value.
const std::vector<int32_t> kRectZoneTexts = {3963, 3964};
const std::vector<int32_t> kCircleZoneTexts = {3965, 3966, 3967};
const std::vector<int32_t> kEdgeTexts = {4376, 3636};

// Keep leaves the combo as it is. Keep and Invers have neither a kind table nor an index table, so
// MachiningKindOfEntry returns false for both.
enum class TypeList { Keep, Invers, Layer, Mill, LatheBore, LatheSolid, TurnOnMill, RectZone, CircleZone, Edge };

// The target kind decides first, and only target kind 0 goes on to the number and the mode. Number
// 5 while turning on a lathe with an inner stock radius of 0 gives LatheSolid; number 0 gives
// Layer whatever the mode.
TypeList CurrentTypeList(bool turning) {
  const TechnoRecord& r = gEditTechno;
  switch (r.targetKind) {
    case 0: break;
    case 1: return TypeList::RectZone;
    case 2: return TypeList::CircleZone;
    case 4: return turning ? TypeList::Keep : TypeList::Edge;
    default: return TypeList::Keep;  // STL zones have lists of their own
  }
  if (r.number >= 1000) return TypeList::Invers;
  if (r.number == 0) return TypeList::Layer;
  if (!turning) return TypeList::Mill;
  if (gMachineIsLathe == 0) return TypeList::TurnOnMill;
  return gStockInnerRadius != 0 ? TypeList::LatheBore : TypeList::LatheSolid;
}

// A null result means the list carries no kinds of its own; callers then try IndexTexts.
const std::vector<TypeEntry>* KindEntries(TypeList list) {
  switch (list) {
    case TypeList::Layer: return &kLayerList;
    case TypeList::Mill: return &kMillList;
    case TypeList::LatheBore: return &kLatheBoreList;
    case TypeList::LatheSolid: return &kLatheSolidList;
    case TypeList::TurnOnMill: return &kTurnOnMillList;
    default: return nullptr;
  }
}

const std::vector<int32_t>* IndexTexts(TypeList list) {
  switch (list) {
    case TypeList::RectZone: return &kRectZoneTexts;
    case TypeList::CircleZone: return &kCircleZoneTexts;
    case TypeList::Edge: return &kEdgeTexts;
    default: return nullptr;
  }
}

int32_t FindKind(const std::vector<TypeEntry>& entries, int16_t kind) {
  for (size_t i = 0; i < entries.size(); ++i)
    if (entries[i].kind == kind) return static_cast<int32_t>(i);
  return -1;
}

// The entry a list selects for the record's kind.
int32_t EntryOfKind(TypeList list) {
  // Most lists only choose an entry to show and leave an unlisted kind in the record; the two
  // lathe lists also rewrite the record.
  const int16_t kind = gEditTechno.machiningKind;
  switch (list) {
    case TypeList::Layer: {
      const int32_t i = FindKind(kLayerList, kind);
      return i > 0 ? i : 0;  // kind 1 and every kind outside the list: the single part
    }
    case TypeList::RectZone:
    case TypeList::Edge: return kind == 1 ? 1 : 0;
    case TypeList::CircleZone: return kind == 1 || kind == 2 ? kind : 0;
    case TypeList::Mill: {
      const int32_t i = FindKind(kMillList, kind);
      return i >= 0 ? i : 0;
    }
    case TypeList::TurnOnMill: {
      const int32_t i = FindKind(kTurnOnMillList, kind);
      // The literal 2 is the position of kind 0 in kTurnOnMillList and has to move with that
      // entry.
      return i >= 0 ? i : 2;  // "Einzelteil"
    }
    case TypeList::LatheBore:
    case TypeList::LatheSolid: {
      const int32_t i = FindKind(*KindEntries(list), kind);
      if (i >= 0) return i;
      // The record is changed to match entry 0. Kind 4 with the solid list, for example, is not
      // found, becomes 64 and shows the first entry.
      gEditTechno.machiningKind = 64;  // outside turning contour
      return 0;
    }
    default: return 0;
  }
}

void FillList(TechnoDialogModel& w, TypeList list) {
  w.ClearItems("Combo1(0)");
  if (list == TypeList::Invers) {
    w.AddItem("Combo1(0)", LoadResText(texts::kInverse));
  } else if (const auto* entries = KindEntries(list)) {
    for (const TypeEntry& e : *entries) w.AddItem("Combo1(0)", LoadResText(e.textId));
  } else if (const auto* texts = IndexTexts(list)) {
    for (int32_t id : *texts) w.AddItem("Combo1(0)", LoadResText(id));
  }
}

bool InListRange(int16_t number) { return number >= 1 && number <= 999; }

// ---- Path-correction lists.

enum class CorrectionList { A, N, S, D, K, R, Z };

// The order of the tests matters: target kind and number outrank the machining kind. Number 12
// with kind 128 gives R when turning on a lathe, but falls through to D when the machine is not a
// lathe.
CorrectionList ChooseCorrectionList(bool turning) {
  const TechnoRecord& r = gEditTechno;
  const int16_t kind = r.machiningKind;
  const bool holeOrPocket = kind == 2 || kind == 4 || kind == 8 || kind == 32;
  if (r.targetKind == 4 && !turning) return CorrectionList::A;
  if (r.targetKind != 0) return CorrectionList::Z;
  if (r.number >= 1000) return CorrectionList::A;
  if (r.number == 0) return holeOrPocket ? CorrectionList::A : CorrectionList::N;
  if (kind == 1) return CorrectionList::N;
  if (kind == 3) return CorrectionList::S;
  if (holeOrPocket) return CorrectionList::A;
  if (turning) {
    if (kind == 16) return CorrectionList::A;
    if (kind == 64) return CorrectionList::K;
    if (gMachineIsLathe != 0) {
      if (kind == 256 || kind == 512 || kind == 1024) return CorrectionList::K;
      if (kind == 128) return CorrectionList::R;
    }
  }
  return CorrectionList::D;
}

void FillCorrectionList(TechnoDialogModel& w, CorrectionList list) {
  // A value without an entry in the chosen list only changes what is selected; pathCorrection
  // itself is not corrected here.
  const int16_t v = gEditTechno.pathCorrection;
  std::vector<int32_t> texts;
  int32_t selected = 0;
  switch (list) {
    case CorrectionList::A: texts = {3968}; break;
    case CorrectionList::N:
      texts = {3969, 3970, 3971};
      selected = v == 1 || v == 2 ? v : 0;
      break;
    case CorrectionList::S:
      texts = {3969, 3972, 3973};
      selected = v == 1 || v == 2 ? v : 0;
      break;
    case CorrectionList::D:
      texts = {3969, 3399, 3400, 3976, 3977};
      selected = v >= 1 && v <= 4 ? v : 0;
      break;
    case CorrectionList::K:
      texts = {3969, 3968};
      // This list clamps instead of falling back to 0: -1 selects entry 0, while 4 selects entry
      // 1.
      selected = v < 0 ? 0 : (v > 1 ? 1 : v);
      break;
    case CorrectionList::R:
      // The two texts stand in the reverse order of list S, yet the values keep their texts: 1
      // selects 3972, and 2 falls to entry 0, which is 3973.
      texts = {3973, 3972};
      selected = v == 1 ? 1 : 0;
      break;
    case CorrectionList::Z:
      texts = {3978, 3979, 3980, 3981};
      selected = v >= 1 && v <= 3 ? v : 0;
      break;
  }
  w.ClearItems("Combo1(1)");
  for (int32_t id : texts) w.AddItem("Combo1(1)", LoadResText(id));
  w.Select("Combo1(1)", selected);
}

}  // namespace

TechnoDialogModel& StandardTechnoDialog() { return gLatheMode != 0 ? frmTechnoZudida : frmTechnoRel7; }

// The reverse of EntryOfKind. The turning flag, target kind, number and stock must be those the
// combo was filled with, since index 0 means kind 0 in the mill list but 64 in the lathe lists. On
// false, kind is left untouched.
bool MachiningKindOfEntry(bool turning, int32_t index, int16_t& kind) {
  const TypeList list = CurrentTypeList(turning);
  if (const auto* entries = KindEntries(list)) {
    if (index < 0 || static_cast<size_t>(index) >= entries->size()) return false;
    kind = (*entries)[static_cast<size_t>(index)].kind;
    return true;
  }
  if (const auto* texts = IndexTexts(list)) {
    if (index < 0 || static_cast<size_t>(index) >= texts->size()) return false;
    kind = static_cast<int16_t>(index);
    return true;
  }
  return false;
}

void FillMachiningTypeCombo() {
  const bool turning = gLatheMode != 0;
  TechnoDialogModel& w = StandardTechnoDialog();
  const TypeList list = CurrentTypeList(turning);
  // A default caption; the turning kinds replace it further down.
  if (turning && gEditTechno.targetKind == 0) w.SetCaption("Label2(3)", LoadResText(texts::kMillingDirection));
  if (list != TypeList::Keep) {
    FillList(w, list);
    w.Select("Combo1(0)", EntryOfKind(list));
    if (list == TypeList::Invers) SetupTechnoControlsByMode();
  }
  if (turning) {
    // Read only after EntryOfKind has run, because that may have replaced an unlisted kind by 64,
    // which then gets the turning caption.
    const int16_t kind = gEditTechno.machiningKind;
    const bool lathe = list == TypeList::LatheBore || list == TypeList::LatheSolid;
    if ((lathe && kind != 16) || (list == TypeList::TurnOnMill && kind == 64))
      w.SetCaption("Label2(3)", LoadResText(texts::kTurningDirection));
    // Bit 0 of the flags serves directly as the index, so entry 0 or 1 is selected.
    w.Select("Combo2", gEditTechno.millingFlags & 1);
  }
  gEditTechnoPosition = TechnoSortPosition(gEditTechno.sortKey);
  // Position 1 means that no record in use has a smaller sort key.
  w.SetEnabled("sidbEdit1(0)", gEditTechnoPosition == 1);
  w.SetCaption("sivbLB1", std::to_string(gEditTechnoPosition));
}

void SetupTechnoControlsByMode() {
  const bool turning = gLatheMode != 0;
  TechnoDialogModel& w = StandardTechnoDialog();
  const TechnoRecord& r = gEditTechno;
  w.SetChecked("chkUseHelix", r.helixOn != 0);
  // The control shows the complement of the stored percentage: 30 in the record appears as 70.
  w.SetValue("silgHelixRadPercent", 100 - r.helixRadiusPercent);
  const bool turningOnMill = turning && gMachineIsLathe == 0;
  if (turningOnMill) {
    if (r.targetKind == 0) w.SetCaption("Label2(3)", LoadResText(texts::kMillingDirection));
    else SetupDispenseTabs(w, "TabStrip1", 0);
  }
  FillCorrectionList(w, ChooseCorrectionList(turning));
  // The handler of the correction list may have run: read the record again.
  const int16_t kind = gEditTechno.machiningKind;
  const bool listed = InListRange(gEditTechno.number);
  if (turningOnMill && gEditTechno.targetKind == 0) {
    if (kind == 64 && listed) w.SetCaption("Label2(3)", LoadResText(texts::kTurningDirection));
    // The tabs get -1 only for kinds 16 and 64 with a number from 1 to 999, and 0 otherwise.
    SetupDispenseTabs(w, "TabStrip1", (kind == 16 || kind == 64) && listed ? -1 : 0);
  } else if (turning && gMachineIsLathe != 0) {
    // Kind 16 is left out, so its caption stays as it was.
    if (listed && (kind == 64 || kind == 128 || kind == 256 || kind == 512 || kind == 1024))
      w.SetCaption("Label2(3)", LoadResText(texts::kTurningDirection));
  }
  LayoutTechnoParamFields();
}

// One plus the number of records in use with a smaller key. With keys 10, 20, 20 and 30, both 20s
// get position 2 and 30 gets 4. A record never counts itself, as its key is not below its own.
int16_t TechnoSortPosition(int16_t key) {
  int16_t position = 1;
  // Slot 0 is skipped, and the smaller of the two bounds keeps the index inside the table. With an
  // empty table last is at most -1, the loop does not run and the position is 1.
  const int32_t last = std::min<int32_t>(gTechnoCount - 1, static_cast<int32_t>(gTechnoTable.size()) - 1);
  for (int32_t i = 1; i <= last; ++i) {
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(i)];
    if (t.slotState == kSlotInUse && t.sortKey < key) ++position;
  }
  return position;
}
