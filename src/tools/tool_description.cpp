// The tool geometry editor's fields, records and files.
#include "tools/tool_description.h"

#include "core/text/strings.h"
#include "files/legacy/tool_files.h"

// Moves tool values between the editor's fields and its two record types, in both directions.
// Tables of member pointers pair the numbers that pass unchanged, so loading and saving walk the
// same table and cannot disagree on a pair. A drill has no record type of its own: it borrows
// members of the turning record and is told apart by the drill flag. Loading goes from file to
// working record to fields, and saving takes the same way back.
double StoredMillingAngle(double tipAngle) { return tipAngle == 0 ? 0 : 90 - tipAngle / 2; }

// Undoes StoredMillingAngle: a tip angle of 90 is stored as 45, and (90 - 45) * 2 is 90 again.
// Without the test for 0 a radius tool would come back as 180 degrees.
double MillingTipAngle(double storedAngle) { return storedAngle == 0 ? 0 : (90 - storedAngle) * 2; }

namespace {

using MF = MillingToolFields;
using MR = MillingToolRecord;
using TF = TurningToolFields;
using TR = TurningToolRecord;

// The numbers that pass unchanged between the fields and the record (the
// milling angle is converted apart).
struct MillingNumber {
  double MF::*field;
  double MR::*record;
};
constexpr MillingNumber kMillingNumbers[] = {
    {&MF::shankDiameter, &MR::shankDiameter}, {&MF::diameter, &MR::diameter},
    {&MF::tipDiameter, &MR::tipDiameter},     {&MF::innerDiameter, &MR::innerDiameter},
    {&MF::length, &MR::length},               {&MF::gripLength, &MR::clampLength},
    {&MF::bevelLength, &MR::bevelLength},     {&MF::freeLength, &MR::freeLength},
    {&MF::cuttingLength, &MR::cuttingLength},
};

struct TurningNumber {
  double TF::*field;
  double TR::*record;
};
constexpr TurningNumber kTurningNumbers[] = {
    {&TF::orientation, &TR::orientation},
    {&TF::freeAngle, &TR::freeAngle},
    {&TF::cutAngle, &TR::cutAngle},
    {&TF::height, &TR::height},
};
// The insert's edges L1, L2, R2, R1 in the record.
constexpr double TR::*kEdgeAngles[4] = {&TR::angleL1, &TR::angleL2, &TR::angleR2, &TR::angleR1};
// Must keep the edge order of kEdgeAngles, since one index picks both the angle and the length of
// an edge.
constexpr double TR::*kEdgeLengths[4] = {&TR::lengthL1, &TR::lengthL2, &TR::lengthR2, &TR::lengthR1};

// The fields into a record that keeps its file.
void PutMilling(const MF& f, MR& r) {
  r.name = TrimBlanks(f.name);
  for (const MillingNumber& n : kMillingNumbers) r.*n.record = f.*n.field;
  // Kept out of the number table because the record holds the converted angle.
  r.angle = StoredMillingAngle(f.tipAngle);
}

void PutTurning(const TF& f, TR& r) {
  r.name = TrimBlanks(f.name);
  for (size_t i = 0; i < 4; ++i) {
    r.*kEdgeAngles[i] = f.angles[i];
    r.*kEdgeLengths[i] = f.lengths[i];
  }
  for (const TurningNumber& n : kTurningNumbers) r.*n.record = f.*n.field;
  r.reserved = 0;
  // The working record may still hold a drill from an earlier load or save; with the flag left
  // set, LoadTurning would take the saved insert for a drill.
  r.drill = 0;
}

void PutDrill(const DrillFields& f, TR& r) {
  // The file is put aside because the whole record is reset next. The reset keeps numbers of an
  // insert held before, such as its other edges, out of the drill.
  const std::string file = r.file;
  r = TR{};
  r.file = file;
  r.name = TrimBlanks(f.name);
  r.angleL1 = f.tipAngle;
  r.lengthL1 = f.length;
  r.height = f.diameter;
  r.drill = 1;
}

}  // namespace

// Starts from a new record, so the working record and its file stay untouched when only a preview
// is wanted.
MillingToolRecord MillingToolOf(const MillingToolFields& f) {
  MillingToolRecord r;
  PutMilling(f, r);
  return r;
}

TurningToolRecord TurningToolOf(const TurningToolFields& f) {
  TurningToolRecord r;
  PutTurning(f, r);
  return r;
}

TurningToolRecord DrillToolOf(const DrillFields& f) {
  TurningToolRecord r;
  PutDrill(f, r);
  return r;
}

void ToolDescEditor::LoadMilling(const std::string& path) {
  ReadMillingToolFile(path, millingRecord);
  milling.name = millingRecord.name;
  for (const MillingNumber& n : kMillingNumbers) milling.*n.field = millingRecord.*n.record;
  milling.tipAngle = MillingTipAngle(millingRecord.angle);
}

bool ToolDescEditor::LoadTurning(const std::string& path) {
  ReadTurningToolFile(path, turningRecord);
  const TR& r = turningRecord;
  // The flag in the file decides which frame is filled, whatever kind the editor showed before.
  // For a drill the turning fields all keep their values.
  if (r.drill != 0) {
    drill.name = r.name;
    drill.tipAngle = r.angleL1;
    drill.length = r.lengthL1;
    drill.diameter = r.height;
    return true;
  }
  turning.name = r.name;
  for (size_t i = 0; i < 4; ++i) {
    turning.angles[i] = r.*kEdgeAngles[i];
    turning.lengths[i] = r.*kEdgeLengths[i];
  }
  for (const TurningNumber& n : kTurningNumbers) turning.*n.field = r.*n.record;
  return false;
}

// Turning and Drill share turningRecord, so saving one replaces what the other left there, while
// the fields of both frames stay. The record's file member is not changed by the filling, even
// when path differs from it.
bool ToolDescEditor::Save(ToolDescKind kind, const std::string& path, int* err) {
  switch (kind) {
    case ToolDescKind::Milling:
      PutMilling(milling, millingRecord);
      return WriteMillingToolFile(path, millingRecord, err);
    case ToolDescKind::Turning:
      PutTurning(turning, turningRecord);
      return WriteTurningToolFile(path, turningRecord, err);
    case ToolDescKind::Drill:
      PutDrill(drill, turningRecord);
      return WriteTurningToolFile(path, turningRecord, err);
  }
  return false;
}

// The records are built anew from the fields at each call, so the picture follows edits that are
// not saved yet.
void DrawToolDescPreview(const ToolPicture& picture, ToolDescKind kind, const ToolDescEditor& editor) {
  switch (kind) {
    case ToolDescKind::Milling: DrawToolProfileMirrored(picture, MillingToolOf(editor.milling)); break;
    case ToolDescKind::Turning: DrawToolOutline(picture, TurningToolOf(editor.turning)); break;
    case ToolDescKind::Drill: DrawToolOutline(picture, DrillToolOf(editor.drill)); break;
  }
}
