// The window-less rich-text box.
#include "platform/richtext/rich_text_box.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Byte lengths of the code points of a UTF-8 text.
std::vector<size_t> CharLengths(const std::string& s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.size();) {
    // Bytes of the form 10xxxxxx belong to the character before them, so the bytes 61 C3 A9 give
    // {1, 2}. Starting at 1 keeps the loop moving even when the text begins with such a byte.
    size_t n = 1;
    while (i + n < s.size() && (static_cast<uint8_t>(s[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(n);
    i += n;
  }
  return out;
}

// Tabs and "\v" count as one character each. The paragraph's end is not included, so callers add 2
// for it.
int32_t ParagraphLength(const RichTextParagraph& p) {
  int32_t n = 0;
  for (const RichTextRun& r : p.runs) n += static_cast<int32_t>(CharLengths(r.text).size());
  return n;
}

// Calls f(format) for every character in [start, end) and, for an empty
// range, for the character before start.
template <class F>
void ForEachFormat(const RichTextDocument& doc, int32_t start, int32_t end, F&& f) {
  int32_t pos = 0;
  const RichTextFormat* before = nullptr;
  for (const RichTextParagraph& p : doc.paragraphs) {
    for (const RichTextRun& r : p.runs) {
      for (size_t k = 0; k < CharLengths(r.text).size(); ++k, ++pos) {
        // The last character before the caret wins, even across a paragraph end: at the start of a
        // paragraph it is the previous paragraph's last character. At position 0 there is none, f
        // is not called and the getters fall back to typing_.
        if (start == end && pos < start) before = &r.format;
        if (pos >= start && pos < end) f(r.format);
      }
    }
    pos += 2;
  }
  if (start == end && before != nullptr) f(*before);
}

}  // namespace

int32_t RichTextBox::Length() const {
  int32_t n = 0;
  for (const RichTextParagraph& p : doc_.paragraphs) n += ParagraphLength(p) + 2;
  // The last paragraph has no CR LF after it: "ab" and "c" give 4 + 3 - 2 = 5. This relies on the
  // document having at least one paragraph.
  return n - 2;
}

void RichTextBox::SetText(const std::string& text) {
  doc_ = PlainRichText(text, typing_);
  selStart_ = selLength_ = 0;
}

void RichTextBox::SetTextRTF(const std::string& rtf) {
  doc_ = ReadRtf(rtf);
  selStart_ = selLength_ = 0;
}

void RichTextBox::SetDocument(const RichTextDocument& doc) {
  doc_ = doc;
  selStart_ = selLength_ = 0;
}

void RichTextBox::SetSelStart(int32_t start) {
  selStart_ = std::clamp(start, 0, Length());
  // Needs the new start: in a text of 10, a selection of 5 moved to start 8 shrinks to 2.
  selLength_ = std::min(selLength_, Length() - selStart_);
}

void RichTextBox::SetSelLength(int32_t length) { selLength_ = std::clamp(length, 0, Length() - selStart_); }

template <class F>
void RichTextBox::FormatSelection(F&& change) {
  const int32_t start = selStart_, end = selStart_ + selLength_;
  // At a caret in a text with characters only typing_ changes, which the next SetText uses; the
  // text stays as it is.
  if (start == end) {
    change(typing_);
    if (Length() == 0)
      for (RichTextParagraph& p : doc_.paragraphs)
        for (RichTextRun& r : p.runs) change(r.format);
    return;
  }
  int32_t pos = 0;
  for (RichTextParagraph& p : doc_.paragraphs) {
    std::vector<RichTextRun> runs;
    for (const RichTextRun& r : p.runs) {
      size_t at = 0;
      for (size_t n : CharLengths(r.text)) {
        // Every character becomes a run of its own, so a selection may begin or end inside a run.
        // Making 1 to 3 of "abcd" bold ends as "a", "bc", "d" once Normalize has merged equal
        // neighbours again.
        RichTextRun piece{r.text.substr(at, n), r.format};
        if (pos >= start && pos < end) change(piece.format);
        runs.push_back(std::move(piece));
        at += n;
        ++pos;
      }
    }
    p.runs = std::move(runs);
    pos += 2;
  }
  doc_.Normalize();
}

std::optional<std::string> RichTextBox::SelFontName() const {
  std::optional<std::string> v;
  bool mixed = false;
  ForEachFormat(doc_, selStart_, selStart_ + selLength_, [&](const RichTextFormat& f) {
    // Comparing with the previous character is enough, as any difference in the range shows up
    // between two neighbours.
    if (v && *v != f.font) mixed = true;
    v = f.font;
  });
  if (mixed) return std::nullopt;
  return v ? v : std::optional<std::string>(typing_.font);
}

std::optional<float> RichTextBox::SelFontSize() const {
  std::optional<int32_t> v;
  bool mixed = false;
  ForEachFormat(doc_, selStart_, selStart_ + selLength_, [&](const RichTextFormat& f) {
    if (v && *v != f.halfPoints) mixed = true;
    v = f.halfPoints;
  });
  if (mixed) return std::nullopt;
  // An odd count gives a half size: 21 half points are 10.5.
  return static_cast<float>(v.value_or(typing_.halfPoints)) / 2.0f;
}

std::optional<bool> RichTextBox::SelBold() const {
  std::optional<bool> v;
  bool mixed = false;
  ForEachFormat(doc_, selStart_, selStart_ + selLength_, [&](const RichTextFormat& f) {
    if (v && *v != f.bold) mixed = true;
    v = f.bold;
  });
  if (mixed) return std::nullopt;
  return v.value_or(typing_.bold);
}

std::optional<bool> RichTextBox::SelItalic() const {
  std::optional<bool> v;
  bool mixed = false;
  ForEachFormat(doc_, selStart_, selStart_ + selLength_, [&](const RichTextFormat& f) {
    if (v && *v != f.italic) mixed = true;
    v = f.italic;
  });
  if (mixed) return std::nullopt;
  return v.value_or(typing_.italic);
}

std::optional<int16_t> RichTextBox::SelAlignment() const {
  std::optional<int16_t> v;
  int32_t pos = 0;
  const int32_t end = selStart_ + selLength_;
  for (const RichTextParagraph& p : doc_.paragraphs) {
    const int32_t last = pos + ParagraphLength(p);
    // Both ends count as touching. With "ab" at 0 to 2 and "cd" at 4 to 6, a selection from 2 to 4
    // takes in both paragraphs, while a caret at 3, inside the CR LF, meets neither and yields 0.
    if (last >= selStart_ && pos <= end) {
      const int16_t a = static_cast<int16_t>(p.align);
      if (v && *v != a) return std::nullopt;
      v = a;
    }
    pos = last + 2;
  }
  return v.value_or(0);
}

void RichTextBox::SetSelFontName(const std::string& name) {
  FormatSelection([&](RichTextFormat& f) { f.font = name; });
}

void RichTextBox::SetSelFontSize(float points) {
  // Rounds to the nearest half point, so 10.3 becomes 21 half points; the limits keep the result
  // within 2 to 3276.
  const int32_t half = static_cast<int32_t>(std::lround(std::clamp(points, 1.0f, 1638.0f) * 2.0f));
  FormatSelection([&](RichTextFormat& f) { f.halfPoints = half; });
}

void RichTextBox::SetSelBold(bool on) {
  FormatSelection([&](RichTextFormat& f) { f.bold = on; });
}

void RichTextBox::SetSelItalic(bool on) {
  FormatSelection([&](RichTextFormat& f) { f.italic = on; });
}

void RichTextBox::SetSelAlignment(int16_t align) {
  // Any other value, 3 (justified) included, becomes left.
  const RichTextAlign a = align == 1 ? RichTextAlign::kRight : align == 2 ? RichTextAlign::kCenter
                                                                          : RichTextAlign::kLeft;
  int32_t pos = 0;
  const int32_t end = selStart_ + selLength_;
  for (RichTextParagraph& p : doc_.paragraphs) {
    const int32_t last = pos + ParagraphLength(p);
    // The same test as in SelAlignment; a paragraph is aligned whole even when only partly
    // selected.
    if (last >= selStart_ && pos <= end) p.align = a;
    pos = last + 2;
  }
}

int32_t RichTextBox::LineCount() const {
  if (layout_ != nullptr) return std::max<int32_t>(1, layout_->LineCount(doc_, rightMargin_));
  int32_t lines = 0;
  for (const RichTextParagraph& p : doc_.paragraphs) {
    ++lines;
    // Each "\v" adds a line to its paragraph's one: "a\vb" and "c" make 3.
    for (const RichTextRun& r : p.runs) lines += static_cast<int32_t>(std::count(r.text.begin(), r.text.end(), '\v'));
  }
  return std::max<int32_t>(1, lines);
}
