// Rich text as the drawings store it: a small RTF subset (font and colour
// tables, font, size, bold, italic, underline, strike-through, colour, alignment, tab stops,
// paragraphs, line breaks, tabs, \'hh and \uN characters), its document
// model, a reader and a writer. Texts inside are UTF-8; RTF is written in
// code page 1252.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// 15 twips per pixel, fixed, so layouts don't depend on the screen.
inline constexpr int32_t kTwipsPerPixel = 15;

enum class RichTextAlign : int16_t { kLeft = 0, kRight = 1, kCenter = 2, kJustify = 3 };

struct RichTextFormat {
  std::string font = "Arial";
  int32_t halfPoints = 20;  // font size in half points (10 pt)
  bool bold = false, italic = false, underline = false, strike = false;
  int32_t color = -1;       // 0x00BBGGRR, -1 automatic
  bool operator==(const RichTextFormat&) const = default;
};

// A piece of text of one format; "\t" is a tab, "\v" a line break.
struct RichTextRun {
  std::string text;
  RichTextFormat format;
  bool operator==(const RichTextRun&) const = default;
};

struct RichTextParagraph {
  RichTextAlign align = RichTextAlign::kLeft;
  std::vector<int32_t> tabStops;  // twips from the left margin
  std::vector<RichTextRun> runs;
  bool operator==(const RichTextParagraph&) const = default;
};

// Always at least one paragraph. Runs are kept merged (no empty run, no two
// neighbours of the same format), so equal documents compare equal.
struct RichTextDocument {
  std::vector<RichTextParagraph> paragraphs{RichTextParagraph{}};
  bool operator==(const RichTextDocument&) const = default;

  // The text with paragraphs joined by CR LF.
  std::string PlainText() const;
  // Merges the runs of every paragraph.
  void Normalize();
};

// Nesting deeper than this ends the reading; what was read so far stays.
inline constexpr int32_t kRtfMaxNesting = 64;

// Reads RTF; unknown control words and {\*...} groups are skipped, the
// reader never reads past its input. ok (when given) is false for text that
// does not start with "{\rtf", nests too deep or ends inside a group.
RichTextDocument ReadRtf(const std::string& rtf, bool* ok = nullptr);
// Writes the document as RTF in code page 1252 (other characters as \uN).
std::string WriteRtf(const RichTextDocument& doc);
// A document of plain text (CR LF, LF or CR between paragraphs) in one format.
RichTextDocument PlainRichText(const std::string& text, const RichTextFormat& format = {});

// Hundredths of a millimetre in screen pixels at 15 twips per pixel.
int32_t HundredthsMmToPixels(int32_t value);
