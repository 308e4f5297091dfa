// Record conversions of the older binary drawing formats.
#include "files/legacy/old_records.h"

#include <cmath>
#include <cstring>

#include "core/records/byte_io.h"
#include "files/drawing_file.h"

namespace {

// Old offset, new offset and length of each copied span of the 128-byte
// element record; bytes 106 and 107 have no counterpart.
struct Span {
  int32_t from, to, length;
};
// The new record has gaps the old one lacks: bytes 20 to 23, 36 to 39, 114 and 115 are not filled
// from it and stay zero. An old field at offset 40 lies in the fifth span and lands at 48.
constexpr Span kElementSpans[] = {
    {0, 0, 20}, {20, 24, 4}, {24, 28, 8}, {32, 40, 4}, {36, 44, 70}, {108, 116, 20},
};

}  // namespace

bool TypeHasLabelHeight(int16_t type) {
  return (type >= 14 && type <= 17) || type == 20 || type == 22 || (type >= 35 && type <= 42);
}

void ConvertOldElementRecord(const uint8_t* old, ElementRecord& element) {
  uint8_t bytes[ElementRecord::kSize] = {};
  // The spans are moved as raw bytes into a zeroed buffer, and DecodeRecord then reads it like a
  // record of the present layout. The type is known only after that, so the label height comes
  // last.
  for (const Span& s : kElementSpans) std::memcpy(bytes + s.to, old + s.from, static_cast<size_t>(s.length));
  DecodeRecord(bytes, element);
  if (TypeHasLabelHeight(element.type)) element.value104 = 600;
}

void ConvertTechnoRecord96(const uint8_t* old, TechnoRecord& t) {
  uint8_t bytes[TechnoRecord::kSize] = {};
  // Bytes from 96 on stay zero until the assignments below give the newer fields their values.
  std::memcpy(bytes, old, kOldTechnoSize96);
  DecodeRecord(bytes, t);
  t.feed = static_cast<float>(t.feedWhole);
  t.further108 = 0;
  t.suctionRelays = 63;
  t.dosingWaitOff = 0;
  t.suctionTime = 0;
  t.suctionRetract = 0;
  t.uAxisFlags = 0;
  UpgradeTechnoHelixFields(t);
  UpgradeTechnoLatheKind(t);
}

void ConvertTechnoRecord128(const uint8_t* old, TechnoRecord& t) {
  uint8_t bytes[TechnoRecord::kSize] = {};
  // The last four of the 128 old bytes are left out, and their places in the new record stay zero.
  std::memcpy(bytes, old, 124);
  DecodeRecord(bytes, t);
  UpgradeTechnoHelixFields(t);
  UpgradeTechnoLatheKind(t);
}

void CalcTriangleNormal(TriangleRecord& t) {
  const double ax = t.x1, ay = t.y1, az = t.z1, bx = t.x2, by = t.y2, bz = t.z2, cx = t.x3, cy = t.y3, cz = t.z3;
  auto cross = [](double ux, double uy, double uz, double vx, double vy, double vz, double out[3]) {
    out[0] = uy * vz - uz * vy;
    out[1] = uz * vx - ux * vz;
    out[2] = ux * vy - uy * vx;
  };
  double u[3], w[3];
  cross(bx - ax, by - ay, bz - az, cx - ax, cy - ay, cz - az, u);
  // The second product starts from corner 2 but keeps the same turning sense, so both normals
  // agree in direction. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1) twice.
  cross(cx - bx, cy - by, cz - bz, ax - bx, ay - by, az - bz, w);
  const double p = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
  const double q = std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
  double n[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    // A product of zero or non-finite length is left out and the other used alone. If both drop
    // out, n stays zero and nothing is divided by zero.
    if (p > 0 && q > 0 && std::isfinite(p) && std::isfinite(q)) n[i] = 0.5 * (u[i] / p + w[i] / q);
    else if (p > 0 && std::isfinite(p)) n[i] = u[i] / p;
    else if (q > 0 && std::isfinite(q)) n[i] = w[i] / q;
  }
  t.nx = static_cast<float>(n[0]);
  t.ny = static_cast<float>(n[1]);
  t.nz = static_cast<float>(n[2]);
}
