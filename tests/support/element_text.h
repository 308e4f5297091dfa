// Records written as text in test inputs: "name=value" assignments to the
// fields of a record by name (whole numbers in any base std::stol reads,
// floats for the angle fields), shared by the golden runners.
#pragma once
#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <type_traits>

#include "core/records/element_record.h"

enum class RecordFieldKind { kI16, kI32, kF32 };
struct RecordField {
  RecordFieldKind kind;
  size_t offset;
};

#define ZARN_RECORD_FIELD(T, name)                                                                       \
  {#name,                                                                                                 \
   {std::is_same_v<decltype(T::name), float> ? RecordFieldKind::kF32                                      \
    : sizeof(T::name) == 2                   ? RecordFieldKind::kI16                                      \
                                             : RecordFieldKind::kI32,                                     \
    offsetof(T, name)}}

// The element fields a case may set.
const std::map<std::string, RecordField>& ElementRecordFields();

// Sets the field named before "=" to the value after it; false for an
// unknown field or a value that is no number.
template <class R>
inline bool SetRecordField(R& rec, const std::map<std::string, RecordField>& fields, const std::string& assignment) {
  const size_t eq = assignment.find('=');
  if (eq == std::string::npos) return false;
  const auto it = fields.find(assignment.substr(0, eq));
  if (it == fields.end()) return false;
  const std::string value = assignment.substr(eq + 1);
  auto* base = reinterpret_cast<unsigned char*>(&rec) + it->second.offset;
  try {
    if (it->second.kind == RecordFieldKind::kF32) {
      const float v = std::stof(value);
      std::memcpy(base, &v, sizeof v);
    } else if (it->second.kind == RecordFieldKind::kI16) {
      const int16_t v = static_cast<int16_t>(std::stol(value, nullptr, 0));
      std::memcpy(base, &v, sizeof v);
    } else {
      const int32_t v = static_cast<int32_t>(std::stol(value, nullptr, 0));
      std::memcpy(base, &v, sizeof v);
    }
  } catch (...) {
    return false;
  }
  return true;
}

// "element <type> name=value ...": the record, every field not named zero;
// false for another line or an unknown field.
bool ParseElementText(const std::string& line, ElementRecord& e);
// One element as a line: type, layer, points, run number and, when set, the
// group number and the deleted flag.
std::string ElementText(const ElementRecord& r);
