// The recent-file list: the ten files last read or written, newest first,
// each with the file kind of the file dialog.
#pragma once
#include <cstdint>
#include <string>

// Puts the file at the top of the list: an entry of the same file name
// (without folder, compared in capitals) is taken out first, and the tenth
// falls off. Nothing while the list is switched off or for an empty path.
// Rebuilds the menu, and saves the settings when saveSettings is non-zero.
void AddRecentFile(const std::string& path, int16_t kind, int16_t saveSettings);
