// The file commands of the main window: the one file dialog and what runs
// after it, the save question, opening a file by its extension and reopening
// a recent file. What they need of the main window (the CNC-editor mode, the
// caption, the operator window before a save) comes through FileCommandHooks
// (installed through FileCommandPort(), files/ports.h).
#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "core/services/ui_services.h"
#include "files/file_kinds.h"

// Name of the current drawing or DIN program without its folder.
inline std::string gCurrentFileName;
// -1 every time an open dialog returned a file.
inline int16_t gFileDialogConfirmed = 0;
void ResetFileCommandsState();

class FileCommandHooks {
 public:
  virtual ~FileCommandHooks() = default;
  // Empties everything and enters the CNC-editor mode.
  virtual void EnterCncEditorMode() {}
  // Sets gCurrentFileName and the window caption.
  virtual void SetMainCaption(const std::string& folder, const std::string& name);
  virtual void SetCaptionSuffix(const std::string& text) { (void)text; }
  // Restores a minimised main window to its normal size.
  virtual void RestoreMainWindow() {}
  // The operator window "Speichern unter" before a drawing or program is
  // saved; false when the user leaves it with Abbrechen.
  virtual bool ShowSaveAsOperatorWindow() { return true; }
  // Lets pending window events run once.
  virtual void ProcessPendingEvents() {}
  // Bar-layout files of the main window's bars; the save is false when it
  // failed (then no caption suffix is set).
  virtual bool SaveCommandBarConfiguration(const std::string& path);
  virtual void LoadCommandBarConfiguration(const std::string& path);
  // Symbol files of file kind 5: the loader of the layout found (1 for
  // 128-byte records, 2 for 200-byte ones; ok -1 when the buffer was loaded)
  // and the writer of the buffer.
  virtual void LoadSymbolFile(int16_t layout, const std::string& path, int16_t& ok);
  virtual void SaveSymbolFile(const std::string& path);
  // Pictures of file kind 12: ok -1 when the picture is ready to be placed.
  virtual void LoadPictureForPlacement(const std::string& path, int16_t& ok);
  // The surface point-file import of file kinds 7 and 8 (the surface model,
  // which lies above the file commands).
  virtual void ImportSurfacePointFile(const std::string& path);
  // File kind 6 ("Export 3D -> 2D"): the model drawing as a plain drawing.
  virtual void Export3DTo2D(const std::string& /*path*/) { FunctionNotAvailable("Export3DTo2D"); }
  // A reader or writer of a subsystem that isn't built in this edition yet.
  virtual void FunctionNotAvailable(const std::string& routine);
};

FileCommandHooks& FileCommands();

// The dialog's title, filter, default extension, folder and suggested name of
// a kind; false for a kind without that direction.
bool FileDialogSettingsForKind(int16_t kind, bool save, FileDialogRequest& request);

// Shows the file dialog of kind and runs its reader or writer. path is written
// only by kinds 11, 13, 14 and 18; result is -1 when the dialog of kind 11, 13
// or 14 was cancelled, for 5 and 12 the placement flag of the loader, else 0.
void ShowFileDialogAndDispatch(int16_t kind, int16_t save, std::string& path, int16_t& result);
// The same for a save of kind 0, 1 or 17 that tells its caller whether the
// document is now saved: false when the operator window or the dialog was
// cancelled or the writer failed.
bool SaveThroughFileDialog(int16_t kind);

// Asks whether a changed drawing or program is saved and saves it. continueFlag
// is -1 to go on and 0 when the caller must stop: the user chose Abbrechen,
// or chose Ja and then cancelled the save or the save failed.
void QuerySaveChanges(int16_t& continueFlag);
// -1 when the current document has a file name of its own with the
// extension of the mode.
int16_t HasRealFileName();
// Opens a drawing, CNC program, HPGL, DXF or template file without a dialog.
void OpenFileByExtension(const std::string& path);
// The files OpenFileByExtension opens, one row per extension, with what a
// successful open leaves behind (each kind is judged by its own mark: a CNC
// program holds no drawing element, an imported file has no drawing file).
enum class OpenedMark : uint8_t {
  kDrawingNamed,  // the drawing read whole and named after the file
  kEditorNamed,   // the CNC editor holds the program, named after the file
  kImported,      // the import put elements into a drawing named after the file
};
struct OpenByExtension {
  const char* extension;  // upper case, with the dot
  int16_t kind;           // its file kind (file_kinds.h)
  OpenedMark opened;
};
std::span<const OpenByExtension> OpenByExtensionKinds();
// The row of path's extension, nullptr for a file OpenFileByExtension leaves.
const OpenByExtension* OpenByExtensionOf(const std::string& path);
// True when the last OpenFileByExtension(path) opened it: the document
// shown is that file.
bool FileOpenedByExtension(const std::string& path);
// Reopens entry path of the recent files with its file kind.
void OpenRecentFile(const std::string& path, int16_t kind);
