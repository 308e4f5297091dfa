// frmCadProps ("Eigenschaften"): which properties the property change gives
// the elements picked next, as gCadPropsOptions holds them.
#pragma once
#include <array>

struct CadPropsModel {
  std::array<bool, 4> general{};     // Check1: Layer, Farbe, Liniendicke, Linienart
  std::array<bool, 2> conversion{};  // Check2: In Polygon, In Gerade
  std::array<bool, 2> pictures{};    // Check3: Im Hintergrund, Im Vordergrund
};

// The boxes from gCadPropsOptions (the click rules run as for a user's click).
CadPropsModel LoadCadProps();
// A box set to checked (or unchecked): "Layer" brings "Farbe" with it; the
// boxes of a pair exclude each other.
void CadPropsGeneralClicked(CadPropsModel& m, int index, bool checked);
void CadPropsConversionClicked(CadPropsModel& m, int index, bool checked);
void CadPropsPicturesClicked(CadPropsModel& m, int index, bool checked);
// OK: the six options stored and the prompt for the pick. Abbrechen keeps
// the options; the command's set-up ends the command.
void CadPropsOk(const CadPropsModel& m);
