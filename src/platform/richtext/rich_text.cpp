// The RTF subset reader and writer.
#include "platform/richtext/rich_text.h"

#include <cmath>
#include <cstring>
#include <map>

#include "platform/codepage.h"

namespace {

// ---- UTF-8 helpers.

void AppendUtf8(std::string& out, uint32_t cp) {
  // The lead byte tells the length and each further byte carries six bits: U+20AC becomes E2 82
  // AC. Surrogates are not checked here; Word joins or replaces them before calling.
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Next code point of s from i (advanced); an invalid byte reads as U+FFFD.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  // The caller must ensure i < s.size(). On an invalid or cut-off sequence i moves by a single
  // byte, so reading picks up again at the next one and a loop over the text always ends.
  const uint8_t b = static_cast<uint8_t>(s[i]);
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
    ++i;
    return extra == 0 ? b : 0xFFFD;
  }
  // The mask drops the length bits of the lead byte: E2 82 AC starts with 2, grows to 0x82 and
  // ends as 0x20AC.
  uint32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    const uint8_t c = static_cast<uint8_t>(s[i + static_cast<size_t>(k)]);
    if ((c & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

std::string AnsiChar(uint8_t b) { return AnsiToUtf8(std::string(1, static_cast<char>(b))); }

// The 1252 byte of a code point, or 0 when 1252 has none.
uint8_t AnsiByteOf(uint32_t cp) {
  // Built once, on the first call, by decoding the upper 128 bytes and turning the result round.
  // Bytes below 0x80 are not in the table, which is why 0 can mean "none"; callers handle ASCII
  // themselves.
  static const std::map<uint32_t, uint8_t> table = [] {
    std::map<uint32_t, uint8_t> m;
    for (int b = 0x80; b <= 0xFF; ++b) {
      const std::string u = AnsiChar(static_cast<uint8_t>(b));
      size_t i = 0;
      if (u.empty()) continue;
      const uint32_t c = NextCodePoint(u, i);
      if (c != 0xFFFD && i == u.size()) m.emplace(c, static_cast<uint8_t>(b));
    }
    return m;
  }();
  auto it = table.find(cp);
  return it == table.end() ? 0 : it->second;
}

// ---- Reader.

struct State {
  // What stands in this struct is restored by a closing brace. Alignment and tab stops are members
  // of the reader instead, so they outlast the group that set them.
  RichTextFormat format;
  int32_t uc = 1;        // characters skipped after \uN
  bool skip = false;     // inside a destination that is not text
  enum Dest { kText, kFontTable, kColorTable, kOther } dest = kText;
};

// Read scans the bytes and splits them into groups, control words and text; Word changes the
// current state, and Text puts characters where that state directs them, into a font name or the
// last paragraph. A reader serves one Read, since position and document are not reset.
class RtfReader {
 public:
  explicit RtfReader(const std::string& rtf) : s_(rtf), utf8_(IsValidUtf8(rtf)) {}
  RichTextDocument Read(bool& ok);

 private:
  void Word(const std::string& word, bool hasParam, int32_t param);
  void Text(const std::string& utf8);
  void EndParagraph();
  // Stores the collected name without control bytes and outer spaces; an empty name adds no entry.
  // Resetting the number to -1 keeps the closing brace of "{\f0 Arial;}" from committing again
  // after the ";" has done so.
  void CommitFont() {
    std::string name;
    for (char c : fontName_)
      if (static_cast<uint8_t>(c) >= 0x20) name += c;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    if (fontNumber_ >= 0 && !name.empty()) fonts_[fontNumber_] = name;
    fontNumber_ = -1;
    fontName_.clear();
  }
  // Needs at least one paragraph in doc_, since back() on an empty vector is undefined.
  RichTextParagraph& Para() { return doc_.paragraphs.back(); }

  // A reference, not a copy: the input string must outlive the reader.
  const std::string& s_;
  // Bytes above 127 outside escapes: UTF-8 when the whole input is valid
  // UTF-8 (a text already converted at the file boundary), else code page 1252.
  bool utf8_;
  size_t i_ = 0;
  RichTextDocument doc_;
  // States of the enclosing groups; the current one is in st_, not on the stack.
  std::vector<State> stack_;
  State st_;
  RichTextAlign align_ = RichTextAlign::kLeft;
  std::vector<int32_t> tabs_;
  std::map<int32_t, std::string> fonts_;
  std::vector<int32_t> colors_;
  int32_t fontNumber_ = -1;  // the font table entry being read
  std::string fontName_;
  int32_t red_ = 0, green_ = 0, blue_ = 0;
  // Tells an entry without components, stored as -1, from black given as three zeros.
  bool colorSet_ = false;
  int32_t defaultFont_ = 0;
  int32_t pendingSkip_ = 0;  // characters still to skip after \uN
  // Waiting first half of a surrogate pair, 0 when there is none.
  uint32_t highSurrogate_ = 0;
  bool paragraphsEnded_ = false;
};

void RtfReader::Text(const std::string& utf8) {
  if (st_.skip) return;
  // A call counts as one skipped character however long its text is, so Read must pass single
  // characters while a skip is pending.
  if (pendingSkip_ > 0) {
    --pendingSkip_;
    return;
  }
  // Reached only by text that is not fallback, so the "?" between two halves keeps the pair alive
  // while real text breaks it.
  highSurrogate_ = 0;
  if (st_.dest == State::kFontTable) {
    // An entry ends with ";" or with its group.
    for (char c : utf8) {
      if (c == ';') CommitFont();
      else fontName_ += c;
    }
    return;
  }
  if (st_.dest != State::kText) return;
  RichTextParagraph& p = Para();
  // Written with each piece of text so that a last paragraph without \par gets its layout too.
  p.align = align_;
  p.tabStops = tabs_;
  if (!p.runs.empty() && p.runs.back().format == st_.format) p.runs.back().text += utf8;
  else p.runs.push_back({utf8, st_.format});
}

void RtfReader::EndParagraph() {
  // The values in force at \par win, even if they were set after the paragraph's text.
  Para().align = align_;
  Para().tabStops = tabs_;
  doc_.paragraphs.emplace_back();
  paragraphsEnded_ = true;
}

void RtfReader::Word(const std::string& w, bool hasParam, int32_t n) {
  // A control word counts as one of the characters skipped after \uN; the
  // second half of a surrogate pair may follow the first's fallback at once.
  if (pendingSkip_ > 0 && w != "u") {
    --pendingSkip_;
    return;
  }
  State& s = st_;
  // The destination is set in the current state, so it ends with the brace that closes its group.
  if (w == "fonttbl") { s.dest = State::kFontTable; return; }
  if (w == "colortbl") { s.dest = State::kColorTable; colors_.clear(); return; }
  static const char* const kSkipped[] = {"stylesheet", "info", "pict", "header", "footer", "headerl", "headerr",
                                         "footerl", "footerr", "footnote", "object", "listtable",
                                         "listoverridetable", "revtbl", "rsidtbl", "generator", "xmlnstbl",
                                         "themedata", "colorschememapping", "latentstyles", "datastore"};
  for (const char* k : kSkipped)
    if (w == k) { s.skip = true; return; }
  if (s.dest == State::kFontTable && w != "u" && w != "uc") {
    if (w == "f") { fontNumber_ = n; fontName_.clear(); }
    return;
  }
  if (s.dest == State::kColorTable) {
    if (w == "red") { red_ = n; colorSet_ = true; }
    else if (w == "green") { green_ = n; colorSet_ = true; }
    else if (w == "blue") { blue_ = n; colorSet_ = true; }
    return;
  }
  // Only the number is kept, as \deff comes before the font table; \plain looks up the name later.
  if (w == "deff") { defaultFont_ = n; return; }
  if (s.skip) return;
  // "\b" and "\b1" switch on, "\b0" switches off.
  auto onOff = [&] { return !hasParam || n != 0; };
  if (w == "par") EndParagraph();
  else if (w == "line") Text("\v");
  else if (w == "tab") Text("\t");
  else if (w == "pard") { align_ = RichTextAlign::kLeft; tabs_.clear(); }
  else if (w == "plain") {
    // Back to the default format, then the \deff font if the table has it, and 24 half-points,
    // which is 12 points.
    s.format = RichTextFormat{};
    auto it = fonts_.find(defaultFont_);
    if (it != fonts_.end()) s.format.font = it->second;
    s.format.halfPoints = 24;
  }
  else if (w == "b") s.format.bold = onOff();
  else if (w == "i") s.format.italic = onOff();
  else if (w == "ul") s.format.underline = onOff();
  else if (w == "ulnone") s.format.underline = false;
  else if (w == "strike") s.format.strike = onOff();
  else if (w == "f") { auto it = fonts_.find(n); if (it != fonts_.end()) s.format.font = it->second; }
  else if (w == "fs") { if (n > 0 && n <= 3276) s.format.halfPoints = n; }
  else if (w == "cf") {
    // Index 0 and indexes past the table mean no colour of its own, -1. With "{\colortbl
    // ;\red255\green0\blue0;}" the table is {-1, 255} and \cf1 gives 255.
    s.format.color = n > 0 && static_cast<size_t>(n) < colors_.size() ? colors_[static_cast<size_t>(n)] : -1;
  }
  else if (w == "ql") align_ = RichTextAlign::kLeft;
  else if (w == "qr") align_ = RichTextAlign::kRight;
  else if (w == "qc") align_ = RichTextAlign::kCenter;
  else if (w == "qj") align_ = RichTextAlign::kJustify;
  else if (w == "tx") { if (n >= 0) tabs_.push_back(n); }
  else if (w == "uc") { if (n >= 0 && n <= 8) s.uc = n; }
  else if (w == "u") {
    // The parameter is a signed 16-bit number: -10179 becomes 55357, which is 0xD83D.
    uint32_t cp = static_cast<uint32_t>(n < 0 ? n + 65536 : n) & 0xFFFF;
    pendingSkip_ = 0;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      // The first half of a pair: the second half follows as the next \u.
      highSurrogate_ = cp;
      pendingSkip_ = s.uc;
      return;
    }
    if (cp >= 0xDC00 && cp <= 0xDFFF) {
      // The halves 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = U+1F600. A second half
      // without a first becomes U+FFFD.
      cp = highSurrogate_ != 0 ? 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00) : 0xFFFD;
    }
    highSurrogate_ = 0;
    std::string u;
    AppendUtf8(u, cp);
    Text(u);
    // Set only after Text, which would otherwise spend the skip on the character itself instead of
    // its fallback.
    pendingSkip_ = s.uc;
  }
}

RichTextDocument RtfReader::Read(bool& ok) {
  // Input without the RTF start is not refused: it comes back as plain paragraphs, with ok false
  // to tell the caller.
  ok = s_.compare(0, 5, "{\\rtf") == 0;
  if (!ok) {
    doc_ = PlainRichText(utf8_ ? s_ : AnsiToUtf8(s_));
    return doc_;
  }
  while (i_ < s_.size()) {
    const char c = s_[i_];
    if (c == '{') {
      ++i_;
      // Reading stops at the nesting limit with ok false, but what was read so far is still
      // returned.
      if (stack_.size() >= static_cast<size_t>(kRtfMaxNesting)) {
        ok = false;
        break;
      }
      // Saved before the destination test below, so that the skip mark set there vanishes with the
      // group's end.
      stack_.push_back(st_);
      // {\* ...}: a destination this reader does not know.
      if (i_ + 1 < s_.size() && s_[i_] == '\\' && s_[i_ + 1] == '*') {
        st_.skip = true;
        i_ += 2;
      }
    } else if (c == '}') {
      ++i_;
      pendingSkip_ = 0;
      // Commits an entry that ended without ";". This must come before the state is restored,
      // while dest still says font table.
      if (st_.dest == State::kFontTable && fontNumber_ >= 0) CommitFont();
      if (stack_.empty()) {
        ok = false;
        break;
      }
      st_ = stack_.back();
      stack_.pop_back();
      // Bytes after the outermost closing brace are ignored and do not clear ok.
      if (stack_.empty()) break;  // end of the document
    } else if (c == '\\') {
      ++i_;
      if (i_ >= s_.size()) break;
      const char d = s_[i_];
      if ((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z')) {
        const size_t start = i_;
        while (i_ < s_.size() && ((s_[i_] >= 'a' && s_[i_] <= 'z') || (s_[i_] >= 'A' && s_[i_] <= 'Z')) &&
               i_ - start < 32)
          ++i_;
        const std::string word = s_.substr(start, i_ - start);
        bool neg = false, hasParam = false;
        int64_t n = 0;
        if (i_ < s_.size() && s_[i_] == '-') {
          neg = true;
          ++i_;
        }
        int digits = 0;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') {
          // Only the first ten digits count, which keeps n far from overflow; later ones are
          // consumed and dropped. 9999999999 is then capped to INT32_MAX, whose negative fits as
          // well.
          if (digits < 10) n = n * 10 + (s_[i_] - '0');
          ++digits;
          ++i_;
          hasParam = true;
        }
        if (n > INT32_MAX) n = INT32_MAX;
        // One space ends a control word and belongs to it; a second space is text.
        if (i_ < s_.size() && s_[i_] == ' ') ++i_;
        Word(word, hasParam, static_cast<int32_t>(neg ? -n : n));
      } else if (d == '\'') {
        ++i_;
        int v = 0, k = 0;
        for (; k < 2 && i_ < s_.size(); ++k, ++i_) {
          const char h = s_[i_];
          const int x = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
          if (x < 0) break;
          v = v * 16 + x;
        }
        // Two hex digits are required: \'e4 gives 14 * 16 + 4 = 228, read as a 1252 byte even when
        // the input is UTF-8.
        if (k == 2) Text(AnsiChar(static_cast<uint8_t>(v)));
      } else {
        ++i_;
        // A backslash before a multi-byte character drops the whole character.
        if (utf8_ && (static_cast<uint8_t>(d) & 0xC0) == 0xC0)
          while (i_ < s_.size() && (static_cast<uint8_t>(s_[i_]) & 0xC0) == 0x80) ++i_;
        if (d == '\\' || d == '{' || d == '}') Text(std::string(1, d));
        else if (d == '~') Text("\xC2\xA0");
        else if (d == '_') Text("-");
        else if (d == '\r' || d == '\n') EndParagraph();
        // \- (optional hyphen), \* outside a group start and others: nothing
      }
    } else if (c == '\r' || c == '\n') {
      // Raw line breaks only lay out the source; a paragraph ends at \par or at a backslash before
      // the break.
      ++i_;
    } else {
      if (st_.dest == State::kColorTable && !st_.skip) {
        if (c == ';') {
          // Red goes in the lowest byte: red 255, green 128, blue 0 give 255 + 32768 = 33023. The
          // components are then cleared, so one missing in the next entry counts as 0.
          colors_.push_back(colorSet_ ? (red_ & 255) | ((green_ & 255) << 8) | ((blue_ & 255) << 16) : -1);
          red_ = green_ = blue_ = 0;
          colorSet_ = false;
        }
        ++i_;
        continue;
      }
      // Plain bytes: ASCII as they stand, others as code page 1252.
      const size_t start = i_;
      // Takes plain text in one piece, but does not move while a skip is pending, which leads to
      // the single-character branch below.
      while (i_ < s_.size() && s_[i_] != '{' && s_[i_] != '}' && s_[i_] != '\\' && s_[i_] != '\r' &&
             s_[i_] != '\n' && pendingSkip_ == 0 && st_.dest != State::kColorTable)
        ++i_;
      if (i_ == start) {
        // A single character, skipped or taken whole.
        size_t end = i_ + 1;
        // Continuation bytes go along, so that skipping one character never leaves half of it
        // behind.
        if (utf8_)
          while (end < s_.size() && (static_cast<uint8_t>(s_[end]) & 0xC0) == 0x80) ++end;
        const std::string piece = s_.substr(i_, end - i_);
        Text(utf8_ ? piece : AnsiToUtf8(piece));
        i_ = end;
      } else {
        const std::string piece = s_.substr(start, i_ - start);
        Text(utf8_ ? piece : AnsiToUtf8(piece));
      }
    }
  }
  // The input ended inside an open group; the document is returned all the same.
  if (!stack_.empty()) ok = false;
  // The paragraph after the last \par is dropped when it stayed empty.
  if (paragraphsEnded_ && doc_.paragraphs.size() > 1 && doc_.paragraphs.back().runs.empty())
    doc_.paragraphs.pop_back();
  doc_.Normalize();
  return doc_;
}

// ---- Writer.

void WriteEscaped(std::string& out, const std::string& text) {
  // The output is pure ASCII, so it reads back the same whichever encoding Read detects for the
  // bytes.
  size_t i = 0;
  while (i < text.size()) {
    const uint32_t cp = NextCodePoint(text, i);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      // The trailing space is the delimiter Read swallows; without it a following "x" would make
      // the word \tabx.
      out += "\\tab ";
    } else if (cp == '\v') {
      out += "\\line ";
    } else if (cp >= 0x20 && cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x20) {
      static const char* kHex = "0123456789abcdef";
      out += "\\'";
      out += kHex[cp >> 4];
      out += kHex[cp & 15];
    } else if (const uint8_t b = AnsiByteOf(cp); b != 0) {
      static const char* kHex = "0123456789abcdef";
      out += "\\'";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      auto unit = [&](uint32_t u) {
        out += "\\u" + std::to_string(u >= 0x8000 ? static_cast<int32_t>(u) - 65536 : static_cast<int32_t>(u)) + "?";
      };
      if (cp >= 0x10000) {
        unit(0xD800 + ((cp - 0x10000) >> 10));
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
      } else {
        unit(cp);
      }
    }
  }
}

}  // namespace

// Paragraphs are joined by CR LF, with none after the last; a line break within a paragraph stays
// "\v".
std::string RichTextDocument::PlainText() const {
  std::string out;
  for (size_t p = 0; p < paragraphs.size(); ++p) {
    if (p > 0) out += "\r\n";
    for (const RichTextRun& r : paragraphs[p].runs) out += r.text;
  }
  return out;
}

// Afterwards there is at least one paragraph, no run is empty and neighbouring runs differ in
// format. Bold "a", an empty run and bold "b" become one bold "ab"; empty paragraphs stay.
void RichTextDocument::Normalize() {
  if (paragraphs.empty()) paragraphs.emplace_back();
  for (RichTextParagraph& p : paragraphs) {
    std::vector<RichTextRun> merged;
    for (RichTextRun& r : p.runs) {
      if (r.text.empty()) continue;
      if (!merged.empty() && merged.back().format == r.format) merged.back().text += r.text;
      else merged.push_back(std::move(r));
    }
    p.runs = std::move(merged);
  }
}

// The document is usable even when ok reports false; ok may be null.
RichTextDocument ReadRtf(const std::string& rtf, bool* ok) {
  bool fine = true;
  RtfReader reader(rtf);
  RichTextDocument doc = reader.Read(fine);
  if (ok) *ok = fine;
  return doc;
}

std::string WriteRtf(const RichTextDocument& doc) {
  std::vector<std::string> fonts;
  std::vector<int32_t> colors;
  // Numbers fonts in order of first use; the same order is written to the font table at the end.
  auto fontIndex = [&](const std::string& name) {
    for (size_t i = 0; i < fonts.size(); ++i)
      if (fonts[i] == name) return i;
    fonts.push_back(name);
    return fonts.size() - 1;
  };
  auto colorIndex = [&](int32_t c) -> size_t {
    // 0 stands for no colour. The written table starts with an empty entry, so the first real
    // colour has index 1.
    if (c < 0) return 0;
    for (size_t i = 0; i < colors.size(); ++i)
      if (colors[i] == c) return i + 1;
    colors.push_back(c);
    return colors.size();
  };
  // The body is built first because doing so fills the font and colour lists that the header
  // needs.
  std::string body;
  for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
    const RichTextParagraph& para = doc.paragraphs[p];
    // Clears the alignment and tab stops of the paragraph before, which Read would otherwise carry
    // on.
    body += "\\pard";
    static const char* kAlign[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
    const int a = static_cast<int>(para.align);
    // The array is indexed by the enum's numeric value, so both orders must agree; a value out of
    // range falls back to left.
    body += kAlign[a >= 0 && a < 4 ? a : 0];
    for (int32_t t : para.tabStops) body += "\\tx" + std::to_string(t);
    for (const RichTextRun& r : para.runs) {
      const RichTextFormat& f = r.format;
      // \plain switches everything off first, so a run names only the attributes it has.
      body += "\\plain\\f" + std::to_string(fontIndex(f.font)) + "\\fs" + std::to_string(f.halfPoints);
      if (f.bold) body += "\\b";
      if (f.italic) body += "\\i";
      if (f.underline) body += "\\ul";
      if (f.strike) body += "\\strike";
      if (const size_t ci = colorIndex(f.color); ci != 0) body += "\\cf" + std::to_string(ci);
      // Ends the last control word; without it text "5" after \fs24 would read as size 245.
      body += ' ';
      WriteEscaped(body, r.text);
    }
    // The last paragraph gets a \par too; Read drops the empty paragraph this opens.
    body += "\\par\r\n";
  }
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 ";
    WriteEscaped(out, fonts[i]);
    out += ";}";
  }
  out += "}";
  if (!colors.empty()) {
    out += "{\\colortbl ;";
    for (int32_t c : colors)
      out += "\\red" + std::to_string(c & 255) + "\\green" + std::to_string((c >> 8) & 255) + "\\blue" +
             std::to_string((c >> 16) & 255) + ";";
    out += "}";
  }
  // The tables must precede the body, since Read resolves \f and \cf the moment it meets them.
  out += "\r\n" + body + "}";
  return out;
}

RichTextDocument PlainRichText(const std::string& text, const RichTextFormat& format) {
  RichTextDocument doc;
  doc.paragraphs.clear();
  doc.paragraphs.emplace_back();
  size_t start = 0;
  // Runs one step past the last character so that the final piece is flushed too. CR LF, a lone CR
  // and a lone LF each count as one break: "a\r\n\nb" gives "a", an empty paragraph and "b".
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\r' && text[i] != '\n') continue;
    const std::string piece = text.substr(start, i - start);
    if (!piece.empty()) doc.paragraphs.back().runs.push_back({piece, format});
    if (i == text.size()) break;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    doc.paragraphs.emplace_back();
    start = i + 1;
  }
  doc.Normalize();
  return doc;
}

int32_t HundredthsMmToPixels(int32_t value) {
  // 72 / 127 equals 1440 / 2540, twips per hundredth of a millimetre: 2540 is one inch and gives
  // 1440 / kTwipsPerPixel pixels.
  const double pixels = static_cast<double>(static_cast<float>(value)) * 72.0 / (kTwipsPerPixel * 127.0);
  // Under the default rounding mode halves go to the even neighbour, 2.5 to 2; a result outside
  // int32_t becomes 0.
  const double r = std::nearbyint(pixels);
  return r >= INT32_MIN && r <= INT32_MAX ? static_cast<int32_t>(r) : 0;
}
