// Where the program's files are and who it runs as: the settings files,
// the help folder and the computer name. ResetCoreState (core/state.h)
// clears them.
#pragma once
#include <string>

// Full paths of the per-user and the common settings file, and the help folder.
inline std::string gUserIniPath;
inline std::string gCommonIniPath;
inline std::string gHelpFolder;

// The computer name every status-link message carries.
inline std::string gComputerName;
