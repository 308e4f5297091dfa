// The ports of the TrueType layouts and outlines.
#include "files/ports.h"

namespace {

NoTextOutlines gNoTextOutlines;
constinit Port<TextOutlines> gTextOutlinesPort("TextOutlines", gNoTextOutlines);
NoFontOutlines gNoFontOutlines;
constinit Port<FontOutlines> gFontOutlinesPort("FontOutlines", gNoFontOutlines);

}  // namespace

Port<TextOutlines>& TextOutlinesPort() { return gTextOutlinesPort; }
Port<FontOutlines>& FontOutlinesPort() { return gFontOutlinesPort; }
