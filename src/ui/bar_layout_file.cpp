// Writing and reading bar-layout files.
#include "ui/bar_layout_file.h"

#include <string_view>

#include "core/drawing_state.h"
#include "core/path_helpers.h"
#include "core/services/error_report.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/file_commands.h"
#include "platform/commandbar/command_bar_layout.h"
#include "startup/state.h"
#include "ui/main_bars.h"
#include "ui/state.h"
#include "ui/status_popup.h"

namespace {

// The version from which the file's mask is taken.
constexpr int16_t kFirstVersionWithMask = 590;

// A view, not a copy: it holds only while the vector lives and is not resized.
std::string_view AsText(const std::vector<uint8_t>& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Returns false so that a check can store its reason and leave in one statement; reason may be
// null.
bool Refuse(std::string* reason, const std::string& why) {
  if (reason != nullptr) *reason = why;
  return false;
}

}  // namespace

// Built on the first call and kept, so callers may hold the reference or its address.
const LayoutRequirement& MainLayoutRequirement() {
  static const LayoutRequirement required{kBandMainStatusBar, {800, 801, 802}};
  return required;
}

// Fields of file are filled as reading proceeds, so after false it may hold part of a file and
// must not be used.
bool ReadBarLayoutFile(const std::string& path, BarLayoutFile& file, std::string* reason) {
  BinaryReader in(OpenFileReadShared(path));
  if (!in.IsOpen()) return Refuse(reason, "cannot open");
  int32_t mainLength = 0, sectionLength = 0;
  if (!in.ReadI16(file.version) || !in.ReadI16(file.coordDisplayMask) || !in.ReadI32(mainLength) ||
      !in.ReadI32(sectionLength))
    return Refuse(reason, "header cut short");
  constexpr int64_t kMax = static_cast<int64_t>(kMaxLayoutBytes);
  // A main layout is required, while a section length of 0 is valid and means none is stored.
  if (mainLength < 3 || mainLength > kMax) return Refuse(reason, "main layout length out of range");
  if (sectionLength < 0 || sectionLength > kMax) return Refuse(reason, "section layout length out of range");
  // Added in 64 bits, so the sum cannot overflow. In a 60-byte file 48 bytes remain after the
  // header, so lengths 40 and 10 are refused. Coming before the resizes, this also keeps a bad
  // length from allocating memory. Extra bytes at the end are accepted.
  if (static_cast<int64_t>(mainLength) + sectionLength > in.remaining())
    return Refuse(reason, "layout lengths run past the end of the file");
  file.mainLayout.resize(static_cast<size_t>(mainLength));
  file.sectionLayout.resize(static_cast<size_t>(sectionLength));
  if (!in.Read(file.mainLayout.data(), file.mainLayout.size()) ||
      (sectionLength > 0 && !in.Read(file.sectionLayout.data(), file.sectionLayout.size())))
    return Refuse(reason, "read failed");
  std::string why;
  // Only the main block must contain the required band and tools; the section block just has to
  // load.
  if (!CheckLayout(AsText(file.mainLayout), &MainLayoutRequirement(), &why))
    return Refuse(reason, "main layout: " + why);
  if (sectionLength > 0 && !CheckLayout(AsText(file.sectionLayout), nullptr, &why))
    return Refuse(reason, "section layout: " + why);
  return true;
}

bool SaveCommandBarConfiguration(const CommandBarModel& mainBar, const std::string& path) {
  const std::string mainBlock = SaveLayout(mainBar);
  // Without a stored section layout, length 0 is written and the block left out, which the reader
  // accepts.
  const bool withSection = HasStoredLayout(gSectionBarLayout);
  const int32_t sectionLength = withSection ? static_cast<int32_t>(gSectionBarLayout.size()) : 0;
  // The writer replaces the target only once the new file is complete, so a
  // longer old file leaves nothing behind and a failed write leaves it whole.
  BinaryWriter out;
  // The && chain stops at the first failed write. The order must match the reads in
  // ReadBarLayoutFile: version, mask, both lengths, then the blocks.
  bool ok = out.Open(path) && out.WriteI16(kBarLayoutFileVersion) && out.WriteI16(gCoordinateModeMask) &&
            out.WriteI32(static_cast<int32_t>(mainBlock.size())) && out.WriteI32(sectionLength) &&
            out.Write(mainBlock.data(), mainBlock.size()) &&
            (!withSection || out.Write(gSectionBarLayout.data(), gSectionBarLayout.size()));
  if (ok) ok = out.Commit();
  if (!ok) {
    out.Abandon();
    // 75 is reported when the writer gives no error number of its own.
    ReportRuntimeError(out.RuntimeError() != 0 ? out.RuntimeError() : int16_t{75});
  }
  return ok;
}

bool LoadCommandBarConfiguration(CommandBarModel& mainBar, const std::string& path) {
  if (DoesFileExist(path) == 0) return false;
  BarLayoutFile file;
  std::string reason;
  // Everything is read into the local file first, so a refusal returns before any global or the
  // bar has changed.
  if (!ReadBarLayoutFile(path, file, &reason)) {
    ShowMessageBox(FormatResText1(texts::kFileRefused, path), kMbIconExclamation, kProductName);
    return false;
  }
  std::string panels[3];
  // The captions are saved now because applying the layout below can replace them; a panel that is
  // not found leaves an empty string.
  for (int32_t i = 0; i < 3; ++i)
    if (const CommandTool* panel = mainBar.FindTool(800 + i)) panels[i] = panel->caption;
  // A file of version 589 leaves the current mask alone, as does any user level other than 1 or 2.
  if (file.version >= kFirstVersionWithMask && (gUserLevel == 1 || gUserLevel == 2))
    gCoordinateModeMask = file.coordDisplayMask;
  // Moved, not copied: file.mainLayout must not be read after this.
  gMainBarLayout = std::move(file.mainLayout);
  if (file.sectionLayout.empty())
    MakeLayoutEmpty(gSectionBarLayout);
  else
    gSectionBarLayout = std::move(file.sectionLayout);
  // Runs after the globals are set, since it is handed no layout itself. The recent-file menu and
  // the panel texts are then restored on the new bar.
  ApplyMainBarLayout(mainBar, gUserLevel);
  RefreshRecentFileMenu(mainBar);
  for (int32_t i = 0; i < 3; ++i)
    if (CommandTool* panel = mainBar.FindTool(800 + i)) {
      // The tool is looked up again, because the pointers found before the layout was applied may
      // no longer be valid.
      panel->caption = panels[i];
      mainBar.RedrawTool(800 + i);
    }
  FileCommands().SetCaptionSuffix(GetFileNamePart(path));
  return true;
}
