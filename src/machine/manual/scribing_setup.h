// Scribing as its dialog and table set it up: the stroke of the dialog
// (gZarnScribeStroke: from X, Y, to X, Y, depth; 1/100 mm from the active
// zero point, the depth downward), the table of 51 strokes, the checks of
// depth and points against the travel, the texts of the point fields, and
// the table run with relay 6 around its strokes (machine thread).
#pragma once
#include <array>
#include <cstdint>
#include <string>

// One stroke of the table; a row takes part once it has been entered.
struct ScribeTableRow {
  int32_t fromX = 0, fromY = 0, toX = 0, toY = 0;
  bool used = false;
  bool operator==(const ScribeTableRow&) const = default;
};
constexpr int kScribeTableRows = 51;
// ResetMachineState (machine/state.h) puts the table back as at program start.
inline std::array<ScribeTableRow, kScribeTableRows> gScribeTable{};

// Depth above which the dialog asks before scribing (1/100 mm).
constexpr int32_t kScribeDeepDepth = 500;

// A character typed into a point field: true when the field takes it
// (backspace, blank, + , - . and digits).
bool ScribePointCharAccepted(char c);
// The point text after Enter or leaving the field: the typed text read as a
// coordinate pair, a part left out taken from the previous text.
std::string ReadScribePointText(const std::string& typed, const std::string& previous);
// A point text as 1/100 mm (each part's leading number x 100, halves to even).
void ScribePointOf(const std::string& text, int32_t& x, int32_t& y);
// The dialog's point text (two decimals) and the table's (shortest form).
std::string ScribeDialogPointText(int32_t x, int32_t y);
std::string ScribeTablePointText(const ScribeTableRow& row, bool end);
// The depth field's text as 1/100 mm (leading number x 100, halves to even).
int32_t ScribeDepthOf(const std::string& text);
// The dialog's opening: a stored depth of 0 becomes 0.20 mm.
void PrepareScribeDialog();

// The checks before any motion: 0 when the depth (0 .. Z travel) and the
// points (inside the X and Y travel from the active zero point) are fine,
// else the text to show (4375 for the depth, one of its own for a point).
int32_t CheckScribeDepth(int32_t depth);
int32_t CheckScribePoint(int32_t x, int32_t y);
// The same for the dialog's stroke and for every used row of a table.
int32_t CheckScribeStroke();
int32_t CheckScribeTable(const std::array<ScribeTableRow, kScribeTableRows>& table);

// The table run (machine thread): relay 6 on, every used row's stroke at
// gZarnScribeStroke's depth, relay 6 off on every way out; message frame,
// disabled controls and the machining time around it.
void RunScribingTable();
