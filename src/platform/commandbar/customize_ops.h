// What a user may do to the bars in customise mode, as plain operations on
// the control: place a command on a band, take a placement off, move one
// between bands. A band without flag bit 0x20 takes no drop and loses no
// placement; a refused operation changes nothing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/commandbar/command_bar_model.h"

// True when the band may be customised (flag bit 0x20).
bool BandIsCustomisable(const CommandBand& band);

// Places tool id on the band at position (-1 or past the end appends).
bool PlaceToolOnBand(CommandBarModel& bar, const std::string& bandName, int32_t id, int32_t position);
// Takes the placement at index off the band.
bool RemovePlacement(CommandBarModel& bar, const std::string& bandName, int32_t index);
// Moves the placement at fromIndex to toBand at toIndex (an index of the
// target band as it is before the move; -1 appends). Both bands must be
// customisable.
bool MovePlacement(CommandBarModel& bar, const std::string& fromBand, int32_t fromIndex, const std::string& toBand,
                   int32_t toIndex);

// The categories of the control's tools, in the order they first occur.
std::vector<std::string> ToolCategories(const CommandBarModel& bar);
// The ids of the tools of one category, in list order.
std::vector<int32_t> ToolsOfCategory(const CommandBarModel& bar, const std::string& category);
