// Painting and printing of texts on arcs through the one walk.
#include "text/arc_text_painters.h"

#include "core/services/rich_text_service.h"
#include "platform/codepage.h"
#include "platform/draw_library.h"
#include "text/arc_text_walk.h"
#include "text/layout_cache.h"
#include "text/state.h"
#include "text/stroke_glyphs.h"

namespace {

// Prepares each glyph at its rotation and draws or prints it.
class TrueTypeSink final : public ArcGlyphSink {
 public:
  TrueTypeSink(DrawDevice* device, int32_t colour, bool print) : device_(device), colour_(colour), print_(print) {}
  void Glyph(const PlacedGlyph& g) override {
    RichTextLines& lines = RtfLines();
    int32_t advance = 0;
    lines.cRtfGetTTData(rtbTempSL, g.index, advance, 0, static_cast<float>(HundredthDegToRad(g.rotation)));
    if (print_) lines.PrintTTChar(device_, g.x, g.y, colour_);
    else lines.DrawTTChar(device_, g.x, g.y, colour_);
  }

 private:
  DrawDevice* device_;
  int32_t colour_;
  bool print_;
};

class StrokeSink final : public ArcGlyphSink {
 public:
  StrokeSink(DrawDevice* device, float slant, int32_t height, int32_t colour, int16_t font, int16_t spacing)
      : device_(device), slant_(slant), height_(height), colour_(colour), font_(font), spacing_(spacing) {}
  void Glyph(const PlacedGlyph& g) override {
    const std::string one(1, static_cast<char>(g.code));
    DrawStrokeCharsOn(device_, g.x, g.y, 0, one, font_, static_cast<float>(HundredthDegToRad(g.rotation)), slant_,
                      height_, spacing_, g.mirror, colour_);
  }

 private:
  DrawDevice* device_;
  float slant_;
  int32_t height_, colour_;
  int16_t font_, spacing_;
};

}  // namespace

void WalkRtfTextOnArc(ArcLineMeasure& measure, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                      float startAngle, float endAngle, int16_t flags, const std::string& rtfText,
                      ArcGlyphSink& sink) {
  LoadLayoutBox(rtbTempSL, rtfText, 0);
  WalkRtfArcLine(measure, centreX, centreY, startX, startY, startAngle, endAngle, flags, sink);
  EmptyLayoutBox(rtbTempSL);
}

void WalkRtfTextOnArc(int32_t centreX, int32_t centreY, int32_t startX, int32_t startY, float startAngle,
                      float endAngle, int16_t flags, const std::string& rtfText, ArcGlyphSink& sink) {
  WalkRtfTextOnArc(RtfArcLineMeasure(), centreX, centreY, startX, startY, startAngle, endAngle, flags, rtfText, sink);
}

void DrawRtfTextOnArc(DrawDevice* hdc, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                      float startAngle, float endAngle, int32_t colour, int16_t flags, const std::string& rtfText) {
  TrueTypeSink sink(hdc, colour, false);
  WalkRtfTextOnArc(centreX, centreY, startX, startY, startAngle, endAngle, flags, rtfText, sink);
}

void PrintRtfTextOnArc(DrawDevice* printer, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                       float startAngle, float endAngle, int32_t colour, int16_t flags, const std::string& rtfText) {
  TrueTypeSink sink(printer, colour, true);
  WalkRtfTextOnArc(centreX, centreY, startX, startY, startAngle, endAngle, flags, rtfText, sink);
}

void DrawStrokeTextOnArc(DrawDevice* hdc, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                         float startAngle, float endAngle, float slant, int32_t textHeight, int32_t colour,
                         int16_t fontIndex, int16_t spacing, int16_t mirrorFlags, int16_t flags,
                         const std::string& text) {
  StrokeSink sink(hdc, slant, textHeight, colour, fontIndex, spacing);
  WalkStrokeTextOnArc(centreX, centreY, startX, startY, startAngle, endAngle, textHeight, fontIndex, spacing,
                      mirrorFlags, flags, text, sink);
}

void PrintStrokeTextOnArc(DrawDevice* printer, int32_t centreX, int32_t centreY, int32_t startX, int32_t startY,
                          float startAngle, float endAngle, float slant, int32_t textHeight, int32_t colour,
                          int16_t fontIndex, int16_t spacing, int16_t mirrorFlags, int16_t flags,
                          const std::string& text) {
  // The printer's stroke line takes UTF-8, so each OEM byte goes back first.
  class PrintSink final : public ArcGlyphSink {
   public:
    PrintSink(DrawDevice* p, float slant, int32_t h, int32_t c, int16_t f, int16_t sp)
        : p_(p), slant_(slant), h_(h), c_(c), f_(f), sp_(sp) {}
    void Glyph(const PlacedGlyph& g) override {
      PrintStrokeTextLine(p_, g.x, g.y, OemToUtf8(std::string(1, static_cast<char>(g.code))), f_,
                          static_cast<float>(HundredthDegToRad(g.rotation)), slant_, h_, sp_, g.mirror, c_);
    }

   private:
    DrawDevice* p_;
    float slant_;
    int32_t h_, c_;
    int16_t f_, sp_;
  } sink(printer, slant, textHeight, colour, fontIndex, spacing);
  WalkStrokeTextOnArc(centreX, centreY, startX, startY, startAngle, endAngle, textHeight, fontIndex, spacing,
                      mirrorFlags, flags, text, sink);
}
