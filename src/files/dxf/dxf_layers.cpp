// Layer-assignment files, the key resolution and the two windows' logic.
#include "files/dxf/dxf_layers.h"

#include <algorithm>
#include <filesystem>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/binary_io.h"
#include "files/dxf/state.h"
#include "platform/codepage.h"
#include "startup/settings/settings_files.h"
#include "startup/state.h"

namespace {

std::string ErrorTitle() { return FormatResText1(texts::kErrorTitle, kProductName); }

// The length test asks for more than the extension itself: a file named just ".cxf" (4 characters)
// is refused, "a.cxf" passes.
bool EndsWithCxf(const std::string& name) {
  return name.size() > 4 && UpperAscii(name.substr(name.size() - 4)) == ".CXF";
}

}  // namespace

// gDxfLayerCount is the index of the last used entry, so -1 makes every loop up to it run zero
// times. The name index is not touched here; ResetDxfLayerMapping has to follow.
void ClearDxfLayerTable() {
  for (DxfLayerEntry& e : gDxfLayerTable) e = DxfLayerEntry{};
  gDxfLayerCount = -1;
  gDxfOverflowTarget = kDxfOverflowKey;
}

void ResetDxfImportState() {
  ClearDxfLayerTable();
  gDxfImportType = 0;
  gDxfConfigMode = 0;
  gDxfNewLayerFound = 0;
  gDxfBlockLayer = 1;
  gDxfBlockLayerSet = 0;
  gDxfScale = 1.0f;
  gDxfPaperEntity = false;
  gDxfFileLength = 0;
  gDxfProgressPos = 0;
  gDxfProgressPercent = 0;
  gDxfProgressShown = -1;
  // Comes after the table is cleared, because the name index is rebuilt from the table.
  ResetDxfLayerMapping();
}

std::vector<std::string> ListDxfLayerConfigFiles() {
  std::vector<std::string> names;
  std::error_code ec;
  const std::filesystem::path folder(gDxfLayerOrderFolder);
  // The error_code forms keep a missing or unreadable folder from throwing; the list then just
  // ends, empty or short.
  for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // An error code of its own: an entry whose kind cannot be read is skipped without ending the
    // loop.
    std::error_code fe;
    if (EndsWithCxf(name) && it->is_regular_file(fe)) names.push_back(it->path().string());
  }
  // Directory order is unspecified, and file mode 2 of the import loads the first name of this
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

int32_t CountDxfLayerConfigFiles() { return static_cast<int32_t>(ListDxfLayerConfigFiles().size()); }

bool ReadDxfLayerConfig(const std::string& path) {
  ClearDxfLayerTable();
  BinaryReader in(OpenFileReadShared(path));
  int16_t count = 0;
  // The stored count is a last index as well: -1 is a valid file without entries, 1023 means 1024
  // entries.
  bool ok = in.IsOpen() && in.ReadI16(count) && count >= -1 && count <= kDxfLayerTableLast;
  // Entries gather here first, so a file that breaks off halfway leaves the table cleared instead
  // of half filled.
  std::vector<DxfLayerEntry> read;
  for (int32_t i = 0; ok && i <= count; ++i) {
    DxfLayerEntry e;
    int16_t length = 0;
    ok = in.ReadI16(e.key) && in.ReadI16(e.target) && in.ReadI16(length);
    // Taken as unsigned, a length stored as -1 becomes 65535 and is checked against the bytes left
    // before the buffer is made.
    const uint16_t n = static_cast<uint16_t>(length);
    if (!ok || n > in.remaining()) {
      ok = false;
      break;
    }
    std::string bytes(n, '\0');
    ok = in.Read(bytes.data(), n);
    e.name = AnsiToUtf8(bytes);
    read.push_back(std::move(e));
  }
  if (!ok) {
    ShowMessageBox(FormatResText1(texts::kBrokenConfig, path), kMbOk | kMbIconExclamation, ErrorTitle());
    ResetDxfLayerMapping();
    return false;
  }
  for (size_t i = 0; i < read.size(); ++i) gDxfLayerTable[i] = std::move(read[i]);
  gDxfLayerCount = count;
  ResetDxfLayerMapping();
  return true;
}

bool WriteDxfLayerConfig(const std::string& path) {
  BinaryWriter out;
  bool ok = out.Open(path) && out.WriteI16(gDxfLayerCount);
  for (int16_t i = 0; ok && i <= gDxfLayerCount; ++i) {
    const DxfLayerEntry& e = gDxfLayerTable[static_cast<size_t>(i)];
    // Converted before the length is written, since the length counts ANSI bytes: a name with an
    // umlaut is shorter here than in UTF-8.
    const std::string name = Utf8ToAnsi(e.name);
    ok = out.WriteI16(e.key) && out.WriteI16(e.target) && out.WriteI16(static_cast<int16_t>(name.size())) &&
         out.Write(name.data(), name.size());
  }
  if (ok) return out.Commit();
  out.Abandon();
  return false;
}

int16_t ResolveDxfLayerKey(int16_t layer) {
  if (layer >= 0) return layer;
  // The overflow key has no table entry; one target serves all layers beyond the table, and 0 or
  // an unassigned target means not imported.
  if (layer == kDxfOverflowKey) return gDxfOverflowTarget > 0 ? gDxfOverflowTarget : int16_t{0};
  for (int16_t i = 0; i <= gDxfLayerCount; ++i) {
    const DxfLayerEntry& e = gDxfLayerTable[static_cast<size_t>(i)];
    if (e.key == layer) return e.target >= 0 ? e.target : int16_t{0};
  }
  return 0;
}

std::string DxfOverflowLayerName() { return LoadResText(texts::kOverflowName); }

// ---- frmSelDxfImpType

void DxfImportTypeModel::Load(int32_t files) {
  // Set before ClickType, which enables the file modes from it.
  fileCount = files;
  cancelled = false;
  // The low three bits hold the type, the next two the file mode: 10 = 2 + 8 * 1 gives type 2,
  // mode 1.
  ClickType(std::min<int16_t>(2, static_cast<int16_t>(gDxfLayerAssignment & 7)));
  int16_t m = std::min<int16_t>(2, static_cast<int16_t>((gDxfLayerAssignment / 8) & 3));
  // A stored mode the present files do not allow falls back: mode 2 needs exactly one file, so
  // with three it becomes 1, with none 0.
  if (m == 1) m = files > 0 ? 1 : 0;
  else if (m == 2) m = files == 0 ? 0 : files == 1 ? 2 : 1;
  mode = m;
}

// Leaves mode as it is; the import reads the mode just for types above 1.
void DxfImportTypeModel::ClickType(int16_t k) {
  type = k;
  if (k == 2) modeEnabled = {true, fileCount > 0, fileCount == 1};
  else modeEnabled = {false, false, false};
}

void DxfImportTypeModel::Press(int16_t button) {
  cancelled = false;
  // Returns before anything is stored, so the previous choice stays.
  if (button == 2) {
    cancelled = true;
    return;
  }
  gDxfLayerAssignment = static_cast<int16_t>(type + 8 * mode);
  if (button == 1) {
    gFileSettings.miscellaneous.dxfLayerAssignment = gDxfLayerAssignment;
    SaveAllSettings();
  }
}

// ---- frmDxfLayerOrder

void DxfLayerOrderModel::Fill() {
  source.clear();
  for (auto& d : dest) d.clear();
  // A target above 9 lands in no list, and Apply then leaves that entry unchanged.
  for (int16_t i = 0; i <= gDxfLayerCount; ++i) {
    const DxfLayerEntry& e = gDxfLayerTable[static_cast<size_t>(i)];
    if (e.target < 0) source.push_back(e.name);
    else if (e.target <= 9) dest[static_cast<size_t>(e.target)].push_back(e.name);
  }
  if (gDxfLayerOverflowCount > 0 && gDxfImportType >= 2) {
    if (gDxfOverflowTarget < 0) source.push_back(DxfOverflowLayerName());
    else dest[static_cast<size_t>(std::min<int16_t>(9, gDxfOverflowTarget))].push_back(DxfOverflowLayerName());
  }
  combo = 0;
}

namespace {
// Moves the picked entries in list order, whatever the order of selection: {2, 0, 2} on A, B, C
// becomes {0, 2}, appends A and C to the target and keeps B. The two lists must be different
// objects, as from is replaced at the end.
void MoveSelected(std::vector<std::string>& from, std::vector<std::string>& to, const std::vector<int>& selected) {
  std::vector<int> picks = selected;
  std::sort(picks.begin(), picks.end());
  picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
  std::vector<std::string> keep;
  size_t p = 0;
  for (size_t i = 0; i < from.size(); ++i) {
    if (p < picks.size() && picks[p] == static_cast<int>(i)) {
      to.push_back(from[i]);
      ++p;
    } else {
      keep.push_back(from[i]);
    }
  }
  from = std::move(keep);
}
}  // namespace

void DxfLayerOrderModel::Add(const std::vector<int>& selected) {
  MoveSelected(source, dest[static_cast<size_t>(combo)], selected);
}

void DxfLayerOrderModel::Remove(const std::vector<int>& selected) {
  MoveSelected(dest[static_cast<size_t>(combo)], source, selected);
}

bool DxfLayerOrderModel::Press(int16_t button) {
  // Cancel closes with names left over; the other buttons need an empty source. exitIndex changes
  // only when the window may close, and the import reads it to give up (2) or to write a file (1).
  if (button == 2 || source.empty()) {
    exitIndex = button;
    return true;
  }
  ShowMessageBox(LoadResText(texts::kNotAllAssigned), kMbOk | kMbIconExclamation, ErrorTitle());
  return false;
}

// Entries are found by name, the first match taking the target. Names still in source are not
// written back and keep their old target.
void DxfLayerOrderModel::Apply() const {
  const std::string overflow = DxfOverflowLayerName();
  for (int16_t t = 0; t < 10; ++t) {
    for (const std::string& name : dest[static_cast<size_t>(t)]) {
      if (name.empty()) break;
      bool found = false;
      for (int16_t i = 0; i <= gDxfLayerCount; ++i) {
        DxfLayerEntry& e = gDxfLayerTable[static_cast<size_t>(i)];
        if (e.name == name) {
          e.target = t;
          found = true;
          break;
        }
      }
      // Reached by the overflow name only when no table entry bears the same name.
      if (!found && name == overflow) gDxfOverflowTarget = t;
    }
  }
}
