// What a linked program's run does with the records it runs a second time
// after a stop. The resume search goes on at the interrupted block's last
// cycle record, or at the block's first record, which may lie before
// records that already took effect before the stop: a change of state that
// adds to what it finds, or takes it from where the axes stand, or asks the
// operator for what he has done, would be made twice. Such a record is
// passed on that stretch (its state is in force); every other record runs
// again, its motion because the block is cut again from there, its modal
// or switching effect because it sets what it sets a second time alike (the
// relays, the spindle, the feed). One row per code of the list of record
// codes, in its order.
#pragma once
#include <cstdint>

#include "core/records/command_codes.h"

enum class RunAgain : uint8_t {
  kRuns,          // runs again as it ran
  kStateInForce,  // took effect before the stop and is in force: passed
};

struct RunAgainRow {
  int16_t code;
  RunAgain again;
};

inline constexpr RunAgainRow kRunAgainRows[] = {
    {0, RunAgain::kRuns},
    {1, RunAgain::kRuns},
    {2, RunAgain::kRuns},
    {3, RunAgain::kRuns},
    {20, RunAgain::kRuns},
    {21, RunAgain::kRuns},
    {22, RunAgain::kRuns},
    {24, RunAgain::kRuns},
    {36, RunAgain::kRuns},
    {37, RunAgain::kRuns},
    {54, RunAgain::kStateInForce},  // the zero point: a shift or the position taken
    {60, RunAgain::kRuns},
    {61, RunAgain::kRuns},
    {74, RunAgain::kRuns},
    {76, RunAgain::kRuns},
    {77, RunAgain::kRuns},
    {79, RunAgain::kRuns},
    {81, RunAgain::kRuns},
    {85, RunAgain::kRuns},
    {87, RunAgain::kRuns},
    {88, RunAgain::kRuns},
    {89, RunAgain::kRuns},
    {90, RunAgain::kRuns},
    {91, RunAgain::kRuns},
    {93, RunAgain::kRuns},
    {94, RunAgain::kRuns},
    {95, RunAgain::kRuns},
    {96, RunAgain::kRuns},
    {98, RunAgain::kRuns},
    {99, RunAgain::kRuns},
    {100, RunAgain::kRuns},
    {101, RunAgain::kRuns},
    {102, RunAgain::kRuns},
    {103, RunAgain::kRuns},
    {104, RunAgain::kRuns},
    {105, RunAgain::kStateInForce},  // the operator's halt for a tool change, taken
    {106, RunAgain::kStateInForce},  // the tool, changed
    {110, RunAgain::kRuns},
    {115, RunAgain::kRuns},
    {116, RunAgain::kRuns},
    {117, RunAgain::kRuns},
    {120, RunAgain::kRuns},
    {125, RunAgain::kRuns},
    {130, RunAgain::kRuns},
    {135, RunAgain::kRuns},
    {145, RunAgain::kRuns},
    {154, RunAgain::kRuns},
    {170, RunAgain::kRuns},
    {171, RunAgain::kRuns},
    {198, RunAgain::kRuns},
    {201, RunAgain::kRuns},
    {202, RunAgain::kRuns},
    {203, RunAgain::kRuns},
    {204, RunAgain::kRuns},
    {260, RunAgain::kRuns},
    {261, RunAgain::kRuns},
    {281, RunAgain::kRuns},
    {300, RunAgain::kRuns},
    {301, RunAgain::kRuns},
    {302, RunAgain::kRuns},
    {304, RunAgain::kRuns},
    {305, RunAgain::kRuns},
    {306, RunAgain::kRuns},
    {307, RunAgain::kRuns},
    {309, RunAgain::kRuns},
    {310, RunAgain::kRuns},
    {311, RunAgain::kRuns},
    {312, RunAgain::kRuns},
    {313, RunAgain::kRuns},
    {314, RunAgain::kRuns},
    {315, RunAgain::kRuns},
    {316, RunAgain::kRuns},
    {317, RunAgain::kRuns},
    {318, RunAgain::kRuns},
    {319, RunAgain::kRuns},
    {320, RunAgain::kRuns},
    {321, RunAgain::kRuns},
    {322, RunAgain::kRuns},
    {323, RunAgain::kRuns},
    {324, RunAgain::kRuns},
    {325, RunAgain::kRuns},
    {326, RunAgain::kRuns},
    {334, RunAgain::kRuns},
    {338, RunAgain::kRuns},
    {361, RunAgain::kRuns},
    {381, RunAgain::kRuns},
    {396, RunAgain::kRuns},
    {397, RunAgain::kRuns},
    {398, RunAgain::kRuns},
    {400, RunAgain::kRuns},
    {410, RunAgain::kRuns},
    {411, RunAgain::kRuns},
    {424, RunAgain::kRuns},
    {498, RunAgain::kRuns},
    {500, RunAgain::kRuns},
    {501, RunAgain::kStateInForce},  // the U zero, taken from the position
    {524, RunAgain::kRuns},
    {598, RunAgain::kRuns},
    {624, RunAgain::kRuns},
    {696, RunAgain::kRuns},
    {697, RunAgain::kRuns},
    {698, RunAgain::kRuns},
    {700, RunAgain::kRuns},
    {800, RunAgain::kRuns},
    {2054, RunAgain::kStateInForce},  // the numbered zero point, selected
};
static_assert(EveryCodeHasItsRow<CodeWithoutRow(kRunAgainRows)>());

// Whether a record of the code that ran before a stop is passed when the run
// meets it again on its way back to the interrupted record.
constexpr bool PassedWhenRunAgain(int16_t code) {
  for (const RunAgainRow& row : kRunAgainRows)
    if (row.code == code) return row.again == RunAgain::kStateInForce;
  return false;
}
