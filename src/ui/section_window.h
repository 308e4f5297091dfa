// What the surface section window does with its bars: its load applies the
// stored layout, its header clicks open and close categories, its reset
// rebuilds a band, its customise handlers open the customise dialog and tidy
// the copies afterwards. The window itself reaches these through
// SectionWindowHost, so they work on any window that holds the control.
#pragma once
#include <cstdint>
#include <string>

#include "platform/commandbar/command_bar_model.h"

class SectionWindowHost {
 public:
  virtual ~SectionWindowHost() = default;
  // The window's command-bar control abSurfaceSchnitt.
  virtual CommandBarModel& SectionBar() = 0;
  // A drawing or view command 1000 to 1999 of the section window.
  virtual void RunSectionCommand(int32_t commandNumber) = 0;
  // Switches the bar into customise mode and opens the customise dialog.
  virtual void BeginCustomizing() = 0;
  // Gives the window the focus (after the customise dialog closed).
  virtual void FocusSectionWindow() {}
};

// The open section window, nullptr while none is open (gSurfSchnittOpen).
SectionWindowHost* OpenSectionWindow();

// The load: applies the stored section layout (or builds the default bars),
// hides panel 802 and marks the window open.
void SectionWindowLoaded(SectionWindowHost& host);
// The window closed: gSurfSchnittOpen is 0 again.
void SectionWindowClosed(SectionWindowHost& host);

void abSurfaceSchnitt_ToolClick(SectionWindowHost& host, int32_t toolId);
void abSurfaceSchnitt_Reset(SectionWindowHost& host, const std::string& bandName);
void abSurfaceSchnitt_CustomizeBegin(SectionWindowHost& host);
void abSurfaceSchnitt_CustomizeEnd(SectionWindowHost& host);

// Panels 800 and 801 of "bSurfSchnittStatusBar", and 802.
void SetSurfSchnittStatusTitleAndPrompt(CommandBarModel& bar, const std::string& title, const std::string& prompt);
void SetSurfSchnittStatusPrompt(CommandBarModel& bar, const std::string& prompt);
void SetSurfSchnittStatusInfo(CommandBarModel& bar, const std::string& text);
