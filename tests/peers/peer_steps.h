// The controller's own stepping of an arc (command 34 as a spooled block:
// command byte first), shared by the spool stream and the direct command.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

void StepSpoolArc(const std::vector<uint8_t>& block, int32_t flags, std::array<int32_t, 5>& pos);
