// The HPGL reader. The file is one buffer, read once from its start (a
// plotter needs no IN) with a cursor: characters build command tokens (two
// letters start a new one even without a separator, letters in either case),
// label texts, comments, encoded polylines and printer escapes are passed
// over (hpgl_text_commands), and each finished command runs against one pen
// state (hpgl_plotter) with its parameters read in place (hpgl_numbers). User
// units (SC) are mapped onto the scaling points P1 and P2 (IP) as HPGL defines
// it (hpgl_scaling). The elements go straight into the element store's block
// at its end, and lines that join are made polygon runs as they come
// (hpgl_writer).
#include "files/hpgl/hpgl_import.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/hpgl/hpgl_numbers.h"
#include "files/hpgl/hpgl_plot_bytes.h"
#include "files/hpgl/hpgl_plotter.h"
#include "files/hpgl/hpgl_text_commands.h"
#include "files/import_outcome.h"
#include "startup/state.h"

using namespace hpgl_detail;

namespace {

// Commands that draw what this import does not take over: labels, three-point
// arcs, Bezier curves, encoded polylines, rectangles and wedges. The import
// names them when it is done; the others only set what it does not keep
// (pen widths, line types, text sizes, fills).
bool DrawsWhatIsLeftOut(const std::string& name) {
  static const char* const kNames[] = {"LB", "BL", "PB", "AT", "RT", "BZ", "BR", "PE",
                                       "EA", "ER", "RA", "RR", "EW", "WG"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// The progress window's percentage of the positions the reader has reached,
// told each time it changes. The next position at which it changes is kept,
// so a position costs one comparison.
class ReadProgress {
 public:
  ReadProgress(size_t length, bool shown) : length_(length), shown_(shown && length > 0) {}
  // The reader went through the positions from .. to, one by one.
  void Reached(size_t from, size_t to) {
    if (!shown_ || to < next_) return;
    for (size_t at = std::max(from, next_); at <= to; at = next_) {
      // A file that grew while it was read goes no further than 100.
      const int64_t p = std::min<int64_t>(static_cast<int64_t>(at) * 100 / static_cast<int64_t>(length_), 100);
      SetProgressPercent(static_cast<int16_t>(p));
      // The first position with a larger percentage.
      next_ = static_cast<size_t>(((p + 1) * static_cast<int64_t>(length_) + 99) / 100);
    }
  }
  void Reached(size_t at) { Reached(at, at); }

 private:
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

// Walks the bytes once from the start of the file and hands each finished
// command to the plotter. A command token is its first character (a letter
// or a number character), its second (a letter too) and then numbers, signs,
// points, commas and blanks; a letter after that starts the next token, any
// other byte ends it. Only a token whose first two characters are letters is
// a command. Blanks before a token belong to none. A command's list in the
// plain form (numbers and single commas) is read as the cursor passes it;
// any other form is normalised first. Nothing of an item happens before its
// end is known to be its own.
void ParsePlot(PlotBytes& plot, HpglPlotter& plotter, bool showProgress) {
  ReadProgress progress(plot.length(), showProgress);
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
    plotter.Run(Upper(text[from]), Upper(text[from + 1]), params);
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
      if (IsTextCommand(Code(a, b))) {
        char after = terminator;
        const size_t last = TextCommandEnd(Code(a, b), text, i, after);
        if (cut(from, last)) continue;
        // The label commands, CO and PE are counted as the commands they
        // are; DT sets the terminator.
        if (Code(a, b) != Code('D', 'T')) plotter.Run(a, b, {});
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
        std::string_view params = text.substr(i + 1, e - i - 1);
        if (!params.empty() && params.back() == ',') params.remove_suffix(1);
        plotter.RunPlain(a, b, list, params);
        i = e;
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

}  // namespace

std::string NormalizeHpglCommand(const std::string& command) {
  const std::string_view t = Trim(command);
  if (t.size() < 3) return std::string(t);
  std::string scratch;
  return std::string(t.substr(0, 2)) += NormalizeParams(Trim(t.substr(2)), scratch);
}

void ReadHpglCoordPair(std::string& params, int32_t& x, int32_t& y, int16_t& count) {
  TakePair(params, UnitFactor(), UnitFactor(), x, y, count);
}

void ReadHpglArcParams(std::string& params, int32_t& angle, int32_t& chord, int16_t& count) {
  TakePair(params, 100.0, 100.0, angle, chord, count);
}

void ImportHpglFile(const std::string& path, int32_t step) {
  View().SetBusyPointer(true);
  const bool minimized = FileHooks().IsMainWindowMinimized();
  ShowProgressWindow(LoadResText(texts::kLoadingHpgl));
  ResetAllElementStates();
  SetUndoPoint();
  const int32_t first = gUndoMark;
  const int16_t modifiedBefore = gDrawingModified, outdatedBefore = gProgramOutdated;
  HpglPlotter plotter(step, first);
  PlotBytes bytes;
  bool read = bytes.Open(path);
  if (read && !(bytes.AtEnd() && bytes.View().size() <= 4)) {
    // A plot needs no IN: it is read from its first byte, as a plotter that
    // was just initialised would draw it.
    plotter.Run('I', 'N', {});
    ParsePlot(bytes, plotter, !minimized);
    if (bytes.failed() && !plotter.damaged()) {
      // The file could not be read to its end: nothing of it stays, as when
      // it could not be read at all.
      gElementCount = first;
      gDrawingModified = modifiedBefore;
      gProgramOutdated = outdatedBefore;
      gUndoKind = kUndoAppended;
      CloseProgress(minimized);
      View().SetBusyPointer(false);
      ShowCannotLoadFileMessage(path);
      return;
    }
  }
  if (plotter.damaged()) {
    // A damaged plot adds nothing: what it made so far goes again.
    gElementCount = first;
    gDrawingModified = modifiedBefore;
    gProgramOutdated = outdatedBefore;
    CloseProgress(minimized);
    View().SetBusyPointer(false);
    ShowCannotLoadFileMessage(path);
    return;
  }
  plotter.Finish();
  gUndoKind = kUndoAppended;
  const std::map<std::string, int32_t> ignored = plotter.ignored();
  if (!ignored.empty()) {
    std::string names;
    for (const auto& [name, count] : ignored) {
      if (!names.empty()) names += ", ";
      names += name + " (" + std::to_string(count) + ")";
    }
    SetStatusPrompt(FormatResText1(texts::kHpglIgnoredCommands, names));
  }
  CloseProgress(minimized);
  View().SetBusyPointer(false);
  if (!read) {
    ShowCannotLoadFileMessage(path);
    return;
  }
  ImportSkips lost;
  for (const auto& [name, count] : ignored)
    if (DrawsWhatIsLeftOut(name)) lost[name] = count;
  ReportImportOutcome(path, gElementCount <= first, lost, texts::kHpglImportTitle);
}
