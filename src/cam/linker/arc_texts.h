// Engraving texts along arcs: every character is centred on its own angle,
// the angle advancing by half the previous and half the current character.
// A TrueType character's outline goes to the outline routines; a stroke-font
// character becomes one glyph record (361) that the program run engraves.
#pragma once
#include <cstdint>
#include <string>

// The handlers of types 50 and 51. False when the text was given back
// (records of a chain wait): it stays a candidate.
bool LinkRtfArcTextElement(int32_t& element, int16_t& error);
bool LinkStrokeArcTextElement(int32_t& element, int16_t& error);
// Places the first line of the rich text along the arc about (cx, cy)
// through (px, py) and hands each glyph to the outline routines.
void PlaceRtfArcTextOutlines(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle,
                             int16_t flags, const std::string& rtf, int16_t& error);

// Total angle in 1/100 degree that a stroke text (OEM code page) takes at the
// radius; the slant does not enter; 0 for an empty text or an unusable font.
int32_t GetStrokeTextArcAngle(double radius, float slant, int32_t height, int16_t spacing, int16_t font,
                              const std::string& oemText);
// sqrt(dx^2 + dy^2) in double precision.
double VectorLengthLong(int32_t dx, int32_t dy);
double HundredthDegToRad(int32_t angle);

// The walk along the arc both element types share.
class ArcTextWalk {
 public:
  // bandHeight and offset: the text band's height and the distance from its
  // top to the base line; totalAngle(r') the angle the whole text takes at
  // the radius r' of the band's edge.
  template <class TotalAngle>
  ArcTextWalk(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle, int16_t flags,
              double bandHeight, double offset, TotalAngle&& totalAngle) {
    Begin(cx, cy, px, py, startAngle, endAngle, flags, bandHeight, offset);
    Align(totalAngle(bandRadius_));
  }
  // Steps to the next character of half width h and gives its reference
  // point and the direction of its base line (1/100 degree).
  void Step(double h, int32_t& x, int32_t& y, int32_t& tangent);
  // Moves the angle once more in the reading direction.
  void Advance(int32_t a);
  double radius() const { return radius_; }
  double bandRadius() const { return bandRadius_; }

 private:
  void Begin(int32_t cx, int32_t cy, int32_t px, int32_t py, float startAngle, float endAngle, int16_t flags,
             double bandHeight, double offset);
  void Align(int32_t total);

  int32_t cx_ = 0, cy_ = 0;
  double radius_ = 0, bandRadius_ = 0, place_ = 0;
  int32_t s_ = 0, e_ = 0, m_ = 0, theta_ = 0, previous_ = 0;
  int16_t flags_ = 0;
  bool ccw_ = false;
};
