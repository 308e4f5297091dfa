// The choice of the drawing reader by the file's format version.
#include "files/reader_selection.h"

#include "files/drawing_file.h"
#include "files/drawing_load.h"

bool ReadDrawingFileOfVersion(const std::string& path, int16_t version, bool templateFile) {
  if (version == 9) return LoadCadDrawingFile(path);
  // A refused file ends like a damaged one: an empty drawing without a name,
  // so that a save can't overwrite the file it came from.
  ClearDrawingAfterFailedLoad();
  // Versions 1 to 8 have no reader in this edition; -3 to -5 can't be loaded.
  if (templateFile || version == kDrawingVersionNewer)
    ShowNewerVersionMessage();
  else
    ShowCannotLoadDrawingMessage();
  return false;
}
