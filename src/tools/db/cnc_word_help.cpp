// The word under the caret and its help topic.
#include "tools/db/cnc_word_help.h"

#include <algorithm>
#include <cctype>

namespace {

// Turns the selection, or else the word around the caret, into a help topic number. The text is
// upper-cased and cut at blanks, then its letter picks one of two tables in which its number must
// occur. Whatever fails a step ends as 8999.
constexpr int kGWords[] = {0, 1, 2, 3, 20, 22, 23, 24, 54, 60, 61, 74, 76, 77, 79, 81, 87, 88, 89, 90, 91, 93, 94, 95, 98, 99};
constexpr int kMWords[] = {1, 2, 3, 4, 5, 6, 10, 15, 16, 17, 20, 25, 30, 35, 45, 70, 71, 76, 80, 81, 82, 83, 84, 98};

// Control characters such as tabs become blanks and so separate words; the length stays the same,
// so columns remain valid.
std::string Cleaned(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 32) c = ' ';
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  const size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

std::string WordAt(const std::string& raw, int32_t column) {
  const int32_t length = static_cast<int32_t>(raw.size());
  if (length < 2) return "";
  const std::string line = Cleaned(raw);
  auto at = [&](int32_t pos) { return line[static_cast<size_t>(pos - 1)]; };
  int32_t start = 1;
  // The search starts left of the caret, so a caret just behind a word still finds it: in "G01
  // X10", column 4 gives start 1 and end 3, hence "G01".
  for (int32_t i = std::min(column - 1, length); i >= 1; --i) {
    if (at(i) == ' ') {
      start = i + 1;
      break;
    }
  }
  int32_t end = length;
  for (int32_t i = std::max(column, 1); i <= length; ++i) {
    if (at(i) == ' ') {
      end = i - 1;
      break;
    }
  }
  const int32_t n = end - start + 1;
  if (n < 2 || n > 3) return "";
  return line.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n));
}

}  // namespace

int32_t GetCncWordHelpId(const std::string& line, int32_t column, const std::string& selected) {
  const std::string word = selected.empty() ? WordAt(line, column) : Trimmed(Cleaned(selected));
  if (word.size() < 2 || (word[0] != 'G' && word[0] != 'M')) return 8999;
  size_t digits = 0;
  while (1 + digits < word.size() && std::isdigit(static_cast<unsigned char>(word[1 + digits]))) ++digits;
  // At most two digits reach stoi, so it cannot overflow. Text after the digits is ignored: a
  // selected "G01X5" gives 9001.
  if (digits < 1 || digits > 2) return 8999;
  const int n = std::stoi(word.substr(1, digits));
  const bool g = word[0] == 'G';
  const auto* first = g ? std::begin(kGWords) : std::begin(kMWords);
  const auto* last = g ? std::end(kGWords) : std::end(kMWords);
  if (std::find(first, last, n) == last) return 8999;
  return (g ? 9000 : 9200) + n;
}
