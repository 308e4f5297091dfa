// The surface of a part scanned on the rotary axis: the scanned lines (one
// per angle step, serpentine) closed by a repeat of the first line, turned
// into points around the model's x axis, the two end rings closed by fans
// of facets, and the whole written as a binary STL.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct RotationScanRecord {
  int32_t row = 0;       // 0 for the first angle
  int32_t position = 0;  // along the rotary axis, 1/100 mm from the work zero
  int32_t height = 0;    // contact height above the work zero, 1/100 mm
  int32_t angle = 0;     // 1/100 degree from the U zero
};

struct RotationPointRecord {
  int32_t row = 0;
  float x = 0, y = 0, z = 0;  // 1/100 mm; x along the axis, z up at angle 0
};

struct CapFacetRecord {
  std::array<float, 3> normal{};
  std::array<std::array<float, 3>, 3> vertex{};  // 1/100 mm
};

void AppendClosingRotationRow(std::vector<RotationScanRecord>& grid, int32_t rows);
void ConvertRotationGridToCartesian(const std::vector<RotationScanRecord>& grid,
                                    std::vector<RotationPointRecord>& points);
void ExtractRotationEndRings(int32_t endPos, int32_t startPos, const std::vector<RotationPointRecord>& points,
                             std::vector<RotationPointRecord>& startRing, std::vector<RotationPointRecord>& endRing);
void BuildStartCapFacets(std::vector<CapFacetRecord>& facets, const std::vector<RotationPointRecord>& ring);
void BuildEndCapFacets(std::vector<CapFacetRecord>& facets, const std::vector<RotationPointRecord>& ring);
// (P x Q) / |P x Q|.
std::array<double, 3> ComputeUnitCrossProduct(const std::array<double, 3>& p, const std::array<double, 3>& q);
// Writes the mantle of n points per row and m rows and both caps; false with
// a runtime error number when the file failed.
bool WriteRotationGridStl(int32_t n, int32_t m, const std::vector<RotationPointRecord>& points,
                          const std::string& path, int16_t& runtimeError, const std::vector<CapFacetRecord>& startCap,
                          const std::vector<CapFacetRecord>& endCap);
