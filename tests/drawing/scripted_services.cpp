// The recorders of the operations the drawing commands call.
#include "scripted_services.h"

#include <cstdio>
#include <sstream>

#include "core/services/status_bar.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "drawing/commands/state.h"

// The array dialog's proposal (command_script_dialogs.cpp).
std::string CircularArrayProposal();

namespace {

std::string N(int32_t v) { return std::to_string(v); }
std::string Mark() { return " undo@" + N(gUndoMark); }
std::string Mm(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}
std::string Field(const DialogNumberField& f) {
  return "\"" + f.label + "\" " + f.unit + " " + Mm(f.minimum) + ".." + Mm(f.maximum) + " =" + Mm(f.value);
}

}  // namespace

void ScriptedCalls::Note(const std::string& call) { calls.push_back(call); }

bool ScriptedCalls::Next(std::string& answerWords) {
  const bool ok = !answers.empty() && answers.front();
  if (!answers.empty()) answers.pop_front();
  answerWords.clear();
  if (!words.empty()) {
    answerWords = words.front();
    words.pop_front();
  }
  return ok;
}

// ---- Geometry: the operations this program has run after the record.
void ScriptedGeometryOperations::CorrectContourPath(int32_t& picked, int16_t&) {
  c_.Note("CorrectContourPath " + N(picked) + Mark());
}
void ScriptedGeometryOperations::GenerateTasche(int32_t& picked, int16_t& status) {
  c_.Note("GenerateTasche " + N(picked) + Mark());
  status = 0;
}
void ScriptedGeometryOperations::ClearPickedPartPocket(int32_t& picked, int16_t&) {
  c_.Note("ClearPickedPartPocket " + N(picked) + Mark());
}
void ScriptedGeometryOperations::ReducePickedPartPoints(int32_t& picked, int16_t&) {
  c_.Note("ReducePickedPartPoints " + N(picked) + Mark());
}
void ScriptedGeometryOperations::RoundOrChamferContour(int32_t& picked, bool round, int16_t&) {
  c_.Note("RoundOrChamferContour " + N(picked) + (round ? " round" : " chamfer") + Mark());
}
void ScriptedGeometryOperations::GenerateKontur(int32_t& picked, int16_t& status) {
  c_.Note("GenerateKontur " + N(picked) + Mark());
  GeometryOperations::GenerateKontur(picked, status);
}
void ScriptedGeometryOperations::DissolveKontur(int32_t& picked, int16_t& status) {
  c_.Note("DissolveKontur " + N(picked) + Mark());
  GeometryOperations::DissolveKontur(picked, status);
}
void ScriptedGeometryOperations::AssignInsel(int32_t& picked, int16_t& status) {
  c_.Note("AssignInsel " + N(picked) + Mark());
  GeometryOperations::AssignInsel(picked, status);
}
void ScriptedGeometryOperations::DissolveInsel(int32_t& picked, int16_t& status) {
  c_.Note("DissolveInsel " + N(picked) + Mark());
  GeometryOperations::DissolveInsel(picked, status);
}
void ScriptedGeometryOperations::JoinTwoLinesCorner(int32_t& first, int32_t& second, bool round, int16_t&) {
  c_.Note("JoinTwoLinesCorner " + N(first) + " " + N(second) + (round ? " round" : " chamfer") + Mark());
}
void ScriptedGeometryOperations::TraceElementsToContours() {
  std::string selected;
  for (int32_t i = 1; i < gElementCount; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekElementRecord(i, slot, block, -1, full);
    if (full == 0 && gElementStore[slot].state == -1 && gElementStore[slot].deleted == 0) selected += " " + N(i);
  }
  c_.Note("TraceElementsToContours selected" + (selected.empty() ? std::string(" none") : selected) +
          " prompt \"" + GetStatusPanelText(kPanelPrompt) + "\"" + Mark());
  GeometryOperations::TraceElementsToContours();
}
void ScriptedGeometryOperations::SetPolylineHeightRamp(int32_t element, int32_t zStart, int32_t zEnd,
                                                       int16_t& status) {
  c_.Note("SetPolylineHeightRamp " + N(element) + " " + N(zStart) + " " + N(zEnd));
  GeometryOperations::SetPolylineHeightRamp(element, zStart, zEnd, status);
}

// ---- Shapes.
void ScriptedShapeGenerators::GenerateExternalGear(int32_t& x, int32_t& y, int16_t&) {
  c_.Note("GenerateExternalGear " + N(x) + " " + N(y) + Mark());
}
void ScriptedShapeGenerators::GenerateInternalGear(int32_t& x, int32_t& y, int16_t&) {
  c_.Note("GenerateInternalGear " + N(x) + " " + N(y) + Mark());
}
void ScriptedShapeGenerators::GenerateGearRack(int32_t& x, int32_t& y, int16_t&) {
  c_.Note("GenerateGearRack " + N(x) + " " + N(y) + Mark());
}
void ScriptedShapeGenerators::HatchPickedContour(int32_t& picked, int16_t layerMask, int16_t&) {
  c_.Note("HatchPickedContour " + N(picked) + " layers " + N(layerMask) + Mark());
}
void ScriptedShapeGenerators::ShowFormMathe(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c_.Note("frmMathe " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2));
}

// ---- Dialogs.
void ScriptedCadDialogs::ShowFormMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c_.Note("frmMeasure " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2));
}
bool ScriptedCadDialogs::ShowFormSimpleInput2(const std::string& caption, DialogNumberField& first,
                                              DialogNumberField& second) {
  std::string words;
  const bool ok = c_.Next(words);
  std::istringstream in(words);
  in >> first.value >> second.value;
  c_.Note("frmSimpleInput2 \"" + caption + "\" " + Field(first) + " " + Field(second) + (ok ? " ok" : " cancel"));
  return ok;
}
void ScriptedCadDialogs::ShowFormInput3DPoly(const std::string& caption, DialogNumberField& height,
                                             int32_t element, int32_t x, int32_t y) {
  c_.Note("frmInput3DPoly \"" + caption + "\" " + Field(height) + " element " + N(element) + " at " + N(x) + " " +
          N(y));
}

bool ScriptedCadDialogs::Answer(const std::string& dialog) {
  std::string words;
  const bool ok = c_.Next(words);
  c_.Note(dialog + (ok ? " ok" : " cancel"));
  return ok;
}
bool ScriptedCadDialogs::ShowFormKreisPara() { return Answer("frmKreisPara " + CircularArrayProposal()); }
bool ScriptedCadDialogs::EditValue(ValueDialogCall& call) {
  std::string shown = call.form + " \"" + call.caption + "\" " + call.label + " " + Mm(call.value) + " " + call.unit +
                      " [" + Mm(call.minimum) + " .. " + Mm(call.maximum) + "]";
  if (call.hasHeight) shown += " height " + Mm(call.height);
  shown += " kind " + std::to_string(gValueEditKind);
  std::string words;
  const bool ok = c_.Next(words);
  c_.Note(shown + (ok ? " -> ok" + (words.empty() ? "" : " " + words) : " -> cancel"));
  std::istringstream in(words);
  double v = 0;
  if (in >> v) call.value = v;
  if (in >> v) call.height = v;
  return ok;
}

void ScriptedEntityInformation::ShowPartInformation(int32_t element) { c_.Note("frmZTeilInfo " + N(element)); }

void ScriptedManualControlStart::OpenManualControl() {
  c_.Note("OpenManualControl guide " + N(gSelectedElement));
}

// ---- Printing.
bool ScriptedPlotPrinting::ReadPrinterMetrics(PrinterPageMetrics& m) {
  c_.Note("ReadPrinterMetrics");
  m = metrics;
  return true;
}
void ScriptedPlotPrinting::PrintDrawing(int16_t plotOption, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  c_.Note("PrintDrawing option " + N(plotOption) + " " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2));
}

// ---- Zones: the section count is the store's.
int32_t ScriptedZoneOperations::GetMaxZoneSectionIndex(int32_t zoneId) {
  const int32_t n = ZoneOperations::GetMaxZoneSectionIndex(zoneId);
  c_.Note("GetMaxZoneSectionIndex " + N(zoneId) + " = " + N(n));
  return n;
}
void ScriptedZoneOperations::OpenSurfSchnittForSection(const ElementRecord& section) {
  c_.Note("OpenSurfSchnittForSection zone " + N(section.zoneId) + " section " + N(section.zoneSection));
}
void ScriptedZoneOperations::OpenSurfSchnittForCircleZone(const ElementRecord& zone) {
  c_.Note("OpenSurfSchnittForCircleZone zone " + N(zone.zoneId));
}
void ScriptedZoneOperations::ShowPlasticZone3DView(int32_t element) { c_.Note("ShowPlasticZone3DView " + N(element)); }
void ScriptedZoneOperations::ConvertPlasticZoneToStl(int32_t element) {
  c_.Note("ConvertPlasticZoneToStl " + N(element));
}
