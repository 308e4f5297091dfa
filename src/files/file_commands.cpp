// The file dialog and its dispatch, the save question, opening by extension
// and reopening recent files.
#include "files/file_commands.h"

#include <cctype>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/services/status_bar.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/text/cnc_program_size.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/din_program_file.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "files/dxf/dxf_import.h"
#include "files/file_hooks.h"
#include "files/hpgl/hpgl_export.h"
#include "files/hpgl/hpgl_import.h"
#include "files/legacy/symbol_file64.h"
#include "files/ports.h"
#include "files/program_list_file.h"
#include "files/reader_selection.h"
#include "files/state.h"
#include "files/stl_file.h"
#include "platform/file_system.h"
#include "platform/folders.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

// Runtime error of a file that cannot be written.
constexpr int16_t kFileWriteError = 75;

FileCommandHooks gNeutralHooks;
constinit Port<FileCommandHooks> gHooksPort("FileCommandHooks", gNeutralHooks);

std::string FolderOf(const std::string& path, const std::string& name) {
  const size_t keep = path.size() - name.size();
  return keep > 0 ? path.substr(0, keep) : std::string();
}

// Reads a drawing or template by its version and names the window after it.
// A refused or failed file, and one that was loaded only in part, leave the
// drawing without a name, so that a save asks for one instead of writing
// what was read over the file.
void ReadDrawingAndCaption(const std::string& path, const std::string& folder, const std::string& title,
                           bool templateFile) {
  // A store that fills while the file loads is one cause: one box at the
  // end, with what became of the drawing.
  gStoreFullDeferred = true;
  gDeferredStoreFullText.clear();
  const bool loaded = ReadDrawingFileOfVersion(path, DetectDrawingFileVersion(path), templateFile);
  gStoreFullDeferred = false;
  const std::string storeFull = std::move(gDeferredStoreFullText);
  gDeferredStoreFullText.clear();
  if (loaded && gDrawingLoadedInPart == 0) {
    FileCommands().SetMainCaption(folder, title);
    return;
  }
  FileCommands().SetMainCaption(folder, "");
  if (loaded)
    ShowDrawingLoadedInPartMessage(storeFull);
  else if (!storeFull.empty())
    ShowDrawingLoadedInPartMessage(storeFull, false);
}

// The new drawing a DXF or HPGL file is read into. In turning mode it is a
// turning drawing: the outline is drawn in the stock's coordinates (face at
// x = 0, the radius across), so it needs the stock's zero point, outline and
// chuck, or it would land on a drawing that is no turning drawing any more.
void StartNewImportDrawing() {
  FileHooks().StartNewDrawing();
  if (gLatheMode != 0) FileHooks().PlaceLatheZeroAndStockLines();
}

// The drawing open of kinds 0 and 17 and of the recent and dropped files.
void OpenDrawing(const std::string& path, const std::string& folder, const std::string& title, bool templateFile) {
  // What a save of this drawing killed before its rename left beside it.
  RemoveStaleSaveFilesOf(path);
  FileHooks().StartNewDrawing();
  if (!templateFile) FileCommands().SetMainCaption(folder, title);
  ReadDrawingAndCaption(path, folder, title, templateFile);
  if (gDrawingIsTemplate != 0)
    gTemplateFolder = folder;
  else
    gDrawingFolder = folder;
  RefreshViewAfterLoad();
}

// A program that was not read whole is not that file: the window loses the
// name again, so that "Speichern" asks for one instead of writing the
// editor's text over the file. True when the program is in the editor.
bool OpenCncProgram(const std::string& path, const std::string& folder, const std::string& title) {
  // A program the editor cannot hold is refused before anything changes.
  if (!CncFileFitsEditor(path)) {
    ShowCncProgramTooLarge();
    return false;
  }
  gCncFolder = folder;
  FileCommands().EnterCncEditorMode();
  FileCommands().SetMainCaption(folder, title);
  if (LoadCncProgramText(path, kCncFromOemCodePage)) return true;
  FileCommands().SetMainCaption(folder, "");
  return false;
}

// ---- What runs after the dialog, by file kind and direction.

struct Chosen {
  int16_t kind;
  std::string file;    // the full path the user chose
  std::string folder;  // its folder, with the trailing separator
  std::string title;   // its name
  int32_t filter = 1;  // the filter entry the dialog was left on
};

// What the dialog hands back: the path of kinds that only choose one, the
// result word, and whether a save of kind 0, 1 or 17 completed.
struct DialogOutcome {
  std::string& path;
  int16_t& result;
  bool& saved;
};

using AfterDialogFn = void (*)(const Chosen& c, DialogOutcome& out);

void KeepFolder(const Chosen& c) {
  if (const FileKind* k = FileKindOf(c.kind); k && k->folder) *k->folder = c.folder;
}

void SaveDrawing(const Chosen& c, DialogOutcome& out) {
  KeepFolder(c);
  FileCommands().SetMainCaption(c.folder, c.title);
  gDrawingModified = -1;  // cleared by a complete write only
  SaveCadDrawingFile(c.file, c.kind == kFileKindTemplate ? 1 : 0);
  out.saved = gDrawingModified == 0;
}

void SaveCnc(const Chosen& c, DialogOutcome& out) {
  KeepFolder(c);
  FileCommands().SetMainCaption(c.folder, c.title);
  gDrawingModified = -1;
  SaveCncProgramText(c.file);
  out.saved = gDrawingModified == 0;
}

// The plot's own failures are shown by the writer; the dialog goes on.
void SaveHpgl(const Chosen& c, DialogOutcome&) {
  KeepFolder(c);
  SaveDrawingAsHpgl(c.file);
}

void HandPathBack(const Chosen& c, DialogOutcome& out) { out.path = c.file; }

void HandPathBackKeepFolder(const Chosen& c, DialogOutcome& out) {
  KeepFolder(c);
  out.path = c.file;
}

// The writer reports its own failures and keeps an older file of that name.
void SaveProgramList(const Chosen& c, DialogOutcome&) {
  KeepFolder(c);
  SaveProgramListFile(c.file);
}

void ExportModel2D(const Chosen& c, DialogOutcome&) {
  KeepFolder(c);
  FileCommands().Export3DTo2D(c.file);
}

// Bar layouts: the caption names the file only after a complete save.
void OpenBarLayout(const Chosen& c, DialogOutcome&) { FileCommands().LoadCommandBarConfiguration(c.file); }
void SaveBarLayout(const Chosen& c, DialogOutcome&) {
  if (FileCommands().SaveCommandBarConfiguration(c.file)) FileCommands().SetCaptionSuffix(c.title);
}

void OpenDrawingOrTemplate(const Chosen& c, DialogOutcome&) {
  OpenDrawing(c.file, c.folder, c.title, c.kind == kFileKindTemplate);
}

void OpenCnc(const Chosen& c, DialogOutcome&) { OpenCncProgram(c.file, c.folder, c.title); }

void OpenParameters(const Chosen& c, DialogOutcome& out) {
  out.path = c.file;
  ImportSettingsFile(c.file, -1);
  gParamsLoadedNotice = -1;
}

void OpenDxf(const Chosen& c, DialogOutcome&) {
  gDrawingToolChangeFlag = 0;
  KeepFolder(c);
  StartNewImportDrawing();
  FileCommands().SetMainCaption(c.folder, c.title);
  ImportDxfFile(c.file);
  RefreshViewAfterLoad();
}

// An HPGL plot goes into the drawing shown, which keeps its view (zoom and
// the views stored before it) and its name: only the plot's elements are
// painted. From the CNC editor it goes into a new drawing shown whole. The
// plot never names the window: it is part of a drawing, not a drawing file.
void OpenHpgl(const Chosen& c, DialogOutcome&) {
  KeepFolder(c);
  if (FileHooks().MainWindowMode() == 1) {
    ImportHpglFile(c.file, 1);
    FileHooks().PaintElementsFromIndex();
    return;
  }
  ResetDrawingInfoTexts();
  StartNewImportDrawing();
  gDrawingToolChangeFlag = 0;
  ImportHpglFile(c.file, 1);
  RefreshViewAfterLoad();
}

// A point file or an STL model joins the drawing shown, as a plot does: the
// import sets its undo point first, so only its own elements are painted
// and a large drawing is not drawn again whole.
void OpenSurface(const Chosen& c, DialogOutcome&) {
  gDrawingToolChangeFlag = 0;
  KeepFolder(c);
  FileCommands().ImportSurfacePointFile(c.file);
  FileHooks().PaintElementsFromIndex();
}

void OpenStl(const Chosen& c, DialogOutcome&) {
  gDrawingToolChangeFlag = 0;
  KeepFolder(c);
  ImportStlModel(DetectStlFileKind(c.file), c.file, 0, 0, -1);
  FileHooks().PaintElementsFromIndex();
}

// The second filter entry writes ASCII, the first binary. A file that cannot
// be written is reported; the old one stays.
void SaveStl(const Chosen& c, DialogOutcome&) {
  KeepFolder(c);
  if (!SaveStlZoneFile(c.filter == 2 ? 1 : 0, gCurrentZoneElement, c.file)) ReportRuntimeError(kFileWriteError);
}

// A symbol file by its record layout; the loader's success flag is the
// dialog's result. The two newer layouts belong to the shape generators.
void OpenSymbol(const Chosen& c, DialogOutcome& out) {
  KeepFolder(c);
  const int16_t layout = DetectSymbolFileLayout(c.file);
  if (layout == 0)
    LoadSymbolFile64(c.file, out.result);
  else
    FileCommands().LoadSymbolFile(layout, c.file, out.result);
}

void SaveSymbol(const Chosen& c, DialogOutcome&) {
  KeepFolder(c);
  FileCommands().SaveSymbolFile(c.file);
}

void OpenPicture(const Chosen& c, DialogOutcome& out) {
  KeepFolder(c);
  FileCommands().LoadPictureForPlacement(c.file, out.result);
}

struct AfterDialog {
  int16_t kind;
  AfterDialogFn open;  // nullptr: nothing runs
  AfterDialogFn save;
};

const AfterDialog kAfterDialog[] = {
    {kFileKindDrawing, OpenDrawingOrTemplate, SaveDrawing},
    {kFileKindCnc, OpenCnc, SaveCnc},
    {kFileKindDxf, OpenDxf, nullptr},
    {kFileKindHpgl, OpenHpgl, SaveHpgl},
    {kFileKindProgramList, nullptr, SaveProgramList},
    {kFileKindSymbol, OpenSymbol, SaveSymbol},
    {kFileKindModel2D, nullptr, ExportModel2D},
    {kFileKindSurface, OpenSurface, nullptr},
    {kFileKindStl, OpenStl, SaveStl},
    {kFileKindBarLayout, OpenBarLayout, SaveBarLayout},
    {kFileKindDxfConfig, HandPathBackKeepFolder, HandPathBackKeepFolder},
    {kFileKindPicture, OpenPicture, nullptr},
    {kFileKindMillingTool, HandPathBack, HandPathBack},
    {kFileKindTurningTool, HandPathBack, HandPathBack},
    {kFileKindMillingMagazine, HandPathBack, HandPathBack},
    {kFileKindTurningMagazine, HandPathBack, HandPathBack},
    {kFileKindTemplate, OpenDrawingOrTemplate, SaveDrawing},
    {kFileKindParameters, OpenParameters, nullptr},
};

AfterDialogFn AfterDialogOf(int16_t kind, bool save) {
  for (const AfterDialog& a : kAfterDialog)
    if (a.kind == kind) return save ? a.save : a.open;
  return nullptr;
}

// Runs one dialog; saved tells whether a save of kind 0, 1 or 17 completed.
void RunFileDialog(int16_t kind, int16_t save, std::string& path, int16_t& result, bool& saved) {
  result = 0;
  saved = false;
  FileDialogRequest request;
  if (!FileDialogSettingsForKind(kind, save != 0, request)) return;
  if (save != 0 && FileKindOf(kind)->operatorWindow && !FileCommands().ShowSaveAsOperatorWindow()) return;
  std::string chosen;
  const bool ok = Ui().FileDialog(request, chosen);
  FileCommands().ProcessPendingEvents();
  if (!ok || chosen.empty()) {
    if (kind == kFileKindDxfConfig || kind == kFileKindMillingTool || kind == kFileKindTurningTool) result = -1;
    return;
  }
  const std::string title = GetFileNamePart(chosen);
  if (save == 0) gFileDialogConfirmed = -1;
  DialogOutcome out{path, result, saved};
  if (const AfterDialogFn after = AfterDialogOf(kind, save != 0))
    after(Chosen{kind, chosen, FolderOf(chosen, title), title, Ui().LastFileFilterIndex()}, out);
}

}  // namespace

void ResetFileCommandsState() {
  gCurrentFileName.clear();
  gFileDialogConfirmed = 0;
}

void FileCommandHooks::SetMainCaption(const std::string& folder, const std::string& name) {
  (void)folder;
  gCurrentFileName = name.empty() ? LoadResText(texts::kNoNamePlaceholder) : name;
}

bool FileCommandHooks::SaveCommandBarConfiguration(const std::string& path) {
  (void)path;
  FunctionNotAvailable("SaveCommandBarConfiguration");
  return false;
}

void FileCommandHooks::LoadCommandBarConfiguration(const std::string& path) {
  (void)path;
  FunctionNotAvailable("LoadCommandBarConfiguration");
}

void FileCommandHooks::LoadSymbolFile(int16_t layout, const std::string& path, int16_t& ok) {
  (void)path, (void)ok;
  FunctionNotAvailable(layout == 1 ? "LoadSymbolFile128" : "LoadSymbolFile200");
}

void FileCommandHooks::SaveSymbolFile(const std::string& path) {
  (void)path;
  FunctionNotAvailable("SaveSymbolFile");
}

void FileCommandHooks::LoadPictureForPlacement(const std::string& path, int16_t& ok) {
  (void)path, (void)ok;
  FunctionNotAvailable("LoadPictureForPlacement");
}

void FileCommandHooks::ImportSurfacePointFile(const std::string&) { FunctionNotAvailable("ImportSurfacePointFile"); }

void FileCommandHooks::FunctionNotAvailable(const std::string& routine) {
  SetStatusPrompt(FormatResText1(texts::kNotAvailableYet, routine));
}

Port<FileCommandHooks>& FileCommandPort() { return gHooksPort; }
FileCommandHooks& FileCommands() { return gHooksPort.Get(); }

bool FileDialogSettingsForKind(int16_t kind, bool save, FileDialogRequest& request) {
  const FileKind* row = FileKindOf(kind);
  if (row == nullptr) return false;
  const int32_t titleId = save ? row->saveTitle : row->openTitle;
  if (titleId == 0) return false;
  request = FileDialogRequest{};
  request.save = save;
  request.title = LoadResText(titleId);
  request.filter = LoadResText(save ? row->saveFilter : row->openFilter);
  request.defaultExtension = row->extension;
  request.initialFolder = row->folder ? *row->folder : GetProgramFolder();
  // Bar layouts are the user's own: an installed program's folder cannot be
  // written, so they start in the user's settings folder.
  if (kind == kFileKindBarLayout) request.initialFolder = GetUserSettingsFolder();
  request.filterIndex = 1;
  if (save && row->suggestName) {
    const std::string base = StripFileExtension(gCurrentFileName);
    if (kind == kFileKindModel2D) {
      const std::string upper = UpperAscii(base);
      const bool ends2D = upper.size() >= 3 && upper.compare(upper.size() - 3, 3, "_2D") == 0;
      request.fileName = ends2D ? base + ".cad" : base + "_2D.cad";
    } else {
      request.fileName = base + "." + row->extension;
    }
  }
  return true;
}

void ShowFileDialogAndDispatch(int16_t kind, int16_t save, std::string& path, int16_t& result) {
  bool saved = false;
  RunFileDialog(kind, save, path, result, saved);
}

bool SaveThroughFileDialog(int16_t kind) {
  std::string path;
  int16_t result = 0;
  bool saved = false;
  RunFileDialog(kind, -1, path, result, saved);
  return saved;
}

int16_t HasRealFileName() {
  const int16_t mode = FileHooks().MainWindowMode();
  const char* expected = mode == 1 ? ".CAD" : mode == 2 ? ".ZNC" : nullptr;
  if (expected == nullptr) return 0;
  const std::string name = UpperAscii(gCurrentFileName);
  if (name.size() <= 4 || name.compare(name.size() - 4, 4, expected) != 0) return 0;
  if (name.size() == 12 && name.compare(0, 8, UpperAscii(LoadResText(texts::kNoNamePlaceholder))) == 0) return 0;
  return -1;
}

void QuerySaveChanges(int16_t& continueFlag) {
  continueFlag = -1;
  if (gDrawingModified == 0) return;
  if (FileHooks().IsMainWindowMinimized()) FileCommands().RestoreMainWindow();
  const int16_t mode = FileHooks().MainWindowMode();
  int32_t promptId = 0;
  if (mode == 1) {
    if (gElementCount - gDeletedElementCount - 1 <= 0) return;
    promptId = 4156;
  } else if (mode == 2) {
    if (FileHooks().CncEditorText().empty()) return;
    promptId = 4157;
  } else {
    return;
  }
  const int16_t answer = ShowMessageBox(FormatResText1(promptId, gCurrentFileName), kMbYesNoCancel | kMbIconQuestion,
                                        LoadResText(texts::kSave));
  if (answer == kAnswerCancel) {
    continueFlag = 0;
    return;
  }
  if (answer != kAnswerYes) return;
  // A save that doesn't complete must stop the caller, or it would discard
  // the very changes the user chose to keep.
  bool saved = false;
  if (HasRealFileName() != 0) {
    if (mode == 1) {
      const bool asTemplate = gDrawingIsTemplate != 0;
      SaveCadDrawingFile(AddTrailingBackslash(asTemplate ? gTemplateFolder : gDrawingFolder) + gCurrentFileName,
                         gDrawingIsTemplate);
    } else {
      SaveCncProgramText(AddTrailingBackslash(gCncFolder) + gCurrentFileName);
    }
    saved = gDrawingModified == 0;
  } else {
    saved = SaveThroughFileDialog(mode == 1 ? kFileKindDrawing : kFileKindCnc);
  }
  if (!saved) continueFlag = 0;
}

namespace {

// A template opened without the dialog: a new drawing named after it.
void OpenTemplate(const std::string& path, const std::string& folder, const std::string& name) {
  gTemplateFolder = folder;
  FileHooks().StartNewDrawing();
  FileCommands().SetMainCaption(folder, name);
  ReadDrawingAndCaption(path, folder, name, true);
  RefreshViewAfterLoad();
}

constexpr OpenByExtension kOpenByExtension[] = {
    {".ZNC", kFileKindCnc, OpenedMark::kEditorNamed},
    {".CAD", kFileKindDrawing, OpenedMark::kDrawingNamed},
    {".CDT", kFileKindTemplate, OpenedMark::kDrawingNamed},
    {".PLT", kFileKindHpgl, OpenedMark::kImported},
    {".DXF", kFileKindDxf, OpenedMark::kImported},
};
}  // namespace

std::span<const OpenByExtension> OpenByExtensionKinds() { return kOpenByExtension; }

const OpenByExtension* OpenByExtensionOf(const std::string& path) {
  // The extension is what follows the file name's last dot, however long:
  // a folder's dot or a name ending in another kind's letters is none.
  const std::string name = GetFileNamePart(path);
  const size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return nullptr;
  const std::string ext = UpperAscii(name.substr(dot));
  for (const OpenByExtension& row : kOpenByExtension)
    if (ext == row.extension) return &row;
  return nullptr;
}

bool FileOpenedByExtension(const std::string& path) {
  const OpenByExtension* row = OpenByExtensionOf(path);
  if (row == nullptr || gCurrentFileName != GetFileNamePart(path)) return false;
  switch (row->opened) {
    case OpenedMark::kDrawingNamed: return gMainWindowMode != 2;
    case OpenedMark::kEditorNamed: return gMainWindowMode == 2;
    // Element 1 is the drawing's own first record: an import that read
    // nothing (or was left in its layer window) leaves only that.
    case OpenedMark::kImported: return gMainWindowMode != 2 && gElementCount > 1;
  }
  return false;
}

void OpenFileByExtension(const std::string& path) {
  int16_t go = -1;
  QuerySaveChanges(go);
  if (go == 0) return;
  // A folder or a file that isn't there gets the cannot-load warning with
  // its name and ends like a refused drawing: empty and without a name.
  if (DoesFileExist(path) == 0) {
    ClearDrawingAfterFailedLoad();
    ShowCannotLoadFileMessage(path);
    FileCommands().SetMainCaption("", "");
    RefreshViewAfterLoad();
    return;
  }
  const OpenByExtension* row = OpenByExtensionOf(path);
  if (row == nullptr) return;
  const std::string name = GetFileNamePart(path);
  const std::string folder = FolderOf(path, name);
  if (FileHooks().IsMainWindowMinimized()) FileCommands().RestoreMainWindow();
  switch (row->kind) {
    case kFileKindCnc: OpenCncProgram(path, folder, name); break;
    case kFileKindDrawing: OpenDrawing(path, folder, name, false); break;
    case kFileKindTemplate:
      OpenTemplate(path, folder, name);
      break;
    case kFileKindHpgl:
      ResetDrawingInfoTexts();
      gDrawingToolChangeFlag = 0;
      gHpglFolder = folder;
      StartNewImportDrawing();
      FileCommands().SetMainCaption(folder, name);
      ImportHpglFile(path, 1);
      RefreshViewAfterLoad();
      break;
    case kFileKindDxf:
      gDrawingToolChangeFlag = 0;
      gDxfFolder = folder;
      StartNewImportDrawing();
      FileCommands().SetMainCaption(folder, name);
      ImportDxfFile(path);
      RefreshViewAfterLoad();
      break;
  }
}

void OpenRecentFile(const std::string& path, int16_t kind) {
  int16_t go = -1;
  QuerySaveChanges(go);
  if (go == 0) return;
  if (DoesFileExist(path) == 0) {
    ShowMessageBox(FormatResText1(texts::kFileNotFound, path), kMbIconExclamation,
                   FormatResText1(texts::kErrorTitle, kProductName));
    return;
  }
  const std::string name = GetFileNamePart(path);
  const std::string folder = FolderOf(path, name);
  switch (kind) {
    case kFileKindDrawing: OpenDrawing(path, folder, name, false); break;
    case kFileKindCnc:
      if (OpenCncProgram(path, folder, name)) FileCommands().SetMainCaption(folder, name);
      break;
    case kFileKindTemplate:
      OpenTemplate(path, folder, name);
      break;
    case kFileKindDxf:
    case kFileKindHpgl:
    case kFileKindSurface:
      if (kind == kFileKindHpgl) ResetDrawingInfoTexts();
      gDrawingToolChangeFlag = 0;
      (kind == kFileKindDxf ? gDxfFolder : kind == kFileKindHpgl ? gHpglFolder : gSurfaceFolder) = folder;
      if (kind == kFileKindSurface)
        FileHooks().StartNewDrawing();
      else
        StartNewImportDrawing();
      FileCommands().SetMainCaption(folder, name);
      if (kind == kFileKindDxf) ImportDxfFile(path);
      else if (kind == kFileKindHpgl) ImportHpglFile(path, 1);
      else FileCommands().ImportSurfacePointFile(path);
      RefreshViewAfterLoad();
      break;
    default: break;
  }
}
