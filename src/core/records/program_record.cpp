// Command-code mapping and the text form of program-list records.
#include "core/records/program_record.h"

#include <charconv>
#include <climits>
#include <cstdio>

namespace {

// Converts command codes to and from G and M words, and program records to and from a
// comma-separated line of 15 numbers. Both M directions read one exception table, so a new pair
// here changes both. The line has no field for elementNo, param5, param6 or feed, so writing a
// record and reading it back resets them to 0.
struct MWordException {
  int16_t word;
  int16_t code;
};
constexpr MWordException kMWordExceptions[] = {
    {76, 500}, {80, 325}, {81, 310}, {82, 311}, {83, 322}, {84, 323}};

int32_t ClampToInt16(int32_t v) {
  if (v < -32768) return -32768;
  if (v > 32767) return 32767;
  return v;
}

}  // namespace

int16_t CommandCodeOfGWord(int16_t g) { return g; }

int16_t CommandCodeOfMWord(int16_t m) {
  for (const auto& e : kMWordExceptions)
    if (e.word == m) return e.code;
  return static_cast<int16_t>(100 + m);
}

// Code 325 gives M80 through the table, 103 gives M03, and 180 gives an empty string because M80
// is not coded there. Codes 54 and 2054 both give G54, so the word does not bring 2054 back.
std::string DinWordOfCommandCode(int16_t code) {
  char buf[8];
  for (const auto& e : kMWordExceptions) {
    if (e.code == code) {
      std::snprintf(buf, sizeof buf, "M%02d", e.word);
      return buf;
    }
  }
  if (code == kCmdSelectZeroPoint) return "G54";
  if (code >= 0 && code < 100) {
    std::snprintf(buf, sizeof buf, "G%02d", code);
    return buf;
  }
  if (code >= 100 && code < 200) {
    int16_t m = static_cast<int16_t>(code - 100);
    // These M numbers are coded elsewhere, so 100 + number is no M word.
    for (const auto& e : kMWordExceptions)
      if (e.word == m) return "";
    std::snprintf(buf, sizeof buf, "M%02d", m);
    return buf;
  }
  return "";
}

std::string ProgramRecordToText(const ProgramRecord& r) {
  // The order is that of the line, with code before axisMask, unlike the struct. A stepNo of 40000
  // is written as 32767.
  const int32_t v[15] = {ClampToInt16(r.stepNo), ClampToInt16(r.code), ClampToInt16(r.axisMask),
                         ClampToInt16(r.param1), ClampToInt16(r.param2), ClampToInt16(r.param3),
                         ClampToInt16(r.param4), r.x, r.y, r.z, r.u, r.value44, r.value48,
                         r.value52, r.value56};
  std::string out;
  out.reserve(96);
  char buf[16];
  for (int i = 0; i < 15; ++i) {
    if (i) out += ',';
    auto res = std::to_chars(buf, buf + sizeof buf, v[i]);
    out.append(buf, res.ptr);
  }
  return out;
}

bool ProgramRecordFromText(const std::string& line, int32_t stepNo, ProgramRecord& rec) {
  int64_t v[15];
  const char* p = line.data();
  const char* end = p + line.size();
  for (int i = 0; i < 15; ++i) {
    while (p < end && *p == ' ') ++p;
    // from_chars accepts a minus but no plus sign, so a plus is skipped first.
    if (p < end && *p == '+') ++p;
    auto res = std::from_chars(p, end, v[i]);
    if (res.ec != std::errc()) return false;
    p = res.ptr;
    while (p < end && *p == ' ') ++p;
    if (i < 14) {
      if (p >= end || *p != ',') return false;
      ++p;
    }
  }
  while (p < end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
  if (p != end) return false;
  // The stepNo field must fit 16 bits too, although the caller's stepNo then replaces it.
  for (int i = 0; i < 7; ++i)
    if (v[i] < -32768 || v[i] > 32767) return false;
  for (int i = 7; i < 15; ++i)
    if (v[i] < INT32_MIN || v[i] > INT32_MAX) return false;
  ProgramRecord r;
  r.stepNo = stepNo;
  r.code = static_cast<int16_t>(v[1]);
  r.axisMask = static_cast<int32_t>(v[2]);
  r.param1 = static_cast<int16_t>(v[3]);
  r.param2 = static_cast<int16_t>(v[4]);
  r.param3 = static_cast<int16_t>(v[5]);
  r.param4 = static_cast<int16_t>(v[6]);
  r.x = static_cast<int32_t>(v[7]);
  r.y = static_cast<int32_t>(v[8]);
  r.z = static_cast<int32_t>(v[9]);
  r.u = static_cast<int32_t>(v[10]);
  r.value44 = static_cast<int32_t>(v[11]);
  r.value48 = static_cast<int32_t>(v[12]);
  r.value52 = static_cast<int32_t>(v[13]);
  r.value56 = static_cast<int32_t>(v[14]);
  rec = r;
  return true;
}

// ProgramRecordFromText accepts these codes like the others, so leaving them out is up to its
// caller.
bool IsProgramListTextOnlyCode(int16_t code) {
  return code == 60 || code == 61 || code == 260 || code == 261 || code == 400;
}
