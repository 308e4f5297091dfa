// libFuzzer target of the command line's reader: the input is the program's
// arguments, one per line. Those that begin with a switch are joined with
// one blank into the switch line, as the start-up does, and the switch line
// is read; then the whole input as one line. The values the switches set
// must stay within their ranges, and what the switches leave is trimmed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/paths_state.h"
#include "startup/command_line.h"
#include "startup/state.h"
#include "fuzz_support.h"

namespace {

void Check(const std::string& rest) {
  if (!rest.empty() && (rest.front() == ' ' || rest.back() == ' ')) std::abort();
  if (gUserLevel < 0 || gUserLevel > 3 || gNoEditMask < 0 || gNoEditMask > 3) std::abort();
  if (gCurrentZeroPointNo < 2 || gCurrentZeroPointNo > kZeroPointCount) std::abort();
}

void Read(std::string line) {
  int16_t fdb = 0;
  std::string barLayout;
  ParseCommandLine(fdb, barLayout, line);
  Check(line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (PrepareFuzzTarget("command-line-fuzz"), true);
  (void)ready;
  ResetStartupState();
  gCurrentZeroPointNo = 2;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string switches;
  for (size_t at = 0; at <= input.size();) {
    size_t end = input.find('\n', at);
    if (end == std::string_view::npos) end = input.size();
    const std::string argument(input.substr(at, end - at));
    if (IsSwitchArgument(argument)) switches += (switches.empty() ? "" : " ") + argument;
    at = end + 1;
  }
  Read(switches);
  gCurrentZeroPointNo = 2;
  Read(std::string(input));
  return 0;
}
