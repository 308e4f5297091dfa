// The display's painters behind the redraw's seam.
#include "drawing/display/painters/display_painters.h"

#include "drawing/display/painters/lathe_view.h"
#include "drawing/display/painters/picture_painter.h"

// Hands the redraw's calls on to free functions; the leading :: matters where both names match,
// since without it the method would call itself without end.
void DisplayPainters::DrawPictureElementsByPlane(int32_t first, int32_t last, int16_t plane) {
  ::DrawPictureElementsByPlane(first, last, plane);
}

void DisplayPainters::DrawLatheWorkpiece() { MarkLatheThreadLines(); }

void DisplayPainters::RedrawLatheView() { ::RedrawLatheView(); }

void DisplayPainters::DrawLatheChuckOutline() { ::DrawLatheChuckOutline(); }
