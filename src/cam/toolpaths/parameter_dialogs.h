// What the parameter dialogs of the path correction, rounding, pocket,
// tracing and thinning commands do without their widgets: the ranges of
// their number fields, the values they show, and their OK steps, which
// write the status prompt and the globals the commands read at their next
// pick. An OK step that finds a field out of range returns that field's
// index (the window shows the range message and gives it the focus) and
// leaves the number globals as they were.
#pragma once
#include <array>
#include <cstdint>

struct FieldRange {
  double minimum;
  double maximum;
  bool Holds(double v) const { return v >= minimum && v <= maximum; }
};

inline constexpr int kAccepted = -1;

// The pocket dialog: tool diameter, overlap (%) and angle (degrees).
inline constexpr std::array<FieldRange, 3> kPocketRanges{{{0.02, 99.99}, {1, 99}, {0, 90}}};
inline constexpr std::array<double, 3> kPocketStartValues{1, 50, 0};
// The thinning dialog: tolerance (mm), the two corner angles, the line factor.
inline constexpr std::array<FieldRange, 4> kThinningRanges{{{0, 999.99}, {0, 360}, {0, 360}, {0, 9999.99}}};
// The tracing dialog's capture radius and the rounding dialog's value (mm).
inline constexpr FieldRange kTraceRange{0, 999.99};
inline constexpr FieldRange kFilletRange{0.01, 999.99};

// Hundredths of a millimetre of the radius of a tool of diameter mm, rounded
// down; a decimal diameter whose half is a whole hundredth gives that.
int32_t ToolRadiusFromDiameter(double diameterMm);

// frmBahnKorr: side "Innen/Links" (combo index 0, -1 none selected) or
// "Außen/Rechts" (1), and the diameter; no range.
void AcceptBahnKorr(int comboIndex, double diameterMm);

// frmNcsFlaeche: kind "Konturparallel" (0) or "Winkelparallel" (1); the
// kind is written before the fields are checked. The angle is checked and
// stored whichever kind.
int AcceptNcsFlaeche(int comboIndex, const std::array<double, 3>& fields);
// Whether the pocket dialog shows its angle field for this kind.
inline bool PocketAngleShown(int comboIndex) { return comboIndex != 0; }

// frmNcsKontur: the capture radius.
int AcceptNcsKontur(double captureRadiusMm);

// frmNcsVerduennen: kind "Linienfolge" (0: only the tolerance checked,
// "Bögen auflösen" stored) or "Bogenfolge" (1: the corner values as well);
// the values of the other kind stay.
int AcceptNcsVerduennen(int comboIndex, bool resolveArcs, const std::array<double, 4>& fields);
// The four numbers the thinning dialog shows: the stored settings.
std::array<double, 4> ThinningFieldValues();

// frmRundenFasen for the rounding (1080, 1115) or chamfer (1081, 1116)
// command: caption, label and value shown (mm), and its OK.
struct RundenFasenView {
  int32_t caption;
  int32_t label;
  double value;
};
RundenFasenView RundenFasenFor(int32_t cadFunction);
int AcceptRundenFasen(int32_t cadFunction, double valueMm);
