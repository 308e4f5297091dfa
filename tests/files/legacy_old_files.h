// A test-only writer of the binary drawing versions 3 to 8, following their
// layouts, for fixtures of the older readers.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"
#include "core/records/program_record.h"
#include "core/records/store_records.h"
#include "core/records/techno_record.h"

// The 128-byte record of versions 3 to 7 holding the fields of r (the
// inverse of the reader's conversion); deleted sets the deleted flag.
std::vector<uint8_t> OldElementBytes(const ElementRecord& r, bool deleted = false);
// A version-4 text header.
std::array<uint8_t, 48> V4TextHead(const std::string& font, int32_t hundredthsPt, int16_t bold, int16_t italic,
                                   int16_t align, int32_t length);

struct OldDrawingFile {
  int16_t version = 7;  // 3..8
  int16_t word = 596;   // the version word at offset 2
  int16_t blocks = 1;
  int16_t kind = 1;
  std::vector<std::vector<uint8_t>> elements;  // 128 or 200 bytes each
  std::vector<std::string> texts;              // ANSI bytes
  std::vector<std::array<uint8_t, 48>> textHeads;  // version 4
  std::vector<std::vector<uint8_t>> technos;   // 96, 128 or 192 bytes each
  std::vector<AddTechnoRecord> adds;
  std::vector<TriangleRecord> triangles;
  std::array<uint8_t, 128> block1{};
  std::array<uint8_t, 128> block2{};
  std::vector<ProgramRecord> program;
  std::vector<AddTechnoPointRecord> points;
  // Versions 7 and 8: the 72-character information field; 3 to 6 use the
  // first 10 and the next 20 characters as date and operator.
  std::string info = std::string(72, ' ');
  // Counts in the header that differ from what the file holds (-1: as held).
  int32_t elementCountOverride = -1, technoCountOverride = -1;

  void AddElement(const ElementRecord& r, bool deleted = false);
  void AddTechno(const TechnoRecord& t);
  void AnnounceProgram();
  std::string Bytes() const;
};
