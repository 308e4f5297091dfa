// The HPGL reader. The file is read once from its start (a plotter needs no
// IN) with a cursor (hpgl_cursor, on a second thread for a large plot:
// hpgl_pipeline): characters build command tokens (two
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

#include "core/drawing_state.h"
#include "core/services/message_services.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/stores/undo_point.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/hpgl/hpgl_numbers.h"
#include "files/hpgl/hpgl_pipeline.h"
#include "files/hpgl/hpgl_plot_bytes.h"
#include "files/hpgl/hpgl_plotter.h"
#include "files/import_outcome.h"
#include "platform/system_figures.h"
#include "startup/state.h"

using namespace hpgl_detail;

namespace {

// Commands that draw what this import does not take over: labels, three-point
// arcs, Bezier curves, encoded polylines, rectangles and wedges. The import
// names them when it is done, with a turn (RO), a clipping window (IW), line
// types (LT, UL) and symbol mode (SM) the plot's strokes and points use
// (HpglPlotter::changesLeftOut); the others only set what it does not keep
// (pen widths, text sizes, fills).
bool DrawsWhatIsLeftOut(const std::string& name) {
  static const char* const kNames[] = {"LB", "BL", "PB", "AT", "RT", "BZ", "BR", "PE",
                                       "EA", "ER", "RA", "RR", "EW", "WG"};
  for (const char* n : kNames)
    if (name == n) return true;
  return false;
}

// Plots from this size on are cut into commands on a second thread while
// this one makes the elements, where the process may use a second core. Below
// it the thread and the hand-over of the batches between the cores cost
// more than the cutting they take off (measured: a 0.8 MB plot of 100,000
// commands reads faster on one thread, one of 2 MB as fast on either).
constexpr size_t kTwoThreadBytes = size_t{2} << 20;

void ParsePlot(PlotBytes& plot, HpglPlotter& plotter, bool showProgress) {
  if (plot.length() >= kTwoThreadBytes && UsableCores() > 1 &&
      RunPlotOnTwoThreads(plot, plotter, showProgress))
    return;
  RunPlotOnOneThread(plot, plotter, showProgress);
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
  // Nothing of the plot stays: what it made so far goes again, and the file
  // counts as one that cannot be loaded.
  const auto dropPlot = [&] {
    gElementCount = first;
    gDrawingModified = modifiedBefore;
    gProgramOutdated = outdatedBefore;
    CloseProgress(minimized);
    View().SetBusyPointer(false);
    ShowCannotLoadFileMessage(path);
  };
  PlotBytes bytes;
  bool read = bytes.Open(path);
  if (read && !(bytes.AtEnd() && bytes.View().size() <= 4)) {
    // A plot needs no IN: it is read from its first byte, as a plotter that
    // was just initialised would draw it.
    plotter.Run('I', 'N', {});
    ParsePlot(bytes, plotter, !minimized);
    if (bytes.failed() && !plotter.damaged()) {
      // The file could not be read to its end: as when it could not be read
      // at all.
      gUndoKind = kUndoAppended;
      dropPlot();
      return;
    }
  }
  if (plotter.damaged()) {
    dropPlot();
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
  for (const auto& [name, count] : plotter.changesLeftOut()) lost[name] = count;
  // A store that could not take the plot's elements without a word of its
  // own (an arc's chords it had no room for, or its last block number
  // reached) is told in the import's box.
  const std::string note = plotter.storeFullUntold() ? LoadResText(texts::kDrawingStoreFull) : std::string();
  ReportImportOutcome(path, gElementCount <= first, lost, texts::kHpglImportTitle, note);
}
