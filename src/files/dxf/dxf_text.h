// Small text and number helpers of the DXF reader and its name mapping.
#pragma once
#include <cmath>
#include <cstdint>
#include <string_view>

namespace dxf_detail {

inline constexpr float kPiF = 3.141593f;
inline constexpr float kTwoPiF = 6.283185f;

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

inline std::string_view TrimView(std::string_view s) {
  size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Saturates at the 32-bit range. A sum of opposite infinities (values near
// the end of double precision times large factors) is no number: 0.
inline int32_t RoundHalfUp(double v) {
  const double r = std::floor(v + 0.5);
  if (std::isnan(r)) return 0;
  if (r >= 2147483647.0) return 2147483647;
  if (r <= -2147483648.0) return static_cast<int32_t>(-2147483647 - 1);
  return static_cast<int32_t>(r);
}

}  // namespace dxf_detail
