// The save dialog the simulation asks before it writes the program list as
// a DIN program: it proposes a name and a folder for the file kind, shows the
// operator window where the kind asks for it, and hands back the chosen path.
// It opens and writes no file itself.
#pragma once
#include <cstdint>
#include <string>

#include "files/file_kinds.h"

// The DIN program, HPGL, program list, symbol and 2D drawing kinds take the
// save settings of their file kind; every other kind is a drawing, saved as
// a help page on the help-page machine type, and kFileKindNoFolder keeps no
// folder. On success path holds the chosen full path and cancelled is 0; when
// the user cancels the operator window or the save dialog cancelled is -1 and
// path keeps what the caller put there. A request this dialog has no save
// settings for (save 0, or kind 2, 6, 8 or 9) shows nothing and counts as
// cancelled.
void ShowFileDialogForPath(int16_t& kind, int16_t& save, std::string& path, int16_t& cancelled);
