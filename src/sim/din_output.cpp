// The DIN program file of the simulation.
#include "sim/din_output.h"

#include <memory>

#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/text/strings.h"
#include "drawing/state.h"
#include "files/binary_io.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "sim/state.h"
#include "startup/state.h"

namespace {
// Set from a successful OpenSimDinFile until CloseSimDinFile; a null pointer means no file is
// open.
std::unique_ptr<SafeFileWriter> gFile;
// Kept apart from the writer so that the error of a failed open outlives it until CloseSimDinFile.
int16_t gError = 0;

std::string Trim(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool Put(const std::string& line) {
  // Nothing is written after the first failure, so gError keeps that first error.
  if (!gFile || gError != 0) return false;
  // In the code page the CNC editor and every other program file use: an
  // operator's name with umlauts reads back as it was typed.
  const std::string bytes = Utf8ToAnsi(line + "\r\n");
  if (gFile->Write(bytes.data(), bytes.size())) return true;
  gError = RuntimeErrorOfErrno(gFile->error());
  gSimAbortRequested = -1;
  return false;
}
}  // namespace

std::string ProposedSimDinPath() {
  std::string name = gCurrentFileName;
  const size_t dot = name.find_last_of('.');
  // Without a dot the name stays whole: "part.nc" and "part" both give "part.znc".
  if (dot != std::string::npos) name.erase(dot);
  std::string folder = gCncFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name + ".znc";
}

bool OpenSimDinFile() {
  gFile = std::make_unique<SafeFileWriter>();
  gError = 0;
  gSimDinLineCount = 0;
  gSimDinHeld = false;
  gSimDinHeldThreads.clear();
  if (!gFile->Open(gSimDinPath)) {
    gError = RuntimeErrorOfErrno(gFile->error());
    gFile.reset();
    return false;
  }
  const std::string author = Trim(gInfoOperator);
  // The header goes through Put directly, so it is not counted in gSimDinLineCount and does not
  // depend on the output mode.
  Put(TodayShortDate());
  Put(author.empty() ? std::string(kProductName) : author);
  return gError == 0;
}

bool SimDinActive() { return gFile != nullptr && gSimDinOutput != 0 && gMainWindowMode == 1; }

void WriteSimDinLine(const std::string& line) {
  // A held line is dropped, not stored for later, and is not counted.
  if (!SimDinActive() || gSimDinHeld) return;
  if (Put(line)) ++gSimDinLineCount;
}

int16_t SimDinError() { return gError; }

int16_t CloseSimDinFile() {
  // Read and cleared before the test for a file, so a failed open is reported once and a second
  // call returns 0.
  int16_t error = gError;
  gError = 0;
  if (!gFile) return error;
  if (error == 0 && !gFile->Commit()) error = RuntimeErrorOfErrno(gFile->error());
  if (error != 0) gFile->Abandon();
  gFile.reset();
  return error;
}

void ResetSimDinMemory() {
  gSimDinLastFeed = 0;
  gSimDinLastRelays = 127;
}

std::string SimDinHeldThreadsNote() {
  // The list is cleared at the next open, not at the close, so the note can still be built once
  // the file is finished.
  if (gSimDinHeldThreads.empty()) return {};
  std::string list;
  for (const SimDinHeldThread& t : gSimDinHeldThreads)
    list += FormatResTextN(texts::kDinThreadLeftOutItem, {std::to_string(t.technology), std::to_string(t.block)});
  return FormatResTextN(texts::kDinThreadsLeftOut, {gSimDinPath, list});
}
