// The command script runner.
#include "command_script.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "core/geometry/angles.h"
#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "cam/geometry/window_select.h"
#include "core/stores/undo_point.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/service_steps.h"
#include "shapes/symbols/symbol_buffer.h"
#include "drawing/commands/marker_commands.h"
#include "drawing/commands/state.h"
#include "drawing/display/frame_markers.h"
#include "drawing/mainwindow/main_keys.h"
#include "drawing/pointer/state.h"
#include "drawing/pointer/tracking.h"
#include "drawing/state.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "shapes/state.h"
#include "startup/state.h"

namespace {

// The field names in the order of ElementRecord::Fields.
const char* const kFieldNames[] = {
    "type", "layer", "color", "visible", "state", "x1", "y1", "z1", "linkY1", "x2", "y2", "z2", "linkY2",
    "angle1", "angle2", "refIndex", "size", "runSeq", "groupSeq", "measure", "lineWidth", "linePattern",
    "section", "viewCode", "viewFlag", "plane", "zoneId", "zoneSection", "textAlign", "deleted", "textFlags",
    "ownsRef", "real100", "value104", "value108", "word112", "pickLock", "contourId", "contourSeq", "islandOf",
    "linkX1", "linkX2", "triFirst", "triLast", "stlRotX", "stlRotY", "stlRotZ", "stlScaleX", "stlScaleY",
    "stlScaleZ"};

class QuietKeyHost final : public MainKeyHost {
 public:
  bool ViewToolChecked() override { return false; }
  void SetViewToolsChecked(bool) override {}
  void SetBusyPointer(bool) override {}
  bool CoordinateBoxOpen() override { return false; }
  bool StatusLineVisible() override { return true; }
  void OpenCoordinateBox(int16_t) override {}
  void ShowCurrentLayer() override {}
  void ShowCurrentLineStyle() override {}
  void ShowConstructionSnapState() override {}
  void RefreshDrawFrame() override {}
  void Beep() override {}
};

int32_t Int(const std::vector<std::string>& w, size_t i) { return i < w.size() ? std::stoi(w[i]) : 0; }

bool SameRecord(const ElementRecord& a, const ElementRecord& b) { return DescribeRecord(a) == DescribeRecord(b); }

std::string EngineState() {
  char buf[160];
  std::snprintf(buf, sizeof buf, "  [fn %d run %d step %d mode %d flags %d kind %d previous %d]", gCadFunction,
                gCadFunctionRunning, gCommandStep, gInputMode, gPickFlags, gPickKind, gPreviousCadFunction);
  return buf;
}

}  // namespace

std::string DescribeRecord(const ElementRecord& r) {
  std::string s;
  size_t i = 0;
  ElementRecord::Fields(r, [&](const auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (std::is_arithmetic_v<T>) {
      if (i < std::size(kFieldNames) && v != 0) {
        char buf[64];
        if constexpr (std::is_floating_point_v<T>)
          std::snprintf(buf, sizeof buf, "%s=%.4f", kFieldNames[i], static_cast<double>(v));
        else
          std::snprintf(buf, sizeof buf, "%s=%lld", kFieldNames[i], static_cast<long long>(v));
        s += (s.empty() ? "" : " ") + std::string(buf);
      }
    }
    ++i;
  });
  return s;
}

void ScriptedCommandHost::SetViewToolsChecked(bool checked) {
  viewTools = checked;
  calls.push_back(std::string("view tools ") + (checked ? "on" : "off"));
}

void ScriptedCommandHost::SetToolEnabled(int32_t id, bool enabled) {
  calls.push_back("tool " + std::to_string(id) + (enabled ? " enabled" : " disabled"));
}

bool ScriptedCommandHost::Answer(const std::string& dialog) {
  const bool ok = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  if (!answerWords.empty()) answerWords.pop_front();
  calls.push_back(dialog + (ok ? " ok" : " cancel"));
  return ok;
}

int32_t ScriptedGeometryView::SelectedElement() { return gSelectedElement; }
void ScriptedGeometryView::SetSelectedElement(int32_t index) { gSelectedElement = index; }

bool ScriptedCommandHost::LoadFileForPlacement(int16_t kind) {
  return Answer("file dialog " + std::to_string(kind));
}

// As the 3D construction starts a section placed by hand.
void ScriptedCommandHost::RunNewSectionCommand(int16_t& error) {
  error = 0;
  calls.push_back("RunNewSectionCommand");
  SetActiveCadFunction(1070);
  ++gModelSectionCounter;
  gCadFunctionRunning = 1;
  gCrossShown = 0;
}


CommandScript::CommandScript(RecordingUi& recordingUi) : ui(recordingUi) {
  gFrameWidthPx = gFrameHeightPx = 200;
  gViewScale = 0.1f;
  gFullViewScale = 0.1f;
  gViewXMin = gViewYMin = 0;
  gViewXMax = gViewYMax = 2000;
  ApplyDrawFrame(200, 200, 0, 2000, 0, 2000, 0.1f);
  gMainWindowMode = 1;
  // The keys' edit lock is a start-up value no drawing fixture resets.
  gNoEditMask = 0;
  gCurrentLayer = 1;
  gCurrentLineWidth = 1;
  gCurrentLineType = 1;
  gLayerFlags.fill(3);
}

ElementRecord CommandScript::Record(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekElementRecord(index, slot, block, -1, full);
  return full == 0 ? gElementStore[slot] : ElementRecord{};
}

void CommandScript::MoveTo(int32_t x, int32_t y) {
  MillimeterToPixel(x, y, gCursorPixelX, gCursorPixelY);
  HandleDrawMouseMove();
}

void CommandScript::TraceChanges(std::vector<std::string>& out) {
  const int32_t upTo = std::max<int32_t>(gElementCount, static_cast<int32_t>(seen_.size()) + 1);
  if (gElementCount != seenCount_) out.push_back("  count " + std::to_string(gElementCount - 1));
  seen_.resize(static_cast<size_t>(std::max(upTo - 1, 0)));
  for (int32_t i = 1; i < upTo; ++i) {
    const ElementRecord r = Record(i);
    ElementRecord& was = seen_[static_cast<size_t>(i - 1)];
    const bool fresh = i >= seenCount_ && i < gElementCount;
    if (fresh) {
      out.push_back("  + #" + std::to_string(i) + " " + DescribeRecord(r));
    } else if (!SameRecord(r, was) && (i < gElementCount || was.type != 0)) {
      out.push_back("  ~ #" + std::to_string(i) + " " + DescribeRecord(r));
    }
    was = r;
  }
  seenCount_ = gElementCount;
  for (; seenBoxes_ < ui.boxes.size(); ++seenBoxes_)
    out.push_back("  box \"" + ui.boxes[seenBoxes_].title + "\": " + ui.boxes[seenBoxes_].prompt);
  for (; seenCalls_ < host.calls.size(); ++seenCalls_) out.push_back("  host " + host.calls[seenCalls_]);
  out.push_back("  status " + GetStatusPanelText(kPanelTitle) + " | " + GetStatusPanelText(kPanelPrompt));
  out.push_back(EngineState());
}

bool CommandScript::Step(const std::string& line, std::vector<std::string>& out) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  if (w.empty()) return true;
  out.push_back("> " + line);
  const std::string& op = w[0];
  QuietKeyHost keys;
  if (op == "tool") {
    DispatchDrawingTool(Int(w, 1));
  } else if (op == "activate") {
    SetActiveCadFunction(Int(w, 1));
  } else if (pointer && (op == "click" || op == "dblclick" || op == "move")) {
    pointer(op, Int(w, 1), Int(w, 2));
  } else if (op == "click" || op == "dblclick") {
    MoveTo(Int(w, 1), Int(w, 2));
    HandleDrawingClick();
    if (op == "dblclick") HandleDrawDoubleClick();
  } else if (op == "hover") {
    // hover [X Y]: the pointer rests (at a drawing position): two ticks of the
    // hover timer; a search asked to start over (bit 1) waits one tick.
    if (w.size() > 2) MoveTo(Int(w, 1), Int(w, 2));
    for (int tick = 0; tick < 2; ++tick) {
      if ((gPickFlags & 7) == 1) gSelectedElement = IdentifyElementUnderCursor(gCursorX, gCursorY);
      gPickFlags = static_cast<int16_t>(gPickFlags & 0xD);
    }
  } else if (op == "array") {
    // array ANGLE COUNT: what the array dialog's OK stores (angle in 1/100 degree).
    StoreCircularArrayAnswer(Int(w, 1), Int(w, 2));
    out.pop_back();
    return true;
  } else if (op == "props") {
    // props LAYER COLOUR WIDTH STYLE CONVERT ORDER: what the properties dialog's OK stores.
    std::array<int16_t, 6> options{};
    for (size_t k = 0; k < options.size(); ++k) options[k] = static_cast<int16_t>(Int(w, k + 1));
    StorePropertiesAnswer(options);
    out.pop_back();
    return true;
  } else if (op == "type") {
    // Enter in a coordinate box: the point as a click there.
    gCursorX = Int(w, 1);
    gCursorY = Int(w, 2);
    MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
    HandleDrawingClick();
    HandleTypedCoordinateMove();
  } else if (op == "move") {
    MoveTo(Int(w, 1), Int(w, 2));
  } else if (op == "key") {
    if (w.size() > 1 && w[1] == "F10") {
      int16_t key = 121;
      MainKeyDown(keys, key, 0);
    } else if (w.size() > 1 && w[1] == "Space") {
      int16_t ch = 32;
      MainKeyPress(keys, ch);
    } else if (w.size() > 1 && w[1] == "Esc") {
      int16_t ch = 27;
      MainKeyPress(keys, ch);
    } else if (w.size() > 1 && w[1] == "l") {
      int16_t ch = 'l';
      MainKeyPress(keys, ch);
    } else {
      return false;
    }
  } else if (op == "answer") {
    host.answers.push_back(w.size() > 1 && w[1] == "ok");
    std::string words;
    for (size_t i = 2; i < w.size(); ++i) words += (i > 2 ? " " : "") + w[i];
    host.answerWords.push_back(words);
    out.pop_back();
    return true;
  } else if (op == "full") {
    gElementStoreHasRoom = 0;
  } else if (op == "room") {
    gElementStoreHasRoom = -1;
  } else if (op == "layer") {
    gCurrentLayer = static_cast<int16_t>(Int(w, 1));
  } else if (op == "linetype") {
    gCurrentLineType = static_cast<int16_t>(Int(w, 1));
  } else if (op == "snap") {
    gGridFlags = static_cast<int16_t>(w.size() > 1 && w[1] == "on" ? gGridFlags | 8 : gGridFlags & ~8);
  } else if (op == "layercolour") {
    gLayerColors[static_cast<size_t>(Int(w, 1))] = Int(w, 2);
  } else if (op == "helplines") {
    gShowHelpLines = static_cast<int16_t>(w.size() > 1 && w[1] == "on" ? -1 : 0);
  } else if (op == "lathe") {
    gLatheMode = static_cast<int16_t>(w.size() > 1 && w[1] == "on" ? -1 : 0);
  } else if (op == "append") {
    // append TYPE X1 Y1 X2 Y2 [LAYER [RUNSEQ]]: an element as a file would bring it.
    ElementRecord r;
    r.type = static_cast<int16_t>(Int(w, 1));
    r.x1 = Int(w, 2), r.y1 = Int(w, 3), r.x2 = Int(w, 4), r.y2 = Int(w, 5);
    r.layer = static_cast<int16_t>(w.size() > 6 ? Int(w, 6) : 1);
    r.runSeq = Int(w, 7);
    r.visible = -1;
    r.lineWidth = 1;
    r.linePattern = -1;
    gCurrentElement = r;
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount, slot, block, -1, full);
    gElementStore[slot] = r;
    gElementStore.MarkCurrentBlockChanged();
    CommitNewElement();
  } else if (op == "angles") {
    // angles A1 A2 (1/100 degree) of the element appended last; the quarter
    // turns are the program's single constants.
    auto radians = [](int32_t a) {
      static constexpr float kQuarters[] = {0.0f, kHalfPiSingle, kPiSingle, kThreeHalfPiSingle};
      return a % 9000 == 0 && a >= 0 && a < 36000 ? kQuarters[a / 9000] : static_cast<float>(a) / 18000.0f * kPiSingle;
    };
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(gElementCount - 1, slot, block, -1, full);
    gElementStore[slot].angle1 = radians(Int(w, 1));
    gElementStore[slot].angle2 = radians(Int(w, 2));
    gElementStore.MarkCurrentBlockChanged();
  } else if (op == "zero") {
    // A workpiece zero point as loaded with a drawing: the view follows it.
    gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
    gWorkpieceZeroX = Int(w, 1);
    gWorkpieceZeroY = Int(w, 2);
  } else if (op == "view") {
    out.push_back("  view x " + std::to_string(gViewXMin) + " .. " + std::to_string(gViewXMax) + ", y " +
                  std::to_string(gViewYMin) + " .. " + std::to_string(gViewYMax) + ", slot " +
                  std::to_string(gViewIndex));
    return true;
  } else if (op == "prev") {
    out.push_back("  previous point " + std::to_string(gPrevPointX) + ", " + std::to_string(gPrevPointY));
    return true;
  } else if (op == "frame") {
    // frame XMIN YMIN XMAX YMAX: the 200-pixel frame over another square.
    gViewXMin = Int(w, 1), gViewYMin = Int(w, 2), gViewXMax = Int(w, 3), gViewYMax = Int(w, 4);
    gViewScale = gFullViewScale = 200.0f / static_cast<float>(gViewXMax - gViewXMin);
    ApplyDrawFrame(200, 200, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
    return true;
  } else if (op == "selected") {
    out.push_back("  selected " + std::to_string(gSelectedElement));
    return true;
  } else if (op == "pick") {
    // pick INDEX [X Y]: what the hover search would have found under the
    // cursor (moved to X, Y first).
    if (w.size() > 3) MoveTo(Int(w, 2), Int(w, 3));
    gSelectedElement = Int(w, 1);
    return true;
  } else if (op == "scale") {
    gDrawingScale = std::stof(w.size() > 1 ? w[1] : "1");
  } else if (op == "textheight") {
    gDimensionTextHeight = Int(w, 1);
  } else if (op == "stock") {
    // stock OUTER INNER LENGTH [LATHEFLAGS]: the stock of a turning drawing.
    gStockOuterRadius = Int(w, 1);
    gStockInnerRadius = Int(w, 2);
    gStockLength = Int(w, 3);
    gLatheFlags = static_cast<int16_t>(Int(w, 4));
  } else if (op == "machine") {
    gMachineIsLathe = static_cast<int16_t>(w.size() > 1 && w[1] == "lathe" ? -1 : 0);
  } else if (op == "newturning") {
    PlaceLatheZeroAndStockLines();
  } else if (op == "text") {
    // text INDEX: the text the element at INDEX holds.
    const ElementRecord r = Record(Int(w, 1));
    out.push_back("  text \"" + (r.refIndex > 0 && static_cast<size_t>(r.refIndex) < gTextTable.size()
                                     ? gTextTable[static_cast<size_t>(r.refIndex)] : std::string()) + "\"");
    return true;
  } else if (op == "printer") {
    // printer PAGEW PAGEH PRINTW PRINTH LEFT RIGHT TOP BOTTOM PPIX PPIY (1/100 mm, pixels per inch).
    PrinterPageMetrics& m = services.printing().metrics;
    float* v[] = {&m.pageWidth, &m.pageHeight, &m.printableWidth, &m.printableHeight, &m.marginLeft,
                  &m.marginRight, &m.marginTop, &m.marginBottom, &m.pixelsPerInchX, &m.pixelsPerInchY};
    for (size_t k = 0; k < std::size(v); ++k) *v[k] = static_cast<float>(Int(w, k + 1));
    return true;
  } else if (op == "plot") {
    out.push_back("  paper " + std::to_string(static_cast<int32_t>(gPlotPaperWidth)) + " x " +
                  std::to_string(static_cast<int32_t>(gPlotPaperHeight)) + ", " +
                  std::to_string(static_cast<int32_t>(gPrinterPixelsPerInch)) + " ppi, info \"" +
                  GetStatusPanelText(kPanelInfo) + "\"");
    return true;
  } else if (op == "plotoption") {
    PlotOptionChanged(static_cast<int16_t>(Int(w, 1)));
  } else if (op == "gear") {
    // gear MODULE*100 TEETH RESOLUTION HORIZONTAL DIM1 DIM2: what the gear dialog stores.
    gGearModule = static_cast<float>(Int(w, 1)) / 100.0f;
    gGearToothCount = static_cast<int16_t>(Int(w, 2));
    gGearResolution = static_cast<int16_t>(Int(w, 3));
    gRackHorizontal = static_cast<int16_t>(Int(w, 4));
    gGearDiameter = Int(w, 5);
    gGearPreviewSize = Int(w, 6);
    return true;
  } else if (op == "thread") {
    // thread FLAGS STANDARD NOMINAL CORE PITCH: what the thread dialog stores.
    gThreadParams = ThreadParams{0, static_cast<int16_t>(Int(w, 1)), static_cast<int16_t>(Int(w, 2)),
                                 static_cast<int16_t>(Int(w, 3)), static_cast<int16_t>(Int(w, 4)),
                                 static_cast<int16_t>(Int(w, 5))};
    return true;
  } else if (op == "linewidth") {
    gCurrentLineWidth = static_cast<int16_t>(Int(w, 1));
    return true;
  } else if (op == "model") {
    // model MINY MAXY: the 3D model's height range for hand-placed sections.
    gModelMinY = Int(w, 1);
    gModelMaxY = Int(w, 2);
    return true;
  } else if (op == "field") {
    // field INDEX NAME VALUE: a membership field of a stored element.
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(Int(w, 1), slot, block, -1, full);
    ElementRecord& r = gElementStore[slot];
    const std::string& name = w.size() > 2 ? w[2] : "";
    const int32_t value = Int(w, 3);
    if (name == "contourId") r.contourId = value;
    else if (name == "contourSeq") r.contourSeq = value;
    else if (name == "islandOf") r.islandOf = value;
    else if (name == "zoneId") r.zoneId = value;
    else if (name == "zoneSection") r.zoneSection = value;
    else if (name == "groupSeq") r.groupSeq = value;
    else return false;
    gElementStore.MarkCurrentBlockChanged();
    return true;
  } else if (op == "corner") {
    // corner FIRST SECOND: the two lines the corner pick found.
    gPickedCornerFirst = Int(w, 1);
    gPickedCornerSecond = Int(w, 2);
    return true;
  } else if (op == "symbolfrom") {
    // symbolfrom X1 Y1 X2 Y2 BX BY: the window's elements as a loaded symbol
    // about (BX, BY); the drawing keeps them.
    SetUndoPoint();
    MarkElementsInsideWindow(Int(w, 1), Int(w, 2), Int(w, 3), Int(w, 4));
    gPlaceOffsetX = Int(w, 5);
    gPlaceOffsetY = Int(w, 6);
    CopySelectionToSymbolBuffer();
    RollBackToUndoPoint();
    SetUndoPoint();
    out.push_back("  symbol of " + std::to_string(SymbolBufferElementCount()) + " elements, extents " +
                  std::to_string(gPlaceSrcX1) + " " + std::to_string(gPlaceSrcY1) + " " + std::to_string(gPlaceSrcX2) +
                  " " + std::to_string(gPlaceSrcY2));
    return true;
  } else if (op == "waitlimits") {
    // What the section interpolation does before it waits for the height limits.
    SetActiveCadFunction(1071);
    gCadFunctionRunning = 1;
    gHeightLimitConfirmed = kHeightLimitsWaiting;
  } else if (op == "limits") {
    out.push_back("  limits " + std::string(gHeightLimitConfirmed == kHeightLimitsConfirmed ? "confirmed"
                                            : gHeightLimitConfirmed == kHeightLimitsWaiting ? "waiting"
                                                                                             : "given up") +
                  ", lower " + std::to_string(gModelLowerLineY) + ", upper " + std::to_string(gModelUpperLineY) +
                  ", mode " + std::to_string(gModelLineMode));
    return true;
  } else if (op == "undo") {
    DispatchDrawingTool(1005);
  } else {
    return false;
  }
  TraceChanges(out);
  return true;
}

std::string CommandScript::Run(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& l : lines) {
    if (!Step(l, out)) {
      out.push_back("?? " + l);
      break;
    }
  }
  std::string s;
  for (const std::string& o : out) s += o + "\n";
  return s;
}
