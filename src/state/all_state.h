// The one reset over every area: each area's globals put back as at program
// start, lowest area first. The test main calls it before each test, so a
// test sees no value another test left; scripts/check-state fails on a
// global that it does not reach.
#pragma once

void ResetAllState();
