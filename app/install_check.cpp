// The installation check's findings and its answers in the user's place.
#include "install_check.h"

#include <cstdio>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/dxf/dxf_layers.h"
#include "files/file_commands.h"
#include "platform/folders.h"
#include "startup/command_line.h"

namespace {

// The files of the program folder the program cannot do without (a name
// ending in "/" is a folder that must hold something).
const std::vector<std::string> kProgramFiles = {
    "ZARN.QFN", "DUPLEX.QFN", "SCRIPT.QFN", "RUNTIME.ERR", std::string(kProductName) + ".err", "talvo45.db3",
    "Beispiele/", "wizard/"};

// The windows' own button captions.
constexpr int32_t kOkCaption = texts::kOkButton, kCancelCaption = texts::kCancel;

void SayAnswered(int32_t window, int32_t button) {
  const std::string text = FormatResTextN(texts::kCheckInstallAnsweredWindow, {LoadResText(window), LoadResText(button)});
  std::fprintf(stderr, "%s: %s\n", kProductName, text.c_str());
}

}  // namespace

bool ReportMissingProgramFiles() {
  const std::vector<std::string> missing = MissingProgramFiles(kProgramFiles);
  for (const std::string& path : missing)
    std::fprintf(stderr, "%s: %s\n", kProductName, FormatResText1(texts::kProgramFolderFileMissing, path).c_str());
  return missing.empty();
}

int16_t CheckingUi::MessageBox(const std::string& prompt, int16_t flags, const std::string& title) {
  std::fprintf(stderr, "%s: %s: %s\n", kProductName, title.c_str(), prompt.c_str());
  asked_ = true;
  return DefaultAnswerOfFlags(flags);
}

void CheckingForeignImportHost::ShowSelDxfImpType(DxfImportTypeModel& model) {
  SayAnswered(texts::kLayerAssignmentKind, kOkCaption);
  model.Press(0);
}

void CheckingForeignImportHost::ShowDxfLayerOrder(DxfLayerOrderModel& model) {
  const bool assigned = model.source.empty();
  SayAnswered(texts::kAssignLayers, assigned ? kOkCaption : kCancelCaption);
  model.Press(assigned ? 0 : 2);
}

bool CheckedFileOpened(const std::vector<std::string>& args) {
  std::string file;
  for (const std::string& a : args)
    if (!IsSwitchArgument(a)) file = a;
  // Without a file named the check is not complete: say what it does and
  // what it lacks, and where drawings to check with lie.
  if (file.empty()) {
    const std::string examples = GetProgramFolder() + "/Beispiele";
    std::fprintf(stderr, "%s: %s\n", kProductName, FormatResText1(texts::kCheckInstallWithoutDrawing, examples).c_str());
    return false;
  }
  if (FileOpenedByExtension(file)) return true;
  std::fprintf(stderr, "%s: %s\n", kProductName, FormatResText1(texts::kFileNotOpened, file).c_str());
  return false;
}
