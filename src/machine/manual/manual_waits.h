// The waits of manual control on the machine thread (the run-mode key, the
// Return key), the pointer rectangle of the manual-control
// window and the texts of the machine error boxes. Every wait ends at once
// on a stop request; the timed stop wait is the link's WaitTicksOrStop.
#pragma once
#include <cstdint>
#include <string>

#include "machine/link/waits.h"

// Waits for the dispatcher's run-mode answer (-63..-66): with gStepTimed at
// most 1155 ms (then 0), else until an answer or a stop request (then 0).
void WaitForRunModeKey(int16_t& key);
// Waits for Return (gPauseAnswer -1) or a stop (gZarnUserInterrupt or a stop
// request, which aborts the link); shows the prompts in lblCNC2.
void WaitForReturnKey();

// The screen rectangle the pointer is kept in: the window in twips over the
// screen's twips per pixel, 25 pixels off its title bar.
struct CursorClipRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const CursorClipRect&) const = default;
};
CursorClipRect ManualWindowClipRect(int32_t leftTw, int32_t topTw, int32_t widthTw, int32_t heightTw,
                                    int32_t twipsPerPixelX, int32_t twipsPerPixelY);

// The message of a machine error box of this kind; an unknown kind shows
// the title itself. warning tells the boxes with the warning icon (7, 8).
std::string MachineErrorBoxText(int16_t kind, int32_t number, const std::string& title, bool* warning = nullptr);
