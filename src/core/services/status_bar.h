// The three status panels of the main window (800 title, 801 prompt, 802
// information) and the small decisions the main window and the dialogs share:
// the coordinate-input modes, the return to the previous drawing function and
// the pages of the machine parameter dialog.
#pragma once
#include <cstdint>
#include <string>

#include "core/services/ui_services.h"

void SetStatusTitle(const std::string& text);
void SetStatusPrompt(const std::string& text);
void SetStatusTitleAndPrompt(const std::string& title, const std::string& prompt);
void SetStatusInfo(const std::string& text);
// "Zeile : <line>", four blanks, "Spalte : <column>" in the information panel.
void ShowCncEditorPosition(int32_t line, int32_t column);
// The text last written into panel 800, 801 or 802 ("" for any other).
std::string GetStatusPanelText(int32_t panel);

// Coordinate-input modes: 0 cartesian absolute, 1 cartesian relative, 2 polar
// absolute, 3 polar relative.
// -1 when gCoordinateModeMask holds every bit the mode needs, else 0.
int16_t IsCoordinateModeAllowed(int16_t mode);
// The text ids of a mode's coordinate box: its caption ("KA :", "KR :",
// "PA :", "PR :") and its tool tip, in the X-Y plane of the drawing or the
// X-Z plane of a section. The one table of these texts; 0 outside 0..3.
int32_t CoordinateBoxCaption(int16_t mode);
int32_t CoordinateBoxToolTip(int16_t mode, bool sectionXz = false);
// The next allowed mode after mode in the order 0, 1, 2, 3, 0, ...; mode
// itself when no other is allowed.
int16_t SelectNextCoordinateMode(int16_t mode);

// -1 when gPreviousCadFunction is 0 or works through a parameter dialog (the
// previous function is then not made active again), else 0.
int16_t IsParameterDialogFunction();
// The page number of the machine parameter dialog's tab with this caption; 0
// for a caption that matches none.
int16_t GetZarnParaTabPage(const std::string& selectedTabCaption);

// Returns at once.
void DoNothing();
