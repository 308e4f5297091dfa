// The kinds of file the central file dialog opens and saves: one row per
// kind with its dialog titles, filters, extension, folder and what the save
// asks first. The numbers are the kinds the menus, the recent files and the
// simulation's output dialog pass.
#pragma once
#include <cstdint>
#include <string>

constexpr int16_t kFileKindDrawing = 0;
constexpr int16_t kFileKindCnc = 1;
constexpr int16_t kFileKindDxf = 2;
constexpr int16_t kFileKindHpgl = 3;
constexpr int16_t kFileKindProgramList = 4;
constexpr int16_t kFileKindSymbol = 5;
constexpr int16_t kFileKindModel2D = 7;
constexpr int16_t kFileKindSurface = 8;
constexpr int16_t kFileKindStl = 9;
constexpr int16_t kFileKindBarLayout = 10;
constexpr int16_t kFileKindDxfConfig = 11;
constexpr int16_t kFileKindPicture = 12;
constexpr int16_t kFileKindMillingTool = 13;
constexpr int16_t kFileKindTurningTool = 14;
constexpr int16_t kFileKindMillingMagazine = 15;
constexpr int16_t kFileKindTurningMagazine = 16;
constexpr int16_t kFileKindTemplate = 17;
constexpr int16_t kFileKindParameters = 18;
// A drawing save of the simulation's dialog that keeps no folder.
constexpr int16_t kFileKindNoFolder = 1000;

struct FileKind {
  int16_t id;
  int32_t openTitle, saveTitle;  // resource texts; 0: the kind has no such direction
  int32_t openFilter, saveFilter;
  const char* extension;  // default extension, without the dot
  std::string* folder;    // where the dialog opens and the chosen folder is kept; nullptr: the program folder
  bool suggestName;       // the current name with the extension is proposed for a save
  bool operatorWindow;    // a save shows the operator window "Speichern unter" first
};

// The row of a kind, nullptr for a number that is no kind.
const FileKind* FileKindOf(int16_t id);
