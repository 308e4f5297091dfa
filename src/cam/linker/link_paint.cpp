// Link-state painting, the unassigned-parts warning and the link error box.
#include "cam/linker/link_paint.h"

#include <string>

#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "cam/ports.h"
#include "core/drawing_state.h"
#include "core/services/controller_hooks.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/state.h"

namespace {

// Shows link progress by repainting elements in a state colour, and builds the linker's message
// boxes. PaintElementLinkState chooses the colour, finds the run where there is one, and sends its
// records through DrawRecord to the host between BeginLinkPaint and EndLinkPaint. OpenLinkElement
// begins with that painting and then either gives the element back or marks it done and copies it.
constexpr int32_t kGrey = 0x808080;  // standard colour 8 of the 16-colour palette
constexpr int32_t kBlack = 0;

// Runs drawn record by record, and curves drawn from their first record.
bool PaintsWholeRun(int16_t type) {
  return type == kElPolygon || type == kElFreehand || type == kElEdgeContour || type == kEl3DPolygon;
}
bool PaintsFromRunHead(int16_t type) {
  return type == kElCurveInterpolation || type == kElCurveApproximation || type == kEl3DInterpolation;
}

// The number as text with a blank before a number that is not negative.
std::string SignedNumberText(int16_t n) { return (n >= 0 ? " " : "") + std::to_string(n); }

// The seek must come directly before the paint, because slot refers to the block it made current.
void DrawRecord(int32_t index, int32_t colour, int16_t& error) {
  int16_t slot = 0;
  if (SeekStoreRecord(gElementStore, index, slot) == nullptr) {
    error = -1;
    return;
  }
  LinkView().PaintLinkElement(slot, colour, error);
}

}  // namespace

void PaintElementLinkState(int32_t index, int16_t paintState, int16_t& error) {
  ElementRecord* rec = LinkElement(index, error);
  if (rec == nullptr) return;
  if (rec->section != gCurrentSection) return;
  LinkHost& host = LinkView();
  int32_t colour = kBlack;
  switch (paintState) {
    case kPaintLinked: colour = host.BackgroundColour(); break;
    case kPaintLinking: colour = host.SelectionColour(); break;
    case kPaintAside: colour = kGrey; break;
    case kPaintOwnColour: colour = rec->color; break;
    default: break;
  }
  // Read before the run lookup and the painting, whose seeks may leave rec pointing at another
  // block's data.
  const int16_t type = rec->type;
  host.BeginLinkPaint();
  if (PaintsWholeRun(type) || PaintsFromRunHead(type)) {
    int32_t first = index, last = index;
    GetElementRunRange(index, first, last, error);
    if (error == 0) {
      // For a run of records 5 to 9 and index 7, a curve is drawn once from record 5, a polygon
      // record by record from 5 to 9.
      if (PaintsFromRunHead(type)) last = first;
      // Stops at the first error, but EndLinkPaint below still runs.
      for (int32_t i = first; i <= last && error == 0; ++i) DrawRecord(i, colour, error);
    }
  } else {
    DrawRecord(index, colour, error);
  }
  host.EndLinkPaint();
}

void ShowUnassignedPartsWarning(int32_t count, int32_t textId, int16_t hint) {
  const std::string crlf = "\r\n";
  // A count below 2 takes the singular heading.
  std::string message = LoadResText(count < 2 ? texts::kPartUnassigned : texts::kPartsUnassigned) + crlf + crlf;
  message += FormatResText1(textId, std::to_string(count)) + crlf + crlf;
  message += LoadResText(texts::kWrongLayer);
  if ((hint & 1) != 0) message += crlf + LoadResText(texts::kWrongColour);
  if ((hint & 2) != 0) message += crlf + LoadResText(texts::kPathOpenClosed);
  message += crlf + crlf + LoadResText(texts::kCheckAlso) + crlf + LoadResText(texts::kTechnoInfo) + crlf +
             LoadResText(texts::kFiguresPresent);
  ShowMessageBox(message, kMbIconInformation, FormatResText1(texts::kWarningTitle, kProductName));
}

void ReportLinkError(int16_t error, int16_t technoNumber, int16_t layer) {
  // No controller byte of an interrupted link may be left over.
  LinkHooks().DrainZarnSerialInput();
  if (error == 0) return;
  const std::string text = GetControllerErrorText(error);
  // SignedNumberText puts a blank before 45 but not before -3.
  const std::string message = LoadResText(texts::kLinkPaintNumber) + SignedNumberText(technoNumber) + "    " +
                              LoadResText(texts::kLinkPaintLayer) + SignedNumberText(layer) + "\r\n\r\n" + text;
  // Sent before the box is shown, so the status doesn't depend on the box.
  SendProductionServerStatus(kStatusError, text);
  ShowMessageBox(message, kMbIconExclamation, FormatResText1(texts::kErrorTitle, kProductName));
}

bool OpenLinkElement(int32_t element, ElementRecord& out, bool& gave, int16_t& error) {
  gave = false;
  PaintElementLinkState(element, kPaintLinking, error);
  if (error != 0) return false;
  // No chain record is left between the two indexes only when they differ; once the record index
  // has reached the append index, the element is given back with its link state unchanged and
  // error still 0.
  if (gProgramRecordIndex >= gLinkAppendIndex) {
    gave = true;
    return false;
  }
  // Sought again because painting may have changed the current block.
  ElementRecord* e = LinkElement(element, error);
  if (e == nullptr) return false;
  SetLinkState(*e, kLinkStateDone);
  gZarnAbortRequested = -1;
  out = *e;
  return true;
}
