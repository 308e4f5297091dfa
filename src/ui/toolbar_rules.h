// The rules of the customise dialog as plain functions: which band buttons a
// band kind enables, the name check of the new and rename dialogs, and the
// band-list operations (add a user toolbar, rename, delete after asking).
#pragma once
#include <cstdint>
#include <string>

#include "platform/commandbar/command_bar_model.h"

// Whether the band list of the customise dialog offers the band: the bands
// the user knows by a caption, not the never-shown bands of customise
// copies, nor the popups without a caption (the recent files, the drawing
// area's popup menu), which no one could tell apart or reset.
bool ListedInBandList(const CommandBand& band);

// Kinds 1 and 2 may be renamed and deleted, 0 and 3 reset.
enum class BandButtons { kRenameAndDelete, kReset, kUnchanged };
BandButtons ButtonsForBandKind(int16_t kind);

// Band kind of the toolbars the user makes.
inline constexpr int16_t kUserToolbarKind = 1;
// Flag word of a new user toolbar: customisable (0x20) like the icon bar.
inline constexpr int32_t kUserToolbarFlags = 0x260;

// Checks a typed toolbar name: 0 with accepted set to it without its
// leading and trailing blanks, else the number of the text to show (3070 for
// an empty name, 3069 for one that a band's caption already carries, compared
// exactly).
int32_t CheckToolbarName(const CommandBarModel& bar, const std::string& typed, std::string& accepted);

// Adds a user toolbar captioned name (kind 1, type 0 at the top, flag bit
// 0x20, empty) under an internal band name of its own, so that no typed name
// can replace one of the program's bands; then switches the customise switch
// of every band of kind 1 or 2 off.
CommandBand& AddUserToolbar(CommandBarModel& bar, const std::string& caption);
// Gives a band a new caption; false for a band that isn't there.
bool RenameBand(CommandBarModel& bar, const std::string& bandName, const std::string& caption);
// Asks the delete question (bar text 9, "Wollen Sie die Symbolleiste '%1'
// wirklich löschen?" with the caption, titled with bar text 8) and removes the
// band on Yes; true when it was removed. Only bands of kind 1 or 2 go.
bool DeleteBandAfterAsking(CommandBarModel& bar, const std::string& bandName);
