// The section window's function table.
#include "model3d/section/section_functions.h"

#include <algorithm>
#include <array>

#include "core/command_ids.h"
#include "model3d/section/section_state.h"

namespace {

// Answers which functions the section window offers and how each one starts out.
// FindSurfSchnittFunction scans this table; the restart and chain questions are settled by
// separate id lists, so a new row changes neither answer. In each row pickBox is true exactly when
// the pick kind is not 0. The array size counts the closing row with id -1 and has to grow with
// every row added.
constexpr std::array<SurfSchnittFunctionRow, 33> kRows{{
    {0, 3146, 3147, SurfSchnittInputMode::kLineFromAnchor, 0, false},
    {1006, 1153, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1007, 1137, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1012, 1225, 3163, SurfSchnittInputMode::kLineFromAnchor, 0, false},
    {1014, 1233, 3163, SurfSchnittInputMode::kCircleAroundAnchor, 0, false},
    {1019, 3213, 3155, SurfSchnittInputMode::kRectangleFromAnchor, 0, false},
    {1022, 1157, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 8, true},
    {1023, 1161, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1028, 1237, 3163, SurfSchnittInputMode::kLineFromAnchor, 0, false},
    {1035, 1265, 3167, SurfSchnittInputMode::kLineFromAnchor, 2, true},
    {1042, 1173, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1043, 1177, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1044, 1181, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1045, 1185, 3150, SurfSchnittInputMode::kRectangleFromAnchor, 4, true},
    {1048, 1489, 5000, SurfSchnittInputMode::kLineFromAnchor, 25, true},
    {1053, 1341, 3173, SurfSchnittInputMode::kOffsetBox, 0, false},
    {1054, 1345, 3155, SurfSchnittInputMode::kRectangleFromAnchor, 0, false},
    {1055, 1349, 3174, SurfSchnittInputMode::kRectangleFromAnchor, 6, true},
    {1065, 1277, 3163, SurfSchnittInputMode::kLineFromAnchor, 0, false},
    {1066, 1281, 3163, SurfSchnittInputMode::kLineFromAnchor, 0, false},
    {1067, 3274, 3155, SurfSchnittInputMode::kRectangleFromAnchor, 0, false},
    {1073, 1269, 3169, SurfSchnittInputMode::kLineFromAnchor, 2, true},
    {1074, 1273, 3169, SurfSchnittInputMode::kLineFromAnchor, 2, true},
    {1075, 1169, 3148, SurfSchnittInputMode::kLineFromAnchor, 4, true},
    {1078, 1501, 3171, SurfSchnittInputMode::kRectangleFromAnchor, 0, false},
    {1079, 1201, 3171, SurfSchnittInputMode::kLineFromAnchor, 1, true},
    {1080, 1209, 3171, SurfSchnittInputMode::kLineFromAnchor, 1, true},
    {1081, 1217, 3171, SurfSchnittInputMode::kLineFromAnchor, 1, true},
    {1139, 1485, 5001, SurfSchnittInputMode::kLineFromAnchor, 25, true},
    {1140, 1481, 5000, SurfSchnittInputMode::kLineFromAnchor, 25, true},
    {1141, 1493, 5000, SurfSchnittInputMode::kLineFromAnchor, 25, true},
    {1142, 1497, 5001, SurfSchnittInputMode::kLineFromAnchor, 25, true},
    {-1, 0, 0, SurfSchnittInputMode::kLineFromAnchor, 0, false},
}};

}  // namespace

// Returns a pointer into the constant table, so the row stays valid for the whole run and the
// caller doesn't own it.
const SurfSchnittFunctionRow* FindSurfSchnittFunction(int32_t id) {
  // Negative ids are refused before the scan, so the closing row is never handed out: -1 gives
  // nullptr although a row carries it. Id 0 does have a row, the title and prompt for no active
  // function.
  if (id < 0) return nullptr;
  // The loop variable must stay a reference, since its address is returned.
  for (const SurfSchnittFunctionRow& row : kRows)
    if (row.id == id) return &row;
  return nullptr;
}

// Id 0 counts as restarting too. An id missing here answers false, whether or not the table has a
// row for it.
bool SurfSchnittFunctionRestarts(int32_t id) {
  static constexpr int32_t kRestarting[] = {
      0, kCmdCopy, kCmdCircularArray, kCmdChangeProperties, kCmdTrimExtend, kCmdPathCorrection, kCmdSymbolLoad,
      kCmdHatch, kCmdPocket, kCmdAutoTrimExtendFollow, kCmdThin, kCmdRound, kCmdChamfer, kCmdExtend, kCmdTrim,
      kCmdTrimTwoParts, kCmdExtendTwoParts,
  };
  return std::ranges::find(kRestarting, id) != std::end(kRestarting);
}

// Compares ids alone and doesn't consult the table or the state of a running chain.
bool IsSurfSchnittChainFunction(int32_t id) {
  return id == kCmdPolygon || id == kCmdCurveInterpolation || id == kCmdCurveApproximation;
}

// Reads 0 after ResetSurfSchnittState.
int32_t ActiveSurfSchnittFunction() { return gSurfSchnittFunction; }
