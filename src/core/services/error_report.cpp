// Runtime-error and store-full reports.
#include "core/services/error_report.h"

#include <fstream>
#include <vector>

#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/services/controller_hooks.h"
#include "core/services/ui_services.h"
#include "core/stores/store_state.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/codepage.h"
#include "platform/folders.h"

namespace {

ProductionServerSender gSender;
// The text lookup reports through ReportRuntimeError and the report uses the
// lookup; a failure while a report is being built must not start another one.
// No reset: back to 0 whenever the report being built returns.
int gReportDepth = 0;

std::string ErrorTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }

// Machine-error code of a stop that has nothing to report.
constexpr int16_t kStoppedSilently = -32768;
// An emergency stop whose alert has already told the user.
constexpr int16_t kStoppedByEmergencyStop = -32767;
constexpr int16_t kSwitchStates = 181;

// Reads lines of a text file until stop(line) says so. False when the file
// cannot be opened or a read fails (a locked or unreadable file).
template <typename Stop>
bool ReadLinesUntil(const std::string& path, Stop&& stop) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (stop(line)) return true;
  }
  return !in.bad();
}

// The standard description of n, or the number when it has none.
std::string DescriptionOrNumber(const std::string& d, int16_t n) { return d.empty() ? std::to_string(n) : d; }

void ShowErrorBox(const std::string& text) {
  // The server hears of the error before the box holds the program up.
  SendProductionServerStatus(kStatusError, text);
  ShowMessageBox(text, kMbOk | kMbIconExclamation, ErrorTitle());
}

}  // namespace

void SetProductionServerSender(ProductionServerSender sender) { gSender = std::move(sender); }

void SendProductionServerStatus(int16_t kind, const std::string& text) {
  if (gSender) gSender(kind, text);
}

void ReportRuntimeError(int16_t n) {
  if (gReportDepth > 0) {
    std::fprintf(stderr, "runtime error %d while reporting an error\n", n);
    return;
  }
  ++gReportDepth;
  const std::string path = AddTrailingBackslash(GetProgramFolder()) + "RUNTIME.ERR";
  const std::string d = TrimBlanks(StandardErrorDescription(n));
  std::string text;
  if (DoesFileExist(path)) {
    std::string key = std::to_string(n);
    key += ' ';
    bool found = false;
    const bool readable = ReadLinesUntil(path, [&](const std::string& line) {
      if (line.compare(0, key.size(), key) != 0) return false;
      text = TrimBlanks(DataFileLineToUtf8(line.substr(key.size() - 1)));
      found = true;
      return true;
    });
    if (!readable) {
      text = FormatResText1(texts::kRuntimeErrFileUnreadable, DescriptionOrNumber(d, n));
    } else if (!found) {
      if (!d.empty() && d != "User-defined Error")
        text = FormatResText1(texts::kInternalError, d);
      else
        text = FormatResText1(texts::kUnknownErrorCode, std::to_string(n));
    }
  } else {
    text = FormatResText1(texts::kRuntimeErrFileNotFound, d);
  }
  ShowErrorBox(text);
  --gReportDepth;
}

void ReportRuntimeErrorText(const std::string& text) {
  if (gReportDepth > 0) {
    std::fprintf(stderr, "runtime error while reporting an error: %s\n", text.c_str());
    return;
  }
  ++gReportDepth;
  ShowErrorBox(text);
  --gReportDepth;
}

bool StoreFullDeferred() { return gStoreFullDeferred; }

void ShowStoreFullMessage() {
  int32_t id = 0;
  if (gElementStoreHasRoom == 0) id = 4110;
  else if (gTextTableHasRoom == 0) id = 4111;
  else if (gProgramStoreHasRoom == 0) id = 4112;
  else if (gSymbolStoreHasRoom == 0) id = 4113;
  else if (gDinLabelStore.hasRoom == 0 || gDinLabelRefStore.hasRoom == 0) id = 4114;
  else if (gTriangleStoreHasRoom == 0) id = 4481;
  else if (gAddTechnoPointsHaveRoom == 0) id = 9610;
  if (id == 0) return;
  const std::string text = LoadResText(id);
  if (gStoreFullDeferred) {
    // One cause, one box: the load tells it at its end.
    if (!gDeferredStoreFullText.empty()) return;
    gDeferredStoreFullText = text;
    SendProductionServerStatus(kStatusError, text);
    return;
  }
  SendProductionServerStatus(kStatusError, text);
  ShowMessageBox(text, kMbOk | kMbIconStop, ErrorTitle());
}

std::string GetControllerErrorText(int16_t code) {
  int16_t n = code;
  if (gMachineIsLathe != 0) {
    // X and Z change places on a lathe.
    switch (n) {
      case 1: n = 4; break;
      case 4: n = 1; break;
      case 8: n = 11; break;
      case 11: n = 8; break;
      default: break;
    }
  }
  if (n == 0) return "";
  if (n < 0) return FormatResText1(texts::kUnknownErrorCode, std::to_string(n));
  const std::string path = AddTrailingBackslash(GetProgramFolder()) + kProductName + ".err";
  if (!DoesFileExist(path)) return FormatResText2(texts::kErrFileNotFound, kProductName, std::to_string(n));
  std::string line;
  int32_t read = 0;
  const bool readable = ReadLinesUntil(path, [&](const std::string& l) {
    line = l;
    return ++read == n;
  });
  if (!readable) return FormatResText2(texts::kErrFileUnreadable, kProductName, std::to_string(n));
  std::string text;
  if (read == n) {
    for (char c : TrimBlanks(DataFileLineToUtf8(line))) text += c == '|' ? '\n' : c;
  }
  if (text.empty()) text = FormatResText1(texts::kUnknownErrorCode, std::to_string(n));
  return text;
}

void ReportFileError(int16_t code) {
  if (code <= 0) return;
  ShowErrorBox(GetControllerErrorText(code));
}

void ReportControllerError(int16_t code, const std::string& where) { ReportControllerError(code, where, ""); }

void ReportControllerError(int16_t code, const std::string& where, const std::string& remedy) {
  LinkHooks().DrainZarnSerialInput();
  std::string text = GetControllerErrorText(code) + "\n" + FormatResText1(texts::kRunErrorPlace, where);
  if (!remedy.empty()) text += "\n\n" + remedy;
  ShowErrorBox(text);
  if (gManualWindowActive == -1) LinkHooks().ClipCursorToManualWindow();
}

void ReportControllerError(int16_t code) {
  ControllerLinkHooks& link = LinkHooks();
  link.DrainZarnSerialInput();
  if (code == kSwitchStates) {
    const std::string text = link.BuildZarnSwitchStatusText();
    if (!text.empty()) ShowErrorBox(text);
    if (link.ZarnStatusByte(5) == kZarnCAxisServoState) {
      link.Wait500Ms();
      link.ResetZarnCAxisServo();
    }
  } else if (code != 0 && code != kStoppedSilently && code != kStoppedByEmergencyStop) {
    ShowErrorBox(GetControllerErrorText(code));
  }
  // The box took the cursor out of the manual-control window.
  if (gManualWindowActive == -1) link.ClipCursorToManualWindow();
}
