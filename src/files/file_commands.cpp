// The file dialog and its dispatch, the save question, opening by extension
// and reopening recent files.
#include "files/file_commands.h"

#include <cctype>

#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/state.h"
#include "core/services/status_bar.h"
#include "files/din_program_file.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "startup/settings/settings_files.h"
#include "files/file_hooks.h"
#include "files/state.h"
#include "platform/folders.h"
#include "startup/state.h"

namespace {

constexpr int32_t kTextNotAvailableYet = 9100;

FileCommandHooks gStandInHooks;
FileCommandHooks* gHooks = &gStandInHooks;

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string FolderOf(const std::string& path, const std::string& name) {
  const size_t keep = path.size() - name.size();
  return keep > 0 ? path.substr(0, keep) : std::string();
}

struct KindRow {
  int16_t kind;
  int32_t openTitle, saveTitle;  // 0: no such direction
  int32_t openFilter, saveFilter;
  const char* extension;
  std::string* folder;  // nullptr: the program folder
  bool suggestName;     // base + "." + extension as the proposed save name
};

const KindRow* RowOfKind(int16_t kind) {
  static const KindRow rows[] = {
      {kFileKindDrawing, 4148, 4147, 4149, 4149, "cad", &gDrawingFolder, true},
      {kFileKindCnc, 4131, 4130, 4132, 4132, "znc", &gCncFolder, true},
      {kFileKindDxf, 4133, 0, 4134, 0, "", &gDxfFolder, false},
      {kFileKindHpgl, 4137, 4135, 4138, 4136, "plt", &gHpglFolder, true},
      {kFileKindProgramList, 0, 4139, 0, 4140, "cnc", &gListFolder, true},
      {kFileKindSymbol, 4142, 4141, 4143, 4143, "sym", &gSymbolFolder, false},
      {kFileKindModel2D, 0, 4147, 0, 4149, "cad", &gDrawingFolder, true},
      {kFileKindSurface, 4150, 0, 3795, 0, "", &gSurfaceFolder, false},
      {kFileKindStl, 4439, 4500, 4440, 4501, "", &gStlFolder, false},
      {kFileKindBarLayout, 4503, 4502, 4504, 4504, "tlc", nullptr, false},
      {kFileKindDxfConfig, 4503, 4502, 4568, 4568, "cxf", &gDxfLayerOrderFolder, false},
      {kFileKindPicture, 4600, 0, 4601, 0, "", &gPictureFolder, false},
      {kFileKindMillingTool, 4688, 4689, 4690, 4690, "", &gMillingToolFolder, false},
      {kFileKindTurningTool, 4688, 4689, 4690, 4690, "", &gTurningToolFolder, false},
      {kFileKindMillingMagazine, 4697, 4698, 4699, 4699, "", &gMillingToolFolder, false},
      {kFileKindTurningMagazine, 4697, 4698, 4699, 4699, "", &gTurningToolFolder, false},
      {kFileKindTemplate, 4714, 4713, 4712, 4712, "cdt", &gTemplateFolder, true},
      {kFileKindParameters, 5177, 0, 5178, 0, "ini", nullptr, false},
  };
  for (const KindRow& row : rows)
    if (row.kind == kind) return &row;
  return nullptr;
}

// The drawing open of kinds 0 and 17 and of the recent and dropped files.
void OpenDrawing(const std::string& path, const std::string& folder, const std::string& title, bool templateFile) {
  FileHooks().StartNewDrawing();
  if (!templateFile) FileCommands().SetMainCaption(folder, title);
  const int16_t version = DetectDrawingFileVersion(path);
  if (ReadDrawingFileOfVersion(path, version, templateFile)) FileCommands().SetMainCaption(folder, title);
  if (gDrawingIsTemplate != 0)
    gTemplateFolder = folder;
  else
    gDrawingFolder = folder;
  RefreshViewAfterLoad();
}

void OpenCncProgram(const std::string& path, const std::string& folder, const std::string& title) {
  gCncFolder = folder;
  FileCommands().EnterCncEditorMode();
  FileCommands().SetMainCaption(folder, title);
  LoadCncProgramText(path, kCncFromOemCodePage);
}

// Runs one dialog; saved tells whether a save of kind 0, 1 or 17 completed.
void RunFileDialog(int16_t kind, int16_t save, std::string& path, int16_t& result, bool& saved) {
  result = 0;
  saved = false;
  FileDialogRequest request;
  if (!FileDialogSettingsForKind(kind, save != 0, request)) return;
  const bool nameDoc = kind == kFileKindDrawing || kind == kFileKindCnc || kind == kFileKindTemplate;
  if (save != 0 && (nameDoc || kind == kFileKindProgramList || kind == kFileKindModel2D) &&
      !FileCommands().ShowSaveAsOperatorWindow())
    return;
  std::string chosen;
  const bool ok = Ui().FileDialog(request, chosen);
  FileCommands().ProcessPendingEvents();
  if (!ok || chosen.empty()) {
    if (kind == kFileKindDxfConfig || kind == kFileKindMillingTool || kind == kFileKindTurningTool) result = -1;
    return;
  }
  const std::string title = GetFileNamePart(chosen);
  const std::string folder = FolderOf(chosen, title);
  if (save == 0) gFileDialogConfirmed = -1;

  if (save != 0) {
    switch (kind) {
      case kFileKindDrawing:
      case kFileKindTemplate:
        (kind == kFileKindDrawing ? gDrawingFolder : gTemplateFolder) = folder;
        FileCommands().SetMainCaption(folder, title);
        gDrawingModified = -1;  // cleared by a complete write only
        SaveCadDrawingFile(chosen, kind == kFileKindTemplate ? 1 : 0);
        saved = gDrawingModified == 0;
        return;
      case kFileKindCnc:
        gCncFolder = folder;
        FileCommands().SetMainCaption(folder, title);
        gDrawingModified = -1;
        SaveCncProgramText(chosen);
        saved = gDrawingModified == 0;
        return;
      case kFileKindDxfConfig:
        gDxfLayerOrderFolder = folder;
        path = chosen;
        return;
      case kFileKindMillingTool:
      case kFileKindTurningTool:
      case kFileKindMillingMagazine:
      case kFileKindTurningMagazine:
        path = chosen;
        return;
      case kFileKindHpgl: gHpglFolder = folder; FileCommands().FunctionNotAvailable("SaveDrawingAsHpgl"); return;
      case kFileKindProgramList: gListFolder = folder; FileCommands().FunctionNotAvailable("SaveProgramListFile"); return;
      case kFileKindSymbol: gSymbolFolder = folder; FileCommands().FunctionNotAvailable("SaveSymbolFile"); return;
      case kFileKindModel2D: gDrawingFolder = folder; FileCommands().FunctionNotAvailable("Export3DTo2D"); return;
      case kFileKindStl: gStlFolder = folder; FileCommands().FunctionNotAvailable("SaveStlZoneFile"); return;
      case kFileKindBarLayout: FileCommands().FunctionNotAvailable("SaveCommandBarConfiguration"); return;
      default: return;
    }
  }

  switch (kind) {
    case kFileKindDrawing:
    case kFileKindTemplate:
      OpenDrawing(chosen, folder, title, kind == kFileKindTemplate);
      return;
    case kFileKindCnc:
      OpenCncProgram(chosen, folder, title);
      return;
    case kFileKindDxfConfig:
      gDxfLayerOrderFolder = folder;
      path = chosen;
      return;
    case kFileKindMillingTool:
    case kFileKindTurningTool:
    case kFileKindMillingMagazine:
    case kFileKindTurningMagazine:
      path = chosen;
      return;
    case kFileKindParameters:
      path = chosen;
      ImportSettingsFile(chosen, -1);
      return;
    case kFileKindDxf:
      gDrawingToolChangeFlag = 0;
      gDxfFolder = folder;
      FileHooks().StartNewDrawing();
      FileCommands().SetMainCaption(folder, title);
      FileCommands().FunctionNotAvailable("ImportDxfFile");
      RefreshViewAfterLoad();
      return;
    case kFileKindHpgl: gHpglFolder = folder; FileCommands().FunctionNotAvailable("ImportHpglFile"); return;
    case kFileKindSymbol: gSymbolFolder = folder; FileCommands().FunctionNotAvailable("LoadSymbolFile"); return;
    case kFileKindSurface:
      gDrawingToolChangeFlag = 0;
      gSurfaceFolder = folder;
      FileCommands().FunctionNotAvailable("ImportSurfacePointFile");
      return;
    case kFileKindStl:
      gDrawingToolChangeFlag = 0;
      gStlFolder = folder;
      FileCommands().FunctionNotAvailable("ImportStlModel");
      return;
    case kFileKindBarLayout: FileCommands().FunctionNotAvailable("LoadCommandBarConfiguration"); return;
    case kFileKindPicture:
      FileCommands().FunctionNotAvailable("LoadPictureForPlacement");
      gPictureFolder = folder;
      return;
    default: return;
  }
}

}  // namespace

void ResetFileCommandsState() {
  gCurrentFileName.clear();
  gFileDialogConfirmed = 0;
}

void FileCommandHooks::SetMainCaption(const std::string& folder, const std::string& name) {
  (void)folder;
  gCurrentFileName = name.empty() ? LoadResText(4100) : name;
}

void FileCommandHooks::FunctionNotAvailable(const std::string& routine) {
  SetStatusPrompt(FormatResText1(kTextNotAvailableYet, routine));
}

FileCommandHooks& FileCommands() { return *gHooks; }
void SetFileCommandHooks(FileCommandHooks* hooks) { gHooks = hooks ? hooks : &gStandInHooks; }

bool FileDialogSettingsForKind(int16_t kind, bool save, FileDialogRequest& request) {
  const KindRow* row = RowOfKind(kind);
  if (row == nullptr) return false;
  const int32_t titleId = save ? row->saveTitle : row->openTitle;
  if (titleId == 0) return false;
  request = FileDialogRequest{};
  request.save = save;
  request.title = LoadResText(titleId);
  request.filter = LoadResText(save ? row->saveFilter : row->openFilter);
  request.defaultExtension = row->extension;
  request.initialFolder = row->folder ? *row->folder : GetProgramFolder();
  request.filterIndex = 1;
  if (save && row->suggestName) {
    const std::string base = StripFileExtension(gCurrentFileName);
    if (kind == kFileKindModel2D) {
      const std::string upper = Upper(base);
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
  const std::string name = Upper(gCurrentFileName);
  if (name.size() <= 4 || name.compare(name.size() - 4, 4, expected) != 0) return 0;
  if (name.size() == 12 && name.compare(0, 8, Upper(LoadResText(4100))) == 0) return 0;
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
                                        LoadResText(4320));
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

void OpenFileByExtension(const std::string& path) {
  int16_t go = -1;
  QuerySaveChanges(go);
  if (go == 0) return;
  if (DoesFileExist(path) == 0 || path.size() < 5) return;
  const std::string name = GetFileNamePart(path);
  const std::string folder = FolderOf(path, name);
  const std::string ext = Upper(path.substr(path.size() - 4));
  const bool known = ext == ".ZNC" || ext == ".CAD" || ext == ".PLT" || ext == ".DXF" || ext == ".CDT";
  if (!known) return;
  if (FileHooks().IsMainWindowMinimized()) FileCommands().RestoreMainWindow();
  if (ext == ".ZNC") {
    OpenCncProgram(path, folder, name);
  } else if (ext == ".CAD") {
    OpenDrawing(path, folder, name, false);
  } else if (ext == ".CDT") {
    gTemplateFolder = folder;
    FileHooks().StartNewDrawing();
    FileCommands().SetMainCaption(folder, name);
    if (ReadDrawingFileOfVersion(path, DetectDrawingFileVersion(path), true))
      FileCommands().SetMainCaption(folder, name);
    RefreshViewAfterLoad();
  } else if (ext == ".PLT") {
    ResetDrawingInfoTexts();
    gDrawingToolChangeFlag = 0;
    gHpglFolder = folder;
    FileHooks().StartNewDrawing();
    FileCommands().SetMainCaption(folder, name);
    FileCommands().FunctionNotAvailable("ImportHpglFile");
    RefreshViewAfterLoad();
  } else {  // ".DXF"
    gDrawingToolChangeFlag = 0;
    gDxfFolder = folder;
    FileHooks().StartNewDrawing();
    FileCommands().SetMainCaption(folder, name);
    FileCommands().FunctionNotAvailable("ImportDxfFile");
    RefreshViewAfterLoad();
  }
}

void OpenRecentFile(const std::string& path, int16_t kind) {
  int16_t go = -1;
  QuerySaveChanges(go);
  if (go == 0) return;
  if (DoesFileExist(path) == 0) {
    ShowMessageBox(FormatResText1(4165, path), kMbIconExclamation, FormatResText1(3009, kProductName));
    return;
  }
  const std::string name = GetFileNamePart(path);
  const std::string folder = FolderOf(path, name);
  switch (kind) {
    case kFileKindDrawing: OpenDrawing(path, folder, name, false); break;
    case kFileKindCnc:
      OpenCncProgram(path, folder, name);
      FileCommands().SetMainCaption(folder, name);
      break;
    case kFileKindTemplate:
      gTemplateFolder = folder;
      FileHooks().StartNewDrawing();
      FileCommands().SetMainCaption(folder, name);
      if (ReadDrawingFileOfVersion(path, DetectDrawingFileVersion(path), true))
        FileCommands().SetMainCaption(folder, name);
      RefreshViewAfterLoad();
      break;
    case kFileKindDxf:
    case kFileKindHpgl:
    case kFileKindSurface:
      if (kind == kFileKindHpgl) ResetDrawingInfoTexts();
      gDrawingToolChangeFlag = 0;
      (kind == kFileKindDxf ? gDxfFolder : kind == kFileKindHpgl ? gHpglFolder : gSurfaceFolder) = folder;
      FileHooks().StartNewDrawing();
      FileCommands().SetMainCaption(folder, name);
      FileCommands().FunctionNotAvailable(kind == kFileKindDxf    ? "ImportDxfFile"
                                          : kind == kFileKindHpgl ? "ImportHpglFile"
                                                                  : "ImportSurfacePointFile");
      RefreshViewAfterLoad();
      break;
    default: break;
  }
}
