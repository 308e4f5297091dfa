// frmImportPara ("Datei-Import-Export") as plain logic: the six import and
// export options as the window shows them, and what its buttons keep.
#pragma once
#include <cstdint>

struct ImportParaModel {
  bool dxfInch = false;        // Option1(1) "Zoll", else "Millimeter"
  bool hpglPlotter = false;    // Option2(1) plotter units, else "Millimeter"
  bool exportProgram = false;  // Check1: saved drawings hold the program list
  bool compressed = false;     // Check2
  bool helix = false;          // Check3: helix plunge given to loaded technologies
  int32_t overlap = 0;         // silgEdit1: 100 - helix radius percent, 0..90

  static constexpr int32_t kOverlapMin = 0, kOverlapMax = 90;

  // From the current values.
  void Load();
  bool OverlapInRange() const { return overlap >= kOverlapMin && overlap <= kOverlapMax; }
  // 0 OK: the current values; 1 Speichern: also the saved values and all
  // settings written; 2 Abbrechen: nothing.
  void Press(int16_t button) const;
};
