// Input and relay names.
#include "startup/io_names.h"

#include <fstream>

#include "core/text/res_text.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_io.h"
#include "startup/state.h"

namespace {

constexpr int kTextInputName = 5232;        // "Digitaler Eingang %1"
constexpr int kTextInputOpen = 4091;        // "Warte bis Schalter %1 offen"
constexpr int kTextInputClosed = 4092;      // "Warte bis Schalter %1 geschlossen"
constexpr int kTextRelayName = 4482;        // "Relais %1"
constexpr int kTextControlVoltage = 4436;   // "Steuerspannung", relay 1
constexpr int kTextMainsVoltage = 4437;     // "Netzspannung", relay 6
constexpr int kInputCount = 5;
constexpr int kRelayCount = 8;

// Reads up to maxLines lines of a file of the program folder, each trimmed
// and in UTF-8; no file gives no lines.
std::vector<std::string> ReadProgramFileLines(const char* name, size_t maxLines) {
  std::vector<std::string> lines;
  const std::string path = FindFileIgnoringCase(GetProgramFolder(), name);
  if (path.empty()) return lines;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (lines.size() < maxLines && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(TrimBlanks(DataFileLineToUtf8(line)));
  }
  return lines;
}

}  // namespace

std::string ConvertBarsToLineBreaks(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += "\r\n";
    else out += c;
  }
  return out;
}

void LoadDigitalInputTexts() {
  for (int k = 1; k <= kInputCount; ++k) {
    const std::string n = std::to_string(k);
    gStartup.inputOpenTexts[k - 1] = FormatResText1(kTextInputOpen, n);
    gStartup.inputClosedTexts[k - 1] = FormatResText1(kTextInputClosed, n);
    gStartup.inputNames[k - 1] = FormatResText1(kTextInputName, n);
  }
  for (int k = 1; k <= kInputCount; ++k)
    if (!gStartup.inputNameTexts[k].empty()) gStartup.inputNames[k - 1] = gStartup.inputNameTexts[k];
  // Odd lines: the closed text, even lines: the open text of input (L + 1) / 2.
  const std::vector<std::string> lines = ReadProgramFileLines(kInputTextsFileName, 2 * kInputCount);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const size_t input = i / 2;
    (i % 2 == 0 ? gStartup.inputClosedTexts : gStartup.inputOpenTexts)[input] = ConvertBarsToLineBreaks(lines[i]);
  }
}

void LoadRelayNames() {
  for (auto& s : gStartup.relayNames) s.clear();
  for (int k = 1; k <= kRelayCount; ++k) gStartup.relayNames[k - 1] = FormatResText1(kTextRelayName, std::to_string(k));
  gStartup.relayNames[0] = LoadResText(kTextControlVoltage);
  gStartup.relayNames[5] = LoadResText(kTextMainsVoltage);
  for (int k = 1; k <= kRelayCount; ++k)
    if (!gStartup.relayNameTexts[k].empty()) gStartup.relayNames[k - 1] = gStartup.relayNameTexts[k];
  const std::vector<std::string> lines = ReadProgramFileLines(kRelayNamesFileName, kRelayCount);
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) gStartup.relayNames[i] = lines[i];
}
