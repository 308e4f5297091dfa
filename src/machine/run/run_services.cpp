// Dwell countdown, run protocol and point files of the program run.
#include "machine/run/run_services.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/link_env.h"
#include "machine/link/protocol.h"
#include "machine/ports.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

// Holds what a program run needs beside its moves: a timed wait that can be broken off, the
// protocol text gathered in the run's context, and the path, date and lines of point files. Only
// the wait touches the window texts and the stop flags; the path builder reports through err, and
// the other helpers just format or calculate.
constexpr int64_t kCountdownSliceMs = 10;
constexpr int16_t kBadExtension = 110, kShortBase = 111, kNoName = 112;

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t");
  return s.substr(a, b - a + 1);
}

}  // namespace

void WaitSecondsWithCountdown(int32_t ms) {
  ManualControlView& view = ZarnManualView();
  LinkClock& clock = ZarnDevices().clock;
  view.SetControlText("lblCNC1", LoadResText(texts::kMachineWaits));
  const int64_t start = clock.NowMs();
  // No real count is -1, so the first pass writes the text; after that it is rewritten only when
  // the tenth changes.
  int32_t shown = -1;
  int64_t now = start;
  while (now <= start + ms && gZarnAbortRequested == 0 && gZarnUserInterrupt == 0 && !ZarnStopRequested()) {
    // Rounds the time left to the nearest tenth: 960 ms gives floor(9.6 + 0.5) = 10, 940 ms gives
    // 9.
    const auto tenths = static_cast<int32_t>(std::floor(static_cast<double>(ms + start - now) / 100.0 + 0.5));
    if (tenths != shown) {
      view.SetControlText("lblCNC2", FormatResText1(texts::kSeconds, FormatTenths(tenths)));
      shown = tenths;
    }
    clock.Sleep(kCountdownSliceMs);
    now = clock.NowMs();
  }
  view.SetControlText("lblCNC1", LoadResText(texts::kMachineRuns));
  view.SetControlText("lblCNC2", LoadResText(texts::kCancelWithKeyOrClick));
  // A key ends the dwell and stops the machine; a stop request already did.
  if (gZarnUserInterrupt != 0 || ZarnStopRequested()) {
    gZarnUserInterrupt = -1;
    AbortZarnLink();
    gZarnAbortRequested = -1;
  }
}

void AppendRunProtocolLine(RunContext& ctx, const std::string& text) {
  // The first line of a run drops text left from before; the flag set below makes later lines
  // append.
  if (!ctx.protocolStarted) ctx.protocolText.clear();
  ctx.protocolText += text + "\r\n";
  ctx.protocolStarted = -1;
}

// On an error path stays empty, so callers must test err before using it.
void BuildOutputFilePath(const std::string& name, const std::string& folder, std::string& path, int16_t& err) {
  err = 0;
  path.clear();
  const std::string n = Trim(name);
  if (n.empty()) {
    err = kNoName;
    return;
  }
  // Only plain names below the CNC folder: a program must not write anywhere else.
  if (n.find(':') != std::string::npos || n[0] == '/' || n[0] == '\\') {
    err = kBadExtension;
    return;
  }
  std::string rel = n;
  // Done before the split, so that "a\..\b" also falls into the parts "a", ".." and "b".
  for (char& c : rel)
    if (c == '\\') c = '/';
  size_t pos = 0;
  while (pos <= rel.size()) {
    const size_t slash = rel.find('/', pos);
    const std::string part = rel.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (part == "..") {
      err = kBadExtension;
      return;
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  const size_t lastSlash = rel.rfind('/');
  const std::string file = lastSlash == std::string::npos ? rel : rel.substr(lastSlash + 1);
  if (file.empty()) {
    err = kNoName;
    return;
  }
  const size_t dot = file.rfind('.');
  if (dot != std::string::npos) {
    // The dot's index is the base's length: "a.nc" has 1 and is refused, "ab.nc" has 2 and passes.
    if (dot < 2) {
      err = kShortBase;
      return;
    }
    // The difference counts the dot too, so three extension characters pass (4) and four are
    // refused (5).
    if (file.size() - dot >= 5) {
      err = kBadExtension;
      return;
    }
  }
  std::string base = folder.empty() ? std::string(".") : folder;
  if (base.back() != '/') base += '/';
  path = base + rel;
}

std::string PointFileDate() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[40];
  // tm_mon counts from 0 and tm_year from 1900, hence the two additions.
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return text;
}

std::string PointFileLine(int16_t format, int fileIndex, double x, double y, double z) {
  const auto f2 = [](double v) { return FormatFixed2(static_cast<float>(v)); };
  if (format == 1) return "G01 X" + f2(x) + " Y" + f2(y) + " Z" + f2(z);
  if (format == 2) return f2(x) + ";" + f2(y) + ";" + f2(z) + ";";
  const std::string sep = fileIndex == 0 ? " , " : ",";
  return f2(x) + sep + f2(y) + sep + f2(z);
}

double RunPosMm(int axis, float unitsPerMm) {
  // Machine Z grows downward, so the subtraction is turned round: zero 5000, position 4000 and 100
  // units per mm give +10 mm.
  if (axis == 2) return (gWorkZeroZ - gZarnMachinePos[2]) / static_cast<double>(unitsPerMm);
  const int32_t zero = axis == 0 ? gWorkZeroX : gWorkZeroY;
  return (gZarnMachinePos[static_cast<size_t>(axis)] - zero) / static_cast<double>(unitsPerMm);
}
