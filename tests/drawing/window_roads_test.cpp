// The windows a user opens from the default menus, bars and status line,
// each with the test that drives it as the user does: the menus, the icon
// bar, the drawing area's popup and the status bar as a first start builds
// them, and the clickable fields of the status line, each tool or field
// with its row here. A new tool or field without a row fails, a row whose
// tool is gone fails, a menu entry that hands the program another window
// than its row says fails, and a row's test must stand in the tests' sources.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/mainwindow/entry_points.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/status_line.h"
#include "support/menu_road.h"
#include "ui/icon_bar.h"
#include "ui/menu_bar.h"
#include "ui/state.h"
#include "support/build_paths.h"

namespace {

// What a click on a tool or field opens.
enum class Opens {
  kWindow,      // a window with fields a user sets: driven by the named test
  kFileDialog,  // the file dialog (its own road: the file it reads or writes)
  kNoFields,    // a window that only shows (the version, the help), or a question box
  kNothing,     // acts at once, or starts a drawing command that asks no window
};

struct WindowRoad {
  int32_t tool;        // tool id (the status line's fields: 0, see kStatusRoads)
  Opens opens;
  const char* window;  // the window (its object or class name, or the entry point the menu hands on)
  const char* test;    // the test file under tests/ that drives it as a user ...
  const char* row;     // ... and its row or test name there
};

constexpr const char* kDrawingWindows = "drawing/user_windows_test.cpp";
constexpr const char* kTextWindows = "drawing/text_windows_user_test.cpp";
constexpr const char* kPathDialogs = "drawing/path_dialogs_road_test.cpp";
constexpr const char* kShapeWindows = "shapes/shape_windows_user_test.cpp";
constexpr const char* kFileWindows = "files/file_windows_road_test.cpp";
constexpr const char* kFileMenu = "files/file_menu_roads_test.cpp";
constexpr const char* kModelWindows = "model3d/model3d_road_test.cpp";
constexpr const char* kCadDialogs = "drawing/cad_dialogs_user_test.cpp";
constexpr const char* kSimMenu = "sim/sim_menu_road_test.cpp";
constexpr const char* kSymbolRoads = "shapes/symbol_picture_roads_test.cpp";
constexpr const char* kCommandWindows = "drawing/command_windows_user_test.cpp";

using O = Opens;
// Every tool of the default menus, the icon bar, the popup and the status
// bar, in the order the bars hold them.
const WindowRoad kToolRoads[] = {
    // Datei
    {3001, O::kWindow, "frmDrehRad", "drawing/new_turning_drawing_test.cpp", "TheFirstViewSpansTheStockAcrossTheTurningAxis"},
    {2104, O::kFileDialog, "open a drawing", kFileMenu, "OpenReadsTheChosenDrawingBack"},
    {2100, O::kNothing, nullptr, nullptr, nullptr},
    {2103, O::kFileDialog, "open a CNC program", kFileMenu, "CncProgram"},
    {3100, O::kFileDialog, "import a DXF file", kFileWindows, "DxfImportByHandPutsEachLayerNameWhereTheUserSaid"},
    {3101, O::kFileDialog, "import an HPGL file", kFileMenu, "HpglImport"},
    {3104, O::kFileDialog, "import a picture", kSymbolRoads, "PictureImportPlacesTheFrameTheClicksSpanAndKeepsThePicture"},
    {3200, O::kNothing, nullptr, nullptr, nullptr},
    {3201, O::kNothing, nullptr, nullptr, nullptr},
    {3202, O::kNothing, nullptr, nullptr, nullptr},
    {3203, O::kNothing, nullptr, nullptr, nullptr},
    {3204, O::kNothing, nullptr, nullptr, nullptr},
    {3205, O::kNothing, nullptr, nullptr, nullptr},
    {3206, O::kNothing, nullptr, nullptr, nullptr},
    {3207, O::kNothing, nullptr, nullptr, nullptr},
    {3208, O::kNothing, nullptr, nullptr, nullptr},
    {3209, O::kNothing, nullptr, nullptr, nullptr},
    {2107, O::kFileDialog, "save", kFileMenu, "SaveOfAnUnnamedDrawing"},
    {2108, O::kWindow, "frmBearbeiter", kFileWindows, "SaveAsAsksTheOperatorFirstAndWritesItIntoTheDrawing"},
    {3300, O::kFileDialog, "export 3D to 2D", "model3d/model_export_test.cpp", "TheFileMenusExportWritesThePlainDrawingWhereTheUserChose"},
    {3301, O::kFileDialog, "export HPGL", kFileMenu, "HpglExport"},
    {2110, O::kWindow, "frmPrinterPara", "printing/printing_windows_user_test.cpp", "OkTakesTheNewTopMargin"},
    {2111, O::kNoFields, "print", nullptr, nullptr},
    {2113, O::kFileDialog, "open a bar configuration", "ui/customize_road_test.cpp", "OpeningASavedLayoutBringsItsToolbarBack"},
    {2114, O::kFileDialog, "save a bar configuration", "ui/customize_road_test.cpp", "ACommandDroppedOnANewToolbarWorksAndIsSaved"},
    {4000, O::kFileDialog, "open a template", kFileMenu, "TemplateOpened"},
    {4001, O::kFileDialog, "save as a template", kFileMenu, "TemplateSaved"},
    {4002, O::kNothing, nullptr, nullptr, nullptr},
    {2112, O::kNoFields, "the exit's save question", nullptr, nullptr},
    // Maschine
    {2202, O::kWindow, "DetectZarnBaudRate", "machine/manual_window_road_test.cpp", "TypedTargetForX"},
    // Simulation
    {2700, O::kWindow, "RunSimulation(0)", kSimMenu, "{\"Simulation\", \"Tisch\"}"},
    {2701, O::kWindow, "RunSimulation(1)", kSimMenu, "{\"Simulation\", \"ZOOM automatisch\"}"},
    {2702, O::kWindow, "RunSimulation(2)", kSimMenu, "{\"Simulation\", \"ZOOM Ausschnitt\"}"},
    {2703, O::kWindow, "RunSimulation(3)", "view3d/view3d_road_test.cpp", "TheDisplayMenuOpensTheDialogAndItsOkShowsInTheView"},
    {2704, O::kWindow, "RunSimulation(0)", kSimMenu, "TischPlusCncExportWritesTheProgramToTheChosenFile"},
    // Ansicht
    {2300, O::kWindow, "frmFarbWahl2", kDrawingWindows, "ColoursFromTheViewMenu"},
    {2301, O::kWindow, "frmZeichPara", kDrawingWindows, "DrawingAreaFromTheViewMenu"},
    {2302, O::kWindow, "frmAnzeigeWahl", "machine/machine_params_road_test.cpp", "frmAnzeigeWahl"},
    {2304, O::kWindow, "frmMarkPunktProps", kDrawingWindows, "MarkerPointsFromTheViewMenu"},
    {2303, O::kNothing, nullptr, nullptr, nullptr},
    // Parameter
    {3403, O::kWindow, "frmZarnPara", "machine/machine_params_road_test.cpp", "Parameter prüfen"},
    {3402, O::kFileDialog, "frmHinweisLoadParams", "machine/machine_params_road_test.cpp", "Parameter laden"},
    {3400, O::kWindow, "frmWarningEdit", "machine/machine_params_road_test.cpp", "Parameter editieren"},
    {3401, O::kWindow, "frmMachinePara", "machine/machine_params_road_test.cpp", "Besonderes"},
    {2405, O::kWindow, "frmWizard1.Inbetriebnahme", "wizard/wizard_setup_road_test.cpp", "ModelTwoSavedAtTheEndGivesItsTravelToTheSettingsAndTheSpindleToTheDefaults"},
    {3500, O::kWindow, "frmSimWNP", "sim/sim_settings_test.cpp", "Werkstück-Nullpunkt"},
    {3501, O::kNothing, nullptr, nullptr, nullptr},
    {3502, O::kWindow, "frmSimSpeed", "sim/sim_settings_test.cpp", "Geschwindigkeit"},
    {3600, O::kWindow, "frmPcbOptionen", kFileWindows, "Leiterplatte"},
    {3602, O::kWindow, "frmCadBeschriftung", kTextWindows, "FontParametersFromTheMenu"},
    {3700, O::kWindow, "frmFraesPara", kDrawingWindows, "MillingScaleFromTheCamMenu"},
    {3900, O::kWindow, "frmTechnoRel7Def", "cam/techno_defaults_road_test.cpp", "SpeichernKeepsTheTypedDepthsAndAbbrechenNothing"},
    {3901, O::kWindow, "frmTechnoSTLDef", "cam/techno_stl_windows_test.cpp", "TheDefaultsWindowSavesOnSpeichernAndWritesNothingOnEscape"},
    {3902, O::kWindow, "frmTechnoSTLZudidaDef", "cam/techno_stl_zudida_window_test.cpp", "TheDefaultsWindowSavesOnSpeichernAndGivesUpOnEscape"},
    {3702, O::kWindow, "frmToolChange", "tools/tool_windows_road_test.cpp", "frmToolChange"},
    {3703, O::kWindow, "frmToolDesc", "tools/tool_windows_road_test.cpp", "frmToolDesc"},
    {3704, O::kWindow, "frmToolMagazine", "tools/tool_windows_road_test.cpp", "frmToolMagazine"},
    {3801, O::kWindow, "frmImportPara", kFileWindows, "Import/Export"},
    // Hilfe
    {2600, O::kNoFields, "the help", nullptr, nullptr},
    {2601, O::kNoFields, "frmFileInfo", nullptr, nullptr},
    {2602, O::kNoFields, "frmInfo", nullptr, nullptr},
    // The drawing area's popup
    {2900, O::kNothing, nullptr, nullptr, nullptr},
    {2904, O::kNothing, nullptr, nullptr, nullptr},
    {2905, O::kNothing, nullptr, nullptr, nullptr},
    {2901, O::kWindow, "frmLineType", kDrawingWindows, "LineTypeFromTheStatusLine"},
    {2902, O::kWindow, "frmLayer", kDrawingWindows, "LayerFromTheStatusLine"},
    {2903, O::kWindow, "frmRaster", kDrawingWindows, "GridFromTheStatusLine"},
    // The status bar's texts
    {800, O::kNothing, nullptr, nullptr, nullptr},
    {801, O::kNothing, nullptr, nullptr, nullptr},
    {802, O::kNothing, nullptr, nullptr, nullptr},
    {803, O::kNothing, nullptr, nullptr, nullptr},
    // The icon bar: CAM
    {1001, O::kWindow, "frmTechnoZudida", "cam/techno_window_road_test.cpp", "FirstTechnologyFeedAndDepths"},
    {1032, O::kNothing, nullptr, nullptr, nullptr},
    {1033, O::kWindow, "the unclamp position's height", kCommandWindows, "UnclampPositionWithItsHeight"},
    {1034, O::kNothing, nullptr, nullptr, nullptr},
    {1052, O::kWindow, "frmBahnKorr", kPathDialogs, "frmBahnKorr"},
    {1077, O::kWindow, "frmNcsFlaeche", kPathDialogs, "frmNcsFlaeche"},
    {1111, O::kNothing, nullptr, nullptr, nullptr},
    {1112, O::kNothing, nullptr, nullptr, nullptr},
    {1113, O::kNothing, nullptr, nullptr, nullptr},
    {1114, O::kNothing, nullptr, nullptr, nullptr},
    // Einstellungen
    {1008, O::kWindow, "frmLineType", kDrawingWindows, "LineTypeFromTheStatusLine"},
    {1009, O::kWindow, "frmLayer", kDrawingWindows, "LayerFromTheStatusLine"},
    {1010, O::kNothing, nullptr, nullptr, nullptr},
    {1018, O::kWindow, "frmRaster", kDrawingWindows, "GridFromTheStatusLine"},
    // Darstellung
    {1002, O::kNothing, nullptr, nullptr, nullptr},
    {1003, O::kNothing, nullptr, nullptr, nullptr},
    {1004, O::kNothing, nullptr, nullptr, nullptr},
    {1019, O::kNothing, nullptr, nullptr, nullptr},
    {1020, O::kNothing, nullptr, nullptr, nullptr},
    // Bearbeitung
    {1005, O::kNothing, nullptr, nullptr, nullptr},
    {1007, O::kNothing, nullptr, nullptr, nullptr},
    {1041, O::kNothing, nullptr, nullptr, nullptr},
    {1047, O::kWindow, "frmCadProps", kCadDialogs, "PropertiesFromTheEditBar"},
    {1024, O::kWindow, "frmRtfEdit", kTextWindows, "CorrectedTrueTypeLabelFromTheEditBar"},
    {1006, O::kNothing, nullptr, nullptr, nullptr},
    {1022, O::kNothing, nullptr, nullptr, nullptr},
    {1023, O::kNothing, nullptr, nullptr, nullptr},
    {1046, O::kWindow, "frmKreisPara", kCadDialogs, "CircularArrayFromTheEditBar"},
    {1075, O::kNothing, nullptr, nullptr, nullptr},
    {1042, O::kNothing, nullptr, nullptr, nullptr},
    {1043, O::kNothing, nullptr, nullptr, nullptr},
    {1044, O::kNothing, nullptr, nullptr, nullptr},
    {1045, O::kNothing, nullptr, nullptr, nullptr},
    {1049, O::kNothing, nullptr, nullptr, nullptr},  // takes the milling scale (its window: 3700)
    {1132, O::kNothing, nullptr, nullptr, nullptr},
    // Umwandlung
    {1140, O::kNothing, nullptr, nullptr, nullptr},
    {1139, O::kNothing, nullptr, nullptr, nullptr},
    {1048, O::kNothing, nullptr, nullptr, nullptr},
    {1141, O::kNothing, nullptr, nullptr, nullptr},
    {1142, O::kNothing, nullptr, nullptr, nullptr},
    {1133, O::kNothing, nullptr, nullptr, nullptr},
    {1078, O::kWindow, "frmNcsKontur", kPathDialogs, "frmNcsKontur"},
    {1079, O::kWindow, "frmNcsVerduennen", kPathDialogs, "frmNcsVerduennen"},
    {1063, O::kWindow, "frmPolyLayerSelect", kDrawingWindows, "PolygonsOfTheChosenLayerFromTheConvertBar"},
    {1143, O::kNothing, nullptr, nullptr, nullptr},
    {1144, O::kNothing, nullptr, nullptr, nullptr},
    {1080, O::kWindow, "frmRundenFasen", kPathDialogs, "frmRundenFasen"},
    {1115, O::kWindow, "frmRundenFasen", kPathDialogs, "frmRundenFasen"},
    {1081, O::kWindow, "frmRundenFasen", kPathDialogs, "frmRundenFasen"},
    {1116, O::kWindow, "frmRundenFasen", kPathDialogs, "frmRundenFasen"},
    // CAD Standard
    {1012, O::kNothing, nullptr, nullptr, nullptr},
    {1013, O::kNothing, nullptr, nullptr, nullptr},
    {1014, O::kNothing, nullptr, nullptr, nullptr},
    {1028, O::kNothing, nullptr, nullptr, nullptr},
    {1029, O::kNothing, nullptr, nullptr, nullptr},
    {1030, O::kNothing, nullptr, nullptr, nullptr},
    {1056, O::kNothing, nullptr, nullptr, nullptr},
    {1031, O::kWindow, "frmRtfEdit", kTextWindows, "TrueTypeEngravingTextFromTheCadBar"},
    {1051, O::kWindow, "frmOldTextEdit", kTextWindows, "StrokeEngravingTextFromTheCadBar"},
    {1084, O::kWindow, "frmOldTextEdit", kTextWindows, "StrokeEngravingTextFromTheCadBar"},
    // CAD Besonderes
    {1035, O::kNothing, nullptr, nullptr, nullptr},
    {1073, O::kNothing, nullptr, nullptr, nullptr},
    {1074, O::kNothing, nullptr, nullptr, nullptr},
    {1065, O::kNothing, nullptr, nullptr, nullptr},
    {1066, O::kNothing, nullptr, nullptr, nullptr},
    {1068, O::kNothing, nullptr, nullptr, nullptr},
    {1058, O::kWindow, "frmZahnPara", kShapeWindows, "ExternalGear"},
    {1059, O::kWindow, "frmZahnPara", kShapeWindows, "InternalGear"},
    {1060, O::kWindow, "frmZahnPara", kShapeWindows, "HorizontalRackModuleAndTeeth"},
    {1134, O::kWindow, "frmGewindePara", kCadDialogs, "ThreadFromTheIconBar"},
    {1061, O::kNothing, nullptr, nullptr, nullptr},
    {1062, O::kNothing, nullptr, nullptr, nullptr},
    {1057, O::kNothing, nullptr, nullptr, nullptr},
    {1064, O::kWindow, "frmSchraffur", kShapeWindows, "HatchOntoLayerNine"},
    {1136, O::kWindow, "frmRtfEditPath", kTextWindows, "CancelledTrueTypeTextOnAnArcStoresNothing"},
    {1137, O::kWindow, "frmOldTextEditPath", kTextWindows, "StrokeTextOnAnArcFromTheSpecialBar"},
    // Symbole
    {1053, O::kFileDialog, "load a symbol", kSymbolRoads, "SymbolLoadPlacesTheFilesElementsAtTheClickedPosition"},
    {1054, O::kFileDialog, "save a symbol", kSymbolRoads, "SymbolSaveWritesTheWindowsElementsAboutTheInsertionPoint"},
    {1055, O::kNothing, nullptr, nullptr, nullptr},
    // Dokumentation
    {1036, O::kNothing, nullptr, nullptr, nullptr},
    {1037, O::kNothing, nullptr, nullptr, nullptr},
    {1038, O::kNothing, nullptr, nullptr, nullptr},
    {1039, O::kNothing, nullptr, nullptr, nullptr},
    {1040, O::kNothing, nullptr, nullptr, nullptr},
    {1015, O::kWindow, "frmOldTextEdit", kTextWindows, "StrokeEngravingTextFromTheCadBar"},
    {1050, O::kWindow, "frmOldTextEdit", kTextWindows, "StrokeEngravingTextFromTheCadBar"},
    {1083, O::kWindow, "frmOldTextEdit", kTextWindows, "StrokeEngravingTextFromTheCadBar"},
    {1119, O::kNothing, nullptr, nullptr, nullptr},
    {1120, O::kNothing, nullptr, nullptr, nullptr},
    {1122, O::kNothing, nullptr, nullptr, nullptr},
    {1121, O::kNothing, nullptr, nullptr, nullptr},
    {1123, O::kNothing, nullptr, nullptr, nullptr},
    {1124, O::kNothing, nullptr, nullptr, nullptr},
    {1125, O::kNothing, nullptr, nullptr, nullptr},
    // Information
    {1126, O::kWindow, "frmMeasure", kCommandWindows, "MeasureSwitchedToInches"},
    {1127, O::kWindow, "the element's information", kCommandWindows, "PartInformationOfASlotDrawnWithTheSlotTool"},
    // Radeza
    {1076, O::kNothing, nullptr, nullptr, nullptr},
    {1135, O::kNothing, nullptr, nullptr, nullptr},
    // Modellbau (3D)
    {1069, O::kNothing, nullptr, nullptr, nullptr},
    {1070, O::kWindow, "frmNeuerSchnitt", kModelWindows, "NewSectionFiveSpreadBetweenAAndE"},
    {1071, O::kWindow, "frmSchnittInter", kModelWindows, "InterpolationOfFiveSectionsFromAToE"},
    {1072, O::kWindow, "frm3DWIN", kModelWindows, "ThePerspectiveToolOpensTheObliqueViewAndTShowsTheTrimetric"},
    {1129, O::kNothing, nullptr, nullptr, nullptr},
    {1130, O::kWindow, "frmSchnittWahl", kModelWindows, "ChosenSectionEStaysAfterOk"},
};

// The status line's fields that take a click.
struct StatusRoad {
  const char* field;
  Opens opens;
  const char* window;
  const char* test;
  const char* row;
};
const StatusRoad kStatusRoads[] = {
    {"imgKonstruktFang", O::kNothing, nullptr, nullptr, nullptr},  // the construction snap on or off
    {"imgLinRasterFang", O::kWindow, "frmRaster", kDrawingWindows, "GridFromTheStatusLine"},
    {"imgLayLock", O::kNothing, nullptr, nullptr, nullptr},  // the layer's lock
    {"lblLayCol", O::kWindow, "frmLayer", kDrawingWindows, "LayerFromTheStatusLine"},
    {"picLinie", O::kWindow, "frmLineType", kDrawingWindows, "LineTypeFromTheStatusLine"},
    {"picLineType", O::kWindow, "frmLineType", kDrawingWindows, "LineTypeFromTheTypePictureOnLayerNine"},
    // The coordinate cells open their edit box in place.
    {"lblKoordinate(0)", O::kNothing, nullptr, nullptr, nullptr},
    {"lblKoordinate(1)", O::kNothing, nullptr, nullptr, nullptr},
    {"lblKoordinate(2)", O::kNothing, nullptr, nullptr, nullptr},
    {"lblKoordinate(3)", O::kNothing, nullptr, nullptr, nullptr},
};

// The names the dispatcher hands the program for a window to open.
bool HandedOn(const std::string& window) {
  for (std::string_view name : entry_point::kAll)
    if (name == window) return true;
  return window.rfind("RunSimulation(", 0) == 0 || window == "DetectZarnBaudRate";
}

const WindowRoad* RoadOf(int32_t tool) {
  for (const WindowRoad& r : kToolRoads)
    if (r.tool == tool) return &r;
  return nullptr;
}

struct PlacedTool {
  int32_t id;
  std::string path;  // the captions the user reads on the way
  bool inMenu;
};

// The tools a user can reach: the menu bar's entries (through shown
// entries only), the icon bar, the popup and the status bar; separators and
// the icon bar's group headers are no tools of their own.
void CollectTools(CommandBarModel& bar, const std::string& bandName, const std::string& path, bool inMenu,
                  std::set<std::string>& seen, std::vector<PlacedTool>& out) {
  if (!seen.insert(bandName).second) return;
  const CommandBand* band = bar.FindBand(bandName);
  if (band == nullptr) return;
  for (int32_t id : band->tools) {
    const CommandTool* tool = bar.FindTool(id);
    if (tool == nullptr) continue;
    const std::string caption = MenuRoad::Plain(tool->caption);
    if (!tool->subBandName.empty()) {
      if (tool->visible) CollectTools(bar, tool->subBandName, path + " > " + caption, inMenu, seen, out);
      continue;
    }
    if (caption.empty() || FindToolGroupByHeader(tool->commandNumber) != nullptr) continue;
    out.push_back({id, path + " > " + caption, inMenu});
  }
}

std::vector<PlacedTool> DefaultTools(MenuRoad& road) {
  std::vector<PlacedTool> tools;
  std::set<std::string> seen;
  CollectTools(road.bar, kBandMainMenu, "Menü", true, seen, tools);
  for (const char* band : {kBandMainIconMenu, kBandCadPopup, "bMainStatusBar"})
    CollectTools(road.bar, band, band, std::string(band) == kBandCadPopup, seen, tools);
  return tools;
}

std::string ReadTestSource(const std::string& relative) {
  std::ifstream in(std::string(TestSourceDir()) + "/tests/" + relative, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A row's test stands where it says: the file, with the row in it.
void ExpectUserTest(const std::string& what, Opens opens, const char* window, const char* test, const char* row) {
  if (opens == Opens::kNothing) {
    EXPECT_TRUE(window == nullptr && test == nullptr) << what << " opens nothing: it names no window and no test";
    return;
  }
  ASSERT_NE(window, nullptr) << what;
  // A window with fields is driven by a test; a file dialog or a window that
  // only shows may lean on the tests of what it reads or shows.
  if (test == nullptr) {
    EXPECT_NE(opens, Opens::kWindow) << what << " (" << window << ") has no test that drives it as a user";
    return;
  }
  const std::string source = ReadTestSource(test);
  ASSERT_FALSE(source.empty()) << what << ": no test file tests/" << test;
  EXPECT_NE(source.find(row), std::string::npos) << what << ": tests/" << test << " has no row " << row;
}

class WindowRoadsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetUiState(); }
  void TearDown() override { ResetUiState(); }
};

TEST_F(WindowRoadsTest, EveryToolOfTheDefaultBarsHasARowAndEveryRowATool) {
  MenuRoad road;
  std::set<int32_t> placed;
  for (const PlacedTool& t : DefaultTools(road)) {
    placed.insert(t.id);
    EXPECT_NE(RoadOf(t.id), nullptr) << t.path << " (" << t.id << ") has no row: what does it open, and which test drives it?";
  }
  EXPECT_GT(placed.size(), 150u);
  std::set<int32_t> rows;
  for (const WindowRoad& r : kToolRoads) {
    EXPECT_TRUE(rows.insert(r.tool).second) << r.tool << " has two rows";
    EXPECT_EQ(placed.count(r.tool), 1u) << r.tool << " is on no default bar";
  }
}

// The entries of the menus that are no drawing command: clicked through the
// dispatcher, each hands the program the window its row names, or none.
TEST_F(WindowRoadsTest, EachMenuEntryHandsOnTheWindowItsRowNames) {
  for (int16_t mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "drawing mode" : "CNC editor mode");
    MenuRoad road;
    gMainWindowMode = mode;
    for (const PlacedTool& t : DefaultTools(road)) {
      const CommandTool* tool = road.bar.FindTool(t.id);
      const WindowRoad* row = RoadOf(t.id);
      if (!t.inMenu || row == nullptr || (tool->commandNumber >= 1000 && tool->commandNumber <= 1999)) continue;
      // The exit and the tools that open a file dialog or a file are
      // checked by their own roads.
      if (row->opens == Opens::kFileDialog || t.id == 2112 || (t.id >= 3200 && t.id <= 3209)) continue;
      road.services.opened.clear();
      CommandTool clicked = *tool;
      abMain_ToolClick(road.ctx, clicked);
      std::vector<std::string> windows;
      for (const std::string& name : road.services.opened)
        if (name != "CheckPrinterReady") windows.push_back(name);
      // A window that the program opens by the name the dispatcher hands
      // on; the others (the stock window, the view dialogs) open by a call
      // of their own and hand on nothing.
      if (row->window != nullptr && HandedOn(row->window))
        EXPECT_EQ(windows, std::vector<std::string>{row->window}) << t.path;
      else
        EXPECT_TRUE(windows.empty()) << t.path << " opens " << (windows.empty() ? "" : windows[0]);
    }
  }
}

TEST_F(WindowRoadsTest, EveryWindowRowNamesATestThatStands) {
  for (const WindowRoad& r : kToolRoads) ExpectUserTest(std::to_string(r.tool), r.opens, r.window, r.test, r.row);
  for (const StatusRoad& r : kStatusRoads) ExpectUserTest(r.field, r.opens, r.window, r.test, r.row);
}

TEST_F(WindowRoadsTest, EveryClickableFieldOfTheStatusLineHasARow) {
  QWidget parent;
  StatusLine line(&parent);
  std::set<std::string> clickable;
  for (ClickLabel* label : line.findChildren<ClickLabel*>())
    if (label->click || label->doubleClick) clickable.insert(label->objectName().toStdString());
  std::set<std::string> rows;
  for (const StatusRoad& r : kStatusRoads) rows.insert(r.field);
  EXPECT_EQ(clickable, rows);
}

}  // namespace
