// The tool geometry editor's fields, records and files.
#include "tools/tool_description.h"

#include "core/text/strings.h"
#include "files/legacy/tool_files.h"

double StoredMillingAngle(double tipAngle) { return tipAngle == 0 ? 0 : 90 - tipAngle / 2; }

double MillingTipAngle(double storedAngle) { return storedAngle == 0 ? 0 : (90 - storedAngle) * 2; }

namespace {

// The numbers of the fields into a record that keeps its name and file.
void PutMilling(const MillingToolFields& f, MillingToolRecord& r) {
  r.name = TrimBlanks(f.name);
  r.diameter = f.diameter;
  r.tipDiameter = f.tipDiameter;
  r.innerDiameter = f.innerDiameter;
  r.shankDiameter = f.shankDiameter;
  r.angle = StoredMillingAngle(f.tipAngle);
  r.length = f.length;
  r.clampLength = f.gripLength;
  r.bevelLength = f.bevelLength;
  r.freeLength = f.freeLength;
  r.cuttingLength = f.cuttingLength;
}

void PutTurning(const TurningToolFields& f, TurningToolRecord& r) {
  r.name = TrimBlanks(f.name);
  r.angleL1 = f.angles[0];
  r.angleL2 = f.angles[1];
  r.angleR2 = f.angles[2];
  r.angleR1 = f.angles[3];
  r.lengthL1 = f.lengths[0];
  r.lengthL2 = f.lengths[1];
  r.lengthR2 = f.lengths[2];
  r.lengthR1 = f.lengths[3];
  r.orientation = f.orientation;
  r.freeAngle = f.freeAngle;
  r.cutAngle = f.cutAngle;
  r.height = f.height;
  r.reserved = 0;
  r.drill = 0;
}

void PutDrill(const DrillFields& f, TurningToolRecord& r) {
  const std::string file = r.file;
  r = TurningToolRecord{};
  r.file = file;
  r.name = TrimBlanks(f.name);
  r.angleL1 = f.tipAngle;
  r.lengthL1 = f.length;
  r.height = f.diameter;
  r.drill = 1;
}

}  // namespace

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
  const MillingToolRecord& r = millingRecord;
  milling.name = r.name;
  milling.diameter = r.diameter;
  milling.tipDiameter = r.tipDiameter;
  milling.innerDiameter = r.innerDiameter;
  milling.shankDiameter = r.shankDiameter;
  milling.tipAngle = MillingTipAngle(r.angle);
  milling.length = r.length;
  milling.gripLength = r.clampLength;
  milling.bevelLength = r.bevelLength;
  milling.freeLength = r.freeLength;
  milling.cuttingLength = r.cuttingLength;
}

bool ToolDescEditor::LoadTurning(const std::string& path) {
  ReadTurningToolFile(path, turningRecord);
  const TurningToolRecord& r = turningRecord;
  if (r.drill != 0) {
    drill.name = r.name;
    drill.tipAngle = r.angleL1;
    drill.length = r.lengthL1;
    drill.diameter = r.height;
    return true;
  }
  turning.name = r.name;
  turning.angles = {r.angleL1, r.angleL2, r.angleR2, r.angleR1};
  turning.lengths = {r.lengthL1, r.lengthL2, r.lengthR2, r.lengthR1};
  turning.orientation = r.orientation;
  turning.freeAngle = r.freeAngle;
  turning.cutAngle = r.cutAngle;
  turning.height = r.height;
  return false;
}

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

void DrawToolDescPreview(const ToolPicture& picture, ToolDescKind kind, const ToolDescEditor& editor) {
  switch (kind) {
    case ToolDescKind::Milling: DrawToolProfileMirrored(picture, MillingToolOf(editor.milling)); break;
    case ToolDescKind::Turning: DrawToolOutline(picture, TurningToolOf(editor.turning)); break;
    case ToolDescKind::Drill: DrawToolOutline(picture, DrillToolOf(editor.drill)); break;
  }
}
