// A rich-text box without a window: the document, its plain text, a
// selection and the formatting of the selection, as the readers and later
// the text painters and editors use it to turn plain texts into rich texts
// and back. Positions count characters; a paragraph end counts as the two
// characters CR LF of Text().
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_layout.h"

class RichTextBox {
 public:
  // layout counts wrapped lines; without one LineCount counts hard lines.
  explicit RichTextBox(const RichTextLayout* layout = nullptr) : layout_(layout) {}

  std::string Text() const { return doc_.PlainText(); }
  // Replaces the contents with plain text in the box's current format.
  void SetText(const std::string& text);
  std::string TextRTF() const { return WriteRtf(doc_); }
  // Text that is not RTF is taken as plain text.
  void SetTextRTF(const std::string& rtf);
  // Replaces the contents with a document already read.
  void SetDocument(const RichTextDocument& doc);
  const RichTextDocument& Document() const { return doc_; }

  int32_t SelStart() const { return selStart_; }
  int32_t SelLength() const { return selLength_; }
  // Both limited to the text.
  void SetSelStart(int32_t start);
  void SetSelLength(int32_t length);

  // The selection's value when it is the same over the whole selection (at
  // the caret: the format of the character before it); nullopt when mixed.
  std::optional<std::string> SelFontName() const;
  std::optional<float> SelFontSize() const;  // points
  std::optional<bool> SelBold() const;
  std::optional<bool> SelItalic() const;
  std::optional<int16_t> SelAlignment() const;  // 0 left, 1 right, 2 centred
  void SetSelFontName(const std::string& name);
  void SetSelFontSize(float points);
  void SetSelBold(bool on);
  void SetSelItalic(bool on);
  void SetSelAlignment(int16_t align);

  int32_t RightMargin() const { return rightMargin_; }  // pixels
  void SetRightMargin(int32_t pixels) { rightMargin_ = pixels; }
  // Lines of the contents at the right margin (an empty box has one).
  int32_t LineCount() const;

 private:
  template <class F>
  void FormatSelection(F&& change);
  int32_t Length() const;

  const RichTextLayout* layout_;
  RichTextDocument doc_;
  RichTextFormat typing_;  // the format of text set with SetText
  int32_t selStart_ = 0, selLength_ = 0, rightMargin_ = 0;
};
