// Report lengths of a HID device from its report descriptor, as the system
// reports them: the longest input and output report plus the report-id byte.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct HidReportLengths {
  size_t input = 0;
  size_t output = 0;
};
HidReportLengths ParseHidReportLengths(const std::vector<uint8_t>& descriptor);
