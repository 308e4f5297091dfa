// The choice of the drawing reader by the file's format version.
#include "files/reader_selection.h"

#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/legacy/legacy_readers.h"

bool ReadDrawingFileOfVersion(const std::string& path, int16_t version, bool templateFile) {
  if (version == 9) return LoadCadDrawingFile(path);
  if (!templateFile && version >= 1 && version <= 8) {
    if (LegacyDrawingReaderFn reader = LegacyDrawingReader(version)) return reader(path);
  }
  // A refused file ends like a damaged one: an empty drawing without a name,
  // so that a save can't overwrite the file it came from.
  ClearDrawingAfterFailedLoad();
  // A version without a reader yet, and -3 to -5, can't be loaded.
  if (templateFile || version == kDrawingVersionNewer)
    ShowNewerVersionMessage();
  else
    ShowCannotLoadDrawingMessage();
  return false;
}
