// The DIN program a simulation with CNC export writes (".znc"): two header
// lines (date, operator), then one line per move or switching command, CR LF,
// in the OEM code page like every other ".znc" file. The file is written
// through a temporary file: lines already written stay after a stop or a run
// error, and a failed write ends the run and leaves the previous file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline std::string gSimDinPath;          // chosen on the window thread before a pass
inline int32_t gSimDinLineCount = 0;     // body lines written
inline float gSimDinLastFeed = 0;        // feed of the last F word, 0 none
inline int16_t gSimDinLastRelays = 127;  // relay byte of the last M10 lines
// After an M05 line the next move writes a word for every axis of its mask.
inline bool gSimDinAllWords = false;
// While set, nothing goes to the file: a cycle whose moves the DIN words
// cannot say (the spindle-coupled passes of a turned thread) is left out whole.
inline bool gSimDinHeld = false;
// A turned thread the export left out: its technology (the record's step
// value) and its block in the program list.
struct SimDinHeldThread {
  int32_t technology = 0;
  int32_t block = 0;
};
// The threads the file being written leaves out, in the order they came.
inline std::vector<SimDinHeldThread> gSimDinHeldThreads;

// The proposed file: the current file's name with ".znc", in gCncFolder.
std::string ProposedSimDinPath();
// Opens gSimDinPath and writes the header; false (with the runtime error
// reported by CloseSimDinFile) when it cannot be created.
bool OpenSimDinFile();
// True while a file is open and the run is in drawing mode with export on.
bool SimDinActive();
// Appends one line; a failure marks the file failed and stops the run.
void WriteSimDinLine(const std::string& line);
// 0, or the runtime error number of the first failure.
int16_t SimDinError();
// Commits the file (or drops it after a failed write); the runtime error of a
// failure (of the open too), 0 when the file was written. The error is
// forgotten afterwards.
int16_t CloseSimDinFile();
// The closing note of an export that left threads out ("" when none was):
// which thread of which technology the file does not hold, and why.
std::string SimDinHeldThreadsNote();
// "M05"/"M06" and a pass start forget the last feed and relays.
void ResetSimDinMemory();
