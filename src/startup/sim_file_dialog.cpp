// The simulation's output-file dialog.
#include "startup/sim_file_dialog.h"

#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/state.h"
#include "core/services/ui_services.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"

namespace {

// Machine type of the help-page format of drawings.
constexpr int16_t kHelpPageMachineType = 7;

struct KindSettings {
  std::string* folder;  // opened in
  std::string extension;
  int titleId;
  int filterId;
  bool proposeName;
  bool operatorDialog;
  std::string* keptIn;  // nullptr: the kind keeps no folder
};

// The folders are handed out as pointers to the globals, so the caller can store the chosen folder
// back through keptIn.
KindSettings SettingsOfKind(int16_t kind) {
  switch (kind) {
    case kFileKindDin: return {&gCncFolder, "znc", 4130, 4132, true, true, &gCncFolder};
    case kFileKindHpgl: return {&gHpglFolder, "plt", 4135, 4136, true, false, &gHpglFolder};
    case kFileKindList: return {&gListFolder, "cnc", 4139, 4140, true, true, &gListFolder};
    case kFileKindSymbol: return {&gSymbolFolder, "sym", 4141, 4143, false, false, &gSymbolFolder};
    case kFileKindDrawing: return {&gDrawingFolder, "cad", 4147, 4149, true, true, &gDrawingFolder};
    default: break;
  }
  const bool helpPage = gMachineType == kHelpPageMachineType;
  std::string* folder =
      helpPage && StartupHooks().HelpPageFormatEnabled() != 0 ? &gHelpFolder : &gDrawingFolder;
  // The title depends on the machine type alone, whereas the help folder also needs the hook's
  // consent. Even then the chosen folder is kept as the drawing folder.
  return {folder, "cad", helpPage ? 4144 : 4147, 4149, true, true,
          kind == kFileKindNoFolder ? nullptr : &gDrawingFolder};
}

// Kinds that are only loaded, and kinds without save settings here.
bool HasSaveSettings(int16_t kind) { return kind != 2 && kind != 6 && kind != 8 && kind != 9; }

}  // namespace

// Every cancelled path sets -1 and leaves path and the kept folder as they were; kind and save are
// never changed.
void ShowFileDialogForPath(int16_t& kind, int16_t& save, std::string& path, int16_t& cancelled) {
  cancelled = 0;
  if (save == 0 || !HasSaveSettings(kind)) {
    cancelled = -1;
    return;
  }
  const KindSettings k = SettingsOfKind(kind);
  const std::string name = StripFileExtension(StartupHooks().CurrentFileName());

  FileDialogRequest request;
  request.title = LoadResText(k.titleId);
  request.initialFolder = *k.folder;
  // The old extension is stripped first, so "part.cad" saved as kind DIN is proposed as "part.znc"
  // and not "part.cad.znc".
  request.fileName = k.proposeName ? name + "." + k.extension : "";
  request.defaultExtension = k.extension;
  request.filter = LoadResText(k.filterId);
  request.filterIndex = 1;
  request.save = true;

  // The operator dialog comes before the file dialog, and declining it ends the whole save.
  if (k.operatorDialog && !StartupHooks().ShowOperatorDialog()) {
    cancelled = -1;
    return;
  }
  std::string chosen;
  if (!Ui().FileDialog(request, chosen)) {
    cancelled = -1;
    return;
  }
  path = chosen;
  // The folder keeps its closing separator: "/cnc/part.znc" has 13 characters, less 8 for the
  // name, which leaves "/cnc/". A bare file name gives length 0 and empties the kept folder.
  const size_t folderLength = chosen.size() - GetFileNamePart(chosen).size();
  if (k.keptIn) *k.keptIn = folderLength > 0 ? chosen.substr(0, folderLength) : "";
}
