// DXF layer assignment: the ".cxf" files that keep a manual assignment, the
// count of such files in their folder, the key-to-layer resolution and the
// plain models of the two windows (import type, layer assignment).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Rebuilds the name index of the layer table and forgets the overflow names
// and the name cache (at the start of an import and after a ".cxf" load).
void ResetDxfLayerMapping();

// The ".cxf" files (any case of the extension) of gDxfLayerOrderFolder,
// sorted by name.
std::vector<std::string> ListDxfLayerConfigFiles();
int32_t CountDxfLayerConfigFiles();
// Reads a ".cxf" file into the layer table. A count below -1 or above 1023, a
// name longer than the bytes left or a file that ends early is refused with a
// message: the table stays empty and false is returned.
bool ReadDxfLayerConfig(const std::string& path);
// Writes entries 0..gDxfLayerCount (names in the ANSI code page); false when
// the file cannot be written (the old one then stays).
bool WriteDxfLayerConfig(const std::string& path);
// The final layer of an imported element: 0 or more unchanged, a negative key
// its entry's target, an unknown key 0 (not imported).
int16_t ResolveDxfLayerKey(int16_t layer);

// frmSelDxfImpType as plain logic: the selected options, which file-mode
// options are enabled, and what the buttons store.
struct DxfImportTypeModel {
  int32_t fileCount = 0;
  int16_t type = 0;                      // Option1 selected
  int16_t mode = 0;                      // Option2 selected
  std::array<bool, 3> modeEnabled{};     // Option2 enabled
  bool cancelled = false;

  // From gDxfLayerAssignment and the files present.
  void Load(int32_t files);
  void ClickType(int16_t k);
  void ClickMode(int16_t k) { mode = k; }
  // 0 OK, 1 Speichern (also the saved copy and all settings), 2 Abbrechen.
  void Press(int16_t button);
};

// frmDxfLayerOrder as plain logic: the names not yet assigned and one list per
// combo entry (0 "Nicht importieren", 1..9 the layers).
struct DxfLayerOrderModel {
  std::vector<std::string> source;
  std::array<std::vector<std::string>, 10> dest;
  int16_t combo = 0;
  int16_t exitIndex = 0;

  // Fills the lists from the layer table (and the overflow key).
  void Fill();
  // Moves the named entries (indexes into source, in list order) to the
  // chosen destination, and back.
  void Add(const std::vector<int>& selected);
  void Remove(const std::vector<int>& selected);
  // A button: true when the window may close (exitIndex set); false after the
  // warning that names are left.
  bool Press(int16_t button);
  // Takes the lists back into the table's targets.
  void Apply() const;
};

// The name the dialog shows for every layer beyond the table's 1024 entries.
std::string DxfOverflowLayerName();
