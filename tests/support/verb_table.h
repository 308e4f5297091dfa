// Verb tables for the runners of golden cases and scripts. A line of a case
// file starts with a verb; each runner keeps one row per verb, {verb,
// handler}, so a new verb is a new row and the runner's loop stays as it is.
// Handlers are plain functions (captureless lambdas), so a table can be
// constexpr and check at compile time that no verb is listed twice.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

template <class Handler>
struct VerbRow {
  std::string_view verb;
  Handler handler;
};

// A word of a case file that stands for a value (a controller generation,
// a variant), for the same lookups.
template <class T>
struct VerbValue {
  std::string_view verb;
  T value;
};

// The row of verb, or nullptr when the table does not know it.
template <class Row, size_t N>
constexpr const Row* FindVerb(const Row (&rows)[N], std::string_view verb) {
  for (const Row& row : rows)
    if (row.verb == verb) return &row;
  return nullptr;
}

template <class Row, size_t N>
constexpr bool VerbsUnique(const Row (&rows)[N]) {
  for (size_t i = 0; i < N; ++i)
    for (size_t j = i + 1; j < N; ++j)
      if (rows[i].verb == rows[j].verb) return false;
  return true;
}

// Handlers of a verb whose words are values for one variable: one value, or
// one for each element of an array, read from the rest of the line; false
// when one is missing or not a number.
template <class T>
bool ReadInto(std::istream& in, T& target) {
  return static_cast<bool>(in >> target);
}
// A flag the machine thread shares: read into its value type, then stored.
template <class T>
bool ReadInto(std::istream& in, std::atomic<T>& target) {
  T value{};
  const bool ok = static_cast<bool>(in >> value);
  target = value;
  return ok;
}

template <auto& Target>
bool ReadValue(std::istream& in) {
  return ReadInto(in, Target);
}

template <class Array>
bool ReadAll(std::istream& in, Array& values) {
  for (auto& value : values)
    if (!(in >> value)) return false;
  return true;
}

template <auto& Target>
bool ReadEach(std::istream& in) {
  return ReadAll(in, Target);
}

// The numbers after the verb of a call line; 0 where the line has fewer.
struct CallArgs {
  std::vector<int64_t> values;
  int64_t arg(size_t i) const { return i < values.size() ? values[i] : 0; }
  int16_t i16(size_t i) const { return static_cast<int16_t>(arg(i)); }
  int32_t i32(size_t i) const { return static_cast<int32_t>(arg(i)); }
};

// A field of a record named by a word of a case file, set from a number
// cast to the field's type: {"feed", PutNumber<&TechnoRecord::feed>}. A whole
// number goes through 32 bits, so a narrower field wraps instead of taking
// a double it cannot hold.
template <class Member>
struct MemberOf;
template <class Record, class Field>
struct MemberOf<Field Record::*> {
  using RecordType = Record;
  using FieldType = Field;
};

template <auto Field>
void PutNumber(typename MemberOf<decltype(Field)>::RecordType& record, double value) {
  using Type = typename MemberOf<decltype(Field)>::FieldType;
  if constexpr (std::is_floating_point_v<Type>) record.*Field = static_cast<Type>(value);
  else record.*Field = static_cast<Type>(static_cast<int32_t>(value));
}

// The same from the word as written: a decimal for a floating-point field, a
// whole number in Base (0: as C reads it, 0x.. hexadecimal) for the others.
template <auto Field, int Base = 10>
void PutText(typename MemberOf<decltype(Field)>::RecordType& record, const std::string& value) {
  using Type = typename MemberOf<decltype(Field)>::FieldType;
  if constexpr (std::is_floating_point_v<Type>) record.*Field = std::stof(value);
  else record.*Field = static_cast<Type>(std::stol(value, nullptr, Base));
}
