// The simulation's output-file dialog.
#include "files/sim_file_dialog.h"

#include "core/path_helpers.h"
#include "core/paths_state.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "startup/settings/settings_hooks.h"
#include "startup/state.h"

namespace {

// Machine type of the help-page format of drawings.
constexpr int16_t kHelpPageMachineType = 7;

// The kinds that keep the settings of their own file kind.
constexpr int16_t kOwnKinds[] = {kFileKindCnc, kFileKindHpgl, kFileKindProgramList, kFileKindSymbol,
                                 kFileKindModel2D};

// The two pointers refer to folder strings that live outside this struct, so a write through
// keptIn outlasts the dialog. folder is only read here, and the two may differ.
struct KindSettings {
  std::string* folder;  // opened in
  std::string extension;
  int32_t titleId;
  int32_t filterId;
  bool proposeName;
  bool operatorDialog;
  std::string* keptIn;  // nullptr: the kind keeps no folder
};

// Kinds listed in kOwnKinds open in and keep the same folder. Any other kind borrows the 2D
// drawing's settings.
KindSettings SettingsOfKind(int16_t kind) {
  for (int16_t own : kOwnKinds) {
    if (own != kind) continue;
    const FileKind& k = *FileKindOf(kind);
    return {k.folder, k.extension, k.saveTitle, k.saveFilter, k.suggestName, k.operatorWindow, k.folder};
  }
  const FileKind& drawing = *FileKindOf(kFileKindModel2D);
  const bool helpPage = gMachineType == kHelpPageMachineType;
  // The help title depends on the machine type alone, while the help folder also needs the format
  // enabled. keptIn still points to the drawing's folder, so gHelpFolder is not changed by the
  // user's choice.
  std::string* folder =
      helpPage && StartupHooks().HelpPageFormatEnabled() != 0 ? &gHelpFolder : drawing.folder;
  return {folder,
          drawing.extension,
          helpPage ? texts::kSaveHelpPage : drawing.saveTitle,
          drawing.saveFilter,
          drawing.suggestName,
          drawing.operatorWindow,
          kind == kFileKindNoFolder ? nullptr : drawing.folder};
}

// Kinds that are only loaded, and kinds without save settings here.
bool HasSaveSettings(int16_t kind) { return kind != 2 && kind != 6 && kind != 8 && kind != 9; }

}  // namespace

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
  // The old extension is stripped first: "part.old" with extension "cnc" is proposed as
  // "part.cnc".
  request.fileName = k.proposeName ? name + "." + k.extension : "";
  request.defaultExtension = k.extension;
  request.filter = LoadResText(k.filterId);
  request.filterIndex = 1;
  request.save = true;

  // Asked before the file dialog, so cancelling here means no file dialog appears.
  if (k.operatorDialog && !StartupHooks().ShowOperatorDialog()) {
    cancelled = -1;
    return;
  }
  // A separate string keeps the caller's path untouched if the dialog is cancelled.
  std::string chosen;
  if (!Ui().FileDialog(request, chosen)) {
    cancelled = -1;
    return;
  }
  path = chosen;
  // For "C:\cnc\part.din", 15 characters less 8 for the name leave 7, the folder "C:\cnc\" with
  // its separator. A bare name gives 0 and empties the kept folder.
  const size_t folderLength = chosen.size() - GetFileNamePart(chosen).size();
  if (k.keptIn) *k.keptIn = folderLength > 0 ? chosen.substr(0, folderLength) : "";
}
