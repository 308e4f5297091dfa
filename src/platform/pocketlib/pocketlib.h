// The pocket-clearing and contour-offset library: closed contours and a
// technology text in, tool-centre paths out. Plain value types, no state but
// the result of the last call. Lengths in millimetres.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One record of the library's arrays (36 bytes, packed, little-endian as the
// machine holds it). Kinds in: 0 contour start, 1 line to, 2 clockwise arc
// to, 3 counter-clockwise arc to (centre in cx, cy), 4 end of a contour.
// Kinds out: 0, 1, 2, 3 as above, 10 helix start, 11 helix point.
#pragma pack(push, 1)
struct ClearingExchangeRecord {
  int32_t kind = 0;
  double x = 0;   // point, mm
  double y = 0;
  double cx = 0;  // centre of arcs, mm
  double cy = 0;
};
#pragma pack(pop)
static_assert(sizeof(ClearingExchangeRecord) == 36);
static_assert(offsetof(ClearingExchangeRecord, x) == 4 && offsetof(ClearingExchangeRecord, cx) == 20);

namespace pocketlib {

// Return codes of ausr (0 success); geterrmsg gives their texts.
constexpr int32_t kErrTechType = 1;      // TECH_TYP missing or neither TCA nor TCD
constexpr int32_t kErrTechValue = 2;     // WDRM not above 0, or AVAR, WI, ULF, WZLAGE, UML out of range
constexpr int32_t kErrTechSyntax = 3;    // an item without "," or ";"
constexpr int32_t kErrContour = 4;       // no contour, an unknown kind, or a contour not closed
constexpr int32_t kErrNothingLeft = 6;   // no room for the tool

// One computation over count records; 0 on success.
int32_t ausr(int32_t count, const ClearingExchangeRecord* records, const char* technology);
// Records of the last successful ausr (0 after a failure).
int32_t getresanz();
// Copies them to records (room for getresanz() of them); returns their number.
int32_t getreskont(ClearingExchangeRecord* records);
// Writes the message of code into text (256 characters, blank-padded, not
// terminated beyond them).
void geterrmsg(int32_t zero, int32_t code, char* text);

// Test hooks: the next ausr returns code without computing (0: computes), or
// succeeds with no result records.
void ForceNextResult(int32_t code);
void ForceEmptyResult(bool empty);
// Contour following through Clipper's offset, as when the exact offset fails.
void ForceClipperFollowing(bool on);
// The technology text of the last ausr call.
const std::string& LastTechnology();

// The most records one result may hold.
constexpr int32_t kMaxResultRecords = 32000;

}  // namespace pocketlib
