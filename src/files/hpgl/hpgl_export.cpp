// The plot file as a whole: a marking walk over the element store, then one
// walk per pen in use, each in block order with no seek per element. Runs
// (polygons and curves) are gathered while their records pass by, so the
// writer never goes back in the store. The marks are the exporter's own bit
// set: the elements and their blocks are not touched.
#include "files/hpgl/hpgl_export.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "core/drawing_state.h"
#include "core/geometry/curve_points.h"
#include "core/geometry/stroke_font_state.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/stores/store_state.h"
#include "core/stores/store_walk.h"
#include "core/techno_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/hpgl/hpgl_annotations.h"
#include "files/ports.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/int_helpers.h"
#include "startup/state.h"

namespace {

// SC without parameters turns user scaling off, so the coordinates that follow are read as plain
// plotter units.
constexpr char kHeader[] = "IN;SC;PU;VS35;";
// The pen returns to the origin raised, and SP0 puts it away.
constexpr char kTrailer[] = "PU0,0;SP0;";
constexpr size_t kFlushBytes = 1 << 16;
// Keeps the control points, including the end point added last, within the range of the 16-bit
// counts used for curves. A longer curve is left out whole.
constexpr size_t kMaxCurveRecords = 32000;

bool IsStrokeText(int16_t type) {
  return type == kElStrokeLabel || type == kElStrokeEngraving || type == kElStrokeLabelMulti ||
         type == kElStrokeEngravingMulti;
}

// The face of the texts of dimensions and information elements.
std::string LabelFont() {
  // The name ends at the first zero byte, or fills the whole array if there is none.
  const auto& name = gDefaultTextFont.faceName;
  return AnsiToUtf8(std::string(name.begin(), std::find(name.begin(), name.end(), uint8_t{0})));
}

// Pen index 0..7 of an element.
int PenOf(const ElementRecord& r) { return r.type == kElWorkZeroPoint ? 0 : (r.layer & 7); }

// One pen pass: the writer of the elements met, with the run being gathered.
class PenPass {
 public:
  // Both are held by reference. out is the buffer that Output empties between records, so it has
  // to stay the same string object for the whole pass.
  PenPass(const HpglExportContext& context, std::string& out) : f_(context.frame), out_(out) {}

  // The record at index, marked for this pen (belongs) or not.
  void Visit(const ElementRecord& r, bool belongs) {
    // An open run takes each following record of its type with runSeq 2 or more, whether marked or
    // not. The first other record closes the run and is then handled in its own right, so unmarked
    // records must be passed in too.
    if (run_ != RunKind::kNone) {
      if (r.type == runType_ && r.runSeq >= 2) {
        Continue(r);
        return;
      }
      EndRun();
    }
    if (belongs) Write(r);
  }
  // A run that reaches the last record meets no successor to close it, so this has to be called
  // after the walk.
  void Finish() {
    if (run_ != RunKind::kNone) EndRun();
  }

 private:
  enum class RunKind { kNone, kPolyline, kCurve };

  void Write(const ElementRecord& r) {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    f_.ToPlotterUnits(x1, y1, r.x1, r.y1);
    f_.ToPlotterUnits(x2, y2, r.x2, r.y2);
    switch (r.type) {
      case kElLine:
        WriteHpglSegment(out_, f_.HpglLineTypeCommand(r.linePattern), x1, y1, x2, y2);
        break;
      case kElCircle:
        // (x2, y2) is the centre and (x1, y1) a point on the circle. The radius is measured
        // between the converted points, so it agrees with the centre as plotted.
        WriteHpglCircle(out_, f_.HpglLineTypeCommand(r.linePattern), x2, y2, PythagLong(x1 - x2, y1 - y2));
        break;
      case kElArc:
        WriteHpglArcElement(out_, f_.HpglLineTypeCommand(r.linePattern), x2, y2, PythagLong(x1 - x2, y1 - y2),
                            r.angle1, r.angle2);
        break;
      case kElRectangle: WriteHpglRectangle(out_, f_, r); break;
      case kElSlot: WriteHpglSlot(out_, f_, r); break;
      case kElPoint: WriteHpglPointSymbol(out_, x1, y1); break;
      case kElWorkZeroPoint: WriteHpglZeroPoint(out_, f_); break;
      case kElClamp:
        // The size is in plotter units, so a clamp is 12 mm across on paper whatever the drawing
        // holds.
        WriteHpglOctagon(out_, x1, y1, 240);
        WriteHpglDot(out_, x1, y1);
        break;
      case kElPolygon:
      case kElFreehand:
      case kEl3DPolygon:
        // Only the first record of a run opens it, with both of its ends; Continue adds just the
        // end point of each later one. A later record met without an open run writes nothing.
        if (r.runSeq == 1) {
          run_ = RunKind::kPolyline;
          runType_ = r.type;
          out_ += f_.HpglLineTypeCommand(r.linePattern);
          AppendHpglPoint(out_, x1, y1);
          out_ += "PD;";
          AppendHpglPoint(out_, x2, y2);
        }
        break;
      case kElCurveInterpolation:
      case kElCurveApproximation:
      case kEl3DInterpolation:
        // Nothing is written yet, because the curve can be computed only once all its control
        // points are known.
        if (r.runSeq == 1) {
          run_ = RunKind::kCurve;
          runType_ = r.type;
          lastType_ = r.type;
          control_.clear();
          control_.push_back({r.x1, r.y1});
          // The end is kept apart and replaced by each further record, so n records give n start
          // points plus one final end.
          end_ = {r.x2, r.y2};
        }
        break;
      case kElStrokeLabel:
      case kElStrokeEngraving:
        if (gStrokeFontCount != 0) {
          WriteHpglStrokeTextSingle(out_, x1, y1, TextOf(r), r.plane, r.angle1, r.angle2, r.x2, r.textFlags,
                                    r.textAlign);
        }
        break;
      case kElStrokeLabelMulti:
      case kElStrokeEngravingMulti:
        if (gStrokeFontCount != 0) WriteHpglStrokeText(out_, f_, r);
        break;
      case kElParting: WriteHpglGroovingOutline(out_, f_, r); break;
      case kElRichLabel:
      case kElRichEngraving:
        // A label is written unmirrored, whatever its record holds.
        WriteHpglRichText(out_, f_, TextOutlinesPort().Get(), r.x1, r.y1, r.x2, r.y2, r.angle1, TextOf(r), r.size,
                          r.plane, r.type == kElRichEngraving ? r.textAlign : int16_t{0});
        break;
      case kElDimHorizontal: case kElDimVertical: case kElDimAligned: case kElDimAngle: case kElDimRadius:
      case kElUnclampPosition: case kElTechnology: case kElAddTechnology:
      case kElInfoFileName: case kElInfoOperator: case kElInfoCreated: case kElInfoChangeOperator:
      case kElInfoChanged: case kElInfoPrinted: case kElInfoToday:
        WriteHpglDimensionElement(out_, f_, FontOutlinesPort().Get(), labelFont_, r);
        break;
      default:
        // Ellipses, texts on arcs, zones, sections and the rest have no plot.
        break;
    }
  }

  void Continue(const ElementRecord& r) {
    if (run_ == RunKind::kPolyline) {
      int32_t x = 0, y = 0;
      f_.ToPlotterUnits(x, y, r.x2, r.y2);
      AppendHpglPoint(out_, x, y);
    } else {
      control_.push_back({r.x1, r.y1});
      end_ = {r.x2, r.y2};
      lastType_ = r.type;
    }
  }

  void EndRun() {
    if (run_ == RunKind::kPolyline) {
      // The pen has been down since the run's first record, and this raises it.
      out_ += "PU;";
    } else if (control_.size() <= kMaxCurveRecords) {
      control_.push_back(end_);
      const int16_t count = CountCurvePoints(control_);
      if (count > 0) {
        // Indices 0 to 2 * count are needed: a count of 10 takes 21 points. m carries the last
        // index, which is how WriteHpglCurvePoints reads its count.
        std::vector<CurvePoint> points(static_cast<size_t>(2 * count) + 1);
        int16_t m = static_cast<int16_t>(2 * count);
        if (lastType_ == kElCurveInterpolation || lastType_ == kEl3DInterpolation)
          Curves().ComputeInterpolationCurve(control_, points, m);
        else
          Curves().ComputeApproximationCurve(control_, points, m);
        WriteHpglCurvePoints(out_, f_, points, m);
      }
    }
    run_ = RunKind::kNone;
  }

  const HpglPlotFrame& f_;
  std::string& out_;
  RunKind run_ = RunKind::kNone;
  int16_t runType_ = 0, lastType_ = 0;
  std::vector<CurvePoint> control_;
  CurvePoint end_;
  const std::string& TextOf(const ElementRecord& r) const {
    return r.refIndex >= 0 && static_cast<size_t>(r.refIndex) < gTextTable.size()
               ? gTextTable[static_cast<size_t>(r.refIndex)]
               : empty_;
  }

  // TextOf returns a reference, so the empty text for a bad index has to be a member that outlives
  // the call.
  const std::string empty_;
  const std::string labelFont_ = LabelFont();
};

// Hands the text to the sink in large pieces.
class Output {
 public:
  explicit Output(HpglSink& sink) : sink_(sink) { buffer_.reserve(kFlushBytes + 4096); }
  std::string& text() { return buffer_; }
  // Called between records, so the buffer can pass the limit by the length of one element's text.
  void FlushIfLarge() {
    if (buffer_.size() >= kFlushBytes) Flush();
  }
  bool Flush() {
    // After a refused write ok_ stays false and no further piece reaches the sink. The buffer is
    // cleared all the same, so it cannot go on growing.
    if (ok_ && !buffer_.empty()) ok_ = sink_.Write(buffer_.data(), buffer_.size());
    buffer_.clear();
    return ok_;
  }
  bool ok() const { return ok_; }

 private:
  HpglSink& sink_;
  std::string buffer_;
  bool ok_ = true;
};

class FileSink final : public HpglSink {
 public:
  explicit FileSink(SafeFileWriter& file) : file_(file) {}
  bool Write(const char* data, size_t size) override { return file_.Write(data, size); }

 private:
  SafeFileWriter& file_;
};

}  // namespace

HpglExportContext CurrentHpglExportContext() {
  HpglExportContext c;
  c.frame.viewXMin = gViewXMin;
  c.frame.viewYMin = gViewYMin;
  c.frame.viewXMax = gViewXMax;
  c.frame.viewYMax = gViewYMax;
  // Entry 0 keeps its zero; the table is used from 1 as LineDashPattern counts.
  for (int16_t e = 1; e <= 8; ++e) c.frame.dashPatterns[static_cast<size_t>(e)] = FileHooks().LineDashPattern(e);
  c.sectionState = FileHooks().ModelSectionState();
  c.showProgress = !FileHooks().IsMainWindowMinimized();
  return c;
}

// Failures come back in two ways: the result is false when the sink refused data, and error is -1
// when the element store could not be walked.
bool WriteHpglFile(const HpglExportContext& context, HpglSink& sink, int16_t& error) {
  error = 0;
  if (context.showProgress) ShowProgressWindow(LoadResText(texts::kSavingHpgl));
  const int64_t total = int64_t{gElementCount} + gTextCount + gTechnoCount - 3;
  const int32_t last = gElementCount - 1;

  // Marking: what is written, and which pens are in use.
  std::vector<uint8_t> marked(static_cast<size_t>(gElementCount > 0 ? gElementCount : 0), 0);
  uint8_t penMask = 0;
  // The walks start at record 1. With no record there no pen is marked, and the file is just the
  // header and trailer.
  if (last >= 1) {
    const WalkResult walk = WalkPagedRecords(gElementStore, 1, last, [&](ElementRecord& r, int32_t i) {
      // The layer is checked against the table before it is used as an index; one outside it
      // counts as hidden.
      const bool visible = r.layer >= 0 && static_cast<size_t>(r.layer) < gLayerFlags.size() &&
                           (gLayerFlags[static_cast<size_t>(r.layer)] & 1) != 0;
      if (r.deleted == 0 && r.viewCode == context.sectionState && r.section == gCurrentSection && visible &&
          r.visible == -1) {
        marked[static_cast<size_t>(i)] = 1;
        // Layers share pens by their low three bits: layer 10 gives index 2, written as SP3.
        penMask = static_cast<uint8_t>(penMask | (1u << PenOf(r)));
      }
      return WalkStep::kNext;
    });
    if (walk.failed) error = -1;
  }

  Output out(sink);
  out.text() += kHeader;
  int64_t visits = 0;
  int16_t lastPercent = -1;
  // A failed marking walk skips every pen, as the marks would be incomplete.
  for (int pen = 0; pen < 8 && error == 0 && out.ok(); ++pen) {
    if ((penMask & (1u << pen)) == 0) continue;
    out.text() += "SP";
    AppendHpglNumber(out.text(), pen + 1);
    out.text() += ';';
    PenPass pass(context, out.text());
    const WalkResult walk = WalkPagedRecords(gElementStore, 1, last, [&](ElementRecord& r, int32_t i) {
      const bool mine = marked[static_cast<size_t>(i)] != 0;
      // Without a loaded stroke font such texts keep their mark but are not passed on for writing.
      const bool belongs = mine && PenOf(r) == pen && (!IsStrokeText(r.type) || gStrokeFontCount != 0);
      // Visit gets every record the walk delivers, since runs end on records that do not belong to
      // this pen.
      pass.Visit(r, belongs);
      if (mine) {
        ++visits;
        if (context.showProgress && total > 0) {
          const int16_t percent = static_cast<int16_t>(visits * 100 / total);
          // The progress window is updated only when the whole percentage changes, not for each
          // record.
          if (percent != lastPercent) {
            SetProgressPercent(percent);
            lastPercent = percent;
          }
        }
      }
      out.FlushIfLarge();
      // A refused write stops the walk early; the loop over the pens then ends through out.ok().
      return out.ok() ? WalkStep::kNext : WalkStep::kStop;
    });
    if (walk.failed) {
      error = -1;
      break;
    }
    pass.Finish();
  }
  // A plot cut short by a store failure gets no trailer, but what was gathered is still flushed
  // below.
  if (error == 0) out.text() += kTrailer;
  out.Flush();
  if (context.showProgress) CloseProgress(false);
  return out.ok();
}

int16_t SaveDrawingAsHpgl(const std::string& path) {
  const HpglExportContext context = CurrentHpglExportContext();
  SafeFileWriter file;
  int systemError = 0;
  int16_t error = 0;
  if (!file.Open(path)) {
    systemError = file.error();
  } else {
    FileSink sink(file);
    // A store failure keeps the plot written up to it; a refused write or
    // rename never replaces the file that was there.
    if (!WriteHpglFile(context, sink, error) || !file.Commit()) systemError = file.error() != 0 ? file.error() : EIO;
    if (systemError != 0) file.Abandon();
  }
  // A file error is reported first and hides a store error from the same run. The store error is
  // reported only after the file has been committed.
  if (systemError != 0) {
    ReportRuntimeErrorText(FormatResText2(texts::kFileNotWritten, path, std::strerror(systemError)));
    return -1;
  }
  if (error != 0) {
    // The store has named its failure; the controller's input is no part of it.
    ReportRuntimeErrorText(GetControllerErrorText(error));
    return error;
  }
  return 0;
}
