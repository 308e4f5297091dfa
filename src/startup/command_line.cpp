// The command line and the settings load it triggers.
#include "startup/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "startup/settings/settings_apply.h"
#include "startup/settings/settings_files.h"
#include "startup/settings/settings_io.h"
#include "startup/startup_sequence.h"
#include "startup/state.h"

namespace {

struct FlagSwitch {
  const char* text;
  size_t cut;  // characters removed: the switch, and for "/PCB" the one behind it
};
constexpr FlagSwitch kFdbSwitch{"/FDB=TRUE", 9};
constexpr FlagSwitch kAutoRunSwitch{"/A", 2};
constexpr FlagSwitch kPcbSwitch{"/PCB", 5};
constexpr const char* kValueSwitches[] = {"/BCF=", "/UL=", "/NE=", "/WNP="};
constexpr const char* kBarLayoutSwitch = "/MEN:";
constexpr const char* kIniSwitch = "/INI:";
// A file-name switch whose name is only its extension takes no file.
constexpr size_t kExtensionOnly = 4;

// Version of the program shown by "--version" and in the version box.
constexpr const char* kProgramVersion = "7.50";
constexpr const char* kHelpSwitch = "--help";
constexpr const char* kVersionSwitch = "--version";

// The usage lines: the switch as typed and the text that explains it.
struct UsageLine {
  const char* form;
  int32_t textId;
};
constexpr UsageLine kUsageLines[] = {
    {"/UL=n", 9203},        {"/NE=n", 9204},          {"/WNP=n", 9205},  {"/BCF=n", 9206},
    {"/A", 9207},           {"/PCB", 9208},           {"/FDB=TRUE", 9209}, {"/MEN:Datei.tlc", 9210},
    {"/INI:Datei.ini", 9211}, {kHelpSwitch, 9212},    {kVersionSwitch, 9213},
    {kCheckInstallSwitch, 11491},
};

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// s from position pos on, "" when pos lies beyond its end.
std::string From(const std::string& s, size_t pos) { return pos < s.size() ? s.substr(pos) : ""; }
std::string Part(const std::string& s, size_t pos, size_t len) { return pos < s.size() ? s.substr(pos, len) : ""; }

// The number at the start of text as a 16-bit integer, halves to even; a
// number beyond the 16-bit range counts as none and gives 0.
int16_t SwitchNumber(const std::string& text) {
  const double v = RoundHalfEven(ValNumber(text));
  if (!(v >= -32768.0 && v <= 32767.0)) return 0;
  return static_cast<int16_t>(v);
}

int16_t LevelOrZero(int16_t v) { return v >= 0 && v <= 3 ? v : 0; }

void TakeValue(size_t which, int16_t value) {
  switch (which) {
    case 0: gBcfLevel = value; break;
    case 1: gUserLevel = LevelOrZero(value); break;
    case 2: gNoEditMask = LevelOrZero(value); break;
    default:
      if (value >= 2 && value <= kZeroPointCount) {
        gCurrentZeroPointNo = value;
        ComputeCurrentWorkZeroPoint();
      }
      break;
  }
}

// Finds a file-name switch and the extension behind it. The name runs from
// behind the switch up to and including the extension, trimmed. Returns
// false (and drops the rest of the line) when the extension is missing.
bool CutNameSwitch(std::string& line, const std::string& upper, const char* sw, const char* extension,
                   bool dropBefore, std::string& name, bool& found) {
  found = false;
  const size_t p = upper.find(sw);
  if (p == std::string::npos) return true;
  found = true;
  const size_t h = upper.find(extension, p + 5);
  if (h == std::string::npos) {
    line = " ";
    return false;
  }
  name = TrimBlanks(Part(line, p + 5, h - p - 1));
  if (name.size() == kExtensionOnly) name.clear();
  line = (dropBefore ? "" : line.substr(0, std::min(p, line.size()))) + From(line, h + 4);
  return true;
}

}  // namespace

bool IsSwitchArgument(const std::string& argument) {
  const std::string upper = UpperAscii(argument);
  for (const char* sw : kValueSwitches)
    if (StartsWith(upper, sw)) return true;
  if (StartsWith(upper, kBarLayoutSwitch) || StartsWith(upper, kIniSwitch)) return true;
  for (const FlagSwitch& sw : {kFdbSwitch, kAutoRunSwitch, kPcbSwitch}) {
    if (!StartsWith(upper, sw.text)) continue;
    const std::string rest = argument.substr(std::string(sw.text).size());
    if (rest.empty() || (rest[0] == '/' && IsSwitchArgument(rest))) return true;
  }
  return false;
}

void ParseCommandLine(int16_t& fdbFlag, std::string& barLayoutFile, std::string& line) {
  gAutoRunMode = 0;
  gPcbPlotImport = 0;
  gBcfLevel = 0;
  fdbFlag = 0;
  barLayoutFile.clear();
  line = TrimBlanks(line);
  if (line.empty()) return;

  // The blank ends a switch at the end of the line. Searches run on an
  // upper-case copy, cuts on the line itself, so the rest keeps its case.
  line += ' ';
  std::string upper = UpperAscii(line);

  for (const auto& [sw, flag] : {std::pair{kFdbSwitch, &fdbFlag}, std::pair{kAutoRunSwitch, &gAutoRunMode},
                                 std::pair{kPcbSwitch, &gPcbPlotImport}}) {
    size_t p = upper.find(std::string(sw.text) + " ");
    if (p == std::string::npos) p = upper.find(std::string(sw.text) + "/");
    if (p == std::string::npos) continue;
    line = line.substr(0, p) + From(line, p + sw.cut);
    upper = UpperAscii(line);
    *flag = -1;
  }

  for (size_t which = 0; which < std::size(kValueSwitches); ++which) {
    const std::string sw = kValueSwitches[which];
    const size_t p = upper.find(sw);
    if (p == std::string::npos) continue;
    const size_t s = p + sw.size();
    const int16_t value = SwitchNumber(From(line, s));
    // The switch's text ends at the next "/" of the line, else at the next blank.
    size_t end = line.find('/', s);
    if (end == std::string::npos) end = line.find(' ', s);
    line = line.substr(0, p) + (end == std::string::npos ? "" : line.substr(end));
    upper = UpperAscii(line);
    TakeValue(which, value);
  }

  bool found = false;
  if (CutNameSwitch(line, upper, kBarLayoutSwitch, ".TLC", false, barLayoutFile, found) && found)
    upper = UpperAscii(line);
  // After a "/MEN:" without its extension the copy is not renewed: the line
  // is one blank and "/INI:" can take nothing from it.
  std::string iniName;
  CutNameSwitch(line, upper, kIniSwitch, ".INI", true, iniName, found);
  if (!iniName.empty()) gCommonIniPath = iniName;

  line = TrimBlanks(line);
}

void ApplyCommandLineAndSettings(const std::vector<std::string>& arguments, std::string& fileToOpen) {
  InitSettingsFilePaths();
  gCurrentZeroPointNo = 2;

  // Each file is an argument of its own here: only the first one opens.
  std::string switches;
  std::vector<std::string> files;
  for (const std::string& a : arguments) {
    if (IsSwitchArgument(a)) {
      switches += (switches.empty() ? "" : " ") + a;
    } else if (const std::string f = TrimBlanks(a); !f.empty()) {
      files.push_back(f);
    }
  }
  int16_t fdbFlag = 0;
  std::string barLayoutFile;
  ParseCommandLine(fdbFlag, barLayoutFile, switches);
  if (!switches.empty()) files.push_back(switches);
  fileToOpen = files.empty() ? "" : files.front();
  if (files.size() > 1) {
    std::string rest;
    for (size_t i = 1; i < files.size(); ++i) rest += (i > 1 ? ", " : "") + files[i];
    std::fprintf(stderr, "%s: %s\n", kProductName, FormatResText1(texts::kFilesIgnored, rest).c_str());
  }

  LoadStartupSettings();

  if (barLayoutFile.empty() || !DoesFileExist(barLayoutFile)) return;
  MainWindowLoadHooks& hooks = LoadHooks();
  hooks.LoadCommandBarConfiguration(barLayoutFile);
  for (int32_t i = 0; i < hooks.CommandBarCount(); ++i)
    if (hooks.CommandBarName(i) == kMainIconMenuBar || hooks.CommandBarOrigin(i) == kUserCreatedBarOrigin)
      hooks.HideCommandBar(i);
}

std::string CommandLineUsageText() {
  std::string text = FormatResText1(texts::kUsageCall, kProductName) + "\n" + LoadResText(texts::kUsageIntro) + "\n";
  for (const UsageLine& line : kUsageLines) {
    std::string form = std::string("  ") + line.form;
    form.resize(std::max<size_t>(form.size() + 2, 20), ' ');
    text += form + LoadResText(line.textId) + "\n";
  }
  return text;
}

std::string ProgramVersionText() { return FormatResText2(texts::kProductVersion, kProductName, kProgramVersion); }

int AnswerInfoSwitches(const std::vector<std::string>& arguments, std::ostream& out) {
  bool help = false, version = false;
  for (const std::string& a : arguments) {
    help = help || a == kHelpSwitch;
    version = version || a == kVersionSwitch;
  }
  if (help) {
    out << CommandLineUsageText();
  } else if (version) {
    out << ProgramVersionText() << "\n";
  } else {
    return -1;
  }
  out.flush();
  return 0;
}

bool HasCheckInstallSwitch(const std::vector<std::string>& arguments) {
  for (const std::string& a : arguments)
    if (a == kCheckInstallSwitch) return true;
  return false;
}

int AnswerInfoSwitches(int argc, char** argv) {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return AnswerInfoSwitches(arguments, std::cout);
}
