// The printer's element renderer: one ElementRecord of the drawing put on the
// page through the print transform, with the shapes of the screen's painters
// but no point markers, help frames or highlight, and the auxiliary colours
// of a print (black ones on a black-and-white print).
#pragma once
#include <cstdint>

#include "drawing/display/draw_frame.h"

class PrintDevice;

// The printer as a picture for the shared painters: their device is the
// printer's, their text colour the printer's fore colour.
class PrinterDrawFrame final : public NullDrawFrame {
 public:
  explicit PrinterDrawFrame(PrintDevice& printer);
  DrawDevice* hDC() override;
  int32_t ForeColor() const override;
  void SetForeColor(int32_t colour) override;

 private:
  PrintDevice& printer_;
};

// Makes the printer the drawing frame of the painters (laid over the frame in
// force; the port keeps the screen's), markers off and, in black and white,
// the auxiliary colours black, until the scope ends.
class PrintPaintScope {
 public:
  PrintPaintScope(PrinterDrawFrame& frame, bool colour);
  ~PrintPaintScope();
  PrintPaintScope(const PrintPaintScope&) = delete;
  PrintPaintScope& operator=(const PrintPaintScope&) = delete;

 private:
  Overlay<DrawFrame>::Guard frame_;
  bool savedClipboard_;
  int32_t savedAux9_;
  int32_t savedAux10_;
};

// Prints the record at slot of the current block in the colour; error is set
// when a record of a curve run cannot be read (the page's element pass ends).
// Call inside a PrintPaintScope.
void PrintElementRecord(PrintDevice& printer, int16_t slot, int32_t colour, int16_t& error);
