// The display's hooks.
#include "drawing/display/display_hooks.h"

#include "drawing/display/draw_frame.h"
#include "drawing/display/redraw.h"
#include "drawing/state.h"
#include "drawing/display/view_window.h"

// The :: selects the free function; a plain call would recurse into this member.
void DisplayViewHooks::RedrawDrawing() { ::RedrawDrawing(); }

void DisplayViewHooks::ApplyDrawFrame() { ApplyCurrentViewFrame(); }

void DisplayViewHooks::SetBusyPointer(bool busy) { MainViewControls().SetBusyPointer(busy); }

// Goes to the frame in force, so while an overlay is laid over the port, the overlay's frame gets
// the colour.
void DisplaySettingsHooks::SetDrawingAreaBackColor(int32_t color) { PicDrawFrame().SetBackColor(color); }

void DisplaySettingsHooks::SetWorkAreaByMachineType() { ::SetWorkAreaByMachineType(); }

// Only stores the colour; nothing is repainted here.
void DisplaySettingsHooks::SetSelectionColor(int32_t color) { gSelectionColor = color; }

void DisplaySettingsHooks::SetLineDashPatterns(const std::array<int16_t, 9>& patterns) {
  gLineDashPatterns = patterns;
}

void DisplaySettingsHooks::SetDrawFrameForeColor(int32_t color) { PicDrawFrame().SetForeColor(color); }
