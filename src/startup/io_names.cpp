// Input and relay names.
#include "startup/io_names.h"

#include <fstream>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_io.h"
#include "startup/state.h"

namespace {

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
    gStartup.inputOpenTexts[k - 1] = FormatResText1(texts::kInputOpen, n);
    gStartup.inputClosedTexts[k - 1] = FormatResText1(texts::kInputClosed, n);
    gStartup.inputNames[k - 1] = FormatResText1(texts::kInputName, n);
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
  for (int k = 1; k <= kRelayCount; ++k)
    gStartup.relayNames[k - 1] = FormatResText1(texts::kRelayName, std::to_string(k));
  gStartup.relayNames[0] = LoadResText(texts::kControlVoltage);
  gStartup.relayNames[5] = LoadResText(texts::kMainsVoltage);
  for (int k = 1; k <= kRelayCount; ++k)
    if (!gStartup.relayNameTexts[k].empty()) gStartup.relayNames[k - 1] = gStartup.relayNameTexts[k];
  const std::vector<std::string> lines = ReadProgramFileLines(kRelayNamesFileName, kRelayCount);
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) gStartup.relayNames[i] = lines[i];
}
