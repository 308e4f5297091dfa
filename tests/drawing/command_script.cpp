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
#include "support/verb_table.h"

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
                gCadFunctionRunning, gCommandStep, static_cast<int>(gInputMode), gPickFlags, gPickKind,
                gPreviousCadFunction);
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

namespace {

// One line of a script as its verb's handler sees it.
struct ScriptLine {
  CommandScript& script;
  const std::vector<std::string>& w;  // w[0] is the verb
  std::vector<std::string>& out;
  bool refused = false;  // the words after the verb made no sense

  int32_t Int(size_t i) const { return ::Int(w, i); }
  int16_t Short(size_t i) const { return static_cast<int16_t>(Int(i)); }
  // Word i is the text.
  bool Is(size_t i, const char* text) const { return w.size() > i && w[i] == text; }
};

// What follows a line: the records appended or changed, boxes, host calls,
// status and engine state (kChanges); only what the handler wrote (kOwn);
// or nothing, not even the line (kSilent: the answers dialogs will give).
enum class After { kChanges, kOwn, kSilent };

struct ScriptVerb {
  std::string_view verb;
  After after;
  void (*handler)(ScriptLine&);
};

// Pointer events: through the script's pointer (real window events) when it
// has one.
void Pointer(ScriptLine& l) {
  const std::string& op = l.w[0];
  if (l.script.pointer) return l.script.pointer(op, l.Int(1), l.Int(2));
  CommandScript::MoveTo(l.Int(1), l.Int(2));
  if (op == "move") return;
  HandleDrawingClick();
  if (op == "dblclick") HandleDrawDoubleClick();
}

// key NAME: a key the main window gets, as a key-down code or a character.
struct ScriptKey {
  std::string_view verb;
  bool down;
  int16_t code;
};
constexpr ScriptKey kScriptKeys[] = {
    {"F10", true, 121},
    {"Space", false, 32},
    {"Esc", false, 27},
    {"l", false, 'l'},
};
static_assert(VerbsUnique(kScriptKeys));

void Key(ScriptLine& l) {
  const ScriptKey* key = FindVerb(kScriptKeys, l.w.size() > 1 ? l.w[1] : "");
  if (key == nullptr) {
    l.refused = true;
    return;
  }
  QuietKeyHost keys;
  int16_t code = key->code;
  if (key->down) MainKeyDown(keys, code, 0);
  else MainKeyPress(keys, code);
}

// The membership fields "field" may set.
constexpr VerbRow<int32_t ElementRecord::*> kMemberFields[] = {
    {"contourId", &ElementRecord::contourId}, {"contourSeq", &ElementRecord::contourSeq},
    {"islandOf", &ElementRecord::islandOf},   {"zoneId", &ElementRecord::zoneId},
    {"zoneSection", &ElementRecord::zoneSection}, {"groupSeq", &ElementRecord::groupSeq},
};
static_assert(VerbsUnique(kMemberFields));

// The verbs of a script, one row each.
constexpr ScriptVerb kScriptVerbs[] = {
    {"tool", After::kChanges, [](ScriptLine& l) { DispatchDrawingTool(l.Int(1)); }},
    {"activate", After::kChanges, [](ScriptLine& l) { SetActiveCadFunction(l.Int(1)); }},
    {"click", After::kChanges, Pointer},
    {"dblclick", After::kChanges, Pointer},
    {"move", After::kChanges, Pointer},
    // hover [X Y]: the pointer rests (at a drawing position): two ticks of the
    // hover timer; a search asked to start over (bit 1) waits one tick.
    {"hover", After::kChanges,
     [](ScriptLine& l) {
       if (l.w.size() > 2) CommandScript::MoveTo(l.Int(1), l.Int(2));
       for (int tick = 0; tick < 2; ++tick) {
         if ((gPickFlags & 7) == 1) gSelectedElement = IdentifyElementUnderCursor(gCursorX, gCursorY);
         gPickFlags = static_cast<int16_t>(gPickFlags & 0xD);
       }
     }},
    // array ANGLE COUNT: what the array dialog's OK stores (angle in 1/100 degree).
    {"array", After::kSilent, [](ScriptLine& l) { StoreCircularArrayAnswer(l.Int(1), l.Int(2)); }},
    // props LAYER COLOUR WIDTH STYLE CONVERT ORDER: what the properties dialog's OK stores.
    {"props", After::kSilent,
     [](ScriptLine& l) {
       std::array<int16_t, 6> options{};
       for (size_t k = 0; k < options.size(); ++k) options[k] = l.Short(k + 1);
       StorePropertiesAnswer(options);
     }},
    // Enter in a coordinate box: the point as a click there.
    {"type", After::kChanges,
     [](ScriptLine& l) {
       gCursorX = l.Int(1);
       gCursorY = l.Int(2);
       MillimeterToPixel(gCursorX, gCursorY, gCursorPixelX, gCursorPixelY);
       HandleDrawingClick();
       HandleTypedCoordinateMove();
     }},
    {"key", After::kChanges, Key},
    // answer ok|cancel [WORDS]: what the next dialog answers.
    {"answer", After::kSilent,
     [](ScriptLine& l) {
       ScriptedCommandHost& host = l.script.host;
       host.answers.push_back(l.Is(1, "ok"));
       std::string words;
       for (size_t i = 2; i < l.w.size(); ++i) words += (i > 2 ? " " : "") + l.w[i];
       host.answerWords.push_back(words);
     }},
    {"full", After::kChanges, [](ScriptLine&) { gElementStoreHasRoom = 0; }},
    {"room", After::kChanges, [](ScriptLine&) { gElementStoreHasRoom = -1; }},
    {"layer", After::kChanges, [](ScriptLine& l) { gCurrentLayer = l.Short(1); }},
    {"linetype", After::kChanges, [](ScriptLine& l) { gCurrentLineType = l.Short(1); }},
    {"snap", After::kChanges,
     [](ScriptLine& l) { gGridFlags = static_cast<int16_t>(l.Is(1, "on") ? gGridFlags | 8 : gGridFlags & ~8); }},
    {"layercolour", After::kChanges,
     [](ScriptLine& l) { gLayerColors[static_cast<size_t>(l.Int(1))] = l.Int(2); }},
    {"helplines", After::kChanges, [](ScriptLine& l) { gShowHelpLines = static_cast<int16_t>(l.Is(1, "on") ? -1 : 0); }},
    {"lathe", After::kChanges, [](ScriptLine& l) { gLatheMode = static_cast<int16_t>(l.Is(1, "on") ? -1 : 0); }},
    // append TYPE X1 Y1 X2 Y2 [LAYER [RUNSEQ]]: an element as a file would bring it.
    {"append", After::kChanges,
     [](ScriptLine& l) {
       ElementRecord r;
       r.type = l.Short(1);
       r.x1 = l.Int(2), r.y1 = l.Int(3), r.x2 = l.Int(4), r.y2 = l.Int(5);
       r.layer = static_cast<int16_t>(l.w.size() > 6 ? l.Int(6) : 1);
       r.runSeq = l.Int(7);
       r.visible = -1;
       r.lineWidth = 1;
       r.linePattern = -1;
       gCurrentElement = r;
       int16_t slot = 0, block = 0, full = 0;
       SeekElementRecord(gElementCount, slot, block, -1, full);
       gElementStore[slot] = r;
       gElementStore.MarkCurrentBlockChanged();
       CommitNewElement();
     }},
    // angles A1 A2 (1/100 degree) of the element appended last; the quarter
    // turns are the program's single constants.
    {"angles", After::kChanges,
     [](ScriptLine& l) {
       auto radians = [](int32_t a) {
         static constexpr float kQuarters[] = {0.0f, kHalfPiSingle, kPiSingle, kThreeHalfPiSingle};
         return a % 9000 == 0 && a >= 0 && a < 36000 ? kQuarters[a / 9000]
                                                     : static_cast<float>(a) / 18000.0f * kPiSingle;
       };
       int16_t slot = 0, block = 0, full = 0;
       SeekElementRecord(gElementCount - 1, slot, block, -1, full);
       gElementStore[slot].angle1 = radians(l.Int(1));
       gElementStore[slot].angle2 = radians(l.Int(2));
       gElementStore.MarkCurrentBlockChanged();
     }},
    // A workpiece zero point as loaded with a drawing: the view follows it.
    {"zero", After::kChanges,
     [](ScriptLine& l) {
       gMarkerFlags = static_cast<int16_t>(gMarkerFlags | 1);
       gWorkpieceZeroX = l.Int(1);
       gWorkpieceZeroY = l.Int(2);
     }},
    {"view", After::kOwn,
     [](ScriptLine& l) {
       l.out.push_back("  view x " + std::to_string(gViewXMin) + " .. " + std::to_string(gViewXMax) + ", y " +
                       std::to_string(gViewYMin) + " .. " + std::to_string(gViewYMax) + ", slot " +
                       std::to_string(gViewIndex));
     }},
    {"refpoint", After::kOwn,
     [](ScriptLine& l) {
       l.out.push_back("  reference point " + std::to_string(gReferencePointX) + ", " +
                       std::to_string(gReferencePointY) + ((gMarkerFlags & 2) != 0 ? " (marked)" : " (none)"));
     }},
    {"prev", After::kOwn,
     [](ScriptLine& l) {
       l.out.push_back("  previous point " + std::to_string(gPrevPointX) + ", " + std::to_string(gPrevPointY));
     }},
    // frame XMIN YMIN XMAX YMAX: the 200-pixel frame over another square.
    {"frame", After::kOwn,
     [](ScriptLine& l) {
       gViewXMin = l.Int(1), gViewYMin = l.Int(2), gViewXMax = l.Int(3), gViewYMax = l.Int(4);
       gViewScale = gFullViewScale = 200.0f / static_cast<float>(gViewXMax - gViewXMin);
       ApplyDrawFrame(200, 200, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
     }},
    {"selected", After::kOwn, [](ScriptLine& l) { l.out.push_back("  selected " + std::to_string(gSelectedElement)); }},
    // pick INDEX [X Y]: what the hover search would have found under the
    // cursor (moved to X, Y first).
    {"pick", After::kOwn,
     [](ScriptLine& l) {
       if (l.w.size() > 3) CommandScript::MoveTo(l.Int(2), l.Int(3));
       gSelectedElement = l.Int(1);
     }},
    {"scale", After::kChanges, [](ScriptLine& l) { gDrawingScale = std::stof(l.w.size() > 1 ? l.w[1] : "1"); }},
    {"textheight", After::kChanges, [](ScriptLine& l) { gDimensionTextHeight = l.Int(1); }},
    // stock OUTER INNER LENGTH [LATHEFLAGS]: the stock of a turning drawing.
    {"stock", After::kChanges,
     [](ScriptLine& l) {
       gStockOuterRadius = l.Int(1);
       gStockInnerRadius = l.Int(2);
       gStockLength = l.Int(3);
       gLatheFlags = l.Short(4);
     }},
    {"machine", After::kChanges,
     [](ScriptLine& l) { gMachineIsLathe = static_cast<int16_t>(l.Is(1, "lathe") ? -1 : 0); }},
    {"newturning", After::kChanges, [](ScriptLine&) { PlaceLatheZeroAndStockLines(); }},
    // text INDEX: the text the element at INDEX holds.
    {"text", After::kOwn,
     [](ScriptLine& l) {
       const ElementRecord r = CommandScript::Record(l.Int(1));
       l.out.push_back("  text \"" +
                       (r.refIndex > 0 && static_cast<size_t>(r.refIndex) < gTextTable.size()
                            ? gTextTable[static_cast<size_t>(r.refIndex)]
                            : std::string()) +
                       "\"");
     }},
    // printer PAGEW PAGEH PRINTW PRINTH LEFT RIGHT TOP BOTTOM PPIX PPIY (1/100 mm, pixels per inch).
    {"printer", After::kOwn,
     [](ScriptLine& l) {
       PrinterPageMetrics& m = l.script.services.printing().metrics;
       float* v[] = {&m.pageWidth,  &m.pageHeight,  &m.printableWidth, &m.printableHeight, &m.marginLeft,
                     &m.marginRight, &m.marginTop, &m.marginBottom,   &m.pixelsPerInchX,  &m.pixelsPerInchY};
       for (size_t k = 0; k < std::size(v); ++k) *v[k] = static_cast<float>(l.Int(k + 1));
     }},
    {"plot", After::kOwn,
     [](ScriptLine& l) {
       l.out.push_back("  paper " + std::to_string(static_cast<int32_t>(gPlotPaperWidth)) + " x " +
                       std::to_string(static_cast<int32_t>(gPlotPaperHeight)) + ", " +
                       std::to_string(static_cast<int32_t>(gPrinterPixelsPerInch)) + " ppi, info \"" +
                       GetStatusPanelText(kPanelInfo) + "\"");
     }},
    {"plotoption", After::kChanges, [](ScriptLine& l) { PlotOptionChanged(l.Short(1)); }},
    // gear MODULE*100 TEETH RESOLUTION HORIZONTAL DIM1 DIM2: what the gear dialog stores.
    {"gear", After::kOwn,
     [](ScriptLine& l) {
       gGearModule = static_cast<float>(l.Int(1)) / 100.0f;
       gGearToothCount = l.Short(2);
       gGearResolution = l.Short(3);
       gRackHorizontal = l.Short(4);
       gGearDiameter = l.Int(5);
       gGearPreviewSize = l.Int(6);
     }},
    // thread FLAGS STANDARD NOMINAL CORE PITCH: what the thread dialog stores.
    {"thread", After::kOwn,
     [](ScriptLine& l) {
       gThreadParams = ThreadParams{0, l.Short(1), l.Short(2), l.Short(3), l.Short(4), l.Short(5)};
     }},
    {"linewidth", After::kOwn, [](ScriptLine& l) { gCurrentLineWidth = l.Short(1); }},
    // model MINY MAXY: the 3D model's height range for hand-placed sections.
    {"model", After::kOwn,
     [](ScriptLine& l) {
       gModelMinY = l.Int(1);
       gModelMaxY = l.Int(2);
     }},
    // field INDEX NAME VALUE: a membership field of a stored element.
    {"field", After::kOwn,
     [](ScriptLine& l) {
       int16_t slot = 0, block = 0, full = 0;
       SeekElementRecord(l.Int(1), slot, block, -1, full);
       const auto* field = FindVerb(kMemberFields, l.w.size() > 2 ? l.w[2] : "");
       if (field == nullptr) {
         l.refused = true;
         return;
       }
       gElementStore[slot].*field->handler = l.Int(3);
       gElementStore.MarkCurrentBlockChanged();
     }},
    // corner FIRST SECOND: the two lines the corner pick found.
    {"corner", After::kOwn,
     [](ScriptLine& l) {
       gPickedCornerFirst = l.Int(1);
       gPickedCornerSecond = l.Int(2);
     }},
    // symbolfrom X1 Y1 X2 Y2 BX BY: the window's elements as a loaded symbol
    // about (BX, BY); the drawing keeps them.
    {"symbolfrom", After::kOwn,
     [](ScriptLine& l) {
       SetUndoPoint();
       MarkElementsInsideWindow(l.Int(1), l.Int(2), l.Int(3), l.Int(4));
       gPlaceOffsetX = l.Int(5);
       gPlaceOffsetY = l.Int(6);
       CopySelectionToSymbolBuffer();
       RollBackToUndoPoint();
       SetUndoPoint();
       l.out.push_back("  symbol of " + std::to_string(SymbolBufferElementCount()) + " elements, extents " +
                       std::to_string(gPlaceSrcX1) + " " + std::to_string(gPlaceSrcY1) + " " +
                       std::to_string(gPlaceSrcX2) + " " + std::to_string(gPlaceSrcY2));
     }},
    // What the section interpolation does before it waits for the height limits.
    {"waitlimits", After::kChanges,
     [](ScriptLine&) {
       SetActiveCadFunction(1071);
       gCadFunctionRunning = 1;
       gHeightLimitConfirmed = kHeightLimitsWaiting;
     }},
    {"limits", After::kOwn,
     [](ScriptLine& l) {
       l.out.push_back("  limits " +
                       std::string(gHeightLimitConfirmed == kHeightLimitsConfirmed ? "confirmed"
                                   : gHeightLimitConfirmed == kHeightLimitsWaiting ? "waiting"
                                                                                    : "given up") +
                       ", lower " + std::to_string(gModelLowerLineY) + ", upper " +
                       std::to_string(gModelUpperLineY) + ", mode " + std::to_string(gModelLineMode));
     }},
    {"undo", After::kChanges, [](ScriptLine&) { DispatchDrawingTool(1005); }},
};
static_assert(VerbsUnique(kScriptVerbs));

}  // namespace

bool CommandScript::Step(const std::string& line, std::vector<std::string>& out) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string t; in >> t;) w.push_back(t);
  if (w.empty()) return true;
  const ScriptVerb* verb = FindVerb(kScriptVerbs, w[0]);
  out.push_back("> " + line);
  if (verb == nullptr) return false;
  ScriptLine l{*this, w, out};
  verb->handler(l);
  if (l.refused) return false;
  if (verb->after == After::kSilent) out.pop_back();
  if (verb->after == After::kChanges) TraceChanges(out);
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
