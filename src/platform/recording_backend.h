// A device of the drawing-primitive library that paints nothing and logs
// every call with its exact arguments, so that tests check what a painter
// asked for instead of pixels.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/draw_library.h"
#include "platform/sim_picture.h"

struct RecordedCall {
  using Arg = std::variant<int64_t, float, std::string>;
  std::string name;
  std::vector<Arg> args;

  int64_t Int(size_t i) const;
  float Float(size_t i) const;
  const std::string& Text(size_t i) const;
  // "WinLongLineVE(0, 0, 100, 0, 255, -1, 1)"; floats with nine significant
  // digits, texts in double quotes.
  std::string ToString() const;
};

class RecordingBackend final : public DrawDevice {
 public:
  void WinLongLineVE(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                     int16_t pattern, int16_t width) override;
  void WinLongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void WinLongLineB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  // FillPolyPolygon(colour, rings, then per ring its count and its points as x, y).
  void FillPolyPolygon(const CurvePoint* points, const int32_t* counts, int32_t rings, int32_t colour) override;
  void WinLongLineDirect(int32_t px1, int32_t py1, int32_t px2, int32_t py2, int32_t colour,
                         int16_t pattern, int16_t width) override;
  void WinLongArcVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float a, float b,
                    int16_t pattern, int16_t width) override;
  void WinLongCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour) override;
  void WinLongEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void WinLongCircleVE(int32_t cx, int32_t cy, int32_t radius, int32_t colour, float fx, float fy,
                       int16_t pattern, int16_t width) override;
  void WinLongRectVE(int32_t x, int32_t y, int32_t a, int32_t b, float da, float db, int32_t colour,
                     int16_t pattern, int16_t width) override;
  void WinLongRectText(int32_t x, int32_t y, int32_t w, int32_t h, float angle, int16_t mirror,
                       int32_t colour, int16_t pattern, int16_t width) override;
  void DrawVarPointVE(int32_t x, int32_t y, int32_t colour, int16_t size) override;
  void DrawArrow(int32_t x, int32_t y, int32_t width, int32_t length, int32_t direction,
                 int32_t colour) override;
  void cTextOut(int32_t x, int32_t y, int32_t height, int32_t escapement, const std::string& text,
                int32_t length, const std::string& font) override;
  void cTextOutFix(int32_t x, int32_t y, int32_t height, int32_t escapement,
                   const std::string& text, int32_t length, const std::string& font,
                   float scale) override;
  // Logged; answers a fixed metric so tests do not depend on installed fonts:
  // width = 6/10 of the height per character, height = the height.
  void GetTextSize(int32_t height, const std::string& text, int32_t length,
                   const std::string& font, int32_t& w, int32_t& h) override;
  void cRasterZeichnen(int32_t x0, int32_t y0, int32_t step, int32_t reserved,
                       int16_t tall) override;
  void SetPixel(int32_t px, int32_t py, int32_t colour) override;
  // The picture-box calls are logged and, with a picture beneath, drawn into
  // it too, so reads are answered from what was drawn.
  void SimPointDirect(int32_t x, int32_t y, int32_t colour) override;
  void SimRectDirect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void SimRectDirectF(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void SimCircleDirectF(int32_t x, int32_t y, int32_t radius, int32_t colour) override;
  int32_t SimGetPixel(int32_t x, int32_t y) override;
  void SimCls() override;
  void SimSetAutoRedraw(bool on) override;
  void SimPrint(int32_t x, int32_t y, const std::string& text, int32_t colour) override;
  void SimScaleSize(int32_t& width, int32_t& height) override;
  SimPicture* picture = nullptr;

  // Adds an entry of the caller's own, for example a frame operation, so the
  // log keeps one order over everything.
  void Note(std::string name, std::vector<RecordedCall::Arg> args = {});

  void Clear() { calls.clear(); }
  // The calls of that name, in order.
  std::vector<RecordedCall> Named(std::string_view name) const;
  // Every call but SetPixel (point markers set many pixels each).
  std::vector<RecordedCall> WithoutPixels() const;
  // One ToString per call, as one text with a line each.
  std::string Dump() const;

  std::vector<RecordedCall> calls;
};
