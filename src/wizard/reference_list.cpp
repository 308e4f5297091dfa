// The walk behind the reference-point list.
#include "wizard/reference_list.h"

#include "core/records/element_record.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"

namespace {

struct TitleRow {
  int16_t type;
  int32_t text;
};
constexpr TitleRow kTitles[] = {
    {1, 1224},  {2, 1228},  {3, 1240},  {4, 1236},  {5, 1372},  {6, 1252},  {7, 1232},  {8, 1244},
    {9, 1276},  {10, 1280}, {11, 1288}, {12, 1248}, {13, 1312}, {14, 1352}, {15, 1356}, {16, 1360},
    {17, 1368}, {18, 1364}, {19, 1056}, {20, 1060}, {21, 1064}, {23, 1104}, {25, 1376}, {26, 1256},
    {29, 1380}, {30, 1260}, {31, 1320}, {32, 1324}, {44, 4441},
};

// "Nullpunkt (linke untere Ecke der Zeichenfläche)".
constexpr int32_t kZeroTitle = 9850;

// The listed run types: polygons, both curves and freehand lines.
bool ListedRun(int16_t type) { return type == 4 || type == 9 || type == 10 || type == 11; }

}  // namespace

int32_t WizardReferenceTitleId(int16_t type) {
  for (const TitleRow& row : kTitles)
    if (row.type == type) return row.text;
  return 0;
}

int32_t WizardReferenceZeroTitleId() { return kZeroTitle; }

std::vector<WizardReferenceEntry> CollectWizardReferenceEntries() {
  std::vector<WizardReferenceEntry> entries;
  int32_t runEnd = -1;  // index of the last record of the run being listed
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t i) {
    if (r.type <= 0 || r.deleted != kElementPresent) return WalkStep::kNext;
    if (ListedRun(r.type) && r.runSeq >= 2 && runEnd == i - 1 && !entries.empty() &&
        entries.back().type == r.type) {
      // A further part of the run listed already: the entry moves to it.
      entries.back().element = i;
      runEnd = i;
      return WalkStep::kNext;
    }
    if (WizardReferenceTitleId(r.type) == 0) return WalkStep::kNext;
    entries.push_back({i, r.type});
    runEnd = ListedRun(r.type) ? i : -1;
    return WalkStep::kNext;
  });
  return entries;
}
