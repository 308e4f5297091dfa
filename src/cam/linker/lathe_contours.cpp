// The three turning cycles share one road. The chain is read into a list of
// path segments in the contour frame (x along the turning axis, y across it),
// each segment followed by an empty slot, arcs split where they pass over
// their centre along x so that no arc turns back in x. The list is brought
// into a working frame in which material lies above the contour (the inside
// contour mirrored at the axis, the face contour with x and y exchanged),
// trimmed by the tool radius when asked, compacted and merged. The contour
// waits in a temporary file while the roughing routine replaces the list by
// its passes; the finishing pass is read back from it, then the list goes
// back to the contour frame and is written as machine moves.
#include "cam/linker/lathe_contours.h"

#include <cstdio>
#include <string>
#include <vector>

#include "cam/linker/arc_encoding.h"
#include "cam/linker/handler_records.h"
#include "cam/linker/lathe_segments.h"
#include "cam/linker/link_io.h"
#include "cam/linker/state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "cam/ports.h"
#include "cam/toolpaths/path_segment.h"
#include "core/geometry/angles.h"
#include "core/path_helpers.h"
#include "core/services/user_abort.h"
#include "core/stores/record_access.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "files/state.h"
#include "platform/int_helpers.h"

namespace {

enum class Frame { kOuter, kInside, kFace };

using Segments = std::vector<PathSegmentRecord>;

bool AxisAlongY() { return (LinkView().LatheFlags() & 1) != 0; }

PathSegmentRecord Empty() {
  PathSegmentRecord s;
  s.kind = kSegEmpty;
  return s;
}

bool IsArc(int16_t kind) { return kind == kSegArcCw || kind == kSegArcCcw; }

// The temporary file of the contour: removed however the cycle ends.
class ContourFile {
 public:
  ~ContourFile() {
    if (!path_.empty()) std::remove(path_.c_str());
  }
  bool Write(const Segments& list, int32_t last) {
    path_ = MakeTempFileName();
    if (path_.empty()) return false;
    const std::vector<uint8_t> bytes = EncodePathSegments(list, last);
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
  }
  bool Read(Segments& list) {
    std::FILE* f = std::fopen(path_.c_str(), "rb");
    if (f == nullptr) return false;
    std::vector<uint8_t> bytes;
    uint8_t buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.insert(bytes.end(), buf, buf + n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    int32_t last = -1;
    DecodePathSegments(bytes, list, last);
    return ok && last >= 0;
  }

 private:
  std::string path_;
};

struct Reading {
  Segments list{Empty()};  // slot 0 empty
  int32_t w = 1;           // the next write slot
  bool any = false;
  int32_t firstX = 0, firstY = 0, lastX = 0, lastY = 0;
};

// Puts one segment of the chain into the list (steps of the reading shared
// by every frame): zero-length segments are dropped, arcs split at their far
// point above or below the centre.
void Keep(Reading& r, PathSegmentRecord s) {
  if (s.startX == s.endX && s.startY == s.endY) return;
  if (!r.any) {
    r.firstX = s.startX;
    r.firstY = s.startY;
    r.any = true;
  }
  r.lastX = s.endX;
  r.lastY = s.endY;
  auto put = [&r](int32_t slot, const PathSegmentRecord& seg) {
    if (r.list.size() <= static_cast<size_t>(slot) + 1) r.list.resize(static_cast<size_t>(slot) + 2, Empty());
    r.list[static_cast<size_t>(slot)] = seg;
    r.list[static_cast<size_t>(slot) + 1] = Empty();
  };
  if (IsArc(s.kind)) {
    const int32_t radius = PythagLong(s.startX - s.centreX, s.startY - s.centreY);
    int32_t py = 0;
    bool split = false;
    if (s.startX < s.centreX && s.centreX < s.endX) {
      py = s.kind == kSegArcCw ? s.centreY + radius : s.centreY - radius;
      split = true;
    } else if (s.startX > s.centreX && s.centreX > s.endX) {
      py = s.kind == kSegArcCw ? s.centreY - radius : s.centreY + radius;
      split = true;
    }
    if (split) {
      PathSegmentRecord a = s, b = s;
      a.endX = s.centreX;
      a.endY = py;
      b.startX = s.centreX;
      b.startY = py;
      put(r.w, a);
      r.w += 2;
      s = b;
    }
  }
  put(r.w, s);
  r.w += 2;
}

struct ChainRecord {
  int16_t code = 0;
  int32_t x = 0, y = 0, z = 0, u = 0, v44 = 0, v48 = 0;
};

// Reads the chain's records; false when the reading stopped on an error
// (what was read so far stays).
bool ReadChain(std::vector<ChainRecord>& out, int16_t& error) {
  for (int32_t i = gLinkAppendIndex; i <= gProgramRecordIndex; ++i) {
    const ProgramRecord* at = SeekStoreRecord(gProgramStore, i);
    if (at == nullptr) error = -1;
    if (error == 0) PollUserAbort(error);
    if (error != 0) return false;
    const ProgramRecord& p = *at;
    out.push_back({p.code, p.x, p.y, p.z, p.u, p.value44, p.value48});
  }
  return true;
}

void Mirror(Segments& list, int32_t last) {
  for (int32_t i = 0; i <= last; ++i) {
    PathSegmentRecord& s = list[static_cast<size_t>(i)];
    if (s.kind == kSegLine) {
      s.startY = -s.startY;
      s.endY = -s.endY;
    } else if (IsArc(s.kind)) {
      s.kind = static_cast<int16_t>(5 - s.kind);
      s.startY = -s.startY;
      s.centreY = -s.centreY;
      s.endY = -s.endY;
    }
  }
}

// Writes one segment as its machine record (contour frame, program units by
// the factor v).
void EmitSegment(PathSegmentRecord s, int16_t& error) {
  const int32_t v = AxisUnitFactor();
  const bool alongY = AxisAlongY();
  auto line = [&](int16_t code, int32_t mask, int32_t axial, int32_t z) {
    ProgramRecord* rec = NextHandlerRecord(code, true, error);
    if (rec == nullptr) return;
    rec->axisMask = mask;
    if (alongY) rec->y = axial;
    else rec->x = axial;
    rec->z = z;
  };
  switch (s.kind) {
    case kSegLine:
      line(kCmdLinear, alongY ? kAxisY | kAxisZ : kAxisX | kAxisZ, v * s.endX, -(v * s.endY));
      return;
    case kSegRapidSecond:
      line(kCmdRapid, kAxisZ, 0, -(v * s.endY));
      return;
    case kSegRapidFirst:
      line(kCmdRapid, alongY ? kAxisY : kAxisX, v * s.endX, 0);
      return;
    case kSegArcCw:
    case kSegArcCcw: {
      // The machine's Z points the other way: y is negated and the sense of
      // the arc turns with it.
      s.kind = static_cast<int16_t>(5 - s.kind);
      s.startY = -s.startY;
      s.centreY = -s.centreY;
      s.endY = -s.endY;
      const int16_t direction = static_cast<int16_t>(3 - s.kind);
      const int32_t du = v * (s.centreX - s.startX), dv = v * (s.centreY - s.startY);
      const ArcPlane plane = alongY ? ArcPlaneYZ() : ArcPlaneXZ();
      if (!StartVectorInSteps(plane, du, dv)) {
        // Below one step there is no arc to cut: a line to its end.
        line(kCmdLinear, alongY ? kAxisY | kAxisZ : kAxisX | kAxisZ, v * s.endX, v * s.endY);
        return;
      }
      const float as = CalcVectorAngle(-du, -dv);
      const float ae = CalcVectorAngle(v * (s.endX - s.centreX), v * (s.endY - s.centreY));
      float sweep = direction != 0 ? AddAnglesRad(as, -ae) : AddAnglesRad(ae, -as);
      ArcCodes codes;
      if (alongY) EncodeArcOctantsYZ(direction, sweep, du, dv, codes, error);
      else EncodeArcOctantsXZ(direction, sweep, du, dv, codes, error);
      ProgramRecord* rec = NextHandlerRecord(codes.codes[0], true, error);
      if (rec == nullptr) return;
      CopyArcCodes(codes, *rec);
      return;
    }
    default:
      return;
  }
}

void TurningCycle(Frame frame, int32_t safe, int32_t infeed, int32_t allowance, int16_t trim, int16_t& error) {
  error = 0;
  if (infeed < 1) {
    error = kLinkErrInfeedTooSmall;
    return;
  }
  const int32_t stock = gStockOuterRadius, bore = gStockInnerRadius;
  const int32_t d = safe - stock;
  const int32_t c = cMaxLong(d / 10, 10);
  if (gProgramRecordIndex - gLinkAppendIndex + 1 < 1) return;
  const float scale = LinkView().DrawingScale();
  const bool alongY = AxisAlongY();
  gLinkPosX = ScaleLinkCoordinate(gLinkPosX, scale);
  gLinkPosY = ScaleLinkCoordinate(gLinkPosY, scale);
  gChainPosX = alongY ? gLinkPosY : gLinkPosX;
  gChainPosY = alongY ? gLinkPosX : gLinkPosY;
  const bool face = frame == Frame::kFace;
  if (face) cSwapLong(gChainPosX, gChainPosY);

  // Reading (the face contour reads with x and y exchanged).
  std::vector<ChainRecord> chain;
  ReadChain(chain, error);
  Reading r;
  auto sc = [scale](int32_t value) { return ScaleLinkCoordinate(value, scale); };
  for (const ChainRecord& p : chain) {
    if (face && error == 0) PollUserAbort(error);
    if (error != 0) break;
    PathSegmentRecord s;
    s.kind = p.code;
    if (p.code == kCmdRapid || p.code == kCmdLinear) {
      s.startX = gChainPosX;
      s.startY = gChainPosY;
      s.endX = face ? sc(p.z) : sc(p.x);
      s.endY = face ? sc(p.x) : sc(p.z);
    } else {
      if (face) s.kind = static_cast<int16_t>(5 - p.code);
      s.startX = face ? sc(p.y) : sc(p.x);
      s.startY = face ? sc(p.x) : sc(p.y);
      s.centreX = face ? sc(p.u) : sc(p.z);
      s.centreY = face ? sc(p.z) : sc(p.u);
      s.endX = face ? sc(p.v48) : sc(p.v44);
      s.endY = face ? sc(p.v44) : sc(p.v48);
    }
    gChainPosX = s.endX;
    gChainPosY = s.endY;
    Keep(r, s);
  }
  if (error != 0) return;  // the program store stays as it was

  const int16_t direction = r.firstX <= r.lastX ? 1 : 0;
  Segments& list = r.list;
  int32_t w = r.w;
  if (list.size() <= static_cast<size_t>(w)) list.resize(static_cast<size_t>(w) + 1, Empty());
  if (frame == Frame::kInside) {
    Mirror(list, w);
    r.firstY = -r.firstY;
    r.lastY = -r.lastY;
  }
  if (trim == -1) {
    LinkMachiningInForce().ResolvePathSegmentIntersections(list, w, direction, r.firstX, r.firstY, r.lastX,
                                                           r.lastY, error);
    if (error != 0) return;
  }
  int32_t n = CompactPathSegments(list, std::min<int32_t>(w, static_cast<int32_t>(list.size()) - 1));
  // Nothing left to machine: nothing is written, and the chain's raw
  // records are no part of the list.
  if (n < 0) {
    gProgramRecordIndex = gLinkAppendIndex - 1;
    return;
  }
  MergeAxisParallelSegments(list, n);
  list.resize(static_cast<size_t>(n) + 1);

  ContourFile file;
  if (!file.Write(list, n)) {
    error = kLinkErrRoughing;
    return;
  }
  int32_t ys = list.front().startY;
  if (allowance > 0) {
    ShiftSegmentsY(list, n, allowance);
    ys = list.front().startY;
  }
  ys += c;

  int32_t retractClearance = d, startLevel = stock, closing = safe;
  if (frame == Frame::kInside) {
    retractClearance = c;
    startLevel = c - bore;
    closing = c - bore;
    // A level above 0 in the mirrored frame lies beyond the turning axis.
    if (startLevel > 0) gLinkNotes.push_back(FormatResText1(texts::kLinkNoteInsideNoBore, std::to_string(gLinkTechnoNumber)));
  } else if (face) {
    startLevel = 0;
    closing = d;
  }
  int16_t followed = 0;
  int32_t last = n;
  LinkMachiningInForce().SchruppenContourLinked(list, last, retractClearance, c, startLevel, infeed, 0, followed, -1,
                                                error);
  if (error != 0) return;
  if (last < 0 || static_cast<size_t>(last) >= list.size()) {
    error = kLinkErrRoughing;
    return;
  }
  list.resize(static_cast<size_t>(last) + 1);
  const bool finishing = !(followed == -1 && allowance == 0);
  const PathSegmentRecord re = list.back();
  if (finishing) {
    Segments contour;
    if (!file.Read(contour)) {
      error = kLinkErrRoughing;
      return;
    }
    const PathSegmentRecord& s0 = contour.front();
    list.push_back(MakePathSegment(kSegRapidFirst, re.endX, re.endY, s0.startX, re.endY));
    list.push_back(MakePathSegment(kSegRapidSecond, s0.startX, re.endY, s0.startX, ys));
    list.push_back(MakePathSegment(kSegLine, s0.startX, ys, s0.startX, s0.startY));
    list.insert(list.end(), contour.begin(), contour.end());
    const PathSegmentRecord le = list.back();
    list.push_back(MakePathSegment(kSegRapidSecond, le.endX, le.endY, le.endX, le.endY));
  }
  list.back().endY = cMaxLong(re.endY, closing);
  const size_t retractFrom = list.size();
  if (frame == Frame::kInside) {
    const PathSegmentRecord& l = list.back();
    list.push_back(MakePathSegment(kSegRapidFirst, l.endX, l.endY, d, l.endY));
    list.push_back(MakePathSegment(kSegRapidSecond, d, l.endY, d, -(stock + d)));
  } else if (face) {
    const PathSegmentRecord& l = list.back();
    list.push_back(MakePathSegment(kSegRapidFirst, l.endX, l.endY, l.endX, d));
    list.push_back(MakePathSegment(kSegRapidSecond, l.endX, d, stock + d, d));
  }

  // Back to the contour frame.
  if (frame == Frame::kInside) {
    for (PathSegmentRecord& s : list) {
      if (IsArc(s.kind)) s.kind = static_cast<int16_t>(5 - s.kind);
      s.startY = -s.startY;
      s.centreY = -s.centreY;
      s.endY = -s.endY;
    }
  } else if (face) {
    for (size_t i = 0; i < list.size(); ++i) {
      PathSegmentRecord& s = list[i];
      cSwapLong(s.startX, s.startY);
      cSwapLong(s.centreX, s.centreY);
      cSwapLong(s.endX, s.endY);
      if (IsArc(s.kind)) s.kind = static_cast<int16_t>(5 - s.kind);
      // Rapid moves along the working frame's x move the radial axis: the
      // closing retract is labelled for the machine's axes already.
      else if (i < retractFrom && s.kind == kSegRapidFirst) s.kind = kSegRapidSecond;
      else if (i < retractFrom && s.kind == kSegRapidSecond) s.kind = kSegRapidFirst;
    }
  }

  gProgramRecordIndex = gLinkAppendIndex - 1;
  for (size_t i = 0; i < list.size(); ++i) {
    const PathSegmentRecord& s = list[i];
    if (i == 0 && s.kind >= kSegLine && s.kind <= kSegRapidFirst) {
      gLinkPosX = s.startX;
      gLinkPosY = s.startY;
    }
    EmitSegment(s, error);
    if (error != 0) return;
  }
}

}  // namespace

void RoughOuterTurningContour(int32_t& retract, int32_t& totalDepth, int32_t& allowance, int16_t& correction,
                              int16_t& error) {
  TurningCycle(Frame::kOuter, retract, totalDepth, allowance, correction, error);
}

void LinkInsideTurningContour(int32_t safeHeight, int32_t infeed, int32_t allowance, int16_t trim, int16_t& error) {
  TurningCycle(Frame::kInside, safeHeight, infeed, allowance, trim, error);
}

void LinkFaceTurningContour(int32_t safeHeight, int32_t infeed, int32_t allowance, int16_t trim, int16_t& error) {
  TurningCycle(Frame::kFace, safeHeight, infeed, allowance, trim, error);
}
