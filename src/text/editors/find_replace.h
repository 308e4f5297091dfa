// Find and replace over the plain text of a rich-text box. Positions count
// UTF-16 code units of the box's plain text, a paragraph end counting one.
#pragma once
#include <cstdint>
#include <string>

// Options as the rich-text box's find takes them.
inline constexpr int kFindWholeWord = 2;
inline constexpr int kFindMatchCase = 4;

// What the find box needs of an editor's box.
class FindTarget {
 public:
  virtual ~FindTarget() = default;
  virtual const std::u16string& PlainText() const = 0;
  virtual int32_t SelStart() const = 0;
  virtual int32_t SelLength() const = 0;
  virtual void Select(int32_t start, int32_t length) = 0;
  // Replaces the selection, keeping the box's formatting rules; the caret
  // ends behind the inserted text.
  virtual void ReplaceSelection(const std::u16string& text) = 0;
};

// The first match wholly inside [start, end) of text, or -1. An empty
// search text finds nothing.
int32_t FindInText(const std::u16string& text, const std::u16string& what, int32_t start, int32_t end, int options);
// The same on the box, selecting the match.
int32_t FindInBox(FindTarget& box, const std::u16string& what, int32_t start, int32_t end, int options);

// "&Suchen": from one behind the selection start to the end, then wrapped
// from the start; false when nothing was found (the selection unchanged).
bool FindNext(FindTarget& box, const std::u16string& what, int options);
// "&Ersetzen": a non-empty selection becomes the replacement, then the next
// match is searched behind it (wrapping).
bool ReplaceAndFindNext(FindTarget& box, const std::u16string& what, const std::u16string& with, int options);
// "&Alles ersetzen": every match that was in the text when it started, from
// the selection start to the end and then from the start up to it, each
// replaced once; the number of replacements.
int32_t ReplaceAll(FindTarget& box, const std::u16string& what, const std::u16string& with, int options);

// A plain text with a selection, as the tests' and benches' box.
class PlainFindTarget final : public FindTarget {
 public:
  explicit PlainFindTarget(std::u16string text) : text_(std::move(text)) {}
  const std::u16string& PlainText() const override { return text_; }
  int32_t SelStart() const override { return start_; }
  int32_t SelLength() const override { return length_; }
  void Select(int32_t start, int32_t length) override;
  void ReplaceSelection(const std::u16string& text) override;

 private:
  std::u16string text_;
  int32_t start_ = 0, length_ = 0;
};
