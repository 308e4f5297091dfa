// The plot writers of TrueType glyph outlines, one-line TrueType strings and
// the annotation elements (dimensions, unclamp positions, technology markers
// and drawing-information texts). A TrueType text is never a plotter label:
// every glyph goes out as its contours, curves flattened into short steps.
// The "LT;" that opens each text is followed by CR LF; everything else is
// appended without line ends.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/records/element_record.h"
#include "files/hpgl/hpgl_elements.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/text_outlines.h"

using HpglOutlineArrays = std::function<int16_t(OutlineContourRecord*, OutlinePointRecord*)>;

// The outline last prepared (arrays fetched through fetch), each point the
// glyph origin plus the point in drawing units, converted for the plot.
void WriteHpglGlyphOutline(std::string& out, const HpglPlotFrame& frame, int32_t originX, int32_t originY,
                           int16_t contourCount, int16_t pointCount, const HpglOutlineArrays& fetch);

// Sum of the advance widths and the cell height of the last character; both
// 0 for an empty text or when nothing measures.
void MeasureTrueTypeString(FontOutlines& source, const std::string& font, int16_t height,
                           const std::string& text, int32_t& width, int32_t& cellHeight);
// (x, y) the lower-left corner of the text cell; angle in tenths of a degree.
void WriteHpglTrueTypeString(std::string& out, const HpglPlotFrame& frame, FontOutlines& source,
                             const std::string& font, int32_t x, int32_t y, int16_t height, int32_t angle,
                             const std::string& text);

// A TrueType frame text: the RTF laid out at the frame's width in a hidden
// box, line by line from the top set by verticalAlign (0 top, 1 bottom, 2
// centred) while a line starts inside the frame; turned by angle (radians)
// and mirrored (bit 0 about the vertical, bit 1 about the horizontal line)
// about the frame's top-left corner (x, y).
void WriteHpglRichText(std::string& out, const HpglPlotFrame& frame, TextOutlines& layout, int32_t x, int32_t y,
                       int32_t width, int32_t height, float angle, const std::string& rtf, int32_t blockHeight,
                       int16_t verticalAlign, int16_t mirror);
// One line of the box; moves lineTop down by the line's height.
void WriteHpglRichTextLine(std::string& out, const HpglPlotFrame& frame, TextOutlines& layout, RichTextBox& box,
                           int32_t line, int32_t x, int32_t y, int32_t width, int32_t& lineTop, float angle,
                           int16_t mirror);

// The annotation elements (types 14 to 18, 20, 22, 35, 36 to 42) in font;
// other types write nothing.
void WriteHpglDimensionElement(std::string& out, const HpglPlotFrame& frame, FontOutlines& source,
                               const std::string& font, const ElementRecord& r);

// Pieces, points in drawing units.
void WriteHpglLine(std::string& out, const HpglPlotFrame& frame, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                   int16_t pattern);
// A closed triangle with its tip at (x, y), the wings 2.5 mm along
// direction (hundredths of a degree) +- 7.5 degrees.
void WriteHpglArrowHead(std::string& out, const HpglPlotFrame& frame, int32_t x, int32_t y, int32_t direction);
// Counter-clockwise from first to second (radians), the whole-degree arc
// closed by a straight step to the exact end.
void WriteHpglArc(std::string& out, const HpglPlotFrame& frame, int32_t cx, int32_t cy, int32_t radius, float first,
                  float second, int16_t pattern);
// Mode 3 a diamond of half size 8 plotter units, mode 2 of 4, else a dot.
void WriteHpglMarker(std::string& out, const HpglPlotFrame& frame, int32_t x, int32_t y, int16_t mode);
