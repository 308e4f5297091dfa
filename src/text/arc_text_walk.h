// Texts along arcs: the one walk that places a text glyph by glyph along its
// arc, for the screen painters, the printing twins, the machining of
// TrueType texts on arcs and the linker. Every glyph's centre sits on its own
// angle; the angle moves by half the previous and half the current glyph
// (each half-angle rounded by itself), and the glyph is turned to the
// tangent there. A placed glyph goes to a sink, which draws, prints or
// machines it.
//
// Angles are integers in 1/100 degree, 0 .. 35999, counted counter-clockwise
// from +x; every sum is wrapped once.
#pragma once
#include <cstdint>
#include <string>

// Pi of the arc layout: fourteen decimals, not the full double value.
inline constexpr double kArcLayoutPi = 3.14159265358979;

// sqrt(dx^2 + dy^2) in double precision.
double VectorLengthLong(int32_t dx, int32_t dy);
// angle / 18000 x pi.
double HundredthDegToRad(int32_t angle);
// An element angle in radians as 1/100 degree: floor(degrees x 100 + 0.5).
int32_t ArcAngleCentiDeg(float radians);

// arcTextFlags: bits 0-1 alignment (3 as 0), bits 2-3 placement (12 as 0),
// bit 4 reading counter-clockwise.
inline constexpr int16_t kArcAlignRight = 1;
inline constexpr int16_t kArcAlignCentre = 2;
inline constexpr int16_t kArcPlaceInside = 4;
inline constexpr int16_t kArcPlaceCentred = 8;
inline constexpr int16_t kArcCounterClockwise = 16;

// One glyph as the walk placed it.
struct PlacedGlyph {
  int32_t index = 0;     // TrueType: the character's index in the layout box; stroke: position in the text from 0
  int16_t code = 0;      // TrueType: the library's character code; stroke: the OEM byte
  int32_t x = 0, y = 0;  // origin: the glyph's left end on the baseline, 1/100 mm
  int32_t rotation = 0;  // direction of the baseline, 1/100 degree
  int16_t mirror = 0;    // mirror flags the glyph is drawn with
};

class ArcGlyphSink {
 public:
  virtual ~ArcGlyphSink() = default;
  virtual void Glyph(const PlacedGlyph& glyph) = 0;
  // True ends the walk after the glyph just handed on.
  virtual bool Stopped() const { return false; }
};

// The arc, the text band on it and the current angle of one walk.
class ArcTextWalk {
 public:
  // bandHeight: the text band's height; ascent: the distance from its top
  // to the baseline.
  ArcTextWalk(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle, int16_t flags,
              double bandHeight, double ascent);
  // Puts the angle where reading starts, for a text of total angle (1/100
  // degree, at the placement radius; only alignments 1 and 2 use it).
  void Align(int32_t totalAngle);
  // Steps to the next glyph of half advance `half` and gives its origin and
  // its baseline direction.
  void Step(double half, int32_t& x, int32_t& y, int32_t& rotation);
  // Moves the angle once more in the reading direction.
  void Advance(int32_t a);

  double radius() const { return radius_; }           // R
  double placementRadius() const { return place_; }   // Ra
  double baselineRadius() const { return base_; }     // Rb
  int32_t middle() const { return m_; }               // M
  int32_t angle() const { return p_; }                // P
  bool counterClockwise() const { return ccw_; }
  int16_t alignment() const { return align_; }

 private:
  int32_t cx_ = 0, cy_ = 0;
  double radius_ = 0, place_ = 0, base_ = 0;
  int32_t s_ = 0, e_ = 0, m_ = 0, p_ = 0, previous_ = 0;
  int16_t align_ = 0;
  bool ccw_ = false;
};

// What the walk of a TrueType text needs of its layout: line 0 of the text
// loaded in a one-line box.
class ArcLineMeasure {
 public:
  virtual ~ArcLineMeasure() = default;
  // First character, character count, height and ascent of line 0.
  virtual void Line(int32_t& first, int32_t& count, int32_t& height, int32_t& ascent) = 0;
  // Code and advance of a character, neither turned nor mirrored; 9 or -2
  // a tab, another negative code no glyph.
  virtual int16_t Char(int32_t index, int32_t& advance) = 0;
  // The tab stop after x, the line starting at 0.
  virtual int32_t TabStopAfter(int32_t x) = 0;
};

// Total angle of line 0 at the radius: each advance w (a tab's the way to its
// stop) adds floor(atan(trunc(w / 2) / r) x 36000 / pi + 0.5); not wrapped.
int32_t ArcLineAngle(ArcLineMeasure& measure, double radius);
// Lays line 0 along the arc and hands every glyph to the sink, tabs moving
// the angle without a glyph, other control characters skipped. An arc
// radius of 0 asks the layout nothing; a placement radius of 0 places nothing.
void WalkRtfArcLine(ArcLineMeasure& measure, int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle,
                    float endAngle, int16_t flags, ArcGlyphSink& sink);

// The measures of the drawing library's rich-text lines over line 0 of
// rtbTempSL.
ArcLineMeasure& RtfArcLineMeasure();
// GetRtfTextArcAngle over the one-line box rtbTempSL (loaded by the caller)
// and the drawing library's rich-text lines.
int32_t GetRtfTextArcAngle(int32_t line, double radius);
// Total angle of a stroke text (OEM code page) at the radius: the glyphs'
// rounded angles plus the spacing angle between them; the slant does not
// enter; 0 for an empty text or when no stroke font is loaded.
int32_t GetStrokeTextArcAngle(double radius, float slant, int32_t textHeight, int16_t spacing, int16_t fontIndex,
                              const std::string& oemText);
// Lays a stroke text (UTF-8; measured in the OEM code page) along the arc,
// the spacing angle after every glyph. A font that is not loaded falls back
// to the default stroke font; an empty text, no font or an arc radius or
// placement radius of 0 places nothing.
void WalkStrokeTextOnArc(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                         int32_t textHeight, int16_t fontIndex, int16_t spacing, int16_t mirror, int16_t flags,
                         const std::string& text, ArcGlyphSink& sink);
