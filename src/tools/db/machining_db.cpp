// The opening sequence of the machining database.
#include "tools/db/machining_db.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/path_helpers.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace fs = std::filesystem;

namespace {

// Opens the machining database and, if that fails, tries a check of the file and then its backup
// before giving up. An optional compaction comes first and is also what produces the backup. The
// outcome is kept in gMachiningDb and gDbAvailable, which is -1 after success and 0 after failure
// or closing. The file helpers use error codes, so a failing file operation does not throw.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

void Remove(const std::string& path) {
  std::error_code ec;
  fs::remove(path, ec);
}

// The backup's date as the user reads it ("17.12.2026 23:59").
std::string FileDate(const std::string& path) {
  std::error_code ec;
  const auto when = fs::last_write_time(path, ec);
  if (ec) return "?";
  // File times may use another epoch than the system clock, so the file's age is carried over to
  // system time. The two now() calls differ by far less than the minute shown.
  const auto sys = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
      when - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
  const std::time_t t = std::chrono::system_clock::to_time_t(sys);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &tm);
  return text;
}

void Compact(MachiningDbFiles& files, const MachiningDbPaths& p) {
  if (!files.Compact(p.file, p.compact)) {
    ShowMessageBox(LoadResText(texts::kDatabaseNotSaved) + "\n" + LoadResText(texts::kDatabaseIsOpen), kMbOk,
                   FormatResText1(texts::kNoticeTitle, kProductName));
    return;
  }
  // The checked copy replaces the file; the file becomes the backup.
  Remove(p.backup);
  // If this fails the file is still in place, and only the compacted copy is dropped.
  if (!Rename(p.file, p.backup)) {
    Remove(p.compact);
    return;
  }
  // When the copy cannot take the file's place, the backup is renamed back so that the database
  // exists under its own name again.
  if (!Rename(p.compact, p.file)) Rename(p.backup, p.file);
}

// Always returns false, so the opening code can report and leave in one statement.
bool Fail(int32_t firstText, bool damage) {
  gDbAvailable = 0;
  gMachiningDb.reset();
  std::string prompt = LoadResText(firstText) + "\n\n";
  if (damage) prompt += LoadResText(texts::kRepairFailed) + "\n";
  prompt += LoadResText(texts::kReinstallDatabase) + "\n";
  ShowMessageBox(prompt, kMbOk, LoadResText(texts::kDatabaseError));
  return false;
}

bool FormatFailure() { return Fail(texts::kDatabaseWrongFormat, false); }
bool DamageFailure() { return Fail(texts::kDatabaseDamaged, true); }

}  // namespace

MachiningDbPaths MachiningDbPathsIn(const std::string& folder) {
  MachiningDbPaths p;
  p.file = AddTrailingBackslash(folder) + kMachiningDbFileName;
  // Cuts the last three characters, so the file name must end in a three-letter extension: "a.xyz"
  // gives "a.bak" and "a.neu".
  const std::string stem = p.file.substr(0, p.file.size() - 3);
  p.backup = stem + "bak";
  p.compact = stem + "neu";
  return p;
}

bool OpenMachiningDatabase(MachiningDbFiles& files, const std::string& folder, bool compact) {
  gDbAvailable = -1;
  // The previous database object is let go before Compact starts renaming files.
  gMachiningDb.reset();
  const MachiningDbPaths p = MachiningDbPathsIn(folder);
  // A failed compaction does not stop the opening; the steps below run either way.
  if (compact) Compact(files, p);

  MachiningDbOpenStatus status = MachiningDbOpenStatus::kOk;
  auto db = files.Open(p.file, status);
  // A wrong format ends the attempt at once, leaving file and backup where they are.
  if (status == MachiningDbOpenStatus::kFormat) return FormatFailure();
  // A file another program holds is not damaged: touch nothing.
  if (status == MachiningDbOpenStatus::kBusy) return DamageFailure();
  if (!db && files.Check(p.file)) {
    db = files.Open(p.file, status);
    if (status == MachiningDbOpenStatus::kFormat) return FormatFailure();
  }
  if (!db) {
    if (!Exists(p.backup)) return DamageFailure();
    // Read now, because the rename below takes the file away from this path.
    const std::string backupDate = FileDate(p.backup);
    const std::string damaged = p.file + ".defekt";
    if (Exists(p.file)) {
      // Only the latest damaged file is kept.
      Remove(damaged);
      if (!Rename(p.file, damaged)) return DamageFailure();
    }
    // The backup is moved, not copied, so none is left until a later compaction makes a new one.
    if (!Rename(p.backup, p.file)) return DamageFailure();
    db = files.Open(p.file, status);
    if (status == MachiningDbOpenStatus::kFormat) return FormatFailure();
    if (!db) return DamageFailure();
    ShowMessageBox(FormatResText1(texts::kDatabaseRestoredFromBackup, backupDate), kMbOk,
                   FormatResText1(texts::kNoticeTitle, kProductName));
  }
  // The global is set only here, after a successful open; each failure path leaves it empty.
  gMachiningDb = std::move(db);
  gDbAvailable = -1;
  return true;
}

void CloseMachiningDatabase() {
  gMachiningDb.reset();
  gDbAvailable = 0;
}

void ResetMachiningDbState() {
  CloseMachiningDatabase();
  gDbRecordId = 0;
  gDbKindCode = 0;
  gPrivateRecordId = -1;
  gDbEditorAdaptValues = false;
}
