// Find and replace.
#include "text/editors/find_replace.h"

#include <algorithm>

namespace {

// Latin letters and the Latin-1 letters fold case; enough for the German texts.
char16_t Fold(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

bool IsWordChar(char16_t c) {
  return (c >= u'0' && c <= u'9') || Fold(c) != c || (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7) ||
         c == u'_';
}

bool MatchAt(const std::u16string& text, const std::u16string& what, size_t at, bool matchCase) {
  for (size_t i = 0; i < what.size(); ++i) {
    const char16_t a = text[at + i], b = what[i];
    if (matchCase ? a != b : Fold(a) != Fold(b)) return false;
  }
  return true;
}

}  // namespace

int32_t FindInText(const std::u16string& text, const std::u16string& what, int32_t start, int32_t end, int options) {
  if (what.empty()) return -1;
  const int32_t n = static_cast<int32_t>(text.size());
  start = std::clamp(start, 0, n);
  end = std::clamp(end, 0, n);
  const int32_t w = static_cast<int32_t>(what.size());
  const bool matchCase = (options & kFindMatchCase) != 0;
  const bool wholeWord = (options & kFindWholeWord) != 0;
  for (int32_t p = start; p + w <= end; ++p) {
    if (!MatchAt(text, what, static_cast<size_t>(p), matchCase)) continue;
    if (wholeWord) {
      const bool before = p > 0 && IsWordChar(text[static_cast<size_t>(p - 1)]);
      const bool after = p + w < n && IsWordChar(text[static_cast<size_t>(p + w)]);
      if (before || after) continue;
    }
    return p;
  }
  return -1;
}

int32_t FindInBox(FindTarget& box, const std::u16string& what, int32_t start, int32_t end, int options) {
  const int32_t p = FindInText(box.PlainText(), what, start, end, options);
  if (p >= 0) box.Select(p, static_cast<int32_t>(what.size()));
  return p;
}

bool FindNext(FindTarget& box, const std::u16string& what, int options) {
  const int32_t s = box.SelStart();
  const int32_t l = static_cast<int32_t>(box.PlainText().size());
  if (FindInBox(box, what, s + 1, l, options) >= 0) return true;
  return FindInBox(box, what, 0, s + static_cast<int32_t>(what.size()), options) >= 0;
}

bool ReplaceAndFindNext(FindTarget& box, const std::u16string& what, const std::u16string& with, int options) {
  const bool replaced = box.SelLength() > 0;
  if (replaced) box.ReplaceSelection(with);
  // The caret stands behind an inserted replacement; without one the search
  // starts a replacement's length behind the caret.
  const int32_t from = box.SelStart() + (replaced ? 0 : static_cast<int32_t>(with.size()));
  const int32_t l = static_cast<int32_t>(box.PlainText().size());
  if (FindInBox(box, what, from, l, options) >= 0) return true;
  return FindInBox(box, what, 0, from, options) >= 0;
}

int32_t ReplaceAll(FindTarget& box, const std::u16string& what, const std::u16string& with, int options) {
  if (what.empty()) return 0;
  const int32_t s = box.SelStart();
  const int32_t grow = static_cast<int32_t>(with.size()) - static_cast<int32_t>(what.size());
  int32_t count = 0;
  // Each pass goes on behind the replacement it made, so a replacement that
  // holds the search text is not met again, and its end moves by the change
  // of length so that no old match is pushed out of reach.
  auto pass = [&](int32_t q, int32_t end) {
    for (int32_t p; (p = FindInBox(box, what, q, end, options)) >= 0;) {
      box.ReplaceSelection(with);
      ++count;
      q = p + static_cast<int32_t>(with.size());
      end += grow;
    }
  };
  pass(s, static_cast<int32_t>(box.PlainText().size()));
  if (s > 0) pass(0, s);
  return count;
}

void PlainFindTarget::Select(int32_t start, int32_t length) {
  const int32_t n = static_cast<int32_t>(text_.size());
  start_ = std::clamp(start, 0, n);
  length_ = std::clamp(length, 0, n - start_);
}

void PlainFindTarget::ReplaceSelection(const std::u16string& text) {
  text_.replace(static_cast<size_t>(start_), static_cast<size_t>(length_), text);
  start_ += static_cast<int32_t>(text.size());
  length_ = 0;
}
