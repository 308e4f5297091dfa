// Opens a file in the desktop's viewer for its kind (xdg-open), detached from
// the program.
#pragma once
#include <string>

// True when the viewer could be started; the path goes to it as one argument,
// never through a shell.
bool OpenFileInDesktopViewer(const std::string& path);
