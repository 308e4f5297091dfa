// The RTF subset codec, the window-less rich-text box and the Qt layout.
#include <gtest/gtest.h>

#include <string>


#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_box.h"
#include "platform_qt/richtext/qt_rich_text_layout.h"

namespace {

TEST(RichTextTest, ReadsCharactersFormatsAndTables) {
  const std::string rtf =
      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}\\f1\\froman Times New Roman;}"
      "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Writer 1.0;}{\\stylesheet{\\s0 Normal;}}"
      "\\pard\\qc\\tx720\\plain\\f1\\fs24 K\\'e4se \\b fett\\b0\\tab \\cf1 rot\\par"
      "\\pard\\plain\\i\\unknownword5 \\u8364?\\uc2\\u8364\\'80\\'80x\\line y\\{\\}\\\\}";
  bool ok = false;
  const RichTextDocument doc = ReadRtf(rtf, &ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(doc.paragraphs.size(), 2u);
  const RichTextParagraph& p1 = doc.paragraphs[0];
  EXPECT_EQ(p1.align, RichTextAlign::kCenter);
  EXPECT_EQ(p1.tabStops, std::vector<int32_t>{720});
  ASSERT_EQ(p1.runs.size(), 4u);
  EXPECT_EQ(p1.runs[0].text, "Käse ");
  EXPECT_EQ(p1.runs[0].format.font, "Times New Roman");
  EXPECT_EQ(p1.runs[0].format.halfPoints, 24);
  EXPECT_EQ(p1.runs[1].text, "fett");
  EXPECT_TRUE(p1.runs[1].format.bold);
  EXPECT_EQ(p1.runs[2].text, "\t");
  EXPECT_EQ(p1.runs[3].text, "rot");
  EXPECT_EQ(p1.runs[3].format.color, 0x0000FF);
  EXPECT_EQ(doc.PlainText(), "Käse fett\trot\r\n€€x\vy{}\\");
  EXPECT_EQ(doc.paragraphs[1].runs[0].format.font, "Arial");  // \plain: the default font
  EXPECT_TRUE(doc.paragraphs[1].runs[0].format.italic);
}

TEST(RichTextTest, ColourAppliesFromItsWord) {
  const RichTextDocument doc =
      ReadRtf("{\\rtf1{\\colortbl ;\\red0\\green128\\blue255;}a\\cf1 b\\cf0 c}");
  ASSERT_EQ(doc.paragraphs[0].runs.size(), 3u);
  EXPECT_EQ(doc.paragraphs[0].runs[1].format.color, 0xFF8000);
  EXPECT_EQ(doc.paragraphs[0].runs[2].format.color, -1);
}

TEST(RichTextTest, WrittenDocumentsReadBackTheSame) {
  RichTextDocument doc;
  doc.paragraphs.clear();
  RichTextFormat bold;
  bold.font = "Arial";
  bold.halfPoints = 24;
  bold.bold = true;
  RichTextFormat other;
  other.font = "Times {New} Roman";
  other.italic = other.underline = true;
  other.color = 0x123456;
  doc.paragraphs.push_back({RichTextAlign::kRight, {360, 1440}, {{"Grüße {1}\\ € ✓ 𝄞\tx\vy", bold}, {"z", other}}});
  doc.paragraphs.push_back({});
  doc.paragraphs.push_back({RichTextAlign::kJustify, {}, {{"Ende", RichTextFormat{}}}});
  const std::string rtf = WriteRtf(doc);
  for (unsigned char c : rtf) EXPECT_LT(c, 0x80) << "written as 7-bit RTF";
  bool ok = false;
  const RichTextDocument back = ReadRtf(rtf, &ok);
  EXPECT_EQ(back, doc) << rtf << "\n" << back.PlainText();
  EXPECT_TRUE(ok);
  EXPECT_NE(rtf.find("\\ansicpg1252"), std::string::npos);
  EXPECT_NE(rtf.find("\\'fc"), std::string::npos);  // ü in code page 1252
  EXPECT_EQ(ReadRtf(WriteRtf(RichTextDocument{})), RichTextDocument{});
}

TEST(RichTextTest, BrokenInputStopsWithoutReadingPastItsEnd) {
  const std::string cases[] = {"{\\rtf1 abc", "{\\rtf1 \\'", "{\\rtf1 \\'4", "{\\rtf1 \\u", "{\\rtf1 \\u-",
                               "{\\rtf1 {\\fonttbl{\\f0 Ar", "{\\rtf1 \\", "{\\rtf1 \\b99999999999999999 x}",
                               std::string("{\\rtf1 a\0b}", 11)};
  for (const std::string& c : cases) {
    SCOPED_TRACE(c);
    bool ok = true;
    ReadRtf(c, &ok);
  }
  bool ok = true;
  const std::string deep = "{\\rtf1 " + std::string(1000, '{') + "x" + std::string(1000, '}') + "}";
  ReadRtf(deep, &ok);
  EXPECT_FALSE(ok);
  const RichTextDocument plain = ReadRtf("kein RTF\r\nzweite", &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(plain.PlainText(), "kein RTF\r\nzweite");
}

// The nesting limit counts every group open at once, the document's own
// among them: at the limit the text reads whole, one group more ends the
// reading there with what came before it kept.
TEST(RichTextTest, NestingUpToTheLimitReadsAndOneGroupMoreStops) {
  const auto nested = [](int32_t groups) {
    // The document's group, then groups - 1 inside it around "innen".
    return "{\\rtf1 vor " + std::string(static_cast<size_t>(groups - 1), '{') + "innen" +
           std::string(static_cast<size_t>(groups - 1), '}') + " nach}";
  };
  bool ok = false;
  EXPECT_EQ(ReadRtf(nested(kRtfMaxNesting), &ok).PlainText(), "vor innen nach");
  EXPECT_TRUE(ok);
  const RichTextDocument cut = ReadRtf(nested(kRtfMaxNesting + 1), &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(cut.PlainText(), "vor ");
}

TEST(RichTextTest, BoxFormatsItsSelection) {
  RichTextBox box;
  box.SetRightMargin(HundredthsMmToPixels(21000));
  EXPECT_EQ(box.RightMargin(), 794);
  box.SetText("Hallo Welt");
  box.SetSelStart(0);
  box.SetSelLength(5);
  box.SetSelFontName("Arial");
  box.SetSelFontSize(12);
  box.SetSelBold(true);
  box.SetSelAlignment(2);
  EXPECT_EQ(box.SelFontName(), "Arial");
  EXPECT_EQ(box.SelFontSize(), 12.0f);
  EXPECT_EQ(box.SelBold(), true);
  box.SetSelLength(7);
  EXPECT_EQ(box.SelBold(), std::nullopt);  // mixed
  EXPECT_EQ(box.SelAlignment(), 2);
  RichTextBox copy;
  copy.SetTextRTF(box.TextRTF());
  EXPECT_EQ(copy.Document(), box.Document());
  EXPECT_EQ(copy.Text(), "Hallo Welt");
  box.SetSelStart(100);
  EXPECT_EQ(box.SelStart(), 10);
  EXPECT_EQ(box.SelLength(), 0);
}

TEST(RichTextTest, LineCountWithAndWithoutLayout) {
  RichTextBox hard;
  EXPECT_EQ(hard.LineCount(), 1);
  hard.SetText("a\r\nb");
  EXPECT_EQ(hard.LineCount(), 2);
  QtRichTextLayout layout;
  RichTextBox box(&layout);
  box.SetText(std::string(200, 'W') + " " + std::string(200, 'W') + "\r\nkurz");
  box.SetRightMargin(0);
  const int32_t unwrapped = box.LineCount();
  box.SetRightMargin(100);
  EXPECT_GT(box.LineCount(), unwrapped);
  EXPECT_EQ(unwrapped, 2);
  // A line break inside a paragraph (Shift+Enter) begins a line of its own.
  RichTextBox broken(&layout);
  broken.SetText("oben\vunten\r\nletzte");
  broken.SetRightMargin(0);
  EXPECT_EQ(broken.LineCount(), 3);
}

// Which characters a formatting reaches, in a text of four paragraphs (one of
// them empty, one with characters of two bytes): exactly those of the
// selection as Text() counts them, a paragraph end two characters, checked
// character by character in the document itself, not through the box's own
// reading of its selection. "B" a bold character, "." a plain one, "|" a
// paragraph end.
std::string BoldMaskOfText(const std::string& text, int32_t start, int32_t end) {
  std::string mask;
  int32_t pos = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      mask += '|';
      pos += 2;
      ++i;
      continue;
    }
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
    mask += pos >= start && pos < end ? 'B' : '.';
    ++pos;
  }
  return mask;
}

std::string BoldMaskOfDocument(const RichTextDocument& doc) {
  std::string mask;
  for (size_t p = 0; p < doc.paragraphs.size(); ++p) {
    if (p > 0) mask += '|';
    for (const RichTextRun& r : doc.paragraphs[p].runs)
      for (const char c : r.text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) mask += r.format.bold ? 'B' : '.';
  }
  return mask;
}

TEST(RichTextTest, FormattingReachesExactlyTheSelectedCharactersOfEveryParagraph) {
  // Characters 0-4, the end 5-6, 7-18, the end 19-20, an empty paragraph and
  // its end 21-22, then 23-28.
  const std::string text = "Grüße\r\nzweite Zeile\r\n\r\ndritte";
  struct Case {
    int32_t start, length;
  };
  for (const Case& k : {Case{0, 3}, Case{3, 6}, Case{7, 12}, Case{9, 3}, Case{17, 8}, Case{23, 6}, Case{25, 2},
                        Case{0, 29}}) {
    SCOPED_TRACE(testing::Message() << "from " << k.start << ", " << k.length);
    RichTextBox box;
    box.SetText(text);
    box.SetSelStart(k.start);
    box.SetSelLength(k.length);
    box.SetSelBold(true);
    EXPECT_EQ(BoldMaskOfDocument(box.Document()), BoldMaskOfText(text, k.start, k.start + k.length));
    EXPECT_EQ(box.Text(), text);
    // Read back from its RTF, the same characters are bold.
    EXPECT_EQ(BoldMaskOfDocument(ReadRtf(box.TextRTF())), BoldMaskOfText(text, k.start, k.start + k.length));
  }
}

// Alignment goes by paragraph: every paragraph the selection touches, the
// caret's own at an empty selection, and no other.
TEST(RichTextTest, AlignmentReachesTheParagraphsTheSelectionTouches) {
  const std::string text = "Grüße\r\nzweite Zeile\r\n\r\ndritte";
  struct Case {
    int32_t start, length;
    const char* centred;  // per paragraph
  };
  for (const Case& k : {Case{2, 0, "C..."}, Case{9, 2, ".C.."}, Case{23, 1, "...C"}, Case{3, 6, "CC.."},
                        Case{27, 0, "...C"}}) {
    SCOPED_TRACE(testing::Message() << "from " << k.start << ", " << k.length);
    RichTextBox box;
    box.SetText(text);
    box.SetSelStart(k.start);
    box.SetSelLength(k.length);
    box.SetSelAlignment(2);
    std::string centred;
    for (const RichTextParagraph& p : box.Document().paragraphs)
      centred += p.align == RichTextAlign::kCenter ? 'C' : '.';
    EXPECT_EQ(centred, k.centred);
  }
}

}  // namespace
