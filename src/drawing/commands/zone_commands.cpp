// The plastic-zone commands of the drawing: a rectangular (1085) or circular
// (1086) zone from two clicks, sections added to a picked rectangular zone
// (1089), and a picked zone or section handed to the section window (1090),
// its 3D view (1110) or the STL conversion (1131) of the surface model.
#include <cstdlib>

#include "core/drawing_state.h"
#include "core/geometry/angles.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "drawing/commands/command_host.h"
#include "drawing/commands/command_steps.h"
#include "drawing/commands/service_steps.h"
#include "drawing/commands/state.h"
#include "drawing/commands/zone_operations.h"
#include "drawing/display/draw_frame.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

// The error of a zone section outside the zone's height range.
constexpr int16_t kErrSectionOutsideZone = 169;
// The surface model's word of every new zone.
constexpr int16_t kZoneWord112 = 250;

// Zones go on layers up to 8: with layer 8 current the zone gets 8, with layer 9 or higher it gets
// 1.
int16_t ZoneLayer() { return gCurrentLayer > 8 ? int16_t{1} : gCurrentLayer; }

// Starts from the blank element so that no field of the element drawn before carries over. The
// layer is worked out once, because the colour has to come from that same layer.
void OpenZone(int16_t type) {
  const int16_t layer = ZoneLayer();
  gCurrentElement = gBlankElement;
  gCurrentElement.type = type;
  gCurrentElement.x1 = gCursorX;
  gCurrentElement.y1 = gCursorY;
  gCurrentElement.layer = layer;
  gCurrentElement.color = gLayerColors[static_cast<size_t>(layer)];
  gCurrentElement.angle1 = 0;
  gCurrentElement.angle2 = type == kElZoneRectangle ? kHalfPiSingle : 0.0f;
  gCurrentElement.lineWidth = 1;
  gCurrentElement.linePattern = gLineDashPatterns[2];
  gCurrentElement.section = gCurrentSection;
  gCurrentElement.viewCode = gSectionState1;
  gCurrentElement.viewFlag = gSectionState2;
  gCurrentElement.visible = -1;
  // A circular zone is its own section 1. A rectangle carries 0 and gets its sections as separate
  // elements.
  gCurrentElement.zoneSection = type == kElZoneCircle ? 1 : 0;
  gCurrentElement.word112 = kZoneWord112;
}

// Without room in the store it returns false before any state changes. Otherwise the zone exists
// only in gCurrentElement until the second click stores it through StoreZone.
bool StartZone(int16_t type, int32_t promptId) {
  if (!StoreHasRoom()) return false;
  gCadFunctionRunning = 1;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  SetUndoPoint();
  OpenZone(type);
  SetStatusPrompt(LoadResText(promptId));
  return true;
}

// The zone number is taken before the commit. If the commit fails, nothing here gives the number
// back and the old prompt stays.
void StoreZone(int32_t promptId) {
  gCurrentElement.zoneId = ++gMaxZoneId;
  if (!CommitCurrentElement()) return;
  SetStatusPrompt(LoadResText(promptId));
}

// A pick step of the zone commands: the hover search off while it works.
void OpenPickStep() { StopHoverSearch(); }

// Arms the pick for the next click, so callers run it last, also when nothing was picked.
void ClosePickStep(int16_t pickKind) {
  gCadFunctionRunning = 0;
  gAnchorX = gCursorX;
  gAnchorY = gCursorY;
  gPickKind = pickKind;
  gPickFlags = 1;
}

// Hands out a copy, because a later seek may put another record in the slot the pointer names. On
// false, r is untouched.
bool PickedRecord(ElementRecord& r) {
  if (gSelectedElement < 1) return false;
  ElementRecord* rec = SeekElement(gSelectedElement);
  if (rec == nullptr) return false;
  r = *rec;
  return true;
}

// Relies on the zone's y1 being its lower edge and y2 its height: with y1 = 1000 and y2 = 500,
// clicks from 1000 to 1500 count, both edges included. The command step is not changed here, so
// the next click can place another section.
void AddZoneSection() {
  const ElementRecord& zone = gCurrentZoneElement;
  if (gCursorY < zone.y1 || gCursorY > zone.y1 + zone.y2) {
    ReportControllerError(kErrSectionOutsideZone);
    return;
  }
  // Set only after the height check, so a rejected click leaves the previous undo point in place.
  SetUndoPoint();
  if (!StoreHasRoom()) return;
  gCurrentElement = gBlankElement;
  gCurrentElement.type = kElZoneSection;
  gCurrentElement.layer = zone.layer;
  gCurrentElement.color = gLayerColors[10];
  gCurrentElement.x1 = zone.x1;
  gCurrentElement.y1 = gCursorY;
  // A section stores absolute end points, while its zone stores a size: x1 = 200 and width 300
  // give x2 = 500.
  gCurrentElement.x2 = zone.x1 + zone.x2;
  gCurrentElement.y2 = gCursorY;
  gCurrentElement.lineWidth = 1;
  gCurrentElement.linePattern = gLineDashPatterns[1];
  gCurrentElement.section = gCurrentSection;
  gCurrentElement.viewCode = gSectionState1;
  gCurrentElement.viewFlag = gSectionState2;
  gCurrentElement.visible = -1;
  gCurrentElement.zoneId = zone.zoneId;
  gCurrentElement.zoneSection = gSurfSchnittSection + 1;
  if (!WriteCurrentElement()) return;
  // Advanced only once the record is written, so a failed write leaves the number for the next
  // try.
  gSurfSchnittSection = gCurrentElement.zoneSection;
  // Drawing tools are dispatched only in mode 1, so none can start during the painting.
  gMainWindowMode = 0;
  PaintNewestElement();
  PicDrawFrame().Refresh();
  gMainWindowMode = 1;
  CommandHostInForce().Beep();
}

}  // namespace

void RectangleZoneFirstClick() { StartZone(kElZoneRectangle, texts::kSecondCorner); }

// Corners may come in any order: (500, 100) and (200, 400) are stored as x1 = 200, y1 = 100 with
// size 300 by 300. AddZoneSection depends on this form.
void RectangleZoneLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  int32_t x1 = gCurrentElement.x1, y1 = gCurrentElement.y1, x2 = gCursorX, y2 = gCursorY;
  if (x1 == x2 || y1 == y2) return CommandHostInForce().Beep();
  if (x2 < x1) cSwapLong(x1, x2);
  if (y2 < y1) cSwapLong(y1, y2);
  gCurrentElement.x1 = x1;
  gCurrentElement.y1 = y1;
  gCurrentElement.x2 = x2 - x1;
  gCurrentElement.y2 = y2 - y1;
  StoreZone(texts::kFirstCorner);
}

void CircleZoneFirstClick() {
  if (!StartZone(kElZoneCircle, texts::kPointOnCircle)) return;
  // The centre is the second point; the first comes with the second click.
  gCurrentElement.x1 = gCurrentElement.y1 = 0;
  gCurrentElement.x2 = gCursorX;
  gCurrentElement.y2 = gCursorY;
}

// Whatever point is clicked, the circle is stored by its leftmost point and its centre: centre
// (100, 100) and a click at (130, 140) give r = 50 and the point (50, 100).
void CircleZoneLaterClick() {
  if (!StoreHasRoom()) return;
  gCadFunctionRunning = 0;
  const int32_t cx = gCurrentElement.x2, cy = gCurrentElement.y2;
  int32_t x = gCursorX;
  const int32_t y = gCursorY;
  if (x == cx && y == cy) return CommandHostInForce().Beep();
  // A point at the centre's height right of it stands for its mirror image.
  if (y == cy && x > cx) x = 2 * cx - x;
  const int32_t r = x == cx ? std::abs(y - cy) : PythagLong(x - cx, y - cy);
  gCurrentElement.x1 = cx - r;
  gCurrentElement.y1 = cy;
  StoreZone(texts::kPickCentre);
}

// Step 0 picks the zone, step 1 places sections in it. A miss stays at step 0 and arms the pick
// again.
void ZoneSectionClick() {
  if (gCommandStep == 0) {
    OpenPickStep();
    ElementRecord zone;
    if (!PickedRecord(zone)) {
      ClosePickStep(11);
    } else {
      gCurrentZoneElement = zone;
      // Numbering goes on from the zone's highest section: if that is 3, the next one stored
      // becomes 4.
      gSurfSchnittSection = ZoneOperationsInForce().GetMaxZoneSectionIndex(zone.zoneId);
      SetStatusPrompt(LoadResText(texts::kPlaceSection));
      gAnchorX = gCursorX;
      gAnchorY = gCursorY;
      // The next click supplies a height, not an element, so picking gives way to point input.
      gPickKind = 0;
      SnapForPointInput();
      gCommandStep = 1;
    }
  } else {
    AddZoneSection();
  }
  RedrawCursorCross();
}

void EditZoneSectionClick() {
  SetUndoPoint();
  OpenPickStep();
  gCorrectingElement = 0;
  ElementRecord r;
  if (PickedRecord(r)) {
    // Set before the window opens and for any picked record. A rectangular zone matches neither
    // branch below, so no window opens for it.
    gSurfSchnittSection = r.zoneSection;
    if (r.type == kElZoneSection)
      ZoneOperationsInForce().OpenSurfSchnittForSection(r);
    else if (r.type == kElZoneCircle)
      ZoneOperationsInForce().OpenSurfSchnittForCircleZone(r);
  }
  ClosePickStep(12);
  RedrawCursorCross();
}

void ZoneViewClick() {
  OpenPickStep();
  gCorrectingElement = 0;
  // Element numbers start at 1; a lower value means that nothing is picked.
  if (gSelectedElement >= 1) ZoneOperationsInForce().ShowPlasticZone3DView(gSelectedElement);
  ClosePickStep(13);
  RedrawCursorCross();
}

void ZoneToStlClick() {
  if (gSelectedElement >= 1) ZoneOperationsInForce().ConvertPlasticZoneToStl(gSelectedElement);
}
