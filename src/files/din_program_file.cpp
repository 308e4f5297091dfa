// Reader and writer of DIN program files.
#include "files/din_program_file.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "core/drawing_state.h"
#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/text/cnc_program_size.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/cnc_editor_fill.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/system_figures.h"
#include "platform/temp_blocks.h"
#include "startup/recent_files.h"

namespace {

constexpr int16_t kRecentDinProgram = 1;
// Runtime errors of a file that is gone and of a failed read.
constexpr int16_t kErrFileNotFound = 53;
constexpr int16_t kErrDeviceIo = 57;

std::string ErrorTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }

// Takes one header line off text: a text without CR LF stays whole and the
// value is kept; a text that starts with CR LF keeps the value and loses its
// first two characters; otherwise the trimmed line becomes the value.
void TakeHeaderLine(std::string& text, std::string& value) {
  const size_t crlf = text.find("\r\n");
  if (crlf == std::string::npos) return;
  if (crlf == 0) {
    text = text.size() < 3 ? std::string() : text.substr(2);
    return;
  }
  value = TrimBlanks(text.substr(0, crlf));
  text = text.substr(crlf + 2);
}

// Whether text starts with the header this program writes: a first line (up
// to CR LF) that is a date, in the short form it writes ("12.03.2024") or
// another common one (day, month and year, or year, month and day, by dots,
// slashes or dashes). A CamBam or LinuxCNC program starts with code or a
// comment instead, and keeps every line.
bool StartsWithOwnHeader(const std::string& text) {
  const size_t crlf = text.find("\r\n");
  if (crlf == std::string::npos) return false;
  const std::string line = TrimBlanks(text.substr(0, crlf));
  int parts = 0;
  char separator = 0;
  size_t digits = 0;
  for (const char c : line) {
    if (c >= '0' && c <= '9') {
      if (++digits > 4) return false;
      continue;
    }
    if ((c != '.' && c != '/' && c != '-') || digits == 0 || (separator != 0 && c != separator)) return false;
    separator = c;
    digits = 0;
    ++parts;
  }
  return parts == 2 && digits > 0;
}

// The nearest existing folder on the way to path's folder.
std::string ExistingFolderOf(const std::string& path) {
  std::string folder = path;
  for (;;) {
    const size_t slash = folder.find_last_of('/');
    if (slash == std::string::npos) return ".";
    folder = slash == 0 ? "/" : folder.substr(0, slash);
    if (IsFolder(folder) || folder == "/") return folder;
  }
}

void CloseProgress(bool minimized) {
  if (minimized) return;
  Ui().HideProgress();
  FileHooks().EnableAndFocusMainWindow();
}

// The loaded text into the editor, in steps. False, with the progress window
// closed, when the text is more than the editor holds (the file's lines are
// counted only now) or the user stopped the fill (the editor is empty then).
bool FillCncEditor(const std::string& text, bool minimized) {
  const bool fits = CncTextFitsEditor(MeasureCncText(text));
  if (fits && FillCncEditorInSteps(text, minimized)) return true;
  CloseProgress(minimized);
  View().SetBusyPointer(false);
  if (!fits) ShowCncProgramTooLarge();
  return false;
}

void ShowPercent(bool minimized, int64_t done, int64_t total, int16_t& last) {
  if (minimized || total <= 0) return;
  const int16_t percent = static_cast<int16_t>(std::floor(static_cast<double>(done) * 100.0 / static_cast<double>(total)));
  if (percent == last) return;
  last = percent;
  SetProgressPercent(percent);
}

}  // namespace

bool LoadCncProgramText(const std::string& path, int16_t options) {
  return LoadCncProgramTextUpTo(path, options, kCncLoadLimitBytes);
}

bool LoadCncProgramTextUpTo(const std::string& path, int16_t options, int64_t limitBytes) {
  DrawingFileHooks& hooks = FileHooks();
  gDrawingToolChangeFlag = 0;
  hooks.RefreshMainWindow();
  gInfoOperator = kProductName;
  gInfoCreatedDate = TodayShortDate();
  const int64_t n = RegularFileSize(path);
  if (n == 0) return true;
  if (n < 0) {
    // Gone since it was chosen, or no file at all.
    ReportRuntimeError(kErrFileNotFound);
    return false;
  }
  if (n > kCncEditorMaxBytes) {
    ShowCncProgramTooLarge();
    return false;
  }

  const bool minimized = hooks.IsMainWindowMinimized();
  View().SetBusyPointer(true);
  if (!minimized) ShowProgressWindow(LoadResText(texts::kLoadCnc));
  BinaryReader in(OpenFileReadShared(path));
  const int openError = in.IsOpen() ? 0 : errno;
  std::string raw;
  std::vector<char> buffer(kCncReadChunk);
  int64_t remaining = std::min(n, limitBytes);
  int64_t done = 0;
  int16_t last = -1;
  bool failed = !in.IsOpen();
  while (!failed && remaining > 0) {
    const size_t chunk = static_cast<size_t>(std::min<int64_t>(remaining, kCncReadChunk));
    if (!in.Read(buffer.data(), chunk)) {
      failed = true;
      break;
    }
    raw.append(buffer.data(), chunk);
    done += static_cast<int64_t>(chunk);
    ShowPercent(minimized, done, n, last);
    remaining -= static_cast<int64_t>(chunk);
  }
  in.Close();
  // In one piece: the whole text is UTF-8 (after a byte-order mark, or
  // valid UTF-8 beyond ASCII without one) or code-page text, and a save
  // writes it back as it was.
  const TextFileForm form = TextFileFormOf(raw);
  std::string text = TextFileToUtf8(raw, (options & kCncFromOemCodePage) != 0);
  raw = std::string();
  if (failed) {
    // Unreadable, or it changed while it was read: nothing of it reaches the
    // editor, and the caller keeps its name off the window.
    CloseProgress(minimized);
    View().SetBusyPointer(false);
    ReportRuntimeError(openError != 0 ? RuntimeErrorOfErrno(openError) : kErrDeviceIo);
    return false;
  }
  if ((options & kCncKeepHeaderLines) == 0 && StartsWithOwnHeader(text)) {
    TakeHeaderLine(text, gInfoCreatedDate);
    TakeHeaderLine(text, gInfoOperator);
  }
  if (!FillCncEditor(text, minimized)) return false;
  gCncProgramForm = form;
  CloseProgress(minimized);
  gDrawingModified = 0;
  gProgramOutdated = -1;
  AddRecentFile(path, kRecentDinProgram, -1);
  View().SetBusyPointer(false);
  if (n > limitBytes)
    ShowMessageBox(LoadResText(texts::kFileTooLargeLoadedPartly), kMbOk | kMbIconExclamation, ErrorTitle());
  hooks.FitCncEditor();
  return n <= limitBytes;
}

void SaveCncProgramText(const std::string& path) {
  DrawingFileHooks& hooks = FileHooks();
  hooks.RefreshMainWindow();
  View().SetBusyPointer(true);
  const bool minimized = hooks.IsMainWindowMinimized();
  if (!minimized) ShowProgressWindow(LoadResText(texts::kSaveCnc));
  const std::string text = Utf8ToTextFile(gInfoCreatedDate + "\r\n" + gInfoOperator + "\r\n" + hooks.CncEditorText(),
                                          gCncProgramForm);
  const int64_t length = static_cast<int64_t>(text.size());
  if (!CheckDiskSpaceForFile(path, length)) {
    CloseProgress(minimized);
    View().SetBusyPointer(false);
    ShowMessageBox(LoadResText(texts::kFileTooLargeToSave), kMbOk | kMbIconExclamation, ErrorTitle());
    return;
  }
  SafeFileWriter out;
  bool ok = out.Open(path);
  int16_t last = -1;
  for (int64_t done = 0; ok && done < length;) {
    const int64_t chunk = std::min<int64_t>(length - done, kCncWriteChunk);
    ok = out.Write(text.data() + done, static_cast<size_t>(chunk));
    done += chunk;
    ShowPercent(minimized, done, length, last);
  }
  ok = ok && out.Commit();
  if (!ok) out.Abandon();
  CloseProgress(minimized);
  View().SetBusyPointer(false);
  if (!ok) {
    ReportRuntimeError(RuntimeErrorOfErrno(out.error()));
    return;
  }
  gDrawingModified = 0;
  // Only a file that was written becomes the most recent DIN program.
  AddRecentFile(path, kRecentDinProgram, -1);
}

bool CheckDiskSpaceForFile(const std::string& path, int64_t byteCount) {
  DiskAllocation a;
  if (!CurrentSystemFigures().diskAllocation(ExistingFolderOf(path), a)) {
    // The drive cannot be read: the error's text, and no free units.
    ShowMessageBox(StandardErrorDescription(71), kMbOk | kMbIconExclamation, ErrorTitle());
    a = DiskAllocation{};
  }
  int64_t existingClusters = 0;
  if (int64_t size = RegularFileSize(path); size >= 0) existingClusters = GetNumClusters(size, a.bytesPerCluster);
  const int64_t neededClusters = GetNumClusters(byteCount, a.bytesPerCluster);
  return static_cast<int64_t>(a.freeClusters) > neededClusters - existingClusters;
}
