// The drawing commands and bar tools that code tells apart by their id, by
// name. Every other difference between commands is a flag of its row in
// ui/command_rows.inc, which holds each id once (ui/command_rows.h checks
// that every name here has its row).
#pragma once
#include <cstdint>

// The ids of the drawing commands and drawing tools (1000 to 1999); the
// menus and the other bars use other numbers.
inline constexpr int32_t kFirstDrawingCommand = 1000;
inline constexpr int32_t kLastDrawingCommand = 1999;

#define ZARN_NAMED_COMMANDS(X)      \
  X(kCmdTechnology, 1001)           \
  X(kCmdViewTable, 1002)            \
  X(kCmdRepaint, 1004)              \
  X(kCmdUndo, 1005)                 \
  X(kCmdMove, 1006)                 \
  X(kCmdDelete, 1007)               \
  X(kCmdReferencePoint, 1010)       \
  X(kCmdLine, 1012)                 \
  X(kCmdArc, 1014)                  \
  X(kCmdGridDialog, 1018)           \
  X(kCmdDetail, 1019)               \
  X(kCmdOtherStoredView, 1020)      \
  X(kCmdRotate, 1022)               \
  X(kCmdCopy, 1023)                 \
  X(kCmdPolygon, 1028)              \
  X(kCmdWorkZero, 1032)             \
  X(kCmdUnclampPosition, 1033)      \
  X(kCmdTangent, 1035)              \
  X(kCmdDimensionHorizontal, 1036)  \
  X(kCmdDimensionVertical, 1037)    \
  X(kCmdDeleteLast, 1041)           \
  X(kCmdMirrorVertical, 1042)       \
  X(kCmdMirrorVerticalCopy, 1043)   \
  X(kCmdMirrorHorizontal, 1044)     \
  X(kCmdMirrorHorizontalCopy, 1045) \
  X(kCmdCircularArray, 1046)        \
  X(kCmdChangeProperties, 1047)     \
  X(kCmdTrimExtend, 1048)           \
  X(kCmdPathCorrection, 1052)       \
  X(kCmdSymbolLoad, 1053)           \
  X(kCmdSymbolSave, 1054)           \
  X(kCmdSymbolDissolve, 1055)       \
  X(kCmdExternalGear, 1058)         \
  X(kCmdInternalGear, 1059)         \
  X(kCmdRack, 1060)                 \
  X(kCmdPolyLayerSelect, 1063)      \
  X(kCmdHatch, 1064)                \
  X(kCmdCurveInterpolation, 1065)   \
  X(kCmdCurveApproximation, 1066)   \
  X(kCmdFormulaFrame, 1067)         \
  X(kCmdFreehand, 1068)             \
  X(kCmdNewSection, 1070)           \
  X(kCmdSectionInterpolation, 1071) \
  X(kCmdOuterTangent, 1073)         \
  X(kCmdInnerTangent, 1074)         \
  X(kCmdMovePoint, 1075)            \
  X(kCmdTurningAxis, 1076)          \
  X(kCmdPocket, 1077)               \
  X(kCmdAutoTrimExtendFollow, 1078) \
  X(kCmdThin, 1079)                 \
  X(kCmdRound, 1080)                \
  X(kCmdChamfer, 1081)              \
  X(kCmdZoneSection, 1089)          \
  X(kCmdView3D, 1110)               \
  X(kCmdIslandAssign, 1113)         \
  X(kCmdRoundSelective, 1115)       \
  X(kCmdChamferSelective, 1116)     \
  X(kCmdScale, 1132)                \
  X(kCmdSplit, 1133)                \
  X(kCmdThread, 1134)               \
  X(kCmdTrueTypeTextOnArc, 1136)    \
  X(kCmdExtend, 1139)               \
  X(kCmdTrim, 1140)                 \
  X(kCmdTrimTwoParts, 1141)         \
  X(kCmdExtendTwoParts, 1142)       \
  X(kCmdConvertToPolygon, 1143)     \
  X(kCmdConvertToLine, 1144)        \
  X(kCmdPictureLoad, 1998)          \
  X(kCmdPlotWindow, 1999)

#define ZARN_COMMAND_CONSTANT(name, id) inline constexpr int32_t name = id;
ZARN_NAMED_COMMANDS(ZARN_COMMAND_CONSTANT)
#undef ZARN_COMMAND_CONSTANT

// The gear and rack generators: a parameter dialog, then the figure placed
// with one click.
constexpr bool IsGearGenerator(int32_t id) { return id == kCmdExternalGear || id == kCmdInternalGear || id == kCmdRack; }
