// The frame of the older drawing readers.
#include "files/legacy/legacy_load.h"

#include <algorithm>
#include <cstdio>

#include "core/drawing_state.h"
#include "core/services/message_services.h"
#include "core/services/view_hooks.h"
#include "core/stores/store_state.h"
#include "core/stores/stores.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/drawing_load.h"
#include "files/file_progress.h"
#include "files/state.h"
#include "startup/recent_files.h"

// Brackets a load: the constructor clears flags of the previous drawing, shows the busy pointer
// and, unless minimized, the progress window, and opens stores that are closed. The reader then
// fills display() and ends in either Fail() or Finish(). Both close the progress and release the
// pointer; no destructor does it, so a reader must not return without calling one of them. Only
// Finish() hands the display settings on.
LegacyLoad::LegacyLoad(const std::string& path) : path_(path), minimized_(FileHooks().IsMainWindowMinimized()) {
  FileHooks().GetDisplaySettings(display_);
  display_.latheFlags = 0;
  gProgramIncluded = 0;
  gDrawingToolChangeFlag = 0;
  gDrawingLoadedInPart = 0;
  View().SetBusyPointer(true);
  if (!minimized_) ShowProgressWindow(LoadResText(texts::kLoadCadCam));
  ResetDrawingInfoTexts();
  if (!gElementStore.IsOpen()) OpenElementStore();
  if (!gTriangleStore.IsOpen()) OpenTriangleStore();
  if (!gProgramStore.IsOpen()) OpenProgramStore();
}

std::string LegacyLoad::TakeBytes() {
  std::string bytes;
  std::FILE* f = OpenFileReadShared(path_);
  if (f == nullptr) return bytes;
  BinaryReader in(f);
  if (in.size() <= 0 || in.size() > kMaxLegacyFileBytes) return bytes;
  bytes.resize(static_cast<size_t>(in.size()));
  // A short read gives back no bytes at all, so the caller never parses a partly filled buffer.
  if (!in.Read(bytes.data(), bytes.size())) bytes.clear();
  return bytes;
}

bool LegacyLoad::Fail() {
  CloseProgress(minimized_);
  ClearDrawingAfterFailedLoad();
  View().SetBusyPointer(false);
  ShowCannotLoadDrawingMessage();
  return false;
}

bool LegacyLoad::Finish(int16_t recentKind) {
  FileHooks().SetDisplaySettings(display_);
  ValidateLoadedSymbolParts();
  NormalizeLoadedTechnologies();
  gUndoMark = std::max<int32_t>(1, gElementCount);
  CloseProgress(minimized_);
  gDrawingModified = 0;
  View().UpdateZeroPointTools();
  AddRecentFile(path_, recentKind, -1);
  ClearElementPickLocks();
  View().SetBusyPointer(false);
  return true;
}
