// A scripted TrueType layout for the tests of the outline routines: the
// box's plain text, one line per hard line (height 1000, ascent 800), each
// character's advance and outline from a small table of letters drawn with
// quadratic pieces ("O", "i", "B", a dumbbell "D" whose inner offset falls
// apart in two, a tiny "." no tool fits in), tab stops every 1000.
#pragma once
#include <map>
#include <vector>

#include "platform/richtext/text_outlines.h"

struct ScriptedGlyph {
  int32_t advance = 500;
  std::vector<std::vector<OutlinePointRecord>> contours;
};

class ScriptedTextOutlines final : public TextOutlines {
 public:
  ScriptedTextOutlines();
  int32_t GetRtfTempLineCount(const RichTextBox& box) override;
  void cRtfGetLineSizeG(const RichTextBox& box, int32_t line, int32_t& firstChar, int32_t& charCount,
                        int32_t& lineHeight, int32_t& baselineOffset, int32_t& lineWidth, int16_t& word) override;
  int16_t cRtfGetTTData(const RichTextBox& box, int32_t charIndex, int32_t& advance, int16_t& contourCount,
                        int16_t& pointCount, int16_t mirrorFlags, float rotation) override;
  int32_t cRtfGetTabPos(const RichTextBox& box, int32_t boxX, int32_t& x) override;
  int16_t GetTTArrays(OutlineContourRecord* contours, OutlinePointRecord* points) override;

  // Prepares a letter directly, as cRtfGetTTData does.
  void Prepare(char letter, int16_t& contourCount, int16_t& pointCount);

  std::map<char, ScriptedGlyph> glyphs;
  int32_t lineHeight = 1000, ascent = 800, tabStep = 1000;
  std::vector<int32_t> preparedChars;  // characters asked for, in order

 private:
  struct Line {
    int32_t first = 0;
    std::string text;
  };
  std::vector<Line> Lines(const RichTextBox& box) const;
  std::vector<OutlineContourRecord> contours_;
  std::vector<OutlinePointRecord> points_;
};

// Points of a straight polygon, and of quadratic pieces: kind 2 control
// points each followed by a kind 3 end.
OutlinePointRecord P(int32_t x, int32_t y, int16_t kind = kOutlineOnLine);
