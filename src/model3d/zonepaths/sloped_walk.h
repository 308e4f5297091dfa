// The unit-step walk along a sloped profile piece that both the rings of
// circular zones and the lengthwise rows of single-section zones cut by: a
// cut each time a row step across or an infeed in depth has been covered.
#pragma once
#include <cstdint>
#include <cstdlib>

// cutAt(x, h) writes the feed move and the cut there; false on an error.
// Returns false when a cut failed.
template <class CutAt>
bool WalkSlopedPiece(int32_t x1, int32_t h1, int32_t x2, int32_t h2, int32_t rowStep, int32_t infeed,
                     CutAt&& cutAt) {
  const int32_t sx = x2 < x1 ? -1 : 1, sh = h2 < h1 ? -1 : 1;
  const int32_t adx = std::abs(x2 - x1), adh = std::abs(h2 - h1);
  const bool xMajor = adx >= adh;
  const int32_t n = xMajor ? adx : adh, m = xMajor ? adh : adx;
  int32_t e = n / 2;
  int32_t x = x1, h = h1, kx = rowStep, kh = infeed;
  for (int32_t i = 0; i < n; ++i) {
    bool cut = false;
    if (xMajor) {
      x += sx;
      --kx;
      e += m;
      if (e >= n) e -= n, h += sh, --kh;
      cut = kx == 0 || kh == 0;
    } else {
      h += sh;
      --kh;
      e += m;
      if (e >= n) e -= n, x += sx, --kx;
      if (kh == 0) {
        // A depth step without any step across since the last cut: wait.
        if (kx == rowStep) kh = 1;
        else cut = true;
      } else if (kx == 0) {
        cut = true;
      }
    }
    if (cut) {
      if (!cutAt(x, h)) return false;
      kx = rowStep;
      kh = infeed;
    }
  }
  if (kx != rowStep || kh != infeed) return cutAt(x2, h2);
  return true;
}
