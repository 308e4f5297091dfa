// libFuzzer target of the machining database: any bytes as "talvo45.db3"
// (the first byte: bit 0 compacts first, bit 1 puts a good backup beside it)
// through the opening sequence of the start-up, then every query and one
// record written, changed and deleted. Nothing may crash; an open database
// answers, a refused one is reported and leaves no database open.
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform_qt/sqlite_machining_db.h"
#include "tools/db/machining_db.h"
#include "fuzz_support.h"

namespace {

std::string gFolder;
std::string gGoodBackup;

void Setup() {
  static int argc = 1;
  static char name[] = "machining_db_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  gFolder = PrepareFuzzTarget("db-fuzz");
  // A backup with one record, made by the program's own writer.
  gGoodBackup = gFolder + "/good.db3";
  std::string error;
  if (!CreateMachiningDbFile(gGoodBackup, error)) std::abort();
  SqliteMachiningDbFiles files;
  MachiningDbOpenStatus status;
  auto db = files.Open(gGoodBackup, status);
  MachiningRecord r;
  r.material = "Buche";
  r.materialKind = 1;
  r.toolKind = 2;
  if (!db || db->Insert(r) == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (size == 0) return 0;
  namespace fs = std::filesystem;
  const std::string folder = gFolder + "/db";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder, ec);
  const MachiningDbPaths paths = MachiningDbPathsIn(folder);
  if (std::FILE* f = std::fopen(paths.file.c_str(), "wb")) {
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
  }
  if (data[0] & 2) fs::copy_file(gGoodBackup, paths.backup, ec);
  SqliteMachiningDbFiles files;
  const bool open = OpenMachiningDatabase(files, folder, (data[0] & 1) != 0);
  if (open != (gMachiningDb != nullptr) || open != (gDbAvailable != 0)) std::abort();
  if (open) {
    MachiningDb& db = *gMachiningDb;
    db.ByMaterial();
    db.ForExport();
    db.Private();
    MachiningSearchFilter filter;
    filter.materialKind = data[0] >> 5;
    db.Search(filter);
    MachiningRecord r;
    db.Find(1, r);
    MachiningRecordRow row;
    db.FindById(1, row);
    r.material = "Fuzz";
    r.materialKind = 6;
    const int32_t id = db.Insert(r);
    if (id != 0) {
      r.id = id;
      db.Update(r);
      db.Delete(id);
    }
  }
  CloseMachiningDatabase();
  return 0;
}
