// Writes the seeds of the fuzz corpora that the program's own writers make:
// program lists, bar layouts, technology defaults, surface point files, the
// machining database, RTF texts and DXF layer configurations. Built in the
// main tree (target fuzz_seed_writer); scripts/fuzz-seeds runs it:
//   build/bin/fuzz_seed_writer tests/fuzz
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/records/techno_record.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "files/dxf/dxf_layers.h"
#include "files/dxf/state.h"
#include "files/program_list_file.h"
#include "machine/digitise/point_files.h"
#include "machine/ports.h"
#include "machine/run/din_interpreter.h"
#include "machine/state.h"
#include "platform/commandbar/command_bar_model.h"
#include "platform/folders.h"
#include "platform/richtext/rich_text.h"
#include "platform/system_figures.h"
#include "platform_qt/sqlite_machining_db.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
#include "support/test_ports.h"
#include "ui/bar_layout_file.h"
#include "ui/main_bars.h"
#include "ui/state.h"

namespace fs = std::filesystem;

namespace {

// Stands in for the CNC editor window while programs are interpreted: the calls are dropped and
// the prompt text is empty, so the writer runs without a user interface.
class SilentEditor final : public ZarnCncEditor {
 public:
  void SelectCncLine(int32_t) override {}
  void ShowCncSelection(bool) override {}
  void AppendCncText(const std::string&) override {}
  std::string StatusPromptText() override { return std::string(); }
  void ShowStatusPrompt(const std::string&) override {}
  void ShowInfoPanel(bool) override {}
};

// The result is false in every case, so a caller can report and give up in one expression, as
// "return Fail(...)" or "save(...) || Fail(...)".
bool Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz_seed_writer: %s\n", what.c_str());
  return false;
}

// Creates missing parents too and accepts a folder that is already there. The result has no
// trailing slash, so callers add "/" before the file name.
std::string Dir(const std::string& root, const std::string& corpus) {
  const std::string dir = root + "/" + corpus;
  fs::create_directories(dir);
  return dir;
}

bool ProgramLists(const std::string& root) {
  SilentEditor editor;
  InstallZarnCncEditor(&editor);
  SizeRecordStoreBlocks();
  // The second program is the one with labels: it defines START and N10 and names them again in
  // its G22 and G20 lines, so its list goes through the label stores.
  const char* programs[] = {
      "G00 X0 Y0\nG01 X10 Y5 F20\nG02 X20 Y5 I5 J0\nG00 Z5\n",
      "START G00 X0\nN10 G01 X1 F10\nG22 N10\nG20 START\nG01 Y1\n",
      "G00 X1\nG01 Z-1 F5\nG01 X5 Y5\nG00 Z10\n",
  };
  int n = 0;
  for (const char* program : programs) {
    // Each program gets reopened stores, so its list does not carry on from the program before.
    // The label stores close first and open last, around the program store.
    CloseDinLabelStores();
    CloseProgramStore();
    OpenProgramStore();
    OpenDinLabelStores();
    std::string text = program;
    gProgramOutdated = -1;
    int16_t err = 0;
    InterpretCncProgram(text, err);
    // n is raised only when a list is saved, so the number in this message counts from 0 while the
    // files count from 1: "program 0" belongs to list1.cnc.
    if (err != 0) return Fail("program " + std::to_string(n) + ": error " + std::to_string(err));
    SaveProgramListFile(Dir(root, "program_list_corpus") + "/list" + std::to_string(++n) + ".cnc");
  }
  CloseDinLabelStores();
  CloseProgramStore();
  // The port holds a pointer to the local editor, so it is cleared before the editor goes out of
  // scope.
  InstallZarnCncEditor(nullptr);
  return true;
}

bool BarLayouts(const std::string& root) {
  ResetUiState();
  CommandBarModel bar;
  ApplyMainBarLayout(bar, 0);
  // Fail runs only when the save returned false, and its own false then becomes the result.
  return SaveCommandBarConfiguration(bar, Dir(root, "bar_layout_corpus") + "/default.tlc") || Fail("bar layout");
}

bool TechnoDefaults(const std::string& root, const std::string& user) {
  LoadAllTechnoDefaults();
  // The position in this array is the kind number: it is passed to the save and becomes the first
  // byte of the seed. Reordering the entries would file a record under another kind.
  const TechnoRecord* records[] = {&gTechnoDefaultMill, &gTechnoDefaultStlMill, &gTechnoDefaultStlTurn};
  for (int16_t i = 0; i < 3; ++i) {
    if (!SaveTechnoDefaults(i, *records[i])) return Fail("techno defaults");
    // The saved file is read back as raw bytes, so the seed is what the program itself writes,
    // with one byte in front.
    std::ifstream in(TechnoDefaultsPath(i, TechnoDefaultsUse::kWrite), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The target's first byte picks the kind.
    std::ofstream out(Dir(root, "techno_defaults_corpus") + "/kind" + std::to_string(i) + ".tec", std::ios::binary);
    out << static_cast<char>(i) << bytes;
  }
  (void)user;
  return true;
}

bool SurfacePoints(const std::string& root) {
  std::vector<SurfacePointRecord> points;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) points.push_back({0, x * 250, y * 300, (x * y * 37) % 500 - 120});
  int16_t err = 0;
  const std::string dir = Dir(root, "surface_points_corpus");
  for (int indent : {0, 14}) {
    const std::string path = dir + "/grid_indent" + std::to_string(indent) + ".txt";
    // Written beside the seed first, because the answer byte has to come before the writer's
    // output. The .tmp file is removed afterwards, so it does not stay in the corpus.
    if (!WriteSurfacePointFile(path + ".tmp", points, static_cast<int32_t>(points.size()) - 1, indent, err))
      return Fail("surface points");
    // The target's first byte answers the import's windows: rows along X,
    // optimised, 20 mm across.
    std::ifstream in(path + ".tmp", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream out(path, std::ios::binary);
    // The target takes the low four bits as flags and the high four as the size. 0x12 is
    // optimising with size 1, entry 1 * 1 * 400 = 400; 0x3b is element kind 1, optimising and rows
    // along Y with size 3, entry 3 * 3 * 400 = 3600.
    out << static_cast<char>(indent == 0 ? 0x12 : 0x3b) << bytes;
    out.close();
    fs::remove(path + ".tmp");
  }
  return true;
}

bool MachiningDbSeeds(const std::string& root) {
  const std::string dir = Dir(root, "machining_db_corpus");
  const std::string tmp = dir + "/records.tmp";
  // A run that broke off may have left this file behind; the database is to be created anew.
  fs::remove(tmp);
  std::string error;
  if (!CreateMachiningDbFile(tmp, error)) return Fail("machining db: " + error);
  {
    // The block ends the database's life before the file is read below, so the bytes are taken
    // from a closed database.
    SqliteMachiningDbFiles files;
    MachiningDbOpenStatus status;
    auto db = files.Open(tmp, status);
    if (!db) return Fail("machining db open");
    MachiningRecord r;
    r.material = "Buche";
    r.materialKind = 1;
    r.tool = "Fräser";
    r.toolKind = 2;
    r.d = 600;
    r.rpm = 18000;
    r.feed = 2500;
    db->Insert(r);
    // The same record is used again: tool name, diameter, speed and feed stay as in the first, and
    // only the material and the two kinds change.
    r.material = "Privat1";
    r.materialKind = 6;
    r.toolKind = 0;
    db->Insert(r);
  }
  std::ifstream in(tmp, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  fs::remove(tmp);
  // The target's first byte: 0 open only, 1 compact first, 2 a backup beside.
  for (char mode : {0, 1, 2}) {
    std::ofstream out(dir + "/records_mode" + std::to_string(mode) + ".db3", std::ios::binary);
    // mode is a char, so this writes the raw byte 0, 1 or 2, while to_string above turns it into a
    // digit for the file name.
    out << mode << bytes;
  }
  return true;
}

bool RichTexts(const std::string& root) {
  const std::string dir = Dir(root, "rich_text_corpus");
  RichTextFormat bold;
  bold.bold = true;
  bold.halfPoints = 28;
  // The line break in the text makes the second paragraph, and the italic run is appended to that
  // last one, so one paragraph holds two formats.
  RichTextDocument doc = PlainRichText("Zeile eins\r\nÄußere Maße\tmit Tab", bold);
  RichTextFormat italic;
  italic.italic = true;
  italic.color = 0x0000FF;
  italic.font = "Courier New";
  doc.paragraphs.back().runs.push_back({" kursiv", italic});
  // The stream is a temporary, so the file is flushed and closed at the end of the statement.
  std::ofstream(dir + "/two_paragraphs.rtf", std::ios::binary) << WriteRtf(doc);
  std::ofstream(dir + "/plain.rtf", std::ios::binary) << WriteRtf(PlainRichText("Text"));
  return true;
}

bool LayerConfigs(const std::string& root) {
  // Holds the last index, not the number of rows: 2 goes with the three rows 0 to 2 filled below.
  gDxfLayerCount = 2;
  gDxfLayerTable[0] = {-1, 1, "0"};
  gDxfLayerTable[1] = {-2, 3, "KONTUR"};
  gDxfLayerTable[2] = {-3, 0, "Maße"};
  return WriteDxfLayerConfig(Dir(root, "dxf_layer_config_corpus") + "/three_layers.cxf") || Fail("cxf");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seed_writer <tests/fuzz folder>\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  const std::string root = fs::absolute(argv[1]).string();
  const std::string work = fs::temp_directory_path().string() + "/zarn-seeds";
  // Leftovers of an earlier run would otherwise be found as user files.
  fs::remove_all(work);
  fs::create_directories(work + "/user");
  // Set before anything is loaded or saved, and replacing values already in the environment, so
  // the defaults written on the way land in the work folder and not in the user's own.
  setenv("ZARN_USER_DIR", (work + "/user").c_str(), 1);
  setenv("ZARN_COMMON_DIR", (work + "/common").c_str(), 1);
  TestPorts ports;
  ports.InstallAll();
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  // A fixed figure, so that nothing sized by free memory differs from one computer to the next.
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  gListFolder = work;
  gCncFolder = work;
  // Stops at the first writer that fails; seeds written before it stay, the later ones are not
  // made.
  const bool ok = ProgramLists(root) && BarLayouts(root) && TechnoDefaults(root, work) && SurfacePoints(root) &&
                  MachiningDbSeeds(root) && RichTexts(root) && LayerConfigs(root);
  // Reached after a failure too, so the work folder goes either way. The exit code is 1 for a
  // failed seed and 2 for a wrong call.
  fs::remove_all(work);
  return ok ? 0 : 1;
}
