// The controller generation a peer plays, by its capability flags: what
// decides the commands' parameter bytes, their replies and the spool blocks.
#pragma once
#include <cstdint>

struct Generation {
  explicit Generation(int32_t f) : flags(f) {}
  bool has(int32_t bits) const { return (flags & bits) != 0; }
  bool newest() const { return has(0x2000); }
  bool oldest() const { return !newest() && !has(4) && !has(0x20); }
  // The older generations' fine steps.
  bool fine() const { return !newest() && has(0x40); }
  int speed() const { return newest() ? 2 : 1; }
  int32_t flags;
};
