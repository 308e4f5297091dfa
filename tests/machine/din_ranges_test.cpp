// The DIN interpreter against the range of the program record: every word
// that becomes a length, motor steps, a feed, a speed or a count either fits
// its field or is refused as out of range on its own line; nothing wraps
// round into a move the other way.
#include <gtest/gtest.h>

#include "core/state.h"
#include "din_fixture.h"
#include "machine/run/din_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

namespace {

enum class Machine { kMill, kScale2, kLathe, kFineU, kCAxis, kFastFeed };
enum class Field { kNone, kX, kY, kZ, kU, kV44, kV48, kP1, kP5 };

struct Case {
  const char* line;
  int16_t err;
  Machine setup = Machine::kMill;
  Field field = Field::kNone;
  int64_t value = 0;
};

int64_t FieldOf(const ProgramRecord& r, Field f) {
  switch (f) {
    case Field::kX: return r.x;
    case Field::kY: return r.y;
    case Field::kZ: return r.z;
    case Field::kU: return r.u;
    case Field::kV44: return r.value44;
    case Field::kV48: return r.value48;
    case Field::kP1: return r.param1;
    case Field::kP5: return r.param5;
    case Field::kNone: break;
  }
  return 0;
}

void Apply(Machine s) {
  gMachineIsLathe = s == Machine::kLathe ? -1 : 0;
  gStepFactor = s == Machine::kScale2 ? 2 : 1;
  gAxisTravelPerStep[3] = s == Machine::kFineU ? 0.25f : 7.5f;
  gZarnCAxisAnglePerStep = s == Machine::kCAxis ? 0.25f : 0.0f;
  gCutMaxFeed[0] = s == Machine::kFastFeed ? 32767 : 400;
  gStrokeFontCount = 1;
}

// Just inside, just outside (the number as written, not only its
// single-precision copy, must fit), both signs and the largest numbers the
// syntax lets through, per kind of word.
TEST_F(DinTest, AValueBeyondItsFieldIsOutOfRangeOnItsLine) {
  using enum Machine;
  using enum Field;
  const Case cases[] = {
      // Lengths, milling: 2^31 - 1 hundredths is the top.
      {"G1 X21474836", 0, kMill, kX, 2147483600},
      {"G1 X21474837", 19},
      {"G1 X33333331", 19},
      {"G1 X99999999", 19},
      {"G1 X-9999999", 0, kMill, kX, -999999900},
      {"G1 Y21474837", 19},
      {"G1 Z21474836", 0, kMill, kZ, -2147483600},
      {"G1 Z21474837", 19},
      {"G1 Z-9999999", 0, kMill, kZ, 999999900},
      // Syntax errors stay syntax errors: nine characters, an exponent.
      {"G1 X-33333331", 18},
      {"G0 X1e30", 18},
      // Two machine units per hundredth halve the range.
      {"G1 X10737418", 0, kScale2, kX, 2147483600},
      {"G1 X10737419", 19, kScale2},
      {"G1 Z-9999999", 0, kScale2, kZ, 1999999800},
      // A lathe's X is a diameter: twice the range, and its single-precision
      // copy (42949672) would fit where the number written does not.
      {"G1 X42949672", 0, kLathe, kZ, -2147483600},
      {"G1 X42949674", 19, kLathe},
      {"G1 Z21474837", 19, kLathe},
      // Motor steps of U and C, both signs.
      {"G1 U99999999", 0, kMill, kU, 1333333333},  // of the single-precision 1e8
      {"G1 U5368709", 0, kFineU, kU, 2147483600},
      {"G1 U5368710", 19, kFineU},
      {"G1 U-5368710", 19, kFineU},
      {"G1 C-5368709", 0, kCAxis, kV44, -2147483600},
      {"G1 C-5368710", 19, kCAxis},
      // The other words that take lengths.
      {"G54 X21474837", 19},
      {"G79 Y21474837", 19},
      {"G81 Z21474837", 19},
      {"G81 B21474837", 19},
      {"G85 X42949674", 19, kLathe},
      {"G85 X1 H21474837", 19, kLathe},
      {"G87 X1 K21474837", 19},
      {"G87 X1 T42949672", 0, kMill, kV48, 2147483600},
      {"G87 X1 T42949674", 19},
      {"G60 Z21474837", 19},
      {"G60 B21474836", 0, kMill, kZ, 2147483600},
      {"G95 Z21474837", 19},
      {"G96 X-9999999", 0, kMill, kX, -999999900},
      // Half the infeed of G85 goes into a 16-bit field.
      {"G85 X1 K655.34", 0, kLathe, kP5, 32767},
      {"G85 X1 K655.36", 19, kLathe},
      // Arcs: centre and end words, the radius and its quarter steps.
      {"G02 I21474837 J1 D90", 19},
      {"G02 X1 Y1 I1 J21474837", 19},
      {"G02 X1 Y1 I15000000 J0", 0, kMill, kV48, 2121321000},
      {"G02 X1 Y1 I15200000 J0", 19},
      {"G02 I3000000 J0 D90", 0},
      {"G02 I3000000 J0 D360", 19},
      {"G02 I5368709 J0 D90", 19},
      // The feed's speed word is twice the feed, in 16 bits.
      {"G1 X1 F16383", 0, kFastFeed, kP1, 32766},
      {"G1 X1 F16384", 19, kFastFeed},
      {"G1 X1 F99999999", 19},
      // The C spindle's speed is checked before it becomes an integer.
      {"M03 C1 S3000", 0, kMill, kX, 300000},
      {"M03 C1 S3000.01", 19},
      {"M03 C1 S99999999", 19},
      {"M03 C1 S-9999999", 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Apply(c.setup);
    ASSERT_EQ(Compile(std::string("G90\n") + c.line + "\nG01 X1"), c.err);
    if (c.err != 0) {
      EXPECT_EQ(gRunErrorLine, 2);
      EXPECT_EQ(gProgramOutdated, -1);
    } else if (c.field != Field::kNone) {
      EXPECT_EQ(FieldOf(RecordAt(1), c.field), c.value);
    }
  }
}

}  // namespace
