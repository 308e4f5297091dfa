// The acceleration ramp table of the controller link's move planning: 1024
// ramp steps whose lengths grow about linearly from 1 to 250, and their
// running sums.
#pragma once

// Fills gZarnRampTable; the step column never changes afterwards.
void BuildZarnRampTable();
