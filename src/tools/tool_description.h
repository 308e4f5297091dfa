// The tool geometry editor's values: the fields of its three frames (milling
// tool, turning insert, drill) as the user sees them, in mm and degrees, with
// their defaults; the editor's working records, which tool files are read
// into and written from; and the preview block built from the fields.
#pragma once
#include <array>
#include <string>

#include "files/legacy/state.h"
#include "sim/tool_profile.h"

// What the editor shows: tab "Fräsen", tab "Radeza" with the drill box
// clear, and with it set.
enum class ToolDescKind { Milling, Turning, Drill };

struct MillingToolFields {
  std::string name;
  double shankDiameter = 3, diameter = 0.8, tipDiameter = 0.8, innerDiameter = 0;
  double tipAngle = 0;  // the tip angle as shown; 0 a radius tool
  double length = 40;
  double gripLength = 26.5;  // the stick-out length (the record's clampLength)
  double bevelLength = 1.5, freeLength = 10, cuttingLength = 10;
};

// The insert's four edges L1, L2, R2, R1: an angle and a length each.
struct TurningToolFields {
  std::string name;
  std::array<double, 4> angles{90, 60, 60, 90};
  std::array<double, 4> lengths{5, 1.45, 1.45, 5};
  double orientation = 0, freeAngle = 0, cutAngle = 0, height = 2;
};

struct DrillFields {
  std::string name;
  double diameter = 5, tipAngle = 120, length = 15;
};

// The record and the tool file hold 90 minus half the tip angle; a radius
// tool (0) stays 0 both ways.
double StoredMillingAngle(double tipAngle);
double MillingTipAngle(double storedAngle);

// The tool of the fields as the records hold it (angle in the stored form,
// name trimmed); the preview draws these and saving writes them.
MillingToolRecord MillingToolOf(const MillingToolFields& f);
TurningToolRecord TurningToolOf(const TurningToolFields& f);
// A drill: tip angle in angleL1, length in lengthL1, diameter in height,
// drill 1, every other number 0.
TurningToolRecord DrillToolOf(const DrillFields& f);

// The editor while it is open: its fields and its two working records.
struct ToolDescEditor {
  MillingToolFields milling;
  TurningToolFields turning;
  DrillFields drill;
  MillingToolRecord millingRecord;
  TurningToolRecord turningRecord;

  // Reads the file into the working record (a key the file lacks keeps the
  // record's value) and shows the record in the fields.
  void LoadMilling(const std::string& path);
  // As LoadMilling; a drill goes to the drill fields, anything else to the
  // turning fields; the other frame's name stays. True for a drill.
  bool LoadTurning(const std::string& path);
  // Fills the working record of the kind from the fields and writes it;
  // false (err errno) when the file could not be written.
  bool Save(ToolDescKind kind, const std::string& path, int* err);
};

// Draws the preview of the kind from the fields: the milling profile, or the
// outline of the insert or the drill.
void DrawToolDescPreview(const ToolPicture& picture, ToolDescKind kind, const ToolDescEditor& editor);
