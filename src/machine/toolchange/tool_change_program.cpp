// Compiler and run of the tool-change program.
#include "machine/toolchange/tool_change_program.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "core/path_helpers.h"
#include "core/records/command_codes.h"
#include "core/text/number_format.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/point_cycles.h"
#include "machine/cycles/sync_move.h"
#include "machine/link/capabilities.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/link/transport.h"
#include "machine/link/waits.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/probe/tool_length.h"
#include "machine/run/din_errors.h"
#include "machine/run/nc_tokens.h"
#include "machine/run/run_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "platform/codepage.h"
#include "platform/folders.h"

namespace {

// Translates the text of "Tools.znc" into the records of gToolChangeProgram and runs them from a
// given record. LoadToolChangeProgram reads the file and hands its text to
// CompileToolChangeProgram, which turns each command line into one record and notes in gToolTable
// where each tool's routine starts. Jump targets are filled in after the last line, once the
// labels are known. RunToolChangeList then steps through the records with a handler per code,
// until a return without an open call, an error or an abort. A program has to be compiled before a
// run, since the run relies on gToolChangeLastRecord.
constexpr int16_t kErrToolNotNumber = 166;
constexpr int16_t kErrToolRange = 167;
constexpr int16_t kErrNotConnected = 35;
constexpr int kMaxCalls = 15;

std::string UpperCase(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Labels compare in their first 8 characters.
std::string LabelKey(const std::string& label) {
  // Shorter labels are padded with blanks, so keys are equal only if the labels agree in full or
  // in their first 8 characters: CLAMPOPEN1 and CLAMPOPEN2 are the same label here. The case of
  // the letters is kept.
  std::string key = label.substr(0, 8);
  key.resize(8, ' ');
  return key;
}

// A jump still waiting for its target: the record whose x is filled in later, and the text line to
// report if no such label turns up.
struct Jump {
  std::string target;
  int32_t record = 0;
  int32_t line = 0;
};

// The state of one compilation. Line counts text lines and record counts stored records; they
// drift apart because empty lines advance only the line.
struct Compilation {
  const NcLineTokens* tokens = nullptr;
  std::vector<std::pair<std::string, int32_t>> labels;
  std::vector<Jump> jumps;
  int32_t record = 0;
  int32_t line = 0;
};

// Callers count the words of a command from 1 to Count.
const std::string& Word(const Compilation& c, int i) { return c.tokens->words[static_cast<size_t>(i)]; }
int16_t Count(const Compilation& c) { return c.tokens->count; }
char LetterOf(const std::string& w) { return w.empty() ? '\0' : w[0]; }
// A letter alone is no number, so a word such as "X" fails here instead of reading as 0.
bool NumberOf(const std::string& w, float& v) { return w.size() > 1 && ParseNumericView(std::string_view(w).substr(1), v); }
int32_t Nearest(double v) { return static_cast<int32_t>(RoundHalfEven(v)); }
// A length or step count into its 32-bit field: 19 when the value, or the
// number as written (x 100, before single precision), leaves the field, so
// that a coordinate never wraps round into a move the other way.
int16_t Store(double value, double asWritten, int32_t& out) {
  constexpr double kTop = INT32_MAX;
  // Written as a negated comparison so that a value that is not a number is refused too, as every
  // comparison with it is false. Without the test the cast below would be undefined for a value
  // too large.
  if (!(std::fabs(value) <= kTop) || !(std::fabs(asWritten) <= kTop)) return kErrRange;
  out = static_cast<int32_t>(value);
  return 0;
}

// Runs before the line's command is compiled, so c.record is the number that command will get.
// TMEASURE fills entry 0 and TOOL1 to TOOL20 the entry of that number; these names do not enter
// the label list, so a jump cannot aim at them. TOOL alone is an ordinary label, TOOLX gives
// kErrToolNotNumber and TOOL2.5 kErrToolRange. If a tool's label occurs twice, the later one
// counts.
int16_t Label(Compilation& c) {
  const std::string& label = c.tokens->label;
  if (label.empty()) return 0;
  const std::string upper = UpperCase(label);
  if (upper == "TMEASURE") {
    gToolTable[0].routineStart = c.record;
    return 0;
  }
  if (upper.size() > 4 && upper.compare(0, 4, "TOOL") == 0) {
    float v = 0;
    if (!ParseNumericView(std::string_view(upper).substr(4), v)) return kErrToolNotNumber;
    if (v != std::floor(v) || v < 1 || v > 20) return kErrToolRange;
    gToolTable[static_cast<size_t>(v)].routineStart = c.record;
    return 0;
  }
  if (c.labels.size() >= static_cast<size_t>(kToolChangeRecords)) return kToolProgramTooLong;
  c.labels.emplace_back(LabelKey(label), c.record);
  return 0;
}

int16_t AddJump(Compilation& c, const std::string& target) {
  if (c.jumps.size() >= static_cast<size_t>(kToolChangeRecords)) return kToolProgramTooLong;
  // The record's x stays 0 until CompileToolChangeProgram has read all lines, as the label may
  // stand further down.
  c.jumps.push_back({LabelKey(target), c.record, c.line});
  return 0;
}

// Collects the axis words of a G00 or G01 into one record. Each letter may occur once, and
// axisMask gets a bit per axis named, so the run can tell an axis at 0 from one not mentioned.
int16_t Move(Compilation& c, ProgramRecord& r) {
  if (Count(c) == 0) return kErrWord;
  std::string seen;
  for (int i = 1; i <= Count(c); ++i) {
    const std::string& w = Word(c, i);
    const char letter = LetterOf(w);
    if (seen.find(letter) != std::string::npos) return kErrTwice;
    seen.push_back(letter);
    float v = 0;
    double h = 0;  // the number as written, x 100
    if (w.size() < 2 || !ParseNumericView(std::string_view(w).substr(1), v, h)) return kErrWord;
    const double d = v;
    // Lengths are kept in hundredths times gStepFactor: with a factor of 1, X12.5 becomes 1250.
    const double length = RoundHalfEven(d * 100 * gStepFactor), written = RoundHalfEven(h * gStepFactor);
    int16_t e = 0;
    switch (letter) {
      case 'X': e = Store(length, written, r.x), r.axisMask |= 1; break;
      case 'Y': e = Store(length, written, r.y), r.axisMask |= 2; break;
      // Z is stored with its sign turned, so Z5 gives -500 at a factor of 1. The second argument
      // needs no turning, as Store looks only at its size.
      case 'Z': e = Store(-length, written, r.z), r.axisMask |= 4; break;
      case 'U': {
        // U and C are stored in steps, not hundredths. A step size of 0 or less is replaced by 1,
        // which avoids a division by zero.
        const float step = gAxisTravelPerStep[3] > 0 ? gAxisTravelPerStep[3] : 1.0f;
        e = Store(std::floor(d * 100 / step + 0.5), std::floor(h / step + 0.5), r.u), r.axisMask |= 8;
        break;
      }
      case 'C': {
        const float step = gZarnCAxisAnglePerStep > 0 ? gZarnCAxisAnglePerStep : 1.0f;
        e = Store(std::floor(d * 100 / step + 0.5), std::floor(h / step + 0.5), r.value44), r.axisMask |= 0x20;
        break;
      }
      case 'F':
        // A feed is accepted only after another word, so a line cannot set the feed without naming
        // an axis.
        if (i == 1) return kErrWord;
        if (!(v > 0) || !(v < static_cast<float>(gCutMaxFeed[0]) + 1)) return kErrRange;
        // Rounded to two decimals. A record without F keeps feed 0, which the run takes as "leave
        // the feed as it is".
        r.feed = static_cast<float>(std::floor(d * 100 + 0.5) / 100);
        break;
      default:
        return kErrWord;
    }
    if (e != 0) return e;
  }
  return 0;
}

// A word letter n.s with n in 1..top and the state from the fraction
// (times scale, to the nearest): 0 or 1 (G21), 0 or 10 (M10, M15).
int16_t NumberAndState(const std::string& w, char letter, int32_t top, double scale, int32_t on, int32_t& n,
                       int32_t& s) {
  float v = 0;
  if (LetterOf(w) != letter || !NumberOf(w, v)) return kErrWord;
  n = static_cast<int32_t>(std::floor(v));
  // Rounding is needed because the number is single precision: the fraction of B3.1 times 10 comes
  // out close to 1, not exactly 1. O2.10 gives relay 2 and state 10, while B3.5 gives 5 and is
  // refused.
  s = Nearest((static_cast<double>(v) - n) * scale);
  if (n < 1 || n > top || (s != 0 && s != on)) return kErrRange;
  return 0;
}

// The axis words only name axes here, so their number has to be 0, as in "X0".
int16_t ReferenceRun(Compilation& c, ProgramRecord& r) {
  std::string seen;
  for (int i = 1; i <= Count(c); ++i) {
    const std::string& w = Word(c, i);
    const char letter = LetterOf(w);
    static constexpr std::string_view kAxes = "XYZUC";
    static constexpr int32_t kBits[] = {1, 2, 4, 8, 0x20};
    const size_t at = kAxes.find(letter);
    if (at == std::string_view::npos || letter == '\0') return kErrWord;
    if (seen.find(letter) != std::string::npos) return kErrTwice;
    seen.push_back(letter);
    float v = 0;
    if (!NumberOf(w, v)) return kErrWord;
    if (v != 0) return kErrRange;
    r.axisMask |= kBits[at];
  }
  // Without words the run covers X, Y, Z and U; C takes part only when it is named.
  if (r.axisMask == 0) r.axisMask = 15;
  return 0;
}

// Turns one command into the code and fields of its record. G commands keep their number as code
// and M commands get theirs plus 100, so M10 becomes 110. The fields are reused by code: axisMask
// holds axes, a wanted state, a speed, an output value or a dwell, and param1 a flag, relay mask
// or input. A new command needs a handler in kToolRows as well.
int16_t CompileCommand(Compilation& c, ProgramRecord& r) {
  const std::string& cmd = c.tokens->command;
  const int16_t n = Count(c);
  auto noWords = [&](int16_t code) -> int16_t {
    if (n != 0) return kErrTooMany;
    r.code = code;
    return 0;
  };
  auto labelJump = [&](int16_t code) -> int16_t {
    if (n == 0) return kErrNoLabel;
    if (n > 1) return kErrTooMany;
    r.code = code;
    return AddJump(c, Word(c, 1));
  };
  if (cmd == "G00" || cmd == "G01") {
    r.code = cmd == "G01" ? 1 : 0;
    return Move(c, r);
  }
  if (cmd == "G20") return labelJump(20);
  if (cmd == "G22") return labelJump(22);
  if (cmd == "G21") {
    if (n < 2) return kErrTooFew;
    if (n > 2) return kErrTooMany;
    if (LetterOf(Word(c, 1)) != 'B') return kErrWord;
    int32_t bit = 0, s = 0;
    if (int16_t e = NumberAndState(Word(c, 1), 'B', 16, 10, 1, bit, s)) return e;
    r.code = 21;
    // Flags are written from 1 and tested from bit 0: B11.1 is stored as bit 10 with wanted state
    // 1, which tests the highest phase bit of gToolChangeFlags.
    r.param1 = static_cast<int16_t>(bit - 1);
    r.axisMask = s;
    return AddJump(c, Word(c, 2));
  }
  if (cmd == "G74") return noWords(74);
  if (cmd == "G76") {
    r.code = 76;
    return ReferenceRun(c, r);
  }
  if (cmd == "G77") return noWords(77);
  if (cmd == "G90") return noWords(90);
  if (cmd == "G91") return noWords(91);
  if (cmd == "G99") return noWords(99);
  if (cmd == "M02" || cmd == "M03" || cmd == "M04") {
    // Only "C", with an optional speed word of a fourth-axis spindle;
    // anything else leaves the line a move of no axis.
    if (n < 1 || n > 2 || LetterOf(Word(c, 1)) != 'C') return 0;
    float speed = 0;
    if (n == 2) {
      if (cmd == "M02" || LetterOf(Word(c, 2)) != 'S') return 0;
      if (!NumberOf(Word(c, 2), speed)) return kErrWord;
      if (speed != std::floor(speed) || speed < 1 || speed > 32767) return kErrRange;
    }
    r.code = cmd == "M02" ? 102 : cmd == "M03" ? 103 : 104;
    // Without an S word this is 0, which Spindle takes as no speed given.
    r.axisMask = static_cast<int32_t>(speed);
    return 0;
  }
  if (cmd == "M10") {
    if (n == 0) return kErrNoLabel;
    if (n > 1) return kErrTooMany;
    int32_t relay = 0, s = 0;
    if (int16_t e = NumberAndState(Word(c, 1), 'O', 8, 100, 10, relay, s)) return e;
    const int32_t bit = 1 << (relay - 1);
    r.code = 110;
    r.axisMask = s;
    // The mask is ready for use by Relay: O3 stores 4, to be ORed in and switch relay 3 off; O3.10
    // stores 251, to be ANDed and switch it on.
    r.param1 = static_cast<int16_t>(s == 0 ? bit : 255 - bit);
    return 0;
  }
  if (cmd == "M15") {
    if (n > 1) return kErrTooMany;
    if (n == 0) return kErrWord;
    int32_t input = 0, s = 0;
    if (int16_t e = NumberAndState(Word(c, 1), 'I', 5, 100, 10, input, s)) return e;
    r.code = 115;
    r.param1 = static_cast<int16_t>(input);
    r.axisMask = s;
    return 0;
  }
  if (cmd == "M20") return noWords(120);
  if (cmd == "M25") {
    if (n > 1) return kErrTooMany;
    float v = 0;
    if (n == 0 || LetterOf(Word(c, 1)) != 'U' || !NumberOf(Word(c, 1), v)) return kErrWord;
    if (v < 0 || v > 25) return kErrRange;
    r.code = 125;
    // Scales 0 to 25 onto 0 to 255, rounding down: U10 gives 102 and U12.5 gives 127.
    r.axisMask = static_cast<int32_t>(std::floor(static_cast<double>(v) * 255 / 25));
    return 0;
  }
  if (cmd == "M30") {
    if (n > 1) return kErrTooMany;
    float v = 0;
    if (n == 0 || LetterOf(Word(c, 1)) != 'P' || !NumberOf(Word(c, 1), v) || v != std::floor(v) || v < 1)
      return kErrWord;
    r.code = 130;
    r.axisMask = static_cast<int32_t>(v);
    return 0;
  }
  if (cmd == "M98") return noWords(198);
  return kErrWord;
}

}  // namespace

// The start is a position counted from 1. A start outside the text gives an empty string, and the
// last line needs no line end.
std::string GetTextLineAt(int32_t start, std::string_view text) {
  if (start < 1 || static_cast<size_t>(start) > text.size()) return {};
  const std::string_view rest = text.substr(static_cast<size_t>(start - 1));
  const size_t end = rest.find("\r\n");
  return std::string(end == std::string_view::npos ? rest : rest.substr(0, end));
}

int32_t CountTextLines(std::string_view text) {
  if (text.empty()) return 0;
  int32_t n = 1;
  // A line end at the very end of the text opens no further line: "a\r\nb\r\n" has two lines, the
  // same as "a\r\nb".
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2))
    if (at + 2 < text.size()) ++n;
  return n;
}

// Makes one pass over the lines and a second over the collected jumps. It stops at the first
// error, with the code in result and the line in gToolChangeErrorLineNo; a result of 0 means every
// jump has its target.
void CompileToolChangeProgram(std::string_view text, int16_t& result) {
  result = 0;
  gToolChangeErrorLineNo = 0;
  // -1 marks a tool without a routine, which ChangeToolByMacros tests before it moves anything.
  // Old starts would point into the new program.
  for (ToolEntryRecord& t : gToolTable) t.routineStart = -1;
  gToolChangeProgram.fill(ProgramRecord{});
  Compilation c;
  NcLineTokens tokens;
  c.tokens = &tokens;
  const int32_t lines = CountTextLines(text);
  int32_t at = 1;
  for (c.line = 1; c.line <= lines; ++c.line) {
    std::string line = GetTextLineAt(at, text);
    // Has to come before FormatCncLine, which may change the length; the 2 is for the line end.
    at += static_cast<int32_t>(line.size()) + 2;
    if (!line.empty()) line = FormatCncLine(line, static_cast<int16_t>(std::min<size_t>(line.size(), 32767)));
    TokenizeCncLine(line, tokens);
    // Such lines take no record, so they cost no room and a run never meets them.
    if (line.empty() || tokens.count == -1) continue;
    int16_t e = 0;
    if (tokens.overflow) e = kErrTooMany;
    // The closing record needs the last place.
    if (e == 0 && c.record >= kToolChangeRecords - 1) e = kToolProgramTooLong;
    if (e == 0) e = Label(c);
    // The index is held inside the array because this reference is formed even when the program is
    // already too long.
    ProgramRecord& r = gToolChangeProgram[static_cast<size_t>(std::min(c.record, kToolChangeRecords - 1))];
    if (e == 0) {
      r = ProgramRecord{};
      r.stepNo = c.line;
      e = CompileCommand(c, r);
      // A code of no row in kCommandCodes would be skipped by every reader.
      if (e == 0 && !CodeWrittenBy(r.code, kByToolProgram)) e = kErrWord;
    }
    if (e != 0) {
      result = e;
      gToolChangeErrorLineNo = c.line;
      return;
    }
    ++c.record;
  }
  ProgramRecord& end = gToolChangeProgram[static_cast<size_t>(c.record)];
  end = ProgramRecord{};
  // A closing return, so that a last routine without its own G99 still ends properly.
  end.code = 99;
  gToolChangeLastRecord = c.record;
  for (const Jump& j : c.jumps) {
    bool found = false;
    for (const auto& [name, record] : c.labels) {
      // The first label with the key wins, unlike the tool labels, where the last one does.
      if (name != j.target) continue;
      gToolChangeProgram[static_cast<size_t>(j.record)].x = record;
      found = true;
      break;
    }
    if (!found) {
      result = kErrNoLabel;
      gToolChangeErrorLineNo = j.line;
      return;
    }
  }
}

// Result is -2 without the file, -1 with fewer than three lines, and otherwise what the compiler
// gives. In the first two cases the program compiled before stays in force.
void LoadToolChangeProgram(int16_t& result) {
  const std::string path = AddTrailingBackslash(GetProgramFolder()) + "Tools.znc";
  result = 0;
  if (!DoesFileExist(path)) {
    result = -2;
    return;
  }
  // Binary mode keeps "\r\n" as it is; text mode on Windows would turn it into "\n", and the line
  // searches would find nothing.
  std::ifstream in(path, std::ios::binary);
  const std::string text = OemToUtf8(std::string(std::istreambuf_iterator<char>(in), {}));
  if (CountTextLines(text) < 3) {
    result = -1;
    return;
  }
  const size_t first = text.find("\r\n");
  const size_t second = text.find("\r\n", first + 2);
  CompileToolChangeProgram(std::string_view(text).substr(second + 2), result);
}

namespace {

// A stop goes to both kinds of spindle if both are fitted. A start goes to only one, the
// fourth-axis spindle first; the other kind takes gCSpindleSpeed and ignores the S word.
void Spindle(const ProgramRecord& r, int16_t& err) {
  const bool newestC = ZarnIsNewest() && gCAxisPresent != 0;
  const bool spindleAxis = ZarnHas(kCapFourthAxis) && gUAxisInstalled != 0;
  if (r.code == 102) {
    if (spindleAxis) {
      StopZarnSpindle(err);
      ZarnManualView().ShowTurningFeedRate(0);
    }
    if (err == 0 && newestC) {
      int16_t on = 0, dir = 0;
      int32_t rpm = 0;
      SetZarnSpindleState(on, dir, rpm, err);
    }
    return;
  }
  const bool clockwise = r.code == 103;
  if (spindleAxis) {
    // Without a speed word the spindle axis is not started at speed 0.
    if (r.axisMask <= 0) return;
    SetZarnSpindle(static_cast<int16_t>(r.axisMask & 0x7FFF), clockwise ? 0 : 255, err);
    ZarnManualView().ShowTurningFeedRate(gZarnSpindleAxisShownSpeed);
  } else if (newestC) {
    int16_t on = 1, dir = clockwise ? 0 : 1;
    int32_t rpm = gCSpindleSpeed;
    SetZarnSpindleState(on, dir, rpm, err);
  }
}

// Changes one bit of gZarnOutputFlags, where a cleared bit means on, and sends the whole set.
// SetZarnRelay is told only after the sending succeeded.
void Relay(const ProgramRecord& r, int16_t& err) {
  const bool on = r.axisMask != 0;
  if (on) gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags & r.param1);
  else gZarnOutputFlags = static_cast<int16_t>(gZarnOutputFlags | r.param1);
  SendZarnOutputState(err);
  if (err != 0 || gZarnAbortRequested != 0) return;
  // Gets the single relay bit back from the mask: 251 for "on" gives 4, which is relay 3.
  const int16_t bits = on ? static_cast<int16_t>(255 - r.param1) : r.param1;
  for (int16_t n = 1; n <= 8; ++n)
    if (bits == (1 << (n - 1))) SetZarnRelay(n, on);
}

// Where the routine stands: the record to run next and the calls open.
struct ToolRun {
  int32_t r = 0;
  int depth = 0;
  // Used from index 1, so depth is both the number of open calls and the place of the last one.
  std::array<int32_t, kMaxCalls + 1> calls{};
  bool end = false;
  DirectMotion port;
};

using ToolRow = void (*)(ToolRun&, const ProgramRecord&, int16_t&);

void Move(ToolRun& t, const ProgramRecord& rec, int16_t& err) {
  if (rec.feed > 0) gZarnFeed = rec.feed;
  ZarnManualView().ShowFeedRate();
  if (ZarnIsNewest() && gCAxisPresent != 0)
    MoveZarnAbsoluteMulti(static_cast<int16_t>(rec.axisMask), rec.code, rec.x, rec.y, rec.z, rec.u, rec.value44,
                          err);
  else
    MoveZarnAbsolute(t.port, static_cast<int16_t>(rec.axisMask), rec.code, rec.x, rec.y, rec.z, rec.u, err);
}

// One less than the target, because the run loop adds 1 after each handler: a jump to record 12
// sets 11. FlagJump and Call do the same.
void Jump(ToolRun& t, const ProgramRecord& rec, int16_t&) { t.r = rec.x - 1; }

void FlagJump(ToolRun& t, const ProgramRecord& rec, int16_t&) {
  const bool set = rec.param1 >= 0 && rec.param1 < 16 && (gToolChangeFlags & (1 << rec.param1)) != 0;
  // Jumps when the flag has the wanted state, so B11 without a fraction jumps when the bit is
  // clear.
  if (set == (rec.axisMask != 0)) t.r = rec.x - 1;
}

void Call(ToolRun& t, const ProgramRecord& rec, int16_t& err) {
  if (t.depth + 1 > kMaxCalls) {
    err = kErrNesting;
    return;
  }
  // Saves the record of the call itself. Return puts it back and the loop's step leads on to the
  // record after it.
  t.calls[static_cast<size_t>(++t.depth)] = t.r;
  t.r = rec.x - 1;
}

// Without an open call the return ends the whole routine.
void Return(ToolRun& t, const ProgramRecord&, int16_t&) {
  if (t.depth > 0) t.r = t.calls[static_cast<size_t>(t.depth--)];
  else t.end = true;
}

// Adapts a function that needs only err to the form of a table row.
template <void (*Op)(int16_t&)>
void Plain(ToolRun&, const ProgramRecord&, int16_t& err) {
  Op(err);
}

void Reference(ToolRun&, const ProgramRecord& rec, int16_t& err) {
  RunZarnReferenceRun(static_cast<int16_t>(rec.axisMask), err);
}
void Absolute(ToolRun&, const ProgramRecord&, int16_t&) { gToolProgramRelative = 0; }
// The mode outlasts the routine: RunToolChangeList does not reset it, whereas ChangeToolByMacros
// does once before its first routine.
void Relative(ToolRun&, const ProgramRecord&, int16_t&) { gToolProgramRelative = -1; }
void SpindleRow(ToolRun&, const ProgramRecord& rec, int16_t& err) { Spindle(rec, err); }
void RelayRow(ToolRun&, const ProgramRecord& rec, int16_t& err) { Relay(rec, err); }
void WaitInputs(ToolRun&, const ProgramRecord& rec, int16_t& err) { ShowZarnWaitStatus(rec, err); }

void AllOff(ToolRun&, const ProgramRecord&, int16_t& err) {
  // All eight bits set means all relays off.
  gZarnOutputFlags = 255;
  SendZarnOutputState(err);
}

// The value is the machine's from now on, as a program's M25 is: a run that
// goes on after a stop sets the output to it again.
void Analogue(ToolRun&, const ProgramRecord& rec, int16_t& err) {
  gZarnAnalogValue = static_cast<int16_t>(rec.axisMask & 0xFFFF);
  SetZarnAnalogVoltage(gZarnAnalogValue, err);
}

void Dwell(ToolRun&, const ProgramRecord& rec, int16_t&) { WaitTicksOrStop(rec.axisMask * 55); }

// One row per code of kCommandCodes, in its order. The compiler of
// "Tools.znc" writes only the handled codes (it refuses every other word), so
// a kSkipped code never reaches this run. kSkipped is a function that does
// nothing rather than nullptr: a sanitizer's build takes no test of a
// function against nullptr at compile time.
void Skipped(ToolRun&, const ProgramRecord&, int16_t&) {}
constexpr ToolRow kSkipped = Skipped;
struct ToolCodeRow {
  int16_t code;
  ToolRow handler;
};

constexpr ToolCodeRow kToolRows[] = {
    {0, Move}, {1, Move}, {2, kSkipped}, {3, kSkipped}, {20, Jump}, {21, FlagJump}, {22, Call},
    {24, kSkipped}, {36, kSkipped}, {37, kSkipped}, {54, kSkipped}, {60, kSkipped}, {61, kSkipped},
    {74, Plain<MoveToWorkZeroPoint>}, {76, Reference}, {77, Plain<MoveToUnclampPosition>},
    {79, kSkipped}, {81, kSkipped}, {85, kSkipped}, {87, kSkipped}, {88, kSkipped}, {89, kSkipped},
    {90, Absolute}, {91, Relative}, {93, kSkipped}, {94, kSkipped}, {95, kSkipped}, {96, kSkipped},
    {98, kSkipped}, {99, Return}, {100, kSkipped}, {101, kSkipped}, {102, SpindleRow}, {103, SpindleRow},
    {104, SpindleRow}, {105, kSkipped}, {106, kSkipped}, {110, RelayRow}, {115, WaitInputs}, {116, kSkipped},
    {117, kSkipped}, {120, AllOff}, {125, Analogue}, {130, Dwell}, {135, kSkipped}, {145, kSkipped},
    {154, kSkipped}, {170, kSkipped}, {171, kSkipped}, {198, Plain<RunToolLengthMeasurement>},
    {201, kSkipped}, {202, kSkipped}, {203, kSkipped}, {204, kSkipped}, {260, kSkipped}, {261, kSkipped},
    {281, kSkipped}, {300, kSkipped}, {301, kSkipped}, {302, kSkipped}, {304, kSkipped}, {305, kSkipped},
    {306, kSkipped}, {307, kSkipped}, {309, kSkipped}, {310, kSkipped}, {311, kSkipped}, {312, kSkipped},
    {313, kSkipped}, {314, kSkipped}, {315, kSkipped}, {316, kSkipped}, {317, kSkipped}, {318, kSkipped},
    {319, kSkipped}, {320, kSkipped}, {321, kSkipped}, {322, kSkipped}, {323, kSkipped}, {324, kSkipped},
    {325, kSkipped}, {326, kSkipped}, {334, kSkipped}, {338, kSkipped}, {361, kSkipped}, {381, kSkipped},
    {396, kSkipped}, {397, kSkipped}, {398, kSkipped}, {400, kSkipped}, {410, kSkipped}, {411, kSkipped},
    {424, kSkipped}, {498, kSkipped}, {500, kSkipped}, {501, kSkipped}, {524, kSkipped}, {598, kSkipped},
    {624, kSkipped}, {696, kSkipped}, {697, kSkipped}, {698, kSkipped}, {700, kSkipped}, {800, kSkipped},
    {2054, kSkipped},
};
static_assert(EveryCodeHasItsRow<CodeWithoutRow(kToolRows)>());

// The codes the compiler of "Tools.znc" writes are the ones its run handles.
constexpr bool ToolRowsMatchTheirWriter() {
  for (const ToolCodeRow& row : kToolRows)
    if ((row.handler != kSkipped) != CodeWrittenBy(row.code, kByToolProgram)) return false;
  return true;
}
static_assert(ToolRowsMatchTheirWriter(), "a code the tool-change compiler writes has no handler, or the reverse");

}  // namespace

// Runs from record start until the routine returns, fails or is aborted. A negative start, such as
// the -1 of a tool without a routine, runs nothing and reports no error. An abort does not set err
// by itself, so callers also have to look at gZarnAbortRequested.
void RunToolChangeList(int32_t start, int16_t& err) {
  err = 0;
  const float savedFeed = gZarnFeed;
  ToolRun t;
  t.r = start;
  for (;;) {
    // Asked before every record, so a connection lost in mid-routine stops it before the next
    // command.
    if (gZarnConnected != -1) {
      err = kErrNotConnected;
      break;
    }
    if (gZarnAbortRequested != 0) break;
    if (t.r < 0 || t.r > gToolChangeLastRecord) break;
    const ProgramRecord& rec = gToolChangeProgram[static_cast<size_t>(t.r)];
    if (ToolRow row = HandlerOfCode(kToolRows, rec.code)) row(t, rec, err);
    if (t.end || err != 0 || gZarnAbortRequested != 0) break;
    ++t.r;
  }
  // Every way out of the loop passes here, so an F word in a routine does not change the feed for
  // what follows.
  gZarnFeed = savedFeed;
  ClearZarnIoBuffers();
}
