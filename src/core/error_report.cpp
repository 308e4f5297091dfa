// Runtime-error and store-full reports.
#include "core/error_report.h"

#include <fstream>

#include "core/path_helpers.h"
#include "core/res_text.h"
#include "core/state.h"
#include "core/ui_services.h"
#include "platform/codepage.h"
#include "platform/folders.h"

namespace {

// Empty until SetProductionServerSender is called; while it is empty, SendProductionServerStatus
// drops the status silently.
ProductionServerSender gSender;
// The text lookup reports through ReportRuntimeError and the report uses the
// lookup; a failure while a report is being built must not start another one.
int gReportDepth = 0;

// Strips blanks only, no tabs; a string of nothing but blanks becomes empty.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

std::string ErrorTitle() { return FormatResText1(3009, kProductName); }

}  // namespace

void SetProductionServerSender(ProductionServerSender sender) { gSender = std::move(sender); }

void SendProductionServerStatus(int16_t kind, const std::string& text) {
  if (gSender) gSender(kind, text);
}

// The text comes from RUNTIME.ERR in the program folder when that file exists, with generic texts
// as fallback. It goes to the production server first, because the message box may hold the
// program until it is answered.
void ReportRuntimeError(int16_t n) {
  if (gReportDepth > 0) {
    std::fprintf(stderr, "runtime error %d while reporting an error\n", n);
    return;
  }
  ++gReportDepth;
  const std::string path = AddTrailingBackslash(GetProgramFolder()) + "RUNTIME.ERR";
  const std::string d = Trim(StandardErrorDescription(n));
  std::string text;
  if (DoesFileExist(path)) {
    // The blank belongs to the key: for error 5 the key "5 " matches "5 text" but not "53 text".
    std::string key = std::to_string(n);
    key += ' ';
    std::ifstream in(path, std::ios::binary);
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
      // Binary mode leaves the carriage return of a CR LF line end in place.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.compare(0, key.size(), key) == 0) {
        // Cutting at key.size() - 1 keeps the blank after the number, which Trim then removes.
        text = Trim(DataFileLineToUtf8(line.substr(key.size() - 1)));
        found = true;
        break;
      }
    }
    if (!found) {
      // Without an entry in the file, the standard description is used if it says something
      // specific, otherwise the bare number.
      if (!d.empty() && d != "User-defined Error")
        text = FormatResText1(4105, d);
      else
        text = FormatResText1(4104, std::to_string(n));
    }
  } else {
    text = FormatResText1(4106, d);
  }
  SendProductionServerStatus(kStatusError, text);
  ShowMessageBox(text, kMbOk | kMbIconExclamation, ErrorTitle());
  --gReportDepth;
}

void ShowStoreFullMessage() {
  int32_t id = 0;
  // The first full store in this order decides the message, so only one is shown even when several
  // are full. With room everywhere id stays 0 and nothing is reported.
  if (gElementStoreHasRoom == 0) id = 4110;
  else if (gTextTableHasRoom == 0) id = 4111;
  else if (gProgramStoreHasRoom == 0) id = 4112;
  else if (gSymbolStoreHasRoom == 0) id = 4113;
  else if (gDinLabelStore.hasRoom == 0 || gDinLabelRefStore.hasRoom == 0) id = 4114;
  else if (gTriangleStoreHasRoom == 0) id = 4481;
  if (id == 0) return;
  const std::string text = LoadResText(id);
  SendProductionServerStatus(kStatusError, text);
  ShowMessageBox(text, kMbOk | kMbIconStop, ErrorTitle());
}
