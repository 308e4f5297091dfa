/*
 * Lays a text out as rich text in one font and prints it in portrait, page by page, for three
 * kinds of job that differ in page texts, font and progress display. The public functions set the
 * status prompt, hand over to RunJob and put the prompt back. RunJob computes the page frame,
 * breaks the text into lines and calls PrintPage until the lines run out, with the Job record
 * carrying the next line and the page count from page to page.
 */
#include "printing/program_print.h"

#include <algorithm>

#include "core/drawing_state.h"
#include "core/services/message_services.h"
#include "core/services/rich_text_service.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "drawing/display/frame_markers.h"
#include "drawing/state.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "platform/draw_library.h"
#include "platform/richtext/rich_text.h"
#include "platform/richtext/rich_text_box.h"
#include "platform/richtext/rich_text_lines.h"
#include "printing/drawing_print.h"
#include "printing/print_page.h"

namespace {

enum class Kind { Program, Protocol, Technology };

// Holds what outlives a page: line is the next one to print and moves on just after a line has
// been drawn. w and h are the paper inside the margins in 1/100 mm, while the page frame globals
// are in printer pixels.
struct Job {
  Kind kind;
  RichTextBox box;
  int32_t line = 0;
  int32_t lineCount = 0;
  int32_t w = 0;
  int32_t h = 0;
  int32_t pageCounter = 1;
  int16_t shownPercent = -1;
};

// Runs again for each page because the page number changes. The protocol takes it from the job's
// own counter, the other two kinds from the printer.
PageTexts TextsOf(PrintDevice& printer, const Job& job) {
  PageTexts t;
  if (job.kind == Kind::Program) {
    t.headerLeft = FormatResText1(texts::kPrintEditor, TrimBlanks(gInfoOperator));
    t.headerRight = FormatResText1(texts::kPrintDate, TrimBlanks(gInfoCreatedDate));
    t.footerLeft = FormatResText1(texts::kPrintNcProgram, TrimBlanks(gCurrentFileName));
    t.footerRight = FormatResText1(texts::kPrintPage, std::to_string(printer.Page()));
  } else if (job.kind == Kind::Technology) {
    const bool changed = HasLastChangeOperator();
    t.headerLeft = FormatResText1(texts::kPrintEditor, TrimBlanks(changed ? gInfoChangeOperator : gInfoOperator));
    t.headerRight = changed ? FormatResText1(texts::kPrintLastChange, TrimBlanks(gInfoChangedDate))
                            : FormatResText1(texts::kPrintDate, TrimBlanks(gInfoCreatedDate));
    t.footerLeft = FormatResText1(texts::kPrintTechnologyNumber, TrimBlanks(gCurrentFileName));
    t.footerRight = FormatResText1(texts::kPrintPage, std::to_string(printer.Page()));
  } else {
    t.headerLeft = FormatResText1(texts::kPrintNcProgram, TrimBlanks(gCurrentFileName));
    t.footerLeft = FormatResText1(texts::kPrintDate, TodayShortDate());
    t.footerRight = FormatResText1(texts::kPrintPage, std::to_string(job.pageCounter));
  }
  return t;
}

void Progress(Job& job) {
  if (job.kind != Kind::Program || job.lineCount <= 0) return;
  const auto percent = static_cast<int16_t>(static_cast<int64_t>(job.line) * 100 / job.lineCount);
  if (percent != job.shownPercent) SetProgressPercent(job.shownPercent = percent);
}

// One page; returns the number of lines it printed.
int32_t PrintPage(PrintDevice& printer, Job& job) {
  const PageTexts texts = TextsOf(printer, job);
  PrintPageHead(printer, texts);
  printer.SetPrintFrame({gPageFrameLeft, gPageFrameTop, gPageFrameRight, gPageFrameBottom, 0, job.w, 0, job.h,
                         gPrintPixelScale});
  printer.SetClippingRect(gPageFrameLeft, gPageFrameTop, gPageFrameRight, gPageFrameBottom);
  // Makes Progress show the percentage again at the start of the page.
  job.shownPercent = -1;
  Progress(job);
  RichTextLines& lines = RtfLines();
  int32_t y = job.h, previous = job.h, printed = 0;
  printer.SetForeColor(0);
  while (job.line < job.lineCount) {
    // The call lowers y by the height of the line it drew. A result of 0 leaves job.line where it
    // is, so that line opens the next page if this one printed any.
    if (lines.cRtfDrawSingleLineB(job.box, printer.Painter(), job.line, 0, job.w, y, job.h, 0.0f) == 0) break;
    ++job.line;
    ++printed;
    Progress(job);
    // y falls from h toward 0. In a frame 1000 high, lines of 400 leave y at 600 and then 200; a
    // third would end at -200, so the page stops at two.
    const int32_t height = previous - y;
    // The next line, as tall as this one, would reach below the frame.
    if (y - height <= 0) break;
    previous = y;
  }
  printer.ResetClippingRect();
  printer.SetForeColor(0);
  PrintPageFoot(printer, texts);
  return printed;
}

int32_t RunJob(PrintDevice& printer, const std::string& text, Kind kind) {
  Job job{kind, RichTextBox{}};
  printer.EndDoc();
  const int16_t orientation = printer.Orientation();
  printer.SetOrientation(kPrintPortrait);
  int32_t pages = 0;
  if (ComputePageFrame(printer)) {
    job.w = gPageWidth - gPrintMarginLeft - gPrintMarginRight;
    job.h = gPageHeight - gPrintMarginTop - gPrintMarginBottom;
    RichTextFormat format;
    format.font = kind == Kind::Technology ? PageFontName() : std::string(kProgramPrintFont);
    format.halfPoints = kProgramPrintHalfPoints;
    std::string plain = text;
    // A "\r\n" pair is left as a single "\n".
    plain.erase(std::remove(plain.begin(), plain.end(), '\r'), plain.end());
    job.box.SetDocument(PlainRichText(plain, format));
    // Lines wrap at this margin, so it has to be set before they are counted.
    job.box.SetRightMargin(HundredthsMmToPixels(job.w));
    job.lineCount = RtfLines().LineCount(job.box);
    if (job.w > 0 && job.h > 0 && printer.OpenPage()) {
      const int16_t drawMode = printer.DrawMode();
      printer.SetDrawMode(kPrintCopyPen);
      printer.SetForeColor(0);
      // The division relies on the check above that job.w is greater than 0.
      gPrintPixelScale = static_cast<float>(HundredthsMmToPrinterPixels(printer, job.w)) / static_cast<float>(job.w);
      while (true) {
        if (pages > 0) {
          // A further page is started just when lines are left, so no empty sheet follows the last
          // line.
          printer.NewPage();
          if (!printer.OpenPage()) break;
          ++job.pageCounter;
        }
        ++pages;
        // A page that prints no line would be followed by another like it.
        if (PrintPage(printer, job) == 0) break;
        if (job.line >= job.lineCount) break;
      }
      printer.EndDoc();
      printer.SetDrawMode(drawMode);
    }
  }
  printer.SetOrientation(orientation);
  // Lays the display's draw frame again from the stored view values, also when nothing was
  // printed.
  ApplyDrawFrame(gFrameWidthPx, gFrameHeightPx, gViewXMin, gViewXMax, gViewYMin, gViewYMax, gViewScale);
  return pages;
}

}  // namespace

int32_t PrintCncProgram(PrintDevice& printer, const std::string& text) {
  // Both flags are read before the job and written back after it, whatever happens to them in
  // between.
  const int16_t modified = gDrawingModified, outdated = gProgramOutdated;
  ShowProgressWindow(LoadResText(texts::kPrintProgram));
  const std::string prompt = GetStatusPanelText(801);
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const int32_t pages = RunJob(printer, text, Kind::Program);
  Ui().HideProgress();
  SetStatusPrompt(prompt);
  gDrawingModified = modified;
  gProgramOutdated = outdated;
  return pages;
}

int32_t PrintRunProtocol(PrintDevice& printer, const std::string& text) {
  const std::string prompt = GetStatusPanelText(801);
  SetStatusPrompt(LoadResText(texts::kPrintLog));
  const int32_t pages = RunJob(printer, text, Kind::Protocol);
  SetStatusPrompt(prompt);
  return pages;
}

int32_t PrintTechnologyText(PrintDevice& printer, const std::string& text) {
  ShowProgressWindow(LoadResText(texts::kPrintTechnology));
  const std::string prompt = GetStatusPanelText(801);
  SetStatusPrompt(LoadResText(texts::kPleaseWait));
  const int32_t pages = RunJob(printer, text, Kind::Technology);
  Ui().HideProgress();
  SetStatusPrompt(prompt);
  return pages;
}
