// libFuzzer target of the single-stroke fonts: the input is one or two QFN
// files of the program folder ("ZARN.QFN", the default font, and "B.QFN"),
// cut at "%%%", and then, after a second "%%%", the text; without it the
// text is every character the fonts hold. The first byte sets the slant,
// the spacing and the mirror flags. LoadQfnFonts reads the folder; then for
// each font (and one that is not loaded) the text's width, its limits, its
// drawing, and the text on an arc at three heights (its walk, its angle and
// its drawing). Nothing may crash, read past a glyph or overflow.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/drawing_limits.h"
#include "core/geometry/stroke_font_state.h"
#include "core/geometry/stroke_fonts.h"
#include "core/text/stroke_text.h"
#include "platform/folders.h"
#include "platform/recording_backend.h"
#include "text/arc_text_painters.h"
#include "text/arc_text_walk.h"
#include "text/stroke_glyphs.h"
#include "fuzz_support.h"

namespace {

std::string gFonts;

void Setup() {
  gFonts = PrepareFuzzTarget("fonts-fuzz") + "/program/";
  std::string folder = gFonts;
  folder.pop_back();
  mkdir(folder.c_str(), 0700);
  SetProgramFolderOverride(gFonts);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
}

class CountingSink final : public ArcGlyphSink {
 public:
  void Glyph(const PlacedGlyph&) override { ++glyphs; }
  int64_t glyphs = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (Setup(), true);
  (void)ready;
  if (size < 1) return 0;
  const uint8_t knobs = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<std::string_view> parts;
  for (int k = 0; k < 2; ++k) {
    const size_t cut = rest.find("%%%");
    if (cut == std::string_view::npos) break;
    parts.push_back(rest.substr(0, cut));
    rest.remove_prefix(cut + 3);
  }
  parts.push_back(rest);
  std::string text;
  if (parts.size() == 3) {
    text = std::string(parts[2]);
    parts.pop_back();
  } else {
    for (int c = 32; c < 256; ++c) text += static_cast<char>(c);
  }
  WriteFile(gFonts + "ZARN.QFN", parts[0]);
  std::remove((gFonts + "B.QFN").c_str());
  if (parts.size() > 1) WriteFile(gFonts + "B.QFN", parts[1]);
  LoadQfnFonts();

  const float slant = (knobs & 1) != 0 ? 0.3f : ((knobs & 2) != 0 ? -0.5f : 0.0f);
  const int16_t spacing = static_cast<int16_t>(((knobs >> 2) & 7) - 2);
  const int16_t mirror = static_cast<int16_t>((knobs >> 5) & 3);
  const int16_t flags = static_cast<int16_t>(knobs & 0x1F);
  const int32_t heights[] = {1, 350, 100000};
  RecordingBackend device;
  for (int16_t f = -1; f <= gStrokeFontCount; ++f) {
    ResolveStrokeFont(f);
    for (const int32_t height : heights) {
      GetStrokeTextWidth(text, f, slant, height, spacing);
      int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
      ExtendLimitsByText(1000, -2000, text, f, 0.5f, slant, height, spacing, mirror, minX, minY, maxX, maxY);
      DrawStrokeCharsOn(&device, 1000, -2000, 5, text, f, 2.0f, slant, height, spacing, mirror, 255);
      device.Clear();
      // On an arc of 50 mm about the origin, from 30 to 300 degrees.
      CountingSink sink;
      GetStrokeTextArcAngle(5000.0, slant, height, spacing, f, text);
      WalkStrokeTextOnArc(0, 0, 4330, 2500, 0.5235988f, 5.235988f, height, f, spacing, mirror, flags, text, sink);
      DrawStrokeTextOnArc(&device, 0, 0, 4330, 2500, 0.5235988f, 5.235988f, slant, height, 255, f, spacing, mirror,
                          flags, text);
      device.Clear();
    }
  }
  return 0;
}
