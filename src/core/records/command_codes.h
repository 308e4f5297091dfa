// The one list of the command codes a program list holds: each code, the DIN
// word that gives it and who writes it. Every reader of program records (the
// run, the simulation, the tool-change program) and the typed block keeps a
// table with one row per code of this list, in its order, and checks it at
// compile time with CodeWithoutRow, so a new code cannot be written before
// every reader says what it does with it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

// Who writes a code: bits of CommandCodeRow::writers.
enum CodeWriter : uint8_t {
  kByDin = 1,          // the DIN interpreter (CNC editor, DIN files)
  kByLinker = 2,       // the drawing linker and its tool paths
  kByToolProgram = 4,  // the compiler of the tool-change program "Tools.znc"
};

struct CommandCodeRow {
  int16_t code;
  std::string_view word;  // the DIN word that gives the code, empty for none
  uint8_t writers;        // CodeWriter bits
};

// Sorted by code. A new code gets its row here first; the build then names it
// in every reader that still lacks its row.
inline constexpr CommandCodeRow kCommandCodes[] = {
    {0, "G00", kByDin | kByLinker | kByToolProgram},
    {1, "G01", kByDin | kByLinker | kByToolProgram},
    {2, "G02", kByDin | kByLinker},
    {3, "G03", kByDin | kByLinker},
    {20, "G20", kByDin | kByToolProgram},
    {21, "G21", kByToolProgram},  // the tool-change program's jump on a flag bit
    {22, "G22", kByDin | kByToolProgram},
    {24, "G24", kByDin},
    {36, "G36", kByDin},
    {37, "G37", kByDin},
    {54, "G54", kByDin | kByLinker},
    {60, "G60", kByDin | kByLinker},
    {61, "G61", kByDin | kByLinker},
    {74, "G74", kByDin | kByToolProgram},
    {76, "G76", kByDin | kByLinker | kByToolProgram},
    {77, "G77", kByDin | kByToolProgram},
    {79, "G79", kByDin | kByLinker},
    {81, "G81", kByDin | kByLinker},
    {85, "G85", kByDin | kByLinker},
    {87, "G87", kByDin},
    {88, "G88", kByDin},
    {89, "G89", kByDin},
    {90, "G90", kByDin | kByLinker | kByToolProgram},
    {91, "G91", kByDin | kByToolProgram},
    {93, "G93", kByDin},
    {94, "G94", kByDin | kByLinker},
    {95, "G95", kByDin | kByLinker},
    {96, "G96", kByDin},
    {98, "G98", kByDin},
    {99, "G99", kByDin | kByLinker | kByToolProgram},
    {100, "M00", 0},  // read from program-list files only
    {101, "M01", kByDin},
    {102, "M02", kByDin | kByLinker | kByToolProgram},
    {103, "M03", kByDin | kByLinker | kByToolProgram},
    {104, "M04", kByDin | kByLinker | kByToolProgram},
    {105, "M05", kByDin | kByLinker},
    {106, "M06", kByDin | kByLinker},
    {110, "M10", kByDin | kByLinker | kByToolProgram},
    {115, "M15", kByDin | kByLinker | kByToolProgram},
    {116, "M16", kByDin},
    {117, "M17", kByDin},
    {120, "M20", kByDin | kByToolProgram},
    {125, "M25", kByDin | kByLinker | kByToolProgram},
    {130, "M30", kByDin | kByLinker | kByToolProgram},
    {135, "M35", kByDin},
    {145, "M45", kByDin},
    {154, "M54", kByDin},
    {170, "M70", kByDin | kByLinker},
    {171, "M71", kByDin | kByLinker},
    {198, "M98", kByDin | kByToolProgram},
    {201, "", kByLinker},
    {202, "", kByDin | kByLinker},  // G02 with steps completed at run time
    {203, "", kByDin | kByLinker},  // G03 likewise
    {204, "", kByLinker},
    {260, "", kByLinker},
    {261, "", kByLinker},
    {281, "", kByLinker},
    {300, "", kByLinker},
    {301, "", kByLinker},
    {302, "", kByLinker},
    {304, "", kByLinker},
    {305, "", kByLinker},
    {306, "", kByLinker},
    {307, "", kByLinker},
    {309, "", kByLinker},
    {310, "M81", kByDin | kByLinker},
    {311, "M82", kByDin | kByLinker},
    {312, "", kByLinker},
    {313, "", kByLinker},
    {314, "", kByLinker},
    {315, "", kByLinker},
    {316, "", kByLinker},
    {317, "", kByLinker},
    {318, "", kByLinker},
    {319, "", kByLinker},
    {320, "", kByLinker},
    {321, "", kByLinker},
    {322, "M83", kByDin | kByLinker},
    {323, "M84", kByDin | kByLinker},
    {324, "", kByLinker},
    {325, "M80", kByDin | kByLinker},
    {326, "", kByLinker},
    {334, "", kByLinker},
    {338, "", kByLinker},
    {361, "", kByLinker},
    {381, "", kByLinker},
    {396, "", kByLinker},
    {397, "", kByLinker},
    {398, "", kByLinker},
    {400, "", kByLinker},
    {410, "", kByLinker},
    {411, "", kByLinker},
    {424, "", kByLinker},
    {498, "", kByLinker},
    {500, "M76", kByDin | kByLinker},
    {501, "", kByLinker},
    {524, "", kByLinker},
    {598, "", kByLinker},
    {624, "", kByLinker},
    {696, "", kByLinker},
    {697, "", kByLinker},
    {698, "", kByLinker},
    {700, "", kByLinker},
    {800, "", kByLinker},
    {2054, "G54", kByDin},  // G54 with a zero-point number
};

inline constexpr size_t kCommandCodeCount = std::size(kCommandCodes);

constexpr bool CommandCodesSorted() {
  for (size_t i = 1; i < kCommandCodeCount; ++i)
    if (kCommandCodes[i - 1].code >= kCommandCodes[i].code) return false;
  return true;
}
static_assert(CommandCodesSorted(), "kCommandCodes must be sorted by code, each code once");

// The index of a code's row, -1 for a code of no row. The compile-time
// checks go by the index: a sanitizer's build does not take a pointer's
// test against nullptr as a constant expression.
constexpr int CommandCodeIndex(int16_t code) {
  size_t lo = 0, hi = kCommandCodeCount;
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (kCommandCodes[mid].code == code) return static_cast<int>(mid);
    if (kCommandCodes[mid].code < code) lo = mid + 1;
    else hi = mid;
  }
  return -1;
}

// The row of a code, nullptr for a code of no row.
constexpr const CommandCodeRow* FindCommandCode(int16_t code) {
  const int i = CommandCodeIndex(code);
  return i < 0 ? nullptr : &kCommandCodes[static_cast<size_t>(i)];
}

// Whether writer may write code (the compilers refuse a word whose code the
// list does not give them).
constexpr bool CodeWrittenBy(int16_t code, CodeWriter writer) {
  const int i = CommandCodeIndex(code);
  return i >= 0 && (kCommandCodes[static_cast<size_t>(i)].writers & writer) != 0;
}

// The code of a DIN word as the list gives it ("G54" gives 54, its first row);
// -1 for a word of no row.
constexpr int16_t CommandCodeOfWord(std::string_view word) {
  for (const CommandCodeRow& row : kCommandCodes)
    if (!word.empty() && row.word == word) return row.code;
  return -1;
}

inline constexpr int16_t kEveryCodeHasItsRow = -1;

// A reader's table against the list: kEveryCodeHasItsRow when it has one row
// per listed code in the list's order and no other, else the first code where
// they part (a listed code the table lacks, or a row of no listed code).
template <class Rows>
constexpr int16_t CodeWithoutRow(const Rows& rows) {
  const size_t N = std::size(rows);
  size_t i = 0;
  for (; i < N && i < kCommandCodeCount; ++i)
    if (rows[i].code != kCommandCodes[i].code)
      return rows[i].code < kCommandCodes[i].code ? rows[i].code : kCommandCodes[i].code;
  if (i < kCommandCodeCount) return kCommandCodes[i].code;
  if (i < N) return rows[i].code;
  return kEveryCodeHasItsRow;
}

// Instantiated with CodeWithoutRow's answer, so that the compiler names the
// code in its message ("[with short int kCode = 130]"):
//   static_assert(EveryCodeHasItsRow<CodeWithoutRow(kRows)>());
template <int16_t kCode>
constexpr bool EveryCodeHasItsRow() {
  static_assert(kCode == kEveryCodeHasItsRow,
                "a reader of program records needs one row per code of kCommandCodes, in its order, and no "
                "other: kCode is the first code where its table and the list part");
  return true;
}

// The handler of a code in a checked reader table (the table is in the list's
// order, so sorted); nullptr for a skipped or unlisted code.
template <class Row, size_t N>
constexpr auto HandlerOfCode(const Row (&rows)[N], int16_t code) -> decltype(rows[0].handler) {
  size_t lo = 0, hi = N;
  while (lo < hi) {
    const size_t mid = (lo + hi) / 2;
    if (rows[mid].code == code) return rows[mid].handler;
    if (rows[mid].code < code) lo = mid + 1;
    else hi = mid;
  }
  return nullptr;
}
