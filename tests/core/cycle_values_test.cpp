// The cycle value records decoded as the program run and the simulation both
// read them: each field by its code and its bit of axisMask.
#include "core/records/cycle_values.h"

#include <gtest/gtest.h>

#include <string>

namespace cycle_values_test {

// A record of code with every field a distinct value, so a field taken from
// the wrong place shows.
ProgramRecord Filled(int16_t code, int32_t mask) {
  ProgramRecord r;
  r.code = code;
  r.axisMask = mask;
  r.param2 = -1;
  r.x = 101;
  r.y = 202;
  r.z = 303;
  r.u = 404;
  r.value44 = 505;
  r.value48 = 606;
  r.value52 = 707;
  r.value56 = 808;
  r.feed = 9.5f;
  return r;
}

// What a decoding gives, field by field, in one line (0 for an empty field
// would hide a zero taken: "-" marks it).
std::string Fields(const CycleRecordValues& v) {
  auto f = [](const auto& o) { return o ? std::to_string(*o) : std::string("-"); };
  return "kind " + std::to_string(v.kind) + " sizeX " + f(v.sizeX) + " sizeY " + f(v.sizeY) + " depth " +
         f(v.depth) + " passInfeed " + f(v.passInfeed) + " clearance " + f(v.clearance) + " toolRadius " +
         f(v.toolRadius) + " approachZ " + f(v.approachZ) + " peckStep " + f(v.peckStep) + " feed " +
         (v.feed ? std::to_string(*v.feed) : std::string("-")) + " millingDirection " + f(v.millingDirection);
}

struct DecodeCase {
  const char* name;
  int16_t code;
  int32_t mask;
  const char* expected;
};

// 81: bit 1 the depth from x, bit 2 the clearance from y, bit 0x10 the feed.
// 87 to 89: bit 1 x, 2 y (the size), 4 the depth from z, 8 the infeed from u,
// 0x10 the clearance from value44, 0x20 the tool radius from value48, 0x40
// the feed, 0x80 the milling direction from param2. 281 takes its five
// values whatever the mask.
const DecodeCase kCases[] = {
    {"drill, nothing given", 81, 0,
     "kind 81 sizeX - sizeY - depth - passInfeed - clearance - toolRadius - approachZ - peckStep - feed - "
     "millingDirection -"},
    {"drill, depth alone", 81, 1,
     "kind 81 sizeX - sizeY - depth 101 passInfeed - clearance - toolRadius - approachZ - peckStep - feed - "
     "millingDirection -"},
    {"drill, clearance and feed", 81, 2 | 0x10,
     "kind 81 sizeX - sizeY - depth - passInfeed - clearance 202 toolRadius - approachZ - peckStep - feed 9.500000 "
     "millingDirection -"},
    {"drill, a pocket's bits mean nothing", 81, 4 | 8 | 0x20 | 0x40 | 0x80,
     "kind 81 sizeX - sizeY - depth - passInfeed - clearance - toolRadius - approachZ - peckStep - feed - "
     "millingDirection -"},
    {"pocket 87, every bit", 87, 0xFF,
     "kind 87 sizeX 101 sizeY 202 depth 303 passInfeed 404 clearance 505 toolRadius 606 approachZ - peckStep - "
     "feed 9.500000 millingDirection -1"},
    {"slot 88, nothing given", 88, 0,
     "kind 88 sizeX - sizeY - depth - passInfeed - clearance - toolRadius - approachZ - peckStep - feed - "
     "millingDirection -"},
    {"89, depth and clearance", 89, 4 | 0x10,
     "kind 89 sizeX - sizeY - depth 303 passInfeed - clearance 505 toolRadius - approachZ - peckStep - feed - "
     "millingDirection -"},
    {"89, size, radius and direction", 89, 1 | 2 | 0x20 | 0x80,
     "kind 89 sizeX 101 sizeY 202 depth - passInfeed - clearance - toolRadius 606 approachZ - peckStep - feed - "
     "millingDirection -1"},
    {"88, infeed and feed, not a drill's feed bit", 88, 8 | 0x40,
     "kind 88 sizeX - sizeY - depth - passInfeed 404 clearance - toolRadius - approachZ - peckStep - feed 9.500000 "
     "millingDirection -"},
    {"linker drilling, no mask", 281, 0,
     "kind 281 sizeX - sizeY - depth 101 passInfeed - clearance 202 toolRadius - approachZ 303 peckStep 404 "
     "feed 9.500000 millingDirection -"},
    {"linker drilling, a mask changes nothing", 281, 0xFF,
     "kind 281 sizeX - sizeY - depth 101 passInfeed - clearance 202 toolRadius - approachZ 303 peckStep 404 "
     "feed 9.500000 millingDirection -"},
    {"not a cycle's values", 79, 0xFF,
     "kind 0 sizeX - sizeY - depth - passInfeed - clearance - toolRadius - approachZ - peckStep - feed - "
     "millingDirection -"},
};

TEST(CycleRecordValuesTest, EachFieldByItsCodeAndBit) {
  for (const DecodeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fields(DecodeCycleRecord(Filled(c.code, c.mask))), c.expected);
  }
}

// 281 takes its feed also when it is 0 (the others keep theirs unless their
// bit says otherwise).
TEST(CycleRecordValuesTest, TheLinkerDrillingTakesAZeroFeed) {
  ProgramRecord r = Filled(281, 0);
  r.feed = 0;
  const CycleRecordValues v = DecodeCycleRecord(r);
  ASSERT_TRUE(v.feed.has_value());
  EXPECT_EQ(*v.feed, 0.0f);
  r = Filled(81, 0);
  r.feed = 0;
  EXPECT_FALSE(DecodeCycleRecord(r).feed.has_value());
}

}  // namespace cycle_values_test
