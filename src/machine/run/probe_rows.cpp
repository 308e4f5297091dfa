// The run's records of the measuring protocol, the probe and its point
// files: a text line or prefix for the protocol, a check value asked of the
// operator, a Z deviation probed, and the points probed into a file.
#include "machine/run/probe_rows.h"

#include <cstdio>
#include <ctime>
#include <fstream>

#include "core/geometry/stroke_font_state.h"
#include "core/records/command_codes.h"
#include "core/mode_state.h"
#include "core/stores/store_state.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/cycles/arc_output.h"
#include "machine/cycles/circle_cycles.h"
#include "machine/cycles/cycle_records.h"
#include "machine/cycles/cycle_state.h"
#include "machine/cycles/move_output.h"
#include "machine/cycles/point_state.h"
#include "machine/cycles/switch_point_line.h"
#include "machine/cycles/sync_move.h"
#include "machine/cycles/tool_output.h"
#include "machine/link/capabilities.h"
#include "machine/link/function_state.h"
#include "machine/link/link_env.h"
#include "machine/link/outputs.h"
#include "machine/link/protocol.h"
#include "machine/link/reference.h"
#include "machine/link/spindle.h"
#include "machine/link/status_link.h"
#include "machine/manual/manual_state.h"
#include "machine/manual/manual_waits.h"
#include "machine/manual/program_pause.h"
#include "machine/manual/zero_points.h"
#include "machine/ports.h"
#include "machine/probe/probe_moves.h"
#include "machine/probe/tool_length.h"
#include "machine/run/din_state.h"
#include "machine/run/resume_roads.h"
#include "machine/run/run_frame.h"
#include "machine/run/run_host.h"
#include "machine/run/run_services.h"
#include "machine/spool/look_ahead.h"
#include "machine/spool/spool_arcs.h"
#include "machine/spool/spool_moves.h"
#include "machine/spool/spool_spindle.h"
#include "machine/spool/spool_state.h"
#include "machine/spool/spool_stream.h"
#include "machine/state.h"
#include "machine/toolchange/tool_change.h"
#include "startup/state.h"

namespace {

// The record's axisMask serves here as an index into gTextTable; an index outside the table gives
// an empty text instead of a read past its end.
std::string TextOf(const ProgramRecord& r) {
  if (r.axisMask < 0 || static_cast<size_t>(r.axisMask) >= gTextTable.size()) return {};
  return gTextTable[static_cast<size_t>(r.axisMask)];
}

std::string Mm(double v) { return FormatFixed2(static_cast<float>(v)); }

// Writes the point file's text out again (a file of that name is replaced).
void WritePointFile(RunPointFile& file, int16_t& err) {
  // The whole text goes out at each call, so the file on disk holds the points taken so far and
  // not just the latest one. err is touched only on a failure.
  std::ofstream out(file.path, std::ios::binary | std::ios::trunc);
  out << file.text;
  if (!out) err = 168;
}

}  // namespace

// With execute at 0, as during a resume search, nothing is appended; otherwise lines from before
// the stop would appear twice in the protocol.
void RunProtocolTextRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (f.ctx.execute == 0 || !CloseStream(f, err)) return;
  AppendRunProtocolLine(f.ctx, ExpandSerialPlaceholder(TextOf(r)));
}

void RunProtocolPrefixRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (f.ctx.execute == 0 || !CloseStream(f, err)) return;
  // Cleared before the text is looked at, so a record without a text switches the prefix off, and
  // with it the lines of RunZDeviationRecord.
  f.ctx.protocolPrefix.clear();
  const std::string text = TextOf(r);
  if (r.axisMask >= 0 && !text.empty()) f.ctx.protocolPrefix = " " + ExpandSerialPlaceholder(text);
}

// Moves to the place to be checked, asks the operator for the value there and appends prefix,
// position and answer as one line. A feed of 0 leaves the current feed in force.
void RunCheckValueRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (f.ctx.execute == 0 || !CloseStream(f, err)) return;
  if (r.feed > 0) gZarnFeed = r.feed;
  ZarnManualView().ShowFeedRate();
  StreamZarnMove(static_cast<int16_t>(r.axisMask & 0xFFFF), gRelativeMode, 1, r.x, r.y, r.z, r.u, err);
  if (!Going(err)) return;
  ManualControlView& view = ZarnManualView();
  view.ReleaseCursorClip();
  // A cancelled question still gives a protocol line, with the position but no value.
  std::string answer;
  if (!ZarnRun().AskText(LoadResText(texts::kEnterCheckValue), FormatResText1(texts::kCheckValueTitle, kProductName),
                         answer))
    answer.clear();
  view.ClipCursorToManualWindow();
  view.ClearAsyncKeyStates();
  // RecordLoop leaves its loop when gZarnAbortRequested is not 0, so a request left over from the
  // question is dropped before the loop looks at it.
  gZarnAbortRequested = 0;
  gZarnUserInterrupt = 0;
  const float u = f.ctx.unitsPerMm;
  AppendRunProtocolLine(f.ctx, f.ctx.protocolPrefix + "X" + Mm(RunPosMm(0, u)) + " Y" + Mm(RunPosMm(1, u)) + " Z" +
                                   Mm(RunPosMm(2, u)) + "  " + answer);
}

void RunZDeviationRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (f.ctx.execute == 0 || !CloseStream(f, err)) return;
  if (r.feed > 0) gZarnFeed = r.feed;
  ZarnManualView().ShowFeedRate();
  // A mask of 0 names no axis: there is no approach move and the probing starts where the tool
  // stands.
  if (r.axisMask != 0) {
    StreamZarnMove(static_cast<int16_t>(r.axisMask & 0xFFFF), gRelativeMode, 1, r.x, r.y, r.z, r.u, err);
    if (!Going(err)) return;
  }
  int32_t z = 0, deviation = 0;
  ProbeZContactPoint(z, deviation, err);
  // Without a prefix the probing still takes place, but no line is written.
  if (!Going(err) || f.ctx.protocolPrefix.empty()) return;
  gZarnAbortRequested = 0;
  gZarnUserInterrupt = 0;
  // unitsPerMm is 100 times gStepFactor: with a factor of 4, u is 400 and a deviation of 100 units
  // is written as 0.25 mm.
  const float u = f.ctx.unitsPerMm;
  AppendRunProtocolLine(f.ctx, f.ctx.protocolPrefix + "X" + Mm(RunPosMm(0, u)) + " Y" + Mm(RunPosMm(1, u)) + "  " +
                                   " Abweichung in Z:   " + "  " + Mm(deviation / static_cast<double>(u)));
}

// The file's state steers the record: 0 is not set up yet, 3 waits for the first point, 1 takes
// points and 2 probes without a file. Code 116 uses the first file and a single contact, another
// code the second file and the two-pass probing. RunLoop::Run clears pointFiles after each
// RecordLoop, so the next part sets its files up afresh.
void RunProbePointRecord(RunFrame& f, const ProgramRecord& r, int16_t& err) {
  if (gProbeInstalled == 0 || f.ctx.execute == 0) return;
  if (!CloseStream(f, err)) return;
  const int which = r.code == 116 ? 0 : 1;
  RunPointFile& file = f.ctx.pointFiles[static_cast<size_t>(which)];
  if (file.state == 0) {
    if (r.param1 == 0) {
      file.state = 2;
    } else {
      const std::string name = TextOf(r);
      // The state stays 0 and nothing is probed, so the next record for this file tries again with
      // its own name.
      if (name.empty()) return;
      file.format = r.param1;
      BuildOutputFilePath(name, gCncFolder, file.path, err);
      if (err) return;
      file.text.clear();
      if (file.format == 1) file.text = PointFileDate() + "\r\n" + kProductName + "\r\n";
      file.state = 1;
      // Written before the first probing, so that a path that cannot be opened gives 168 before
      // the probe moves.
      WritePointFile(file, err);
      if (err) return;
      file.state = 3;  // the first point gives the reference Z
    }
  }
  // The recorded point is read from gZarnMachinePos after the probe call, not from these two
  // results.
  int32_t z = 0, rel = 0;
  bool taken = true;
  if (which == 0)
    ProbeZContactPoint(z, rel, err);
  else
    ProbeZContactTwoPass(z, rel, taken, err);
  // The two-pass probing can report that no point was taken without setting an error; a reference
  // still awaited then comes from the next point.
  if (!Going(err) || !taken) return;
  if (file.state == 3) {
    // The first point is its own reference and goes on to be written with a height of 0.
    file.referenceZ = gZarnMachinePos[2];
    file.state = 1;
  }
  if (file.state != 1) return;
  const float u = f.ctx.unitsPerMm;
  // Heights grow towards smaller machine Z: with a reference of 4000, a contact at 3900 and u at
  // 100, dz is 1.00 mm.
  const double dz = (file.referenceZ - gZarnMachinePos[2]) / static_cast<double>(u);
  file.text += PointFileLine(file.format, which, RunPosMm(0, u), RunPosMm(1, u), dz) + "\r\n";
  WritePointFile(file, err);
}

