// The tool magazine window's working copies.
#include "tools/tool_magazine.h"

#include "core/path_helpers.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/legacy/tool_files.h"
#include "startup/state.h"

namespace {

// Holds working copies of the milling and turning magazines, so that tools can be loaded, removed
// and drawn without changing the program's own tools. The copies come from FromGlobals, are edited
// at the place selected for each tab, and return to the globals through TakeOver. Saving the
// default magazine includes that step. A tab that is not the turning one is treated as milling.
constexpr const char* kDefaultMagazine = "Default.mgz";

bool ValidPlace(int16_t place) { return place >= 1 && place <= kMagazinePlaces; }

// Places count from 1 and index directly, without a shift, so element 0 is never addressed through
// a valid place.
size_t Index(int16_t place) { return static_cast<size_t>(place); }

}  // namespace

ToolMagazineCopies ToolMagazineCopies::FromGlobals() {
  ToolMagazineCopies c;
  c.milling = gMillingTools;
  c.turning = gTurningTools;
  return c;
}

// The name alone decides: a place with numbers but an empty name counts as free. The range is
// checked first, so a selection outside the magazine is simply no tool.
bool ToolMagazineCopies::HoldsTool(int16_t tab, int16_t place) const {
  if (!ValidPlace(place)) return false;
  return !(tab == kTurningMagazine ? turning[Index(place)].name : milling[Index(place)].name).empty();
}

std::string ToolMagazineCopies::RowNumber(int16_t place) { return "T" + std::to_string(place); }

std::string ToolMagazineCopies::RowName(int16_t tab, int16_t place) const {
  if (!HoldsTool(tab, place)) return LoadResText(texts::kUnused);
  return TrimBlanks(tab == kTurningMagazine ? turning[Index(place)].name : milling[Index(place)].name);
}

// Changes only the copy, at the place selected for the tab. The caller's err is set for Unreadable
// alone; with NoPlace it keeps its old value.
MagazineLoad ToolMagazineCopies::LoadToolFile(int16_t tab, const std::string& path, int* err) {
  const int16_t place = selected[tab == kTurningMagazine ? 1 : 0];
  if (!ValidPlace(place)) return MagazineLoad::NoPlace;
  // A file that cannot be read would give the place its path and nothing
  // else. A file of the other kind is taken: it gives its name and path and
  // the place keeps its numbers.
  int readErr = 0;
  if (CheckToolFile(path, tab == kTurningMagazine ? kTurningMagazine : kMillingMagazine, &readErr) ==
      ToolFileFit::Unreadable) {
    if (err != nullptr) *err = readErr;
    return MagazineLoad::Unreadable;
  }
  if (tab == kTurningMagazine) ReadTurningToolFile(path, turning[Index(place)]);
  else ReadMillingToolFile(path, milling[Index(place)]);
  return MagazineLoad::Loaded;
}

void ToolMagazineCopies::RemoveTool(int16_t tab) {
  const int16_t place = selected[tab == kTurningMagazine ? 1 : 0];
  if (!ValidPlace(place)) return;
  // A fresh record clears the name along with the numbers, so HoldsTool reports the place as free
  // from here on.
  if (tab == kTurningMagazine) turning[Index(place)] = {};
  else milling[Index(place)] = {};
}

// Copies the magazine of one tab; edits on the other tab stay in the copies until it is taken over
// as well.
void ToolMagazineCopies::TakeOver(int16_t tab) const {
  for (int16_t place = 1; place <= kMagazinePlaces; ++place) {
    if (tab == kTurningMagazine) gTurningTools[Index(place)] = turning[Index(place)];
    else gMillingTools[Index(place)] = milling[Index(place)];
  }
}

std::string ToolMagazineCopies::DefaultMagazinePath(int16_t tab) {
  return AddTrailingBackslash(tab == kTurningMagazine ? gTurningToolFolder : gMillingToolFolder) + kDefaultMagazine;
}

bool ToolMagazineCopies::SaveDefaultMagazine(int16_t tab, int* err) const {
  // The file is written from the globals, so the copies must reach them first. The take-over
  // stands even when the writing then fails.
  TakeOver(tab);
  const int16_t kind = tab == kTurningMagazine ? kTurningMagazine : kMillingMagazine;
  return WriteToolMagazineFile(kind, DefaultMagazinePath(tab), gMillingTools, gTurningTools, err);
}

void ToolMagazineCopies::DrawSelected(const ToolPicture& picture, int16_t tab) const {
  const int16_t place = selected[tab == kTurningMagazine ? 1 : 0];
  // A free or invalid place clears the picture; otherwise the tool drawn before would stay
  // visible. The device may be null, so it is tested before the call.
  if (!HoldsTool(tab, place)) {
    if (picture.device != nullptr) picture.device->SimCls();
    return;
  }
  if (tab == kTurningMagazine) DrawToolOutline(picture, turning[Index(place)]);
  else DrawToolProfileMirrored(picture, milling[Index(place)]);
}
