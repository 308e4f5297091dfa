// The NC line tokenizer and the number parser that the DIN interpreter, the
// tool-change program and the manual block executor share, and the line
// normaliser that the interpreter and the CNC editor run before them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One line split into words. The strings keep their capacity from line to
// line, so a caller that reuses one NcLineTokens allocates nothing per line.
struct NcLineTokens {
  std::string label;    // label word, empty when the line has none
  std::string command;  // command word ("G01"; a two-character word is padded)
  // Slot 0: the raw rest of a text word (G61, G93, G94, M16, M17, G23);
  // slots 1..10: the address words in line order.
  std::array<std::string, 11> words;
  // -1 nothing to execute (empty, blank, comment); otherwise the number of
  // address words in slots 1.., or 1 after a text word.
  int16_t count = 0;
  // True when words beyond the tenth were left out; callers refuse the line.
  bool overflow = false;
};

// The same split as views of the line, for a caller that works on one line
// at a time and needs no copy of its words (the DIN interpreter). The views
// point into the line, except the padded command and the text-word rest,
// which live in the buffers; both stay valid until the next split or until
// the line's text changes.
struct NcLineWords {
  std::string_view label;
  std::string_view command;
  std::array<std::string_view, 11> words;  // as NcLineTokens::words
  int16_t count = 0;
  bool overflow = false;
  std::string commandBuffer;  // "G01" of "G1"
  std::string restBuffer;     // the text-word rest, control characters as blanks
};

// First position at or after start (1-based) whose character is above a
// blank; 0 when there is none.
int16_t SkipToNonBlank(int16_t start, std::string_view text);

// Splits one DIN line. Characters below the blank count as blanks; words end
// at a blank; a word starting with ";" ends the line.
void TokenizeCncLine(std::string_view line, NcLineTokens& out);
void SplitCncLine(std::string_view line, NcLineWords& out);

// Checks and converts the number text of an address word (1 to 8 characters:
// sign, digits, at most one point). text is trimmed in place. invalid = -1 on
// a bad text (value untouched), else 0 and value = the number with two
// decimals, cut downwards in single precision.
void ParseNumericText(std::string& text, float& value, int16_t& invalid);
// The same on a view that is already free of blanks; false when invalid.
bool ParseNumericView(std::string_view text, float& value);
// The same, and the text's own value x 100 before it is cut to single
// precision (exact for up to two decimals), for checks against a range that
// the single-precision value could blur.
bool ParseNumericView(std::string_view text, float& value, double& exactHundredths);

// The line in the system's standard form: first letters upper case, single
// blanks between the command part's words, a comment kept in its column.
// length is the line's length when it has no comment.
std::string FormatCncLine(std::string_view text, int16_t length);
// False when the words of FormatCncLine(line, line.size()) are those of the
// line as it stands: no lower-case letter, no comment, no control character
// but the tab, and not longer than the normaliser takes. Such a line needs
// no normalised copy before it is split.
bool CncLineNeedsFormatting(std::string_view line);
