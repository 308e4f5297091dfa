// frmPcbOptionen ("Leiterplatte - Optionen") as plain logic: the pad diameter
// and track width of the board layers 2..8 in millimetres as the window's
// fields show them, the factory sizes, the track that fits a pad, and what OK
// keeps in gPcbLayerOptions (hundredths of a millimetre).
#pragma once
#include <array>
#include <cstdint>

struct PcbOptionsModel {
  // sidbEdit1(0..13): field 2k is the pad diameter, 2k + 1 the track width of layer k + 2, mm.
  std::array<double, 14> fields{};

  static constexpr int16_t kFirstLayer = 2, kLastLayer = 8;

  // From gPcbLayerOptions.
  void Load();
  // "Standard": the factory sizes into the fields.
  void Standard();
  // A pad field left: its layer's track becomes one flat of the octagon,
  // the pad divided by 1 + sqrt(2). A track field changes nothing.
  void FieldLeft(int16_t index);
  // "OK": every field into gPcbLayerOptions, rounded to hundredths.
  void Store() const;
};
