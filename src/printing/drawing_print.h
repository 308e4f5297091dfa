// The drawing print: a section of the drawing scaled into the page frame,
// with header, footer and punch mark, and the technology sheet after it as a
// job of its own when the page set-up asks for it.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

class PrintDevice;

// What the job reports: Printed, or why nothing was printed.
enum class PrintResult { Printed, NothingToPrint, PrinterFailed, NotAvailable };

// The section and fit of a job, worked out from the picked points, the scale
// mode and the paper area (1/100 mm).
struct DrawingPrintPlan {
  bool print = false;
  int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
  float scale = 0;
  // Printer pixels of the image for mode 2 (0 in the other modes).
  int32_t imageWidth = 0, imageHeight = 0;
  bool landscape = false;
};

// mode 0: the rectangle of anchor and cursor at a fitted scale; 1: a paper
// area at the fixed scale from the cursor; 2: the picked window, at most a
// paper area, at the fixed scale.
DrawingPrintPlan PlanDrawingPrint(PrintDevice& printer, int16_t mode, int32_t anchorX, int32_t anchorY,
                                  int32_t cursorX, int32_t cursorY);
// "Druck-Maßstab 2.5 : 1", "Druck-Maßstab 1 : 2".
std::string PrintScaleText(float scale);
// True when the drawing names an operator of its last change (not empty, not
// the placeholder, nor a part or extension of it).
bool HasLastChangeOperator();

PrintResult PrintDrawing(PrintDevice& printer, int16_t mode, int32_t anchorX, int32_t anchorY, int32_t cursorX,
                         int32_t cursorY);
// Header, punch mark, the drawing and footer on the open page.
void PrintDrawingPage(PrintDevice& printer, const std::string& scaleText, int32_t xMin, int32_t yMax, int32_t xMax,
                      int32_t yMin, bool colour);
// The texts of the page: left and right header, left and right footer.
struct PageTexts {
  std::string headerLeft, headerRight, footerLeft, footerRight;
};
// Header, punch mark (before the body) and footer (after it) of a page in
// the printer's orientation; the page frame must be computed.
void PrintPageHead(PrintDevice& printer, const PageTexts& texts);
void PrintPageFoot(PrintDevice& printer, const PageTexts& texts);

// Called before the technology sheet's job starts (a PDF printer names its
// second file there); nullptr for none.
void SetTechnologySheetJobNamer(std::function<void()> namer);
