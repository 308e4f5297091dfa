// The HPGL reader's cursor: walks the plot's bytes once from the start of the
// file and hands each finished command, and each step of the progress
// window, to a sink. The sink is the pen itself, or the batches a second
// thread fills for it (hpgl_pipeline); the cursor is the same for both.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/hpgl/hpgl_numbers.h"
#include "files/hpgl/hpgl_plot_bytes.h"
#include "files/hpgl/hpgl_text_commands.h"

namespace hpgl_detail {

// The progress window's percentage of the positions the reader has reached,
// told each time it changes. The next position at which it changes is kept,
// so a position costs one comparison.
template <class Sink>
class ReadProgress {
 public:
  ReadProgress(Sink& sink, size_t length, bool shown) : sink_(sink), length_(length), shown_(shown && length > 0) {}
  // The reader went through the positions from .. to, one by one.
  void Reached(size_t from, size_t to) {
    if (shown_ && to >= next_) Tell(from, to);
  }
  void Reached(size_t at) { Reached(at, at); }

 private:
  // Out of the cursor's loop: it runs a hundred times a file.
  [[gnu::noinline]] void Tell(size_t from, size_t to) {
    for (size_t at = std::max(from, next_); at <= to; at = next_) {
      // A file that grew while it was read goes no further than 100.
      const int64_t p = std::min<int64_t>(static_cast<int64_t>(at) * 100 / static_cast<int64_t>(length_), 100);
      sink_.Progress(static_cast<int16_t>(p));
      // The first position with a larger percentage.
      next_ = static_cast<size_t>(((p + 1) * static_cast<int64_t>(length_) + 99) / 100);
    }
  }

  Sink& sink_;
  size_t length_;
  bool shown_;
  size_t next_ = 0;
};

// How far the reader may look past a position without asking whether the
// window holds it: the window moves on before an item (a byte passed over, a
// token, a text or printer language passed over) that starts closer than
// this to its end, and an item that ends this close to it is read again in
// the window moved on (its end is then the window's, not its own), unless
// the window ends where the file does.
constexpr size_t kLookAhead = 8;

// What a command's two letters (in upper case) make of what follows them:
// a text passed over, the plain list the sink takes as read (its
// TakesPlainList), or a list handed on as text. One look-up per command
// instead of a comparison per name.
enum class CommandKind : uint8_t { kListText, kPlainList, kText };
template <class Sink>
inline constexpr std::array<CommandKind, 26 * 26> kCommandKinds = [] {
  std::array<CommandKind, 26 * 26> t{};
  for (char a = 'A'; a <= 'Z'; ++a)
    for (char b = 'A'; b <= 'Z'; ++b) {
      const uint32_t code = Code(a, b);
      t[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))] = IsTextCommand(code)         ? CommandKind::kText
                                                           : Sink::TakesPlainList(code) ? CommandKind::kPlainList
                                                                                        : CommandKind::kListText;
    }
  return t;
}();

// A command token is its first character (a letter or a number character),
// its second (a letter too) and then numbers, signs, points, commas and
// blanks; a letter after that starts the next token, any other byte ends it.
// Only a token whose first two characters are letters is a command. Blanks
// before a token belong to none. A command's list in the plain form (numbers
// and single commas) is read as the cursor passes it; any other form is
// normalised first. Nothing of an item happens before its end is known to be
// its own.
//
// The sink takes Command(a, b, params) (upper-case letters, the list
// normalised; a text command with none), Plain(a, b, list) (a plain list
// read, for the commands its TakesPlainList names) and Progress(percent).
template <class Sink>
void CutPlot(PlotBytes& plot, Sink& sink, bool showProgress) {
  ReadProgress<Sink> progress(sink, plot.length(), showProgress);
  std::string scratch;
  PlainList list;
  char terminator = kEtx;  // of a label, in upper case
  std::string_view text = plot.View();
  size_t i = 0;  // in text; the file position is base + i
  size_t base = plot.base();
  // The window moved on to start at from (i then becomes 0).
  const auto moveOn = [&](size_t from) {
    plot.MoveOn(from);
    text = plot.View();
    base = plot.base();
    i = 0;
  };
  // True (and the window moved on to from) when the item from `from` that
  // ends at `last` may end there only because the window does.
  const auto cut = [&](size_t from, size_t last) {
    if (last + kLookAhead <= text.size() || plot.AtEnd()) return false;
    moveOn(from);
    return true;
  };
  // The command of the token from .. end; kinds: what its list holds.
  const auto run = [&](size_t from, size_t end, uint8_t kinds) {
    if (!IsLetter(text[from]) || !IsLetter(text[from + 1])) return;
    std::string_view params = text.substr(from + 2, end - from - 2);
    if ((kinds & kBlank) == 0 && ((kinds & kComma) != 0 || (kinds & kSign) == 0)) {
      // Nothing to normalise but a trailing comma.
      if (!params.empty() && params.back() == ',') params.remove_suffix(1);
    } else {
      params = NormalizeParams(Trim(params), scratch);
    }
    sink.Command(Upper(text[from]), Upper(text[from + 1]), params);
  };
  for (;;) {
    if (i + kLookAhead > text.size() && !plot.AtEnd()) moveOn(i);
    const size_t n = text.size();
    if (i >= n) break;
    const char* const bytes = text.data();
    const char c = bytes[i];
    const ByteRole role = RoleOf(c);
    if (role == ByteRole::kNothing || (role == ByteRole::kPrinter && !IsPrinterLanguage(text, i))) {
      progress.Reached(base + i);
      ++i;
      continue;
    }
    if (role == ByteRole::kPrinter) {
      // Printer language around the plot: no commands of it.
      const size_t last = SkipPrinterLanguage(text, i);
      if (cut(i, last)) continue;
      i = last;
      progress.Reached(base + i);
      ++i;
      continue;
    }
    const size_t from = i;
    progress.Reached(base + i);
    if (++i == n) break;
    const char second = bytes[i];
    if (role == ByteRole::kLetter && IsLetter(second)) {
      const char a = Upper(c), b = Upper(second);
      const CommandKind kind = kCommandKinds<Sink>[static_cast<size_t>((a - 'A') * 26 + (b - 'A'))];
      if (kind == CommandKind::kText) {
        char after = terminator;
        const size_t last = TextCommandEnd(Code(a, b), text, i, after);
        if (cut(from, last)) continue;
        // The label commands, CO and PE are counted as the commands they
        // are, SM with its symbol; DT sets the terminator.
        if (Code(a, b) == Code('S', 'M')) sink.Command(a, b, text.substr(i + 1, last - i));
        else if (Code(a, b) != Code('D', 'T')) sink.Command(a, b, {});
        terminator = after;
        i = last;
        progress.Reached(base + i);
        ++i;
        continue;
      }
      const char* const end = list.Read(bytes + i + 1, bytes + n);
      if (end != nullptr) {
        // A plain list, read: the same token and the same numbers as below.
        const size_t e = static_cast<size_t>(end - bytes);
        if (cut(from, e)) continue;
        progress.Reached(base + i, base + e - 1);
        if (kind == CommandKind::kPlainList) {
          sink.Plain(a, b, list);
        } else {
          std::string_view params(bytes + i + 1, e - i - 1);
          if (!params.empty() && params.back() == ',') params.remove_suffix(1);
          sink.Command(a, b, params);
        }
        i = e;
        // The separator after it, as the loop would pass it over.
        if (i < n && bytes[i] == ';') progress.Reached(base + i++);
        continue;
      }
    } else if (!IsParamChar(second) && !IsLetter(second)) {
      // One character alone is no command; the byte after it is read anew.
      continue;
    }
    size_t end = i + 1;
    uint8_t kinds = 0;
    for (uint8_t k = 0; end < n && (k = ParamKind(bytes[end])) != 0; ++end) kinds |= k;
    if (cut(from, end)) continue;
    progress.Reached(base + i, base + end - 1);
    run(from, end, kinds);
    i = end;
  }
}

}  // namespace hpgl_detail
