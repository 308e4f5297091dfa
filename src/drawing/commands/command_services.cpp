// The neutral forms of the operations the drawing commands hand their picks
// to, and their ports. An operation this program has is called; one that
// belongs to a module not built yet says so in the status bar and changes
// nothing.
#include <algorithm>
#include <cmath>

#include "cam/geometry/kontur.h"
#include "cam/geometry/path_correction.h"
#include "cam/geometry/polyline_heights.h"
#include "cam/toolpaths/picked_part_commands.h"
#include "cam/toolpaths/pocket_commands.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/stores/stores.h"
#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/entity_information.h"
#include "drawing/commands/geometry_operations.h"
#include "drawing/commands/manual_control_start.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/shape_generators.h"
#include "drawing/commands/zone_operations.h"
#include "drawing/mainwindow/main_services.h"

// ---- 2D geometry and tool paths.
void GeometryOperations::CorrectContourPath(int32_t& picked, int16_t& status) { ::CorrectContourPath(picked, status); }
// The leading :: picks the free function. Without it the member's own name would be found first
// and the call would recurse into itself.
void GeometryOperations::GenerateTasche(int32_t& picked, int16_t& status) { ::GenerateTasche(picked, status); }
void GeometryOperations::ClearPickedPartPocket(int32_t& picked, int16_t& status) {
  ::ClearPickedPartPocket(picked, status);
}
void GeometryOperations::ReducePickedPartPoints(int32_t& picked, int16_t& status) {
  ::ReducePickedPartPoints(picked, status);
}
void GeometryOperations::RoundOrChamferContour(int32_t& picked, bool round, int16_t& status) {
  // The free function has another name than the member, so no :: is needed. Command 1080 calls
  // this with round true, 1081 with false.
  RoundContourCorners(picked, round, status);
}
void GeometryOperations::GenerateKontur(int32_t& picked, int16_t& status) { ::GenerateKontur(picked, status); }
void GeometryOperations::DissolveKontur(int32_t& picked, int16_t& status) { ::DissolveKontur(picked, status); }
void GeometryOperations::AssignInsel(int32_t& picked, int16_t& status) { ::AssignInsel(picked, status); }
void GeometryOperations::DissolveInsel(int32_t& picked, int16_t& status) { ::DissolveInsel(picked, status); }
// ContourOperationClick passes the two globals of the corner pick by reference, so whatever the
// operation writes to first or second changes the pick itself.
void GeometryOperations::JoinTwoLinesCorner(int32_t& first, int32_t& second, bool round, int16_t& status) {
  ::JoinTwoLinesCorner(first, second, round, status);
}
void GeometryOperations::TraceElementsToContours() { ::TraceElementsToContours(); }
// Takes the element by value, unlike the operations on a picked part, so the caller's index stays
// as it was.
void GeometryOperations::SetPolylineHeightRamp(int32_t element, int32_t zStart, int32_t zEnd, int16_t& status) {
  ::SetPolylineHeightRamp(element, zStart, zEnd, status);
}

// ---- Shape generators.
void ShapeGenerators::GenerateExternalGear(int32_t&, int32_t&, int16_t& status) {
  // Set before the notice so that a caller reads a defined 0, even from a variable it never
  // initialised. The two point arguments are left untouched.
  status = 0;
  ShowNotAvailableYet("GenerateExternalGear");
}
void ShapeGenerators::GenerateInternalGear(int32_t&, int32_t&, int16_t& status) {
  status = 0;
  ShowNotAvailableYet("GenerateInternalGear");
}
void ShapeGenerators::GenerateGearRack(int32_t&, int32_t&, int16_t& status) {
  status = 0;
  ShowNotAvailableYet("GenerateGearRack");
}
void ShapeGenerators::HatchPickedContour(int32_t&, int16_t, int16_t& status) {
  status = 0;
  ShowNotAvailableYet("HatchPickedContour");
}
void ShapeGenerators::ShowFormMathe(int32_t, int32_t, int32_t, int32_t) { ShowNotAvailableYet("frmMathe"); }

// ---- Dialogs.
void CadDialogs::ShowFormMeasure(int32_t, int32_t, int32_t, int32_t) { ShowNotAvailableYet("frmMeasure"); }
// Both number fields keep what the caller put in them; false says that nothing was confirmed.
bool CadDialogs::ShowFormSimpleInput2(const std::string&, DialogNumberField&, DialogNumberField&) {
  ShowNotAvailableYet("frmSimpleInput2");
  return false;
}
void CadDialogs::ShowFormInput3DPoly(const std::string&, DialogNumberField&, int32_t, int32_t, int32_t) {
  ShowNotAvailableYet("frmInput3DPoly");
}
bool CadDialogs::EditValue(ValueDialogCall& call) {
  // The caller names the form in its call record, so the notice can tell which value dialog was
  // wanted.
  ShowNotAvailableYet(call.form);
  return false;
}
bool CadDialogs::ShowFormKreisPara() {
  ShowNotAvailableYet("frmKreisPara");
  return false;
}
bool CadDialogs::ShowFormCadProps() {
  ShowNotAvailableYet("frmCadProps");
  return false;
}
bool CadDialogs::ShowFormGewindePara() {
  ShowNotAvailableYet("frmGewindePara");
  return false;
}
void CadDialogs::ShowFormLayer() { ShowNotAvailableYet("frmLayer"); }
void CadDialogs::ShowFormLineType() { ShowNotAvailableYet("frmLineType"); }
void CadDialogs::ShowFormFraesPara() { ShowNotAvailableYet("frmFraesPara"); }
void CadDialogs::ShowFormMarkPunktProps() { ShowNotAvailableYet("frmMarkPunktProps"); }

void EntityInformation::ShowPartInformation(int32_t) { ShowNotAvailableYet("frmZTeilInfo"); }

void ManualControlStart::OpenManualControl() { ShowNotAvailableYet("frmZarnHandNeu"); }

// ---- Printing.
bool PlotPrinting::ReadPrinterMetrics(PrinterPageMetrics&) {
  // The metrics are not filled in, so the caller must test the result before it hands them to the
  // three helpers below.
  ShowNotAvailableYet("ReadPrinterMetrics");
  return false;
}
void PlotPrinting::PrintDrawing(int16_t, int32_t, int32_t, int32_t, int32_t) { ShowNotAvailableYet("PrintDrawing"); }

// The smaller of what the printer can print and what the page leaves between its margins, all in
// one unit. A page 210 wide with margins of 10 and 10 leaves 190; with a printable width of 200
// the result is 190. fabs keeps the margin term from going negative.
float UsablePaperWidth(const PrinterPageMetrics& m) {
  return std::min(m.printableWidth, std::fabs(m.pageWidth - m.marginLeft - m.marginRight));
}
// The same rule for the height: a page of 297 with margins of 15 and 20 leaves 262, but a
// printable height of 250 is smaller and wins.
float UsablePaperHeight(const PrinterPageMetrics& m) {
  return std::min(m.printableHeight, std::fabs(m.pageHeight - m.marginTop - m.marginBottom));
}
// Each axis is rounded to the nearest whole number by adding 0.5 and flooring, then the lower one
// serves both axes: 599.6 by 300.2 gives 300.
float PrinterPixelsPerInch(const PrinterPageMetrics& m) {
  return std::min(std::floor(m.pixelsPerInchX + 0.5f), std::floor(m.pixelsPerInchY + 0.5f));
}

// ---- Zones.
int32_t ZoneOperations::GetMaxZoneSectionIndex(int32_t zoneId) {
  // Also the answer for a zone that has no present section.
  int32_t highest = 0;
  // Elements are walked from index 1 to gElementCount - 1, so a count of 1 or less leaves nothing
  // to walk and a range that ends before it starts.
  if (gElementCount <= 1) return 0;
  WalkPagedRecords(gElementStore, 1, gElementCount - 1, [&](ElementRecord& r, int32_t) {
    // Deleted sections do not count: with sections 1, 2 and 3 the result is 3, and once 3 is
    // deleted it is 2.
    if (r.deleted == kElementPresent && r.type == kElZoneSection && r.zoneId == zoneId)
      highest = std::max(highest, r.zoneSection);
    // The visit changes nothing, hence kNext and not kChanged. The walk runs to the end because
    // the highest section may stand anywhere in the store.
    return WalkStep::kNext;
  });
  return highest;
}
void ZoneOperations::OpenSurfSchnittForSection(const ElementRecord&) { ShowNotAvailableYet("frmSurfSchnitt"); }
void ZoneOperations::OpenSurfSchnittForCircleZone(const ElementRecord&) { ShowNotAvailableYet("frmSurfSchnitt"); }
void ZoneOperations::ShowPlasticZone3DView(int32_t) { ShowNotAvailableYet("ShowPlasticZone3DView"); }
void ZoneOperations::ConvertPlasticZoneToStl(int32_t) { ShowNotAvailableYet("ConvertPlasticZoneToStl"); }

// ---- The ports.
namespace {
// The neutral objects are defined ahead of the ports that refer to them and live until the program
// ends, so a port can hand one out at any time.
GeometryOperations gNeutralGeometry;
ShapeGenerators gNeutralShapes;
CadDialogs gNeutralDialogs;
EntityInformation gNeutralInformation;
ManualControlStart gNeutralManual;
PlotPrinting gNeutralPrinting;
ZoneOperations gNeutralZones;
// Each port is built on its neutral object, so Get() has something to return before another
// implementation is installed.
constinit Port<GeometryOperations> gGeometryPort("GeometryOperations", gNeutralGeometry);
constinit Port<ShapeGenerators> gShapesPort("ShapeGenerators", gNeutralShapes);
constinit Port<CadDialogs> gDialogsPort("CadDialogs", gNeutralDialogs);
constinit Port<EntityInformation> gInformationPort("EntityInformation", gNeutralInformation);
constinit Port<ManualControlStart> gManualPort("ManualControlStart", gNeutralManual);
constinit Port<PlotPrinting> gPrintingPort("PlotPrinting", gNeutralPrinting);
constinit Port<ZoneOperations> gZonesPort("ZoneOperations", gNeutralZones);
}  // namespace

Port<GeometryOperations>& GeometryOperationsPort() { return gGeometryPort; }
// The Port accessor above serves to install an implementation, this one to use it. Fetch it anew
// for each operation, as ContourOperationClick does per click; a reference kept for longer would
// miss a later installation.
GeometryOperations& GeometryOperationsInForce() { return gGeometryPort.Get(); }
Port<ShapeGenerators>& ShapeGeneratorsPort() { return gShapesPort; }
ShapeGenerators& ShapeGeneratorsInForce() { return gShapesPort.Get(); }
Port<CadDialogs>& CadDialogsPort() { return gDialogsPort; }
CadDialogs& CadDialogsInForce() { return gDialogsPort.Get(); }
Port<EntityInformation>& EntityInformationPort() { return gInformationPort; }
EntityInformation& EntityInformationInForce() { return gInformationPort.Get(); }
Port<ManualControlStart>& ManualControlStartPort() { return gManualPort; }
ManualControlStart& ManualControlStartInForce() { return gManualPort.Get(); }
Port<PlotPrinting>& PlotPrintingPort() { return gPrintingPort; }
PlotPrinting& PlotPrintingInForce() { return gPrintingPort.Get(); }
Port<ZoneOperations>& ZoneOperationsPort() { return gZonesPort; }
ZoneOperations& ZoneOperationsInForce() { return gZonesPort.Get(); }
