// The main window's caption and its two working modes: a new drawing, a new
// CNC program, and the mode-dependent menu tools.
#pragma once
#include <string>

#include "platform/commandbar/command_bar_model.h"
#include "drawing/mainwindow/main_services.h"

// What the main window's logic works on.
struct MainWindowContext {
  CommandBarModel& bar;
  MainWindowView& view;
  MainServices& services;
};

// The caption T alone: text 3023 with the product name.
std::string ProductCaption();
// Sets gCurrentFileName and the caption: folder + name (or "KeinName"),
// the tool-change marker, " - " T and the suffix.
void SetMainCaption(MainWindowContext& ctx, const std::string& folder, const std::string& name);
// Keeps the trimmed text as gCaptionSuffix and sets the caption without a
// folder.
void SetCaptionSuffix(MainWindowContext& ctx, const std::string& text);

// Empties everything and enters the drawing mode (1).
void StartNewDrawing(MainWindowContext& ctx);
// Empties everything and enters the CNC-editor mode (2) with an empty
// program; the element, symbol and triangle stores stay closed.
void EnterCncEditorMode(MainWindowContext& ctx);
// The enabled state of the mode-dependent menu tools.
void EnableCadModeMenuTools(CommandBarModel& bar);
void EnableCncModeMenuTools(CommandBarModel& bar);
// Applies the machine mode to its tools, then shows or hides the icon-bar
// categories 907, 910 and 911 by the drawing's kind.
void SetupLatheModeMenus(CommandBarModel& bar);
// A bar layout read from a file brings its bars as they were saved, in
// whatever mode that was: the window's mode puts its own state on them
// again, as entering the mode does (drawing mode: the icon bands shown, the
// mode's menu tools, the machine mode's tools and the drawing kind's
// categories; the CNC editor: its menu tools, the icon bands hidden). At
// start-up (no mode yet) the start-up's own steps follow.
void ApplyWindowModeToLoadedBars(CommandBarModel& bar);
