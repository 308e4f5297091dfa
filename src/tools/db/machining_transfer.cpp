// The take-over of a machining record into a technology dialog.
#include "tools/db/machining_transfer.h"

#include "core/text/strings.h"
#include "tools/db/machining_texts.h"

namespace {

// Plans which control texts a taken-over record sets, without touching a window, and later stores
// the record's id in the technology. The dialog follows from working mode and target class, the
// pass from the STL tab, and both together give the control names. The writes are then pushed in
// the order in which they are to be carried out. Only the infeeds depend on the target's class and
// the depth of the pass.
constexpr int16_t kClassRectZone = 1;
constexpr int16_t kClassCircleZone = 2;
constexpr int16_t kClassStl = 3;
constexpr int16_t kClassEdgeLine = 4;

using K = TakeOverWrite::Kind;

struct Names {
  std::string diameter, total, partial, feed, remark;
  std::string labels[3];
};

std::string Item(const char* array, int i) { return std::string(array) + "(" + std::to_string(i) + ")"; }

// The first two dialogs have one set of controls with fixed indices. The STL dialogs index theirs
// by pass, with three labels to a pass, so pass 1 owns lblBaeData(3) to lblBaeData(5).
Names NamesOf(const std::string& dialog, int pass) {
  Names n;
  if (dialog == "frmTechnoRel7" || dialog == "frmTechnoZudida") {
    n = {"sidbEdit1(1)", "sidbEdit1(2)", "sidbEdit1(3)", "sidbNewVG", "txtBemerkung", {}};
    for (int i = 0; i < 3; ++i) n.labels[i] = Item("lblBaeData", i);
    return n;
  }
  const bool turning = dialog == "frmTechnoSTLZudida";
  // The two STL dialogs spell this control differently in the last letter; the case must be kept.
  n.diameter = Item(turning ? "sidbWerkzDurchM" : "sidbWerkzDurchm", pass);
  // The STL turning dialog's total depth is not the database's to set.
  n.total = turning ? "" : Item("sidbGesZust", pass);
  n.partial = Item("sidbTeilZust", pass);
  n.feed = Item("sidbNewVG", pass);
  n.remark = Item("txtBemerkung", pass);
  for (int i = 0; i < 3; ++i) n.labels[i] = Item("lblBaeData", 3 * pass + i);
  return n;
}

// The infeed writes: tz the record's partial infeed, depth the pass's total
// depth (both hundredths).
void Infeeds(const std::string& dialog, const TechnoRecord& t, const Names& n, int32_t tz, int32_t depth,
             std::vector<TakeOverWrite>& out) {
  auto field = [&](const std::string& name, int32_t v) { out.push_back({K::Field, name, TakeOverNumber(v)}); };
  if (dialog == "frmTechnoRel7") {
    // An edge line has an infeed field of its own; the total and partial fields are not written.
    if (t.targetKind == kClassEdgeLine) return field("sidbRHTeilZust", tz);
    if (t.targetKind == kClassRectZone || t.targetKind == kClassCircleZone) {
      // Both zones take the record's infeed as their total depth; the partial field then repeats
      // it for a rectangle and gets 0 for a circle.
      field(n.total, tz);
      out.push_back({K::FieldUnfocused, n.partial, t.targetKind == kClassRectZone ? TakeOverNumber(tz) : "0"});
      return;
    }
  }
  if (dialog == "frmTechnoZudida" && t.number == 1) return field(n.total, tz);
  // With an infeed of 150, a depth of 400 writes 1.5 to the partial field alone. An infeed of 500
  // at the same depth ends at the last line and writes 4.
  if (tz <= depth) return field(n.partial, tz);
  // No depth is set yet, so the infeed becomes the total depth too. The total goes first because
  // the partial field accepts no more than the depth.
  if (depth == 0) {
    if (!n.total.empty()) field(n.total, tz);
    return field(n.partial, tz);
  }
  // A record deeper than the technology: the pass's depth, which is all the
  // partial infeed's field accepts.
  field(n.partial, depth);
}

}  // namespace

std::string TakeOverNumber(int64_t hundredths) {
  const bool negative = hundredths < 0;
  // Negating in unsigned arithmetic keeps the smallest int64_t from overflowing.
  const uint64_t a = negative ? 0 - static_cast<uint64_t>(hundredths) : static_cast<uint64_t>(hundredths);
  std::string s = (negative ? "-" : "") + std::to_string(a / 100);
  const uint64_t frac = a % 100;
  // 1250 gives "12.5", 1205 gives "12.05" and 300 gives "3". The sign was set apart before the
  // division, so -5 still shows it although its whole part is 0.
  if (frac != 0) {
    s += '.';
    s += static_cast<char>('0' + frac / 10);
    if (frac % 10 != 0) s += static_cast<char>('0' + frac % 10);
  }
  return s;
}

std::string MachiningTakeOverDialog(const TechnoRecord& t, int16_t latheMode) {
  const bool stl = t.targetKind == kClassStl;
  if (latheMode != 0) return stl ? "frmTechnoSTLZudida" : "frmTechnoZudida";
  return stl ? "frmTechnoSTL" : "frmTechnoRel7";
}

MachiningTakeOver PlanMachiningTakeOver(const MachiningRecord& r, const TechnoRecord& t, int16_t latheMode,
                                        bool toolChanger, int32_t stlTab) {
  MachiningTakeOver plan;
  plan.dialog = MachiningTakeOverDialog(t, latheMode);
  plan.id = r.id;
  int pass = 0;
  if (t.targetKind == kClassStl) {
    // Leaving before the first push keeps the list of writes empty, which StoreTakenOverId takes
    // as the sign to leave both ids alone.
    if (stlTab != 0 && stlTab != 1) return plan;
    pass = stlTab;
    plan.finishingPass = pass == 1;
  }
  const Names n = NamesOf(plan.dialog, pass);
  auto& w = plan.writes;
  if (!toolChanger) w.push_back({K::Field, n.diameter, TakeOverNumber(r.d)});
  Infeeds(plan.dialog, t, n, r.infeed, plan.finishingPass ? t.stlFinishTotalDepth : t.totalDepth, w);
  w.push_back({K::Caption, n.labels[0], TrimBlanks(r.material)});
  // A spindle code outside the table leaves the label as it was.
  if (const std::string spindle = SpindleTypeText(r.spindle); !spindle.empty())
    w.push_back({K::Caption, n.labels[1], spindle});
  w.push_back({K::Caption, n.labels[2], std::to_string(r.stage)});
  w.push_back({K::Text, n.remark, r.remark});
  w.push_back({K::Field, n.feed, TakeOverNumber(r.feed)});
  return plan;
}

void StoreTakenOverId(const MachiningTakeOver& plan, TechnoRecord& t) {
  if (plan.writes.empty()) return;
  (plan.finishingPass ? t.stlFinishDatabaseRecordId : t.databaseRecordId) = plan.id;
}
