// The logging device.
#include "platform/recording_backend.h"

#include <cstdio>

#include "platform/c_numbers.h"

namespace {

using Arg = RecordedCall::Arg;

}  // namespace

// Nothing is converted: an index past the end or an argument of another type gives 0, so a 0 alone
// does not prove that a 0 was logged. For a WinLongArcVE record, Int(3) is the colour, but Int(4)
// is 0 because a float sits there.
int64_t RecordedCall::Int(size_t i) const {
  if (i < args.size()) {
    if (const auto* v = std::get_if<int64_t>(&args[i])) return *v;
  }
  return 0;
}

// The counterpart for floats, just as strict: a whole number at position i gives 0.0, not its
// value as a float.
float RecordedCall::Float(size_t i) const {
  if (i < args.size()) {
    if (const auto* v = std::get_if<float>(&args[i])) return *v;
  }
  return 0.0f;
}

// The reference points into this record's args, or to one shared empty string when i is out of
// range or holds no text. It must not outlive the record, so keep the vector that Named returns
// while using it.
const std::string& RecordedCall::Text(size_t i) const {
  static const std::string kEmpty;
  if (i < args.size()) {
    if (const auto* v = std::get_if<std::string>(&args[i])) return *v;
  }
  return kEmpty;
}

// Gives the call as one line, such as SimPrint(5, 7, "ab", 255). Text goes between the quotes as
// it stands, without escaping.
std::string RecordedCall::ToString() const {
  std::string s = name + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) s += ", ";
    if (const auto* v = std::get_if<int64_t>(&args[i])) {
      s += std::to_string(*v);
    } else if (const auto* f = std::get_if<float>(&args[i])) {
      // Widening a float to double is exact, so the formatter starts from the very value that was
      // recorded.
      s += CGeneralText(static_cast<double>(*f), 9);
    } else {
      // The last branch takes whatever is neither whole number nor float to be text; std::get
      // would throw if Arg gained a further type without a branch of its own here.
      s += "\"" + std::get<std::string>(args[i]) + "\"";
    }
  }
  return s + ")";
}

// Appends at the end, so calls stays in the order the calls were made; Named, WithoutPixels and
// Dump keep that order.
void RecordingBackend::Note(std::string name, std::vector<Arg> args) {
  calls.push_back({std::move(name), std::move(args)});
}

// Returns copies, which later calls do not change, and an empty vector when nothing matches. The
// whole name is compared: "WinLongLine" does not find WinLongLineVE or WinLongLineB.
std::vector<RecordedCall> RecordingBackend::Named(std::string_view name) const {
  std::vector<RecordedCall> out;
  for (const RecordedCall& c : calls)
    if (c.name == name) out.push_back(c);
  return out;
}

// Drops SetPixel records alone; SimPointDirect and SimGetPixel stay in.
std::vector<RecordedCall> RecordingBackend::WithoutPixels() const {
  std::vector<RecordedCall> out;
  for (const RecordedCall& c : calls)
    if (c.name != "SetPixel") out.push_back(c);
  return out;
}

// Each record ends with a newline, the last one too; an empty log gives an empty string.
std::string RecordingBackend::Dump() const {
  std::string s;
  for (const RecordedCall& c : calls) s += c.ToString() + "\n";
  return s;
}

void RecordingBackend::WinLongLineVE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                                     int16_t pattern, int16_t width) {
  // Integers are widened to int64_t because RecordedCall::Int looks for that type alone.
  Note("WinLongLineVE", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}, int64_t{colour},
                         int64_t{pattern}, int64_t{width}});
}

// Flattens the rings into one argument list: colour, number of rings, then for each ring its point
// count and its x, y pairs. One triangle (0,0), (10,0), (0,10) in colour 5 becomes 5, 1, 3, 0, 0,
// 10, 0, 0, 10.
void RecordingBackend::FillPolyPolygon(const CurvePoint* points, const int32_t* counts, int32_t rings,
                                       int32_t colour) {
  // Each number made in place as the record's whole number, which also
  // spares the compiler a copy of a variant it cannot see through.
  std::vector<RecordedCall::Arg> args;
  const auto put = [&args](int64_t v) { args.emplace_back(std::in_place_type<int64_t>, v); };
  put(colour);
  put(rings);
  for (int32_t k = 0; k < rings; ++k) {
    put(counts[k]);
    // points runs on across the rings and is never reset, so the rings must lie back to back and
    // the array must hold as many points as the counts add up to.
    for (int32_t i = 0; i < counts[k]; ++i, ++points) {
      put(points->x);
      put(points->y);
    }
  }
  Note("FillPolyPolygon", std::move(args));
}

void RecordingBackend::WinLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  Note("WinLongLine", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}, int64_t{colour}});
}

void RecordingBackend::WinLongLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  // The arguments match those of WinLongLine; the name alone tells the two records apart.
  Note("WinLongLineB", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}, int64_t{colour}});
}

void RecordingBackend::WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2,
                                         int32_t colour, int16_t pattern, int16_t width) {
  Note("WinLongLineDirect", {int64_t{px1}, int64_t{py1}, int64_t{px2}, int64_t{py2}, int64_t{colour},
                             int64_t{pattern}, int64_t{width}});
}

void RecordingBackend::WinLongArcVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float a,
                                    float b, int16_t pattern, int16_t width) {
  // a and b are stored as floats, so positions 4 and 5 answer to Float and not to Int.
  Note("WinLongArcVE", {int64_t{cx}, int64_t{cy}, int64_t{radius}, int64_t{colour}, a, b,
                        int64_t{pattern}, int64_t{width}});
}

void RecordingBackend::WinLongCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour) {
  Note("WinLongCircle", {int64_t{cx}, int64_t{cy}, int64_t{radius}, int64_t{colour}});
}

void RecordingBackend::WinLongEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  Note("WinLongEllipse", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}, int64_t{colour}});
}

void RecordingBackend::WinLongCircleVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour,
                                       float fx, float fy, int16_t pattern, int16_t width) {
  Note("WinLongCircleVE", {int64_t{cx}, int64_t{cy}, int64_t{radius}, int64_t{colour}, fx, fy,
                           int64_t{pattern}, int64_t{width}});
}

void RecordingBackend::WinLongRectVE(int32_t x, int32_t y, int32_t a, int32_t b, float da, float db,
                                     int32_t colour, int16_t pattern, int16_t width) {
  // Here the floats da and db come before the colour, which therefore sits at position 6, not at 3
  // as for arcs and circles.
  Note("WinLongRectVE", {int64_t{x}, int64_t{y}, int64_t{a}, int64_t{b}, da, db, int64_t{colour},
                         int64_t{pattern}, int64_t{width}});
}

void RecordingBackend::WinLongRectText(int32_t x, int32_t y, int32_t w, int32_t h, float angle,
                                       int16_t mirror, int32_t colour, int16_t pattern,
                                       int16_t width) {
  Note("WinLongRectText", {int64_t{x}, int64_t{y}, int64_t{w}, int64_t{h}, angle, int64_t{mirror},
                           int64_t{colour}, int64_t{pattern}, int64_t{width}});
}

void RecordingBackend::DrawVarPointVE(int32_t x, int32_t y, int32_t colour, int16_t size) {
  Note("DrawVarPointVE", {int64_t{x}, int64_t{y}, int64_t{colour}, int64_t{size}});
}

void RecordingBackend::DrawArrow(int32_t x, int32_t y, int32_t width, int32_t length,
                                 int32_t direction, int32_t colour) {
  Note("DrawArrow", {int64_t{x}, int64_t{y}, int64_t{width}, int64_t{length}, int64_t{direction},
                     int64_t{colour}});
}

void RecordingBackend::cTextOut(int32_t x, int32_t y, int32_t height, int32_t escapement,
                                const std::string& text, int32_t length, const std::string& font) {
  // The text is logged whole, with length beside it as passed; it is not cut to that length.
  Note("cTextOut", {int64_t{x}, int64_t{y}, int64_t{height}, int64_t{escapement}, text,
                    int64_t{length}, font});
}

void RecordingBackend::cTextOutFix(int32_t x, int32_t y, int32_t height, int32_t escapement,
                                   const std::string& text, int32_t length, const std::string& font,
                                   float scale) {
  Note("cTextOutFix", {int64_t{x}, int64_t{y}, int64_t{height}, int64_t{escapement}, text,
                       int64_t{length}, font, scale});
}

// Answers with a made-up size that depends on height and length alone, not on the text or font, so
// it needs no installed fonts. Height 20 and length 5 give w = 60 and h = 20. The log holds the
// inputs, not the answer.
void RecordingBackend::GetTextSize(int32_t height, const std::string& text, int32_t length,
                                   const std::string& font, int32_t& w, int32_t& h) {
  Note("GetTextSize", {int64_t{height}, text, int64_t{length}, font});
  // Multiplying first matters in whole numbers: 7 * 3 * 6 / 10 is 12, whereas 6 / 10 on its own
  // would be 0.
  w = height * length * 6 / 10;
  h = height;
}

void RecordingBackend::cRasterZeichnen(int32_t x0, int32_t y0, int32_t step, int32_t reserved,
                                       int16_t tall) {
  Note("cRasterZeichnen", {int64_t{x0}, int64_t{y0}, int64_t{step}, int64_t{reserved}, int64_t{tall}});
}

void RecordingBackend::SetPixel(int32_t px, int32_t py, int32_t colour) {
  // WithoutPixels filters on this exact name, so the two strings must change together.
  Note("SetPixel", {int64_t{px}, int64_t{py}, int64_t{colour}});
}

// Logs the call, then passes it on to picture if one is set; without a picture the record is all
// that remains. The other Sim drawing calls work the same way.
void RecordingBackend::SimPointDirect(int32_t x, int32_t y, int32_t colour) {
  Note("SimPointDirect", {int64_t{x}, int64_t{y}, int64_t{colour}});
  if (picture) picture->SimPointDirect(x, y, colour);
}

void RecordingBackend::SimRectDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  Note("SimRectDirect", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}, int64_t{colour}});
  if (picture) picture->SimRectDirect(x1, y1, x2, y2, colour);
}

void RecordingBackend::SimRectDirectF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  Note("SimRectDirectF", {int64_t{x1}, int64_t{y1}, int64_t{x2}, int64_t{y2}, int64_t{colour}});
  if (picture) picture->SimRectDirectF(x1, y1, x2, y2, colour);
}

void RecordingBackend::SimCircleDirectF(int32_t x, int32_t y, int32_t radius, int32_t colour) {
  Note("SimCircleDirectF", {int64_t{x}, int64_t{y}, int64_t{radius}, int64_t{colour}});
  if (picture) picture->SimCircleDirectF(x, y, radius, colour);
}

int32_t RecordingBackend::SimGetPixel(int32_t x, int32_t y) {
  // The picture is read before logging because the record carries the answer as its third
  // argument; without a picture that is 0.
  const int32_t colour = picture ? picture->SimGetPixel(x, y) : 0;
  Note("SimGetPixel", {int64_t{x}, int64_t{y}, int64_t{colour}});
  return colour;
}

// Clears the picture but not the log: earlier records stay, and this call is added without
// arguments.
void RecordingBackend::SimCls() {
  Note("SimCls");
  if (picture) picture->SimCls();
}

void RecordingBackend::SimSetAutoRedraw(bool on) {
  // The flag is logged as -1 for true and 0 for false, while the picture gets the bool itself.
  Note("SimSetAutoRedraw", {int64_t{on ? -1 : 0}});
  if (picture) picture->SimSetAutoRedraw(on);
}

void RecordingBackend::SimPrint(int32_t x, int32_t y, const std::string& text, int32_t colour) {
  Note("SimPrint", {int64_t{x}, int64_t{y}, text, int64_t{colour}});
  if (picture) picture->SimPrint(x, y, text, colour);
}

// A size query changes nothing on the picture: answered, not logged.
void RecordingBackend::SimScaleSize(int32_t& width, int32_t& height) {
  if (picture) {
    picture->SimScaleSize(width, height);
  } else {
    // The qualified name calls the base class's own version; an unqualified call would come back
    // to this method without end.
    DrawDevice::SimScaleSize(width, height);
  }
}
