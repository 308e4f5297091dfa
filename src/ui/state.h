// State of the bars: the machine mode last applied to the mode-dependent
// tools, and the stored bar layouts of the main and the section window.
#pragma once
#include <cstdint>
#include <vector>

// 0 milling work, 1 turning drawing on a machine that is no lathe, 2 turning
// drawing on a lathe; 0 at program start.
inline int16_t gToolMachineMode = 0;

// A stored layout counts only from three bytes on; two bytes are the empty
// marker the start-up and a file without a section layout leave.
inline std::vector<uint8_t> gMainBarLayout(2, 0);
inline std::vector<uint8_t> gSectionBarLayout(2, 0);
inline bool HasStoredLayout(const std::vector<uint8_t>& layout) { return layout.size() >= 3; }
inline void MakeLayoutEmpty(std::vector<uint8_t>& layout) { layout.assign(2, 0); }

class SectionWindowHost;
// The section window while it is open (gSurfSchnittOpen), for the capture of
// its layout when the customise dialog closes; nullptr otherwise.
inline SectionWindowHost* gSectionWindowHost = nullptr;

void ResetUiState();
