// Bar-layout files (".tlc"): a 12-byte header (version 591, the coordinate
// display mask, the lengths of the main and the section layout) and the two
// layout blocks. A file is checked whole before anything changes: a refused
// file is named in a message and the bars stay as they were.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/commandbar/command_bar_model.h"

inline constexpr int16_t kBarLayoutFileVersion = 591;
inline constexpr int32_t kBarLayoutHeaderSize = 12;

struct BarLayoutFile {
  int16_t version = 0;
  int16_t coordDisplayMask = 0;
  std::vector<uint8_t> mainLayout;
  std::vector<uint8_t> sectionLayout;  // empty when the file holds none
};

// Reads and checks a whole file; false (reason for the log) when the header is
// short, a length is out of range or runs past the end, or a block does not
// load (the main one must hold "bMainStatusBar" with 800, 801 and 802).
bool ReadBarLayoutFile(const std::string& path, BarLayoutFile& file, std::string* reason = nullptr);

// Writes the live main bar and the stored section layout at path, through a
// temporary file beside it; a failure goes to the central reporter, the old
// file stays, and false is returned (no caption suffix then).
bool SaveCommandBarConfiguration(const CommandBarModel& mainBar, const std::string& path);

// Loads a file into the main bar and stores its section layout; the status
// panels 800 to 802 keep their texts and the caption gets the file's name.
// A missing file does nothing; a refused one shows text 9530 naming it.
// True when the layout was applied.
bool LoadCommandBarConfiguration(CommandBarModel& mainBar, const std::string& path);

struct LayoutRequirement;
// What every main layout must hold: "bMainStatusBar" with 800, 801 and 802.
const LayoutRequirement& MainLayoutRequirement();
