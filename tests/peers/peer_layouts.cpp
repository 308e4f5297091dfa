// The peer's own command table (see peer_layouts.h).
#include "peer_layouts.h"

int ParamBytes(uint8_t c, const Generation& g) {
  const int s = g.speed();
  const int fine = g.has(0x40) ? 1 : 0;
  switch (c) {
    case 32: return -2;
    // The oldest test comes first, since the 0x40 flag alone still counts as oldest: flags 0x40
    // give -2, while 0x44 give 17 + 1 = 18.
    case 33: return g.oldest() ? -2 : g.newest() ? 21 : 17 + fine;
    case 65: return g.oldest() ? -2 : g.newest() ? 24 : 20 + fine;
    case 34: return g.oldest() ? 24 : 25 + fine;
    // The speed, then one direction byte: 3 bytes on the newest generation, 2 before it.
    case 36: case 37: case 38: case 63: case 69: return s + 1;
    case 40: case 49: case 50: case 54: case 55: case 80: case 132: case 135: case 136:
    case 236: case 239: case 245:
      return 1;
    case 44: return s + 3;
    // The first match wins, so the order matters: flags 0x21 give 9 here, because 0x20 is tested
    // before 1. Command 52 tests these two the other way round and gives 12 for the same flags.
    case 45: return g.newest() ? 15 : g.has(4) ? 12 : g.has(0x20) ? 9 : g.has(1) ? 12 : 9;
    case 51: return 12;
    case 52: {
      // Counts only in the first two branches: flags 0x804 give 13, but 0x801 stay at 12.
      const int end = g.has(0x800) ? 1 : 0;
      if (g.newest()) return 30 + end;
      if (g.has(4)) return 12 + end;
      if (g.has(1)) return 12;
      if (g.has(0x20)) return 9;
      return 18;
    }
    case 53: return g.newest() ? 6 : 4;
    case 64: return g.oldest() ? -2 : s;  // the oldest generation's four-axis rapid move
    case 56: case 57: case 58: case 62: case 70: return s;
    case 59: return g.newest() ? 6 : g.has(4) ? 5 : 3;
    case 60: return g.newest() ? 2 : g.has(4) ? 3 : 2;
    case 61: return g.has(4) ? 2 : 0;
    case 66: case 78: case 79: case 98: case 133: return 0;
    case 67: return 27;
    case 68: return 4;
    case 71: case 73: case 74: return s + 6;
    case 75: return 8;
    case 72: case 76: return -1;
    case 96: return 9;
    case 97: return 5;
    case 99: return 2;
    case 209: return 21;
    case 226: return 13;
    case 227: return 15;
    case 228: return 5;
    case 231: return 45;
    case 237: return g.newest() ? -3 : 1;
    case 241: return 8;
    default: return -100;
  }
}

Final FinalOf(uint8_t c, const Generation& g) {
  switch (c) {
    case 32: case 33: case 34: case 44: case 56: case 57: case 58: case 62: case 64: case 65:
    case 66: case 67: case 68: case 70: case 71: case 72: case 73: case 74: case 75: case 76:
      return Final::kAckDone;
    case 59: case 60: case 97: case 98: case 99: case 209:
      return Final::kAckSpindle;
    case 61:
      // Generations before the newest and without capability 4 end command 61 in their own way;
      // ParamBytes gives them no parameter bytes for it.
      return g.has(4) || g.newest() ? Final::kAckSpindle : Final::kSpindleOnly;
    case 36: case 37: case 38: case 63: case 69:
      return Final::kJog;
    case 79: case 96:
      return Final::kAck;
    default:
      // Unlisted bytes land here too, so this answer alone does not show that a command exists.
      return Final::kAckEnq;
  }
}

int ReadBytes(uint8_t c) {
  switch (c) {
    case 46: case 48: case 240: case 246: case 247: return 1;
    case 235: return 7;
    case 232: return 65536;
    default: return -1;
  }
}

bool GenerationKnows(uint8_t c, const Generation& g) {
  switch (c) {
    // Only the newest generation.
    case 51: case 64: case 66: case 70: case 75: case 80: case 134: case 135: case 209: case 223:
    case 226: case 227: case 228: case 231: case 235: case 238: case 241: case 246: case 247: case 249:
      return g.newest();
    // Only before it.
    case 34: case 46: case 240:
      return !g.newest();
    // The fourth axis (capability 1).
    case 59: case 60: case 61: case 63: case 239:
      // Capability 1 is needed on the newest generation as well: flags 0x2000 alone refuse these,
      // 0x2001 take them.
      return g.has(1);
    // Not on code 108 (capability 0x20).
    case 49: case 50: case 245:
      return !g.has(0x20);
    // Program memory (capability 0x400).
    case 192: case 232: case 233:
      return g.has(0x400);
    case 236:
      return g.has(0x10);
    case 237:
      return g.newest() || g.has(4);
    default:
      // Anything not gated above passes, even a byte without a layout: 200 gives true here and
      // -100 from ParamBytes.
      return true;
  }
}
