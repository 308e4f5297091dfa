// Reader of the keyword-text drawing files. The whole file is parsed into a
// staging copy first; only a file that parsed completely reaches the stores
// and the drawing's settings, so a broken file never leaves half a drawing
// under its name.
#include "files/legacy/drawing_v1.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/drawing_state.h"
#include "core/geometry/stroke_font_state.h"
#include "core/mode_state.h"
#include "core/records/element_record.h"
#include "core/services/error_report.h"
#include "core/services/message_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/record_access.h"
#include "core/stores/record_slots.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/techno_state.h"
#include "core/text/number_format.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "files/binary_io.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/file_hooks.h"
#include "files/file_progress.h"
#include "files/legacy/legacy_load.h"
#include "files/legacy/old_elements.h"
#include "files/legacy/text_fields.h"
#include "files/state.h"
#include "platform/codepage.h"
#include "startup/recent_files.h"
#include "startup/state.h"
#include "startup/techno_state.h"

namespace {

// Reads a header of keyword lines whose numbers say how many entries the later sections hold, then
// those sections in a fixed order, and finally writes the result to the stores and globals.
// V1Parser moves one reader forward through the bytes and fills a Staged, which ApplyStaged takes
// over after a complete parse. Technology items are turned into V1TechnoFields while parsing and
// into table records only when applied, because a record there takes over values from the one
// before it in sort order.
constexpr double kOldPi = 3.1415929794311523;
constexpr int16_t kRecentDrawing = 0;
constexpr int32_t kMaxV1Texts = 500;

struct Header {
  int16_t version = 0;
  bool hasVersion = false;
  int16_t documentation = 0, fonts = 0, technologies = 0, texts = 0, grid = 0, snap = 0;
  int16_t colors = 0, layers = 0, scale = 0, textSettings = 0, current = 0, lineStyle = 0, format = 0;
  int32_t elements = 0;
};

// What a parsed file brings, applied only when the whole file parsed.
struct Staged {
  std::string createdDate, operatorName;
  std::vector<ElementRecord> elements;
  std::vector<V1TechnoFields> technologies;
  std::vector<std::string> texts;
  // An empty optional means the file did not bring the value; ApplyStaged then leaves the setting
  // as it is.
  std::optional<int32_t> gridTable, gridSection, snapTable, snapSection;
  // Eleven places let layers 1 to 10 index directly; place 0 stays empty.
  std::array<std::optional<int32_t>, 11> layerColors{};
  std::array<std::optional<int16_t>, 11> layerFlags{};
  // Both are set together; ApplyStaged tests only scaleDrawing before it reads the two.
  std::optional<float> scaleDrawing, scaleReal;
  std::optional<int16_t> currentLayer, lineWidth, lineType;
  // Not optional: a file without a FORMAT entry sets the machine type to 1.
  int16_t machineType = 1;
};

// The first n characters of a UTF-8 text.
std::string CutChars(const std::string& s, size_t n) {
  size_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // Continuation bytes have the form 10xxxxxx, so only the first byte of a character counts and
    // the cut never falls inside one.
    if ((static_cast<uint8_t>(s[i]) & 0xC0) != 0x80) {
      if (chars == n) return s.substr(0, i);
      ++chars;
    }
  }
  return s;
}
size_t CharCount(const std::string& s) {
  size_t chars = 0;
  for (char c : s)
    if ((static_cast<uint8_t>(c) & 0xC0) != 0x80) ++chars;
  return chars;
}

std::string OemTrim(const std::string& s) { return TrimBlanks(OemToUtf8(TrimBlanks(s))); }

int16_t Round16(double v) { return SaturateToInt16(RoundHalfEven(v)); }
int32_t Round32(double v) { return SaturateToInt32(RoundHalfEven(v)); }
int16_t Whole16(double v) { return SaturateToInt16(WholePart(v)); }
// Millimetres to hundredths: "12.5" gives 1250.
int32_t Hundredths(const std::string& mm) { return Round32(NumberRule(mm) * 100.0); }
// A coordinate or size that an element line derives: false when it leaves
// the 32-bit record (a damaged file, which is not loaded).
bool Coordinate(double v, int32_t& out) {
  // The negated comparison also refuses NaN, which a plain "greater than" test would let through
  // to a cast with no defined result.
  if (!(std::fabs(v) <= INT32_MAX)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

void ParseHeaderLine(const std::string& line, Header& h) {
  struct Key {
    const char* word;
    int16_t Header::*field;
  };
  // The first word contained in the line wins, so TEXTE must stay ahead of TEXT: a TEXTE line
  // contains TEXT as well and would otherwise set textSettings. ZEICHNUNG has no field here
  // because its count is the one kept in 32 bits.
  static const Key kKeys[] = {
      {"VERSION", &Header::version},     {"DOKUMENTATION", &Header::documentation},
      {"ZEICHENSATZ", &Header::fonts},   {"ZEICHNUNG", nullptr},
      {"TECHNOLOGIE", &Header::technologies}, {"TEXTE", &Header::texts},
      {"RASTER", &Header::grid},         {"FANG", &Header::snap},
      {"FARBE", &Header::colors},        {"LAYER", &Header::layers},
      {"MASSTAB", &Header::scale},       {"TEXT", &Header::textSettings},
      {"AKTUELL", &Header::current},     {"STRICH", &Header::lineStyle},
      {"FORMAT", &Header::format},
  };
  for (const Key& k : kKeys) {
    const std::string word = k.word;
    if (line.find(word) == std::string::npos) continue;
    // The value starts at the word's length, counted from the start of the line: "VERSION 210"
    // hands on " 210". A line that is no longer than the word counts as 0.
    const double v = line.size() > word.size() ? NumberRule(std::string_view(line).substr(word.size())) : 0;
    if (k.field == nullptr) {
      h.elements = Round32(v);
    } else {
      h.*k.field = Round16(v);
      // Tells a file that states version 0 from one that states none; both are parsed as version
      // 0, but the loader records 100 for the second.
      if (k.field == &Header::version) h.hasVersion = true;
    }
    return;
  }
}

class V1Parser {
 public:
  V1Parser(std::string bytes, bool minimized) : in_(std::move(bytes)), minimized_(minimized) {}
  bool Parse(Staged& out);
  int16_t version() const { return h_.version; }
  bool hasVersion() const { return h_.hasVersion; }

 private:
  bool ReadHeader();
  bool ReadElements(Staged& out);
  bool ReadElementLine(Staged& out);
  bool ReadTechnologies(Staged& out);
  bool ReadTexts(Staged& out);
  bool ReadSettings(Staged& out);
  void Step() { progress_->Show(static_cast<int64_t>(in_.position())); }

  TextFieldReader in_;
  bool minimized_;
  Header h_;
  // Points to a local of Parse, and Step uses it without a test, so Step may be called only while
  // Parse runs and after it has set this. ReadHeader runs earlier and does not call it.
  ProgressCounter* progress_ = nullptr;
  // From the font number in a text element (0 to 4) to the index of a loaded stroke font.
  std::array<int16_t, 5> fontMap_{};
  // The last point of the current f or j run, carried from one element line to the next in
  // versions below 210.
  int32_t runX_ = 0, runY_ = 0;
};

bool V1Parser::ReadHeader() {
  std::string line;
  while (!in_.AtEnd()) {
    in_.ReadLine(line);
    line = OemTrim(line);
    // The header has to be closed by ENDE with data after it; a file that ends before or right at
    // ENDE is refused. Lines without a known keyword are passed over.
    if (line == "ENDE") return !in_.AtEnd();
    ParseHeaderLine(line, h_);
  }
  return false;
}

bool V1Parser::Parse(Staged& out) {
  if (in_.size() == 0 || !ReadHeader()) return false;
  ProgressCounter progress(!minimized_, static_cast<int64_t>(in_.size()));
  progress_ = &progress;
  Step();
  std::string f;
  for (int32_t i = 0; i < h_.documentation; ++i) {
    if (!in_.ReadField(f)) return false;
    f = OemTrim(f);
    // Only the first two fields are kept; the others are read to bring the reader to the next
    // section. An empty date is not staged, so the drawing's present one stays.
    if (i == 0 && !f.empty()) out.createdDate = CutChars(f, 10);
    if (i == 1) out.operatorName = CharCount(f) > 20 ? CutChars(f, 20) : f;
    Step();
  }
  fontMap_ = {gDefaultStrokeFont, gDefaultStrokeFont, 0, 0, 0};
  // The bound is inclusive: a count of 0 still reads one name, and 3 or more reads four. Name i
  // belongs to font number i + 1, while number 0 keeps the default font.
  for (int32_t i = 0; i <= std::min<int16_t>(h_.fonts, 3); ++i) {
    if (!in_.ReadField(f)) return false;
    if (gStrokeFontCount > 0) {
      f = OemTrim(f);
      // Padded and cut to eight characters, so a longer name is looked up by its first eight. A
      // name that matches no font maps to the default one.
      f = CutChars(f + std::string(8, ' '), 8);
      fontMap_[static_cast<size_t>(i + 1)] = FindStrokeFontByName(f);
    }
    Step();
  }
  // The order is that of the sections in the file, and the first failure stops the rest from
  // reading at a wrong place.
  return ReadElements(out) && ReadTechnologies(out) && ReadTexts(out) && ReadSettings(out);
}

bool V1Parser::ReadElements(Staged& out) {
  // The count is checked against what the file can hold: every line takes at
  // least 11 bytes (ten commas and a line end).
  if (h_.elements < 0 || static_cast<int64_t>(h_.elements) * 11 > static_cast<int64_t>(in_.size())) return false;
  // The check above also bounds this reservation: a count of 1,000,000 needs a file of at least
  // 11,000,000 bytes.
  out.elements.reserve(static_cast<size_t>(h_.elements));
  for (int32_t i = 0; i < h_.elements; ++i) {
    if (!ReadElementLine(out)) return false;
    Step();
  }
  return true;
}

// False refuses the whole file. True without an appended record only skips the line, as for an
// unknown letter or the first point of a run, so there can be fewer elements than the header's
// count.
bool V1Parser::ReadElementLine(Staged& out) {
  const int16_t v = h_.version;
  OldElementLine l;
  int16_t k = 0, n = 0;
  if (!in_.ReadChar(k) || !in_.ReadChar(l.layer) || !in_.ReadChar(l.color) || !in_.ReadChar(l.style) ||
      !in_.ReadInt16(n) || !in_.ReadInt32(l.x1) || !in_.ReadInt32(l.y1) || !in_.ReadInt32(l.x2) ||
      !in_.ReadInt32(l.y2) || !in_.ReadSingle(l.a1) || !in_.ReadSingle(l.a2))
    return false;
  l.number = n;
  // From version 210 on, three more fields follow. They must be read before any line is skipped,
  // or the next line would begin in the middle of this one.
  if (v >= 210) {
    int16_t g = 0;
    if (!in_.ReadInt16(g) || !in_.ReadChar(l.width) || !in_.ReadChar(l.spacing)) return false;
    l.groupSeq = g;
  }
  // An empty letter field is a blank, which no table knows.
  l.letter = static_cast<uint8_t>(k);
  if (!IsKnownElementLetter(l.letter)) return true;
  if (IsOldTextLetter(l.letter)) {
    if (gStrokeFontCount > 0) {
      // The style is an index into the font map, so anything outside 0 to 4 refuses the file.
      // Without loaded fonts the text takes the default font and none of the conversions here
      // apply.
      if (l.style < 0 || l.style > 4) return false;
      l.style = fontMap_[static_cast<size_t>(l.style)];
      if (l.spacing == 255) l.spacing = 26;
      l.spacing = std::min<int16_t>(l.spacing, 250);
      if (v < 301) l.a1 = 0;
      if (v < 250) {
        const size_t fi = static_cast<size_t>(l.style);
        const int16_t design = fi < gStrokeFont.size() ? gStrokeFont[fi].designHeight : 0;
        // Version 0 moves the text's point at right angles to its direction; y2 is that direction
        // in hundredths of a degree, and 9000 adds the quarter turn. With y2 = 0, x2 = 10 and a
        // design height of 60 the point moves by (63 - 60) * 10 = 30 along y. This needs x2 as the
        // file has it, so it comes before the scaling below.
        if (v == 0) {
          const float hgt = static_cast<float>(63 - design) * static_cast<float>(l.x2);
          const double a = (static_cast<double>(l.y2) + 9000.0) * kOldPi / 18000.0;
          if (!Coordinate(l.x1 + RoundHalfEven(hgt * static_cast<float>(std::cos(static_cast<float>(a)))), l.x1) ||
              !Coordinate(l.y1 + RoundHalfEven(hgt * static_cast<float>(std::sin(static_cast<float>(a)))), l.y1))
            return false;
        }
        // Turns the size factor into a height: 10 with a design height of 60 becomes 600.
        if (!Coordinate(static_cast<double>(l.x2) * design, l.x2)) return false;
      }
    } else {
      l.style = gDefaultStrokeFont;
    }
  }
  switch (l.letter) {
    case 'A': l.x2 = l.y2 = 0; l.layer = 10; break;
    case 'c': l.x2 = l.y2 = 0; break;
    default: break;
  }
  if (v == 0) {
    if (std::string("adefjk").find(static_cast<char>(l.letter)) != std::string::npos) l.style = 1;
    else if (l.letter == 'D' && !Coordinate(RoundHalfEven(l.a1), l.y2)) return false;
    else if (l.letter == 'E' && !Coordinate(RoundHalfEven(l.a1), l.x2)) return false;
  }
  // Here the second point becomes a pair of lengths, and its side is kept as angles: a1 is half a
  // turn when it lies towards smaller x, a2 three quarters of a turn when towards smaller y, else
  // a quarter. From x1 = 1000 and x2 = 400 come a1 = 3.14159... and x2 = 600.
  if ((v < 250 || v == 300) && l.letter == 'k') {
    // Taken in 64 bits, since two 32-bit coordinates can lie further apart than 32 bits hold;
    // Coordinate then refuses such a length.
    const int64_t dx = static_cast<int64_t>(l.x2) - l.x1, dy = static_cast<int64_t>(l.y2) - l.y1;
    l.a1 = dx < 0 ? 3.1415929794311523f : 0.0f;
    l.a2 = dy < 0 ? 4.71238899230957f : 1.570796012878418f;
    if (!Coordinate(static_cast<double>(std::llabs(dx)), l.x2) ||
        !Coordinate(static_cast<double>(std::llabs(dy)), l.y2))
      return false;
  }
  if (v < 210 && (l.letter == 'f' || l.letter == 'j')) {
    // Each line is one point of the run: the first only starts it.
    if (l.number == 1) {
      runX_ = l.x1;
      runY_ = l.y1;
      return true;
    }
    // The line's point becomes the end of a segment that starts at the point before. Points (0,0),
    // (10,0), (10,5) numbered 1 to 3 give (0,0)-(10,0) as number 1 and (10,0)-(10,5) as number 2.
    l.x2 = l.x1;
    l.y2 = l.y1;
    l.x1 = runX_;
    l.y1 = runY_;
    runX_ = l.x2;
    runY_ = l.y2;
    l.number -= 1;
  }
  // Checked after all conversions, on the values the record is built from; a line that does not
  // fit refuses the file.
  if (!OldElementLineFits(l)) return false;
  ElementRecord r;
  BuildOldElementRecord(l, r);
  out.elements.push_back(r);
  return true;
}

bool V1Parser::ReadTechnologies(Staged& out) {
  std::array<std::string, 20> items;
  for (int32_t t = 1; t <= h_.technologies; ++t) {
    for (std::string& item : items)
      if (!in_.ReadField(item)) return false;
    // Technologies beyond the table limit are still read, all twenty fields of each, so that the
    // texts after them are found.
    if (t <= kTechnoTableLimit) {
      V1TechnoFields fields;
      ParseV1TechnoKeywords(items, fields);
      out.technologies.push_back(fields);
    }
    Step();
  }
  return true;
}

bool V1Parser::ReadTexts(Staged& out) {
  std::string text;
  for (int32_t k = 1; k <= h_.texts; ++k) {
    // Version 0 stores a text as a field, later versions as a whole line.
    if (!(h_.version == 0 ? in_.ReadField(text) : in_.ReadLine(text))) return false;
    // Texts that are not kept, beyond the limit or with no font loaded, still have to be read to
    // reach the settings.
    if (k <= kMaxV1Texts && gStrokeFontCount > 0) out.texts.push_back(OemTrim(text));
    Step();
  }
  return true;
}

bool V1Parser::ReadSettings(Staged& out) {
  int32_t l = 0;
  int16_t w = 0;
  std::string f;
  for (int32_t i = 1; i <= h_.grid; ++i) {
    if (!in_.ReadInt32(l)) return false;
    if (i == 1) out.gridTable = l;
    if (i == 2) out.gridSection = l;
  }
  for (int32_t i = 1; i <= h_.snap; ++i) {
    if (!in_.ReadInt32(l)) return false;
    if (i == 1) out.snapTable = l;
    if (i == 2) out.snapSection = l;
  }
  for (int32_t i = 1; i <= std::min<int16_t>(h_.colors, 8); ++i) {
    // A colour number outside 0 to 15 refuses the file rather than reaching the palette lookup.
    if (!in_.ReadInt16(w) || w < 0 || w > 15) return false;
    out.layerColors[static_cast<size_t>(i)] = OldPaletteColor(w);
  }
  for (int32_t i = 1; i <= std::min<int16_t>(h_.layers, 10); ++i) {
    if (!in_.ReadInt16(w)) return false;
    out.layerFlags[static_cast<size_t>(i)] = static_cast<int16_t>(w != 0 ? 3 : 2);
  }
  for (int32_t i = 1; i <= std::min<int16_t>(h_.scale, 2); ++i) {
    if (i == 1) {
      if (!in_.ReadField(f)) return false;
      const size_t colon = f.find(':');
      if (colon == std::string::npos) return false;
      float a = static_cast<float>(NumberRule(TrimBlanks(f.substr(0, colon))));
      float b = static_cast<float>(NumberRule(TrimBlanks(f.substr(colon + 1))));
      // A zero on either side counts as 1, so ApplyStaged never divides by zero: "1:2" stages 1
      // and 2, "0:5" stages 1 and 5.
      if (a == 0) a = 1;
      if (b == 0) b = 1;
      out.scaleDrawing = a;
      out.scaleReal = b;
    } else {
      // The second entry is read only to move past it, as are the text settings and the first
      // entry of the current values below.
      float dropped = 0;
      if (!in_.ReadSingle(dropped)) return false;
    }
  }
  for (int32_t i = 1; i <= h_.textSettings; ++i)
    if (!in_.ReadInt32(l)) return false;
  for (int32_t i = 1; i <= std::min<int16_t>(h_.current, 2); ++i) {
    if (i == 1) {
      if (!in_.ReadInt32(l)) return false;
    } else {
      if (!in_.ReadInt16(w) || w < 1 || w > 10) return false;
      out.currentLayer = w;
    }
  }
  for (int32_t i = 1; i <= std::min<int16_t>(h_.lineStyle, 2); ++i) {
    if (!in_.ReadInt16(w)) return false;
    // Only the two low bits count, which gives widths 1 to 4: 0 becomes 1, 3 becomes 4 and 6
    // becomes 3.
    if (i == 1) out.lineWidth = static_cast<int16_t>((w & 3) + 1);
    else out.lineType = std::clamp<int16_t>(w, 1, 8);
  }
  if (h_.format != 0) {
    if (!in_.ReadInt16(w)) return false;
    // File values 0 to 5 become types 1 to 6; any other value becomes 1 instead of refusing the
    // file.
    out.machineType = w >= 0 && w <= 5 ? static_cast<int16_t>(w + 1) : 1;
  }
  Step();
  return true;
}

// Puts a parsed file into the stores and globals. A full element store ends
// the elements there and leaves the later sections out, as the old program
// did; the drawing then counts as loaded in part.
void ApplyStaged(const Staged& s, DrawingDisplaySettings& display) {
  if (!s.createdDate.empty()) gInfoCreatedDate = s.createdDate;
  if (!s.operatorName.empty()) gInfoOperator = s.operatorName;
  // Has to be set before the loop, which seeks the place of the next element by this count; the
  // first one goes to index 1.
  gElementCount = 1;
  ResetRecordTables();
  for (const ElementRecord& source : s.elements) {
    if (gElementStoreHasRoom == 0) {
      ShowStoreFullMessage();
      gDrawingLoadedInPart = -1;
      return;
    }
    // The store's end first: a record it refuses leaves no marker behind.
    if (SeekElement(gElementCount) == nullptr) {
      gDrawingLoadedInPart = -1;
      return;
    }
    ElementRecord r = source;
    ApplyOldElementMarkers(r);
    AppendElement(r);
  }
  // An empty list must not go in: the conversion would set the technology count to 1.
  if (!s.technologies.empty()) ConvertV1Technologies(s.technologies);
  // One flag for all texts, so a report made for one of them is still known at the next.
  bool overflowReported = false;
  for (const std::string& text : s.texts) StoreLoadedText(text, overflowReported);
  if (s.gridTable) display.gridStepTable = *s.gridTable;
  if (s.gridSection) display.gridStepSection = *s.gridSection;
  if (s.snapTable) display.snapStepTable = *s.snapTable;
  if (s.snapSection) display.snapStepSection = *s.snapSection;
  for (size_t i = 1; i <= 10; ++i) {
    if (s.layerColors[i]) gLayerColors[i] = *s.layerColors[i];
    if (s.layerFlags[i]) gLayerFlags[i] = *s.layerFlags[i];
  }
  if (s.scaleDrawing) {
    gMillScaleDrawing = *s.scaleDrawing;
    gMillScaleReal = *s.scaleReal;
    // "1:2" gives 2. The quotient of two extreme floats can still overflow or become 0, and then 1
    // is used.
    const float scale = *s.scaleReal / *s.scaleDrawing;
    display.drawingScale = std::isfinite(scale) && scale != 0 ? scale : 1.0f;
  }
  if (s.currentLayer) gCurrentLayer = *s.currentLayer;
  if (s.lineWidth) gCurrentLineWidth = *s.lineWidth;
  if (s.lineType) gCurrentLineType = *s.lineType;
  gMachineType = s.machineType;
}

// ---- Technology items.

// The "O r" and "I i" forms: whole part and variant (0 plain, 10 ".1").
bool RelayForm(const std::string& value, char letter, int32_t& number, int32_t& variant) {
  if (value.empty() || value[0] != letter) return false;
  const float q = static_cast<float>(NumberRule(std::string_view(value).substr(1)));
  const double whole = std::floor(static_cast<double>(q));
  number = SaturateToInt32(whole);
  // Rounding is needed because 3.1 has no exact float: its fraction times 100 comes out just
  // beside 10. "O 3.1" gives number 3 and variant 10, while "O 3.2" gives 20 and is refused. Both
  // outputs are written even then, so callers may use them only after true.
  variant = Round32((static_cast<double>(q) - whole) * 100.0);
  return variant == 0 || variant == 10;
}

// Relay 6 takes bit 0 and relays 1 to 5 take bits 1 to 5: relay 3 is 8, relay 6 is 1, and all six
// together make 63.
int16_t RelayBit(int32_t r) { return static_cast<int16_t>(1 << (r % 6)); }

// SV/SN: relays 1..6 or inputs 1..5, added to the before or after fields.
void ApplySwitchItem(const std::string& value, bool before, V1TechnoFields& t) {
  int32_t n = 0, variant = 0;
  if (RelayForm(value, 'O', n, variant)) {
    if (n < 1 || n > 6) return;
    // The plain form switches on, the ".1" form off: SV with "O 3" adds 8 to relaysOnBefore, with
    // "O 3.1" to relaysOffBefore. Several items add up in the same field.
    int16_t& field = before ? (variant == 0 ? t.relaysOnBefore : t.relaysOffBefore)
                            : (variant == 0 ? t.relaysOnAfter : t.relaysOffAfter);
    field = static_cast<int16_t>(field | RelayBit(n));
    t.itemFlags = static_cast<int16_t>(t.itemFlags | (before ? 0x0001 : 0x0002));
  } else if (RelayForm(value, 'I', n, variant)) {
    if (n < 1 || n > 5) return;
    int16_t& field = before ? (variant == 0 ? t.inputsBeforeOpen : t.inputsBeforeClosed)
                            : (variant == 0 ? t.inputsAfterOpen : t.inputsAfterClosed);
    // Inputs are numbered from bit 0, unlike relays: input 1 is 1 and input 5 is 16.
    field = static_cast<int16_t>(field | (1 << (n - 1)));
    t.itemFlags = static_cast<int16_t>(t.itemFlags | (before ? 0x0004 : 0x0008));
  }
}

void ApplyIntervalItem(const std::string& value, bool before, V1TechnoFields& t) {
  int32_t n = 0, variant = 0;
  // Interval items take relays 2 to 5 only; others are ignored and leave the item flag unset.
  if (!RelayForm(value, 'O', n, variant) || n < 2 || n > 5) return;
  int16_t& field = before ? (variant == 0 ? t.intervalOnBefore : t.intervalOffBefore)
                          : (variant == 0 ? t.intervalOnAfter : t.intervalOffAfter);
  field = static_cast<int16_t>(field | RelayBit(n));
  t.itemFlags = static_cast<int16_t>(t.itemFlags | (before ? 0x0040 : 0x0080));
}

// Splits at the first "/" when it stands at the second character or later.
bool SplitSlash(const std::string& v, std::string& a, std::string& b) {
  const size_t at = v.find('/');
  if (at == std::string::npos || at == 0) {
    a = v;
    b.clear();
    return false;
  }
  a = v.substr(0, at);
  b = v.substr(at + 1);
  return true;
}

// The first two characters choose the item and the rest is its value. An unknown key changes
// nothing, and a repeated one mostly overwrites the earlier value.
void ApplyItem(const std::string& item, V1TechnoFields& t) {
  if (item.size() < 2) return;
  const std::string key = item.substr(0, 2);
  std::string v = item.substr(2);
  static const std::string kTrimmed[] = {"PN", "PV", "SN", "SV", "DN", "DV", "DZ", "DK", "US"};
  if (std::find(std::begin(kTrimmed), std::end(kTrimmed), key) != std::end(kTrimmed)) v = TrimBlanks(v);
  const bool hasValue = !TrimBlanks(v).empty();
  std::string a, b;
  if (key == "NR") {
    const bool slash = SplitSlash(v, a, b);
    const double na = WholePart(NumberRule(a));
    t.number = SaturateToInt16(na);
    t.layer = slash ? Whole16(NumberRule(b)) : 1;
    // The key orders the technologies: number 5 gives 5, number 0 on layer 3 gives 3000, and
    // number 1200 gives 10200. The shift by 9000 keeps numbers from 1000 on above the keys of
    // layers 1 to 9.
    if (na == 0) t.orderKey = SaturateToInt16(t.layer * 1000.0);
    else if (na >= 1000) t.orderKey = SaturateToInt16(na + 9000);
    else t.orderKey = SaturateToInt16(na);
  } else if (key == "BS") {
    t.machiningKind = 4;
  } else if (key == "DR") {
    t.direction = Whole16(NumberRule(v));
  } else if (key == "FD") {
    t.machiningKind = 1;
  } else if (key == "FS") {
    t.machiningKind = 2;
  } else if (key == "LD") {
    t.machiningKind = 3;
  } else if (key == "PN") {
    // An item without a number still sets its flag, and the pause keeps its earlier value; PV and
    // US work the same way.
    if (hasValue) t.pauseAfter = Whole16(NumberRule(v));
    t.itemFlags = static_cast<int16_t>(t.itemFlags | 0x0020);
  } else if (key == "PV") {
    if (hasValue) t.pauseBefore = Whole16(NumberRule(v));
    t.itemFlags = static_cast<int16_t>(t.itemFlags | 0x0010);
  } else if (key == "SN" || key == "SV") {
    ApplySwitchItem(v, key == "SV", t);
  } else if (key == "ST") {
    t.itemFlags = static_cast<int16_t>(t.itemFlags | 0x4000);
  } else if (key == "VG") {
    t.feed = item.find("TURBOZARN") != std::string::npos ? 999 : Whole16(NumberRule(v));
  } else if (key == "WA" || key == "WI" || key == "TA" || key == "TI") {
    if (hasValue) t.toolDiameter = Hundredths(v);
    t.pathCorrection = key == "WI" ? 1 : key == "WA" ? 2 : key == "TI" ? 3 : 4;
  } else if (key == "WD") {
    const bool slash = SplitSlash(v, a, b);
    t.toolDiameter = Hundredths(a);
    if (slash) t.secondDiameter = Hundredths(b);
  } else if (key == "ZA") {
    t.safetyDistance = Hundredths(v);
  } else if (key == "ZN") {
    const size_t s1 = v.find('/');
    const size_t s2 = s1 == std::string::npos ? s1 : v.find('/', s1 + 1);
    const int32_t total = Hundredths(v.substr(0, s1));
    int32_t infeed = total, first = 0;
    // "10/4/2" gives a total of 1000, an infeed of 400 and a first step of 200. Without a second
    // slash the infeed runs to the end of the value.
    if (s1 != std::string::npos) infeed = Hundredths(v.substr(s1 + 1, s2 == std::string::npos ? s2 : s2 - s1 - 1));
    if (s2 != std::string::npos) first = Hundredths(v.substr(s2 + 1));
    // No step may go deeper than the total: "5/8" gives an infeed of 500, and an infeed of 0 means
    // the whole depth at once.
    if (infeed > total || infeed == 0) infeed = total;
    if (first > total) first = total;
    t.totalDepth = total;
    t.partialInfeed = infeed;
    t.firstStepDepth = first;
  } else if (key == "ZR") {
    t.zZeroShift = Hundredths(v);
  } else if (key == "DN" || key == "DV") {
    ApplyIntervalItem(v, key == "DV", t);
  } else if (key == "DZ") {
    const bool slash = SplitSlash(v, a, b);
    t.intervalOnTime = Whole16(NumberRule(a));
    // Without a slash the off time equals the on time: "50" gives 50 and 50, "50/20" gives 50 and
    // 20.
    t.intervalOffTime = slash ? Whole16(NumberRule(b)) : t.intervalOnTime;
  } else if (key == "DK") {
    // "O r" and "P w" in either order; a one-character relay number counts.
    const size_t o = v.find('O'), p = v.find('P');
    if (o != std::string::npos) {
      int32_t n = 0, variant = 0;
      if (RelayForm(v.substr(o), 'O', n, variant) && variant == 0 && n >= 2 && n <= 5) {
        // Assigned, not added: one relay at most, and only in the plain form. The wait after "P"
        // is taken even when the relay is refused.
        t.dosingRelays = RelayBit(n);
        t.itemFlags = static_cast<int16_t>(t.itemFlags | 0x0800);
      }
    }
    if (p != std::string::npos) t.dosingWait = Whole16(NumberRule(std::string_view(v).substr(p + 1)));
  } else if (key == "US") {
    if (hasValue) t.controlVoltage = static_cast<float>(NumberRule(v));
    t.itemFlags = static_cast<int16_t>(t.itemFlags | 0x2000);
  }
}

// state with the off bits taken out and the on bits added (each when non-zero).
int16_t Switch(int16_t state, int16_t off, int16_t on) {
  // Off goes before on, so a relay named in both ends up on. From 63, off 8 leaves 55; on 8 then
  // brings back 63.
  if (off != 0) state = static_cast<int16_t>(state & ~off);
  if (on != 0) state = static_cast<int16_t>(state | on);
  return state;
}

}  // namespace

int16_t FindStrokeFontByName(const std::string& name) {
  const std::string wanted = TrimTrailingBlanks(name);
  for (int16_t i = 0; i < gStrokeFontCount && static_cast<size_t>(i) < gStrokeFont.size(); ++i)
    if (TrimTrailingBlanks(gStrokeFont[static_cast<size_t>(i)].name) == wanted) return i;
  // Also the answer for an unknown name, so a caller cannot tell it from a match with the default
  // font.
  return gDefaultStrokeFont;
}

void ParseV1TechnoKeywords(const std::array<std::string, 20>& items, V1TechnoFields& out) {
  out = V1TechnoFields{};
  for (const std::string& raw : items) {
    std::string item = TrimBlanks(raw);
    if (item.empty()) continue;
    ApplyItem(OemTrim(item), out);
  }
}

void ConvertV1Technologies(const std::vector<V1TechnoFields>& fields) {
  std::vector<size_t> order(fields.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Sorts positions, not the fields, since the position in the file still decides the table slot
  // below. Equal keys keep their file order.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return fields[a].orderKey < fields[b].orderKey; });
  // Declared outside the loop on purpose: what a technology leaves out keeps the value of the one
  // before it in sort order, and for the first one that of the default record.
  TechnoRecord w = gTechnoDefaultMill;
  // All six relay bits set; these states are carried through the technologies like w.
  int16_t switching = 63, interval = 63, dosing = 63;
  // Slot 0 is not written, so the table takes one technology fewer than it has records.
  const size_t slots = std::min<size_t>(fields.size(), gTechnoTable.size() - 1);
  for (size_t at : order) {
    // What does not fit is dropped by file position, not by sort key.
    if (at >= slots) continue;
    const V1TechnoFields& f = fields[at];
    w.sortKey = f.orderKey;
    w.number = f.number;
    w.layer = f.layer;
    w.machiningKind = f.machiningKind;
    // Kinds 2, 3 and 4 have one of these bits and get no path correction; 0 and 1 keep theirs.
    w.pathCorrection = (f.machiningKind & 6) != 0 ? 0 : f.pathCorrection;
    w.stopFlags = f.itemFlags;
    w.millingFlags = f.direction != 0 ? 1 : 0;
    w.pauseBefore = f.pauseBefore;
    w.pauseAfter = f.pauseAfter;
    w.intervalOnTime = f.intervalOnTime;
    w.intervalOffTime = f.intervalOffTime;
    w.dosingWait = f.dosingWait;
    w.controlVoltage = f.controlVoltage;
    w.safetyDistance = f.safetyDistance;
    w.zZeroShift = f.zZeroShift;
    // Zero means no feed was given, and negative sizes below mean the same, so the carried value
    // stays.
    if (f.feed != 0) {
      w.feedWhole = f.feed;
      w.feed = f.feed;
    }
    if (f.toolDiameter >= 0) w.toolDiameter = f.toolDiameter;
    if (f.totalDepth >= 0) w.totalDepth = f.totalDepth;
    if (f.partialInfeed >= 0) w.partialInfeed = f.partialInfeed;
    if (f.firstStepDepth >= 0) w.firstStepDepth = f.firstStepDepth;
    if (f.secondDiameter >= 0) w.pocketEdge = f.secondDiameter;
    // The state after one technology is the starting state of the next. If one switches relay 3
    // off before its work, 63 becomes 55 and stays so in later ones until an item switches it on
    // again.
    if (f.itemFlags & 0x0001) switching = Switch(switching, f.relaysOffBefore, f.relaysOnBefore);
    w.relaysBefore = switching;
    if (f.itemFlags & 0x0002) switching = Switch(switching, f.relaysOffAfter, f.relaysOnAfter);
    w.relaysAfter = switching;
    // Inputs are replaced as a pair: once one is named, the pair of the technology before no
    // longer counts.
    if (f.itemFlags & 0x0004) {
      w.inputsBeforeOpen = f.inputsBeforeOpen;
      w.inputsBeforeClosed = f.inputsBeforeClosed;
    }
    if (f.itemFlags & 0x0008) {
      w.inputsAfterOpen = f.inputsAfterOpen;
      w.inputsAfterClosed = f.inputsAfterClosed;
    }
    if (f.itemFlags & 0x0040) interval = Switch(interval, f.intervalOffBefore, f.intervalOnBefore);
    w.intervalRelaysBefore = interval;
    if (f.itemFlags & 0x0080) interval = Switch(interval, f.intervalOffAfter, f.intervalOnAfter);
    w.intervalRelaysAfter = interval;
    if (f.itemFlags & 0x0800) dosing = f.dosingRelays;
    w.dosingRelays = dosing;
    w.further108 = 0;
    w.suctionRelays = 63;
    w.dosingWaitOff = 0;
    w.suctionTime = 0;
    w.suctionRetract = 0;
    w.uAxisFlags = 0;
    // Both work on the finished record, so they come after the last field is set and before it is
    // stored.
    UpgradeTechnoHelixFields(w);
    UpgradeTechnoLatheKind(w);
    gTechnoTable[at + 1] = w;
  }
  // Counts slot 0 as well: three technologies give 4.
  gTechnoCount = static_cast<int16_t>(slots + 1);
}

bool LoadCadDrawingFileV1(const std::string& path) {
  LegacyLoad load(path);
  DrawingDisplaySettings& display = load.display();
  gStockInnerRadius = 0;
  display.hasModelSections = 0;
  gLatheMode = 0;
  gSectionViewState = 0;
  Staged staged;
  bool parsed = false;
  int16_t version = 0;
  bool hasVersion = false;
  {
    V1Parser parser(load.TakeBytes(), load.minimized());
    parsed = parser.Parse(staged);
    // Copied out because the parser ends with this block, before the stores are filled.
    version = parser.version();
    hasVersion = parser.hasVersion();
  }
  // Nothing staged has reached the stores or settings at this point.
  if (!parsed) return load.Fail();
  gLoadedFileVersion = hasVersion ? version : 100;
  ApplyStaged(staged, display);
  gProgramOutdated = -1;
  return load.Finish(kRecentDrawing);
}
