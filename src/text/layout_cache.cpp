// The parsed-text cache of the layout boxes.
#include "text/layout_cache.h"

#include <unordered_map>

namespace {

// Bounded: a drawing holds a few thousand texts at most; past this the cache
// starts again rather than growing with every edit.
constexpr size_t kMostKept = 8192;

std::unordered_map<std::string, RichTextDocument> gParsed;
size_t gReads = 0;

}  // namespace

void LoadLayoutBox(RichTextBox& box, const std::string& rtf, int32_t widthPixels) {
  box.SetRightMargin(widthPixels);
  auto it = gParsed.find(rtf);
  if (it == gParsed.end()) {
    if (gParsed.size() >= kMostKept) gParsed.clear();
    RichTextBox reader;
    reader.SetTextRTF(rtf);
    ++gReads;
    it = gParsed.emplace(rtf, reader.Document()).first;
  }
  box.SetDocument(it->second);
}

void EmptyLayoutBox(RichTextBox& box) {
  box.SetTextRTF("");
  box.SetRightMargin(0);
}

size_t RtfLayoutCacheReads() { return gReads; }

void ClearRtfLayoutCache() {
  gParsed.clear();
  gReads = 0;
}
