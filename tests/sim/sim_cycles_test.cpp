// The pure parts of the simulation's machining-record cycles: the record
// checks made before any move and the first ring of the ring layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "sim/cycles/cycle_frame.h"

namespace {

struct CheckCase {
  std::string name;
  std::function<int16_t()> check;
  int16_t expected;
};

class SimRecordCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(SimRecordCheckTest, RefusesBeforeAnyMove) { EXPECT_EQ(GetParam().check(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Sim, SimRecordCheckTest,
    ::testing::Values(
        CheckCase{"bore_fits", [] { return CheckSimSteppedBore(2000, 1000, 300, 600, 300, 300, false); }, 0},
        CheckCase{"bore_circle_below_tool", [] { return CheckSimSteppedBore(2000, 299, 300, 600, 300, 300, false); },
                  78},
        CheckCase{"bore_circle_equal_tool", [] { return CheckSimSteppedBore(300, 300, 300, 600, 300, 300, false); },
                  0},
        CheckCase{"bore_without_tool", [] { return CheckSimSteppedBore(2000, 1000, 0, 600, 300, 300, false); }, 77},
        CheckCase{"bore_no_infeed", [] { return CheckSimSteppedBore(2000, 1000, 300, 600, 300, 0, false); }, 19},
        CheckCase{"bore_no_infeed_first_step_only",
                  [] { return CheckSimSteppedBore(2000, 1000, 300, 0, 300, 0, false); }, 19},
        CheckCase{"bore_no_infeed_dispensing", [] { return CheckSimSteppedBore(2000, 1000, 300, 600, 300, 0, true); },
                  0},
        CheckCase{"bore_no_infeed_no_depth", [] { return CheckSimSteppedBore(2000, 1000, 300, 0, 0, 0, false); }, 0},
        CheckCase{"deep_hole_below_tool", [] { return CheckSimDeepHole(299, 300, 600, 300, 300, false); }, 78},
        CheckCase{"deep_hole_negative_infeed", [] { return CheckSimDeepHole(1000, 300, 600, 300, -5, false); }, 19},
        CheckCase{"rect_line", [] { return CheckSimRectContour(2000, 0, 600, 300, false); }, 0},
        CheckCase{"rect_no_extent", [] { return CheckSimRectContour(0, 0, 600, 300, false); }, 78},
        CheckCase{"slot_without_length", [] { return CheckSimSlotContour(0, 1000, 600, 300, false); }, 0},
        CheckCase{"slot_without_length_negative_width", [] { return CheckSimSlotContour(0, -2, 600, 300, false); },
                  78},
        CheckCase{"slot_negative_width_with_length", [] { return CheckSimSlotContour(10, -2, 600, 300, false); }, 0},
        CheckCase{"ellipse_flat", [] { return CheckSimEllipseContour(2000, 0, 600, 300, false); }, 78},
        CheckCase{"ellipse_no_infeed", [] { return CheckSimEllipseContour(2000, 1000, 600, 0, false); }, 19},
        CheckCase{"ellipse_pocket_fits", [] { return CheckSimEllipsePocket(3000, 2000, 300, 600, 300, false); }, 0},
        CheckCase{"ellipse_pocket_half_axis_equal_tool",
                  [] { return CheckSimEllipsePocket(3000, 601, 300, 600, 300, false); }, 78},
        CheckCase{"ellipse_pocket_without_tool", [] { return CheckSimEllipsePocket(3000, 2000, 0, 600, 300, false); },
                  77}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

// The first ring from which the rings grow by the stepover s up to R; the
// last ring lies min(edge, s) beyond the one before it.
struct RingCase {
  int32_t R, edge, s, keep, first;
};

TEST(SimFirstRingTest, LaysTheRingsOutFromTheOutside) {
  const RingCase cases[] = {
      {1700, 0, 540, 100, 80},    // remainder 80 kept with the first ring: 620, 1160, 1700
      {1800, 0, 540, 100, -360},  // remainder 180 gets its own: 180, 720, 1260, 1800
      {1700, 200, 540, 100, -120},  // 420, 960, 1500, 1700
      {700, 0, 540, 10, -380},    // the circular pocket: 160, 700
      {700, 100, 540, 10, -480},  // remainder 60 above 0.1 mm: 60, 600, 700
      {300, 0, 540, 10, 0},       // narrower than one stepover: one ring at R
      {1080, 0, 540, 10, 0},      // whole stepovers
      {0, 0, 540, 10, 0},
  };
  for (const RingCase& c : cases)
    EXPECT_EQ(SimFirstRing(c.R, c.edge, c.s, c.keep), c.first) << c.R << " edge " << c.edge;
}

}  // namespace
