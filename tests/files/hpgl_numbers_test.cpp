// The plain decimals of plotter lists, read in place, against a plain
// character-by-character reading and the C library's conversion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "files/hpgl/hpgl_numbers.h"

namespace {

using hpgl_detail::ReadPlainDecimal;

// A sign, digits, a point and digits, one character at a time: how many
// characters make the number (0 when none do, or when more than 15 digits
// do), and its value as strtod reads those characters.
size_t ReferenceLength(const std::string& t, size_t from, double& v) {
  size_t i = from;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  int digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0 || digits > 15) return 0;
  v = std::strtod(t.substr(from, i - from).c_str(), nullptr);
  return i - from;
}

void ExpectSameReading(const std::string& t, size_t from) {
  double want = 0, got = 0;
  const size_t length = ReferenceLength(t, from, want);
  const char* end = ReadPlainDecimal(t.data() + from, t.data() + t.size(), got);
  if (length == 0) {
    EXPECT_EQ(end, nullptr) << '"' << t << "\" from " << from;
    return;
  }
  ASSERT_NE(end, nullptr) << '"' << t << "\" from " << from;
  EXPECT_EQ(static_cast<size_t>(end - t.data()), from + length) << '"' << t << "\" from " << from;
  EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << '"' << t << "\" from " << from << ": " << got << " vs " << want;
}

// Numbers of every length up to and past 15 digits, with and without a sign
// or a point, each followed by every kind of byte that ends one (the bytes
// next to the digits' codes, high bytes, a second point) and with the text
// ending right after it or some bytes later.
TEST(HpglPlainDecimal, EveryLengthAndEveryEndingReadsAsTheLibraryReadsIt) {
  const std::string numbers[] = {"0", "7", "-0", "+5", "12", "4000", "-3999", "12345678", "123456789",
                                 "99999999", "100000000", "123456789012345", "1234567890123456", "0.5",
                                 "12.", ".25", "-.5", "1234567.8", "3.14159265358979", "00000000012",
                                 "", "-", ".", "+.", "1.2.3"};
  const std::string afters[] = {"", ",", ";", "/", ":", " ", "\x80", "\xff", "\x0a", "A", ".7", "-1"};
  for (const std::string& number : numbers)
    for (const std::string& after : afters)
      for (size_t tail = 0; tail <= 9; ++tail) {
        const std::string t = "PA" + number + after + std::string(tail, 'x');
        ExpectSameReading(t, 2);
      }
}

TEST(HpglPlainDecimal, RandomListsReadAsTheLibraryReadsThem) {
  std::mt19937 random(20261219);
  const char alphabet[] = "0123456789012345678901234567890123456789,,;.+- Ax\x80";
  for (int round = 0; round < 20000; ++round) {
    std::string t(random() % 24, ' ');
    for (char& c : t) c = alphabet[random() % (sizeof alphabet - 1)];
    for (size_t from = 0; from < t.size(); ++from) ExpectSameReading(t, from);
  }
}

}  // namespace
