// How clicks, typed points and double clicks reach the active command: the
// three click stages, the tail every click runs, and the table of the
// commands' steps.
#include <algorithm>
#include <array>
#include <string>

#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/text/res_text.h"
#include "drawing/commands/annotation_steps.h"
#include "drawing/commands/delete_command.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/editing_steps.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/function_table.h"
#include "drawing/commands/state.h"
#include "drawing/display/draw_frame.h"
#include "drawing/mainwindow/main_services.h"
#include "drawing/pointer/guide_lines.h"
#include "drawing/pointer/rubber_bands.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"

namespace {

using StepFn = void (*)();

// The steps of a command: its first click (running 0) and its later clicks
// (running 1). nullptr: the stage has no branch for the id, the click only
// runs the tail.
struct CommandStepRow {
  int32_t id;
  StepFn firstClick;
  StepFn laterClick;
};

// Ordered by id.
constexpr std::array kStepRows = std::to_array<CommandStepRow>({
    {1001, TechnologyFirstClick, TechnologyLaterClick},  // technology marker
    {1006, MoveCopyFirstClick, SelectionLaterClick},  // move
    {1007, RunDeleteCommandStep, RunDeleteCommandStep},
    {1010, ReferencePointClick, nullptr},  // reference point
    {1012, LineFirstClick, LineLaterClick},
    {1013, CircleFirstClick, CircleLaterClick},
    {1014, ArcFirstClick, ArcLaterClick},
    {1015, TextFrameFirstClick, TextFrameLaterClick},  // label frame
    {1019, ViewSectionFirstClick, ViewSectionLaterClick},
    {1022, RotateArrayFirstClick, SelectionLaterClick},  // rotate
    {1023, MoveCopyFirstClick, SelectionLaterClick},  // copy
    {1024, CorrectTextClick, nullptr},  // correct texts
    {1028, RunFirstClick, RunLaterClick},
    {1029, RectangleFirstClick, RectangleLaterClick},
    {1030, PointClick, nullptr},
    {1031, TextFrameFirstClick, TextFrameLaterClick},  // engraving frame
    {1032, WorkZeroPointClick, nullptr},  // workpiece zero point
    {1033, UnclampPositionClick, nullptr},  // unclamp position
    {1034, ClampingClick, nullptr},  // clamping
    {1035, TangentFirstClick, TangentLaterClick},  // tangent
    {1036, LinearDimensionClick, nullptr},  // dimensions
    {1037, LinearDimensionClick, nullptr},
    {1038, LinearDimensionClick, nullptr},
    {1039, RadiusDimensionFirstClick, RadiusDimensionLaterClick},
    {1040, AngleDimensionFirstClick, AngleDimensionLaterClick},
    {1042, MirrorFirstClick, MirrorLaterClick},  // mirror
    {1043, MirrorFirstClick, MirrorLaterClick},
    {1044, MirrorFirstClick, MirrorLaterClick},
    {1045, MirrorFirstClick, MirrorLaterClick},
    {1046, RotateArrayFirstClick, SelectionLaterClick},  // circular array
    {1047, PropertiesFirstClick, PropertiesLaterClick},  // properties
    {1048, TrimExtendClick, nullptr},  // trim and extend
    {1050, TextPositionClick, nullptr},  // texts at a position
    {1051, TextPositionClick, nullptr},
    {1052, ContourOperationClick, nullptr},  // path correction
    {1053, nullptr, PlacementLaterClick},  // symbol placement
    {1054, SymbolSaveFirstClick, SymbolSaveLaterClick},  // symbol save
    {1055, SymbolDissolveFirstClick, SymbolDissolveLaterClick},  // symbol dissolve
    {1056, SlotFirstClick, SlotLaterClick},
    {1057, EllipseFirstClick, EllipseLaterClick},
    {1058, nullptr, GearLaterClick},  // gears
    {1059, nullptr, GearLaterClick},
    {1060, nullptr, GearLaterClick},
    {1064, HatchingClick, nullptr},  // hatching
    {1065, RunFirstClick, RunLaterClick},
    {1066, RunFirstClick, RunLaterClick},
    {1067, FormulaFrameFirstClick, FormulaFrameLaterClick},  // formula curve
    {1068, FreehandFirstClick, FreehandLaterClick},
    {1070, nullptr, NewModelSectionClick},  // model sections
    {1071, nullptr, HeightLimitsClick},
    {1073, TangentFirstClick, CircleTangentLaterClick},  // tangents between circles
    {1074, TangentFirstClick, CircleTangentLaterClick},
    {1075, MovePointFirstClick, MovePointLaterClick},  // move construction point
    {1076, nullptr, TurningAxisClick},  // turning axis
    {1077, ContourOperationClick, nullptr},  // pocket
    {1078, ContourTracingFirstClick, ContourTracingLaterClick},  // contour tracing
    {1079, ContourOperationClick, nullptr},  // thinning, rounding, chamfering
    {1080, ContourOperationClick, nullptr},
    {1081, ContourOperationClick, nullptr},
    {1083, TextFrameFirstClick, TextFrameLaterClick},  // text frames
    {1084, TextFrameFirstClick, TextFrameLaterClick},
    {1085, RectangleZoneFirstClick, RectangleZoneLaterClick},  // plastic zones
    {1086, CircleZoneFirstClick, CircleZoneLaterClick},
    {1089, ZoneSectionClick, nullptr},
    {1090, EditZoneSectionClick, nullptr},
    {1110, ZoneViewClick, nullptr},
    {1111, ContourOperationClick, nullptr},  // contours and islands
    {1112, ContourOperationClick, nullptr},
    {1113, ContourOperationClick, nullptr},
    {1114, ContourOperationClick, nullptr},
    {1115, ContourOperationClick, nullptr},
    {1116, ContourOperationClick, nullptr},
    {1117, AddTechnologyFirstClick, AddTechnologyLaterClick},  // additional technology
    {1119, InfoTextClick, nullptr},  // information texts
    {1120, InfoTextClick, nullptr},
    {1121, InfoTextClick, nullptr},
    {1122, InfoTextClick, nullptr},
    {1123, InfoTextClick, nullptr},
    {1124, InfoTextClick, nullptr},
    {1125, InfoTextClick, nullptr},
    {1126, MeasureFirstClick, MeasureLaterClick},  // measuring
    {1127, PartInformationClick, nullptr},  // part information
    {1128, GuideContourClick, nullptr},  // guide contour
    {1131, ZoneToStlClick, nullptr},  // zone to STL
    {1132, ScaleFirstClick, ScaleLaterClick},  // scale
    {1133, SplitLineClick, nullptr},  // split line
    {1134, nullptr, ThreadClick},  // thread
    {1135, PartingFirstClick, PartingLaterClick},  // parting
    {1136, ArcTextFirstClick, ArcTextLaterClick},  // texts on an arc
    {1137, ArcTextFirstClick, ArcTextLaterClick},
    {1138, HeightRampClick, nullptr},  // convert to 3D polygon
    {1139, TrimExtendClick, nullptr},  // trim and extend
    {1140, TrimExtendClick, nullptr},
    {1141, TrimExtendClick, nullptr},
    {1142, TrimExtendClick, nullptr},
    {1143, PropertiesFirstClick, PropertiesLaterClick},  // conversions (with 1047)
    {1144, PropertiesFirstClick, PropertiesLaterClick},
    {1998, nullptr, PlacementLaterClick},  // picture placement
    {1999, PlotWindowFirstClick, PlotWindowLaterClick},  // plot windows
    {2000, nullptr, PlotWindowLaterClick},
    {2001, PlotWindowFirstClick, PlotWindowLaterClick},
});

const CommandStepRow* FindSteps(int32_t id) {
  const auto it = std::lower_bound(kStepRows.begin(), kStepRows.end(), id,
                                   [](const CommandStepRow& r, int32_t v) { return r.id < v; });
  return it != kStepRows.end() && it->id == id ? &*it : nullptr;
}

void RunFirstClickBranch() {
  if (const CommandStepRow* row = FindSteps(gCadFunction); row != nullptr && row->firstClick != nullptr)
    row->firstClick();
}

// The commands whose clicks leave the previous point where it was.
bool KeepsPreviousPoint(int32_t f) {
  switch (f) {
    case 1001: case 1006: case 1007: case 1019: case 1022: case 1023: case 1024: case 1033:
    case 1052: case 1053: case 1055: case 1064: case 1067: case 1075: case 1089: case 1090:
    case 1117: case 1126: case 1133: case 1138: case 1998:
      return true;
    default:
      return (f >= 1042 && f <= 1048) || (f >= 1077 && f <= 1081) || (f >= 1110 && f <= 1116) ||
             (f >= 1139 && f <= 1142);
  }
}

// The tail of every click, with the command in force after the stage.
void CommonClickTail() {
  const int32_t f = gCadFunction;
  if (KeepsPreviousPoint(f)) {
  } else if (f == 1010 || f == 1032) {
    // One click places them; then the command before them is back.
    SetActiveCadFunction(gPreviousCadFunction);
  } else {
    gPrevPointX = gCursorX;
    gPrevPointY = gCursorY;
  }
  MainViewControls().ShowCursorCoordinates();
}

// The preview of the running command drawn once at the click point, so that
// the next pointer move, which removes the figure at gPreviewX/Y, finds it
// there. Guide-line, freehand and placement modes draw their own figures.
void ShowPreviewAtCursor() {
  gPreviewX = gCursorX;
  gPreviewY = gCursorY;
  switch (gInputMode) {
    case 4: case 9: case 10: case 13: case 14: case 18:
      return;
    default:
      DrawPreviewForRepaint();
  }
}

bool IsExtendedFirstClick(int32_t f) { return (f >= 1050 && f <= 1137) || (f >= 1999 && f <= 2001); }

}  // namespace

// First click of the ids 1050 to 1137 and of the plot windows.
void HandleDrawingClickExtended(int16_t dashWord) {
  gDashWord = dashWord;
  RunFirstClickBranch();
  CommonClickTail();
}

void ContinueDrawingCommand() {
  gDashWord = CurrentDashWord();
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  if (const CommandStepRow* row = FindSteps(gCadFunction); row != nullptr && row->laterClick != nullptr)
    row->laterClick();
  frame.Refresh();
  frame.SetDrawMode(kDrawModeXorPen);
  if (gInputMode == 9) {
    DrawModelHorizontalGuide(gCursorY);
    gMainWindowMode = 1;
    return;
  }
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  gMainWindowMode = 1;
  if (gCadFunction == 1053 || gCadFunction == 1998) {
    if (gCommandStep == 1)
      XorStoredBoxAtAnchor();
    else
      XorOffsetBoxAtCursor(gCursorX, gCursorY);
    gPreviewX = gCursorX;
    gPreviewY = gCursorY;
  } else if (gCadFunction >= 1058 && gCadFunction <= 1060 && gCommandStep == 1) {
    XorOffsetBoxAtCursor(gCursorX, gCursorY);
    gPreviewX = gCursorX;
    gPreviewY = gCursorY;
  } else if (gCadFunctionRunning != 0) {
    ShowPreviewAtCursor();
  }
}

void HandleDrawingClick() {
  gDashWord = CurrentDashWord();
  if (gCadFunctionRunning != 0) {
    ContinueDrawingCommand();
  } else if (IsExtendedFirstClick(gCadFunction)) {
    HandleDrawingClickExtended(gDashWord);
    if (gCadFunctionRunning != 0) ShowPreviewAtCursor();
    return;
  } else {
    RunFirstClickBranch();
    if (gCadFunctionRunning != 0) ShowPreviewAtCursor();
  }
  CommonClickTail();
}

void HandleDrawDoubleClick() {
  if (gCadFunction == 1053 || gCadFunction == 1998) return;
  if (gModelLineMode != 0 && gModelLineMode != 3) return;
  if (gCadFunctionRunning != 1) return;
  gMainWindowMode = 0;
  DrawFrame& frame = PicDrawFrame();
  frame.Cls();
  if (gCadFunction == 1028 || gCadFunction == 1065 || gCadFunction == 1066) RunDoubleClick();
  frame.SetDrawMode(kDrawModeXorPen);
  DrawCursorCrossAt(gLastCursorPixelX, gLastCursorPixelY);
  gMainWindowMode = 1;
  if (gCadFunctionRunning != 0) ShowPreviewAtCursor();
}
