// The two further records kept in paged stores: labels of the DIN interpreter
// and the triangles of imported STL models.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// One label definition or reference of a DIN program (32 bytes).
struct DinLabelRecord {
  static constexpr int32_t kSize = 32;
  static constexpr int kNameLength = 12;  // 8 characters, blank-padded, then 4 blanks

  int32_t recordIndex = 0;  // ProgramRecord where the label stands or is referred to
  int32_t lineNo = 0;       // line of the DIN program text
  std::array<char16_t, kNameLength> name{};

  template <class Self, class F>
  static void Fields(Self& r, F&& f) { f(r.recordIndex); f(r.lineNo); f(r.name); }
};
static_assert(sizeof(DinLabelRecord) == 32);
static_assert(offsetof(DinLabelRecord, lineNo) == 4 && offsetof(DinLabelRecord, name) == 8);

// A slot never written holds 12 blanks as its name.
inline void BlankDinLabelName(DinLabelRecord& r) { r.name.fill(u' '); }

// One STL facet (48 bytes): unit normal and three vertices, vertices in
// hundredths of a millimetre.
struct TriangleRecord {
  static constexpr int32_t kSize = 48;

  float nx = 0, ny = 0, nz = 0;
  float x1 = 0, y1 = 0, z1 = 0;
  float x2 = 0, y2 = 0, z2 = 0;
  float x3 = 0, y3 = 0, z3 = 0;

  template <class Self, class F>
  static void Fields(Self& r, F&& f) {
    f(r.nx); f(r.ny); f(r.nz); f(r.x1); f(r.y1); f(r.z1);
    f(r.x2); f(r.y2); f(r.z2); f(r.x3); f(r.y3); f(r.z3);
  }
};
static_assert(sizeof(TriangleRecord) == 48);
static_assert(offsetof(TriangleRecord, x1) == 12 && offsetof(TriangleRecord, x2) == 24 &&
              offsetof(TriangleRecord, x3) == 36);
