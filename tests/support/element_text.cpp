// The element fields by name.
#include "support/element_text.h"

#include <sstream>

// The map is built once, on the first call. The element's type has no entry: it is given by the
// number after "element", and "type=2" is refused as an unknown field.
const std::map<std::string, RecordField>& ElementRecordFields() {
  static const std::map<std::string, RecordField> fields = {
      ZARN_RECORD_FIELD(ElementRecord, layer), ZARN_RECORD_FIELD(ElementRecord, color), ZARN_RECORD_FIELD(ElementRecord, x1),
      ZARN_RECORD_FIELD(ElementRecord, y1), ZARN_RECORD_FIELD(ElementRecord, x2), ZARN_RECORD_FIELD(ElementRecord, y2),
      ZARN_RECORD_FIELD(ElementRecord, angle1), ZARN_RECORD_FIELD(ElementRecord, angle2), ZARN_RECORD_FIELD(ElementRecord, refIndex),
      ZARN_RECORD_FIELD(ElementRecord, runSeq), ZARN_RECORD_FIELD(ElementRecord, measure), ZARN_RECORD_FIELD(ElementRecord, section),
      ZARN_RECORD_FIELD(ElementRecord, zoneId), ZARN_RECORD_FIELD(ElementRecord, zoneSection), ZARN_RECORD_FIELD(ElementRecord, deleted),
      ZARN_RECORD_FIELD(ElementRecord, contourId), ZARN_RECORD_FIELD(ElementRecord, contourSeq), ZARN_RECORD_FIELD(ElementRecord, islandOf), ZARN_RECORD_FIELD(ElementRecord, z1),
      ZARN_RECORD_FIELD(ElementRecord, z2), ZARN_RECORD_FIELD(ElementRecord, textAlign), ZARN_RECORD_FIELD(ElementRecord, plane),
      ZARN_RECORD_FIELD(ElementRecord, textFlags), ZARN_RECORD_FIELD(ElementRecord, word112), ZARN_RECORD_FIELD(ElementRecord, real100),
      ZARN_RECORD_FIELD(ElementRecord, value104), ZARN_RECORD_FIELD(ElementRecord, value108), ZARN_RECORD_FIELD(ElementRecord, size),
      ZARN_RECORD_FIELD(ElementRecord, triFirst), ZARN_RECORD_FIELD(ElementRecord, triLast),
      ZARN_RECORD_FIELD(ElementRecord, visible), ZARN_RECORD_FIELD(ElementRecord, linePattern),
      ZARN_RECORD_FIELD(ElementRecord, groupSeq), ZARN_RECORD_FIELD(ElementRecord, pickLock),
      ZARN_RECORD_FIELD(ElementRecord, viewCode), ZARN_RECORD_FIELD(ElementRecord, lineWidth)};
  return fields;
}

// For example "element 2 layer=3 x1=0x10" gives type 2, layer 3 and x1 16, with the other fields
// zero.
bool ParseElementText(const std::string& line, ElementRecord& e) {
  std::istringstream in(line);
  std::string word;
  int type = 0;
  if (!(in >> word) || word != "element" || !(in >> type)) return false;
  // Reached only when the head of the line is right, so a line of another kind leaves e untouched.
  // A bad assignment later returns false with the fields before it already set.
  e = ElementRecord{};
  e.type = static_cast<int16_t>(type);
  // Words are split at white space, so "x1 = 5" fails: its first word has no equals sign.
  for (std::string a; in >> a;)
    if (!SetRecordField(e, ElementRecordFields(), a)) return false;
  return true;
}

std::string ElementText(const ElementRecord& r) {
  std::string s = "type " + std::to_string(r.type) + " layer " + std::to_string(r.layer) + " (" +
                  std::to_string(r.x1) + "," + std::to_string(r.y1) + ")->(" + std::to_string(r.x2) + "," +
                  std::to_string(r.y2) + ")";
  // Run, group and deleted are left out when zero. An element of type 1 on layer 2 with run 4
  // reads "type 1 layer 2 (0,0)->(100,50) run 4".
  if (r.runSeq != 0) s += " run " + std::to_string(r.runSeq);
  if (r.groupSeq != 0) s += " group " + std::to_string(r.groupSeq);
  if (r.deleted != 0) s += " deleted " + std::to_string(r.deleted);
  return s;
}
