// Numbers read and written in the C form under every locale: the same texts
// and values as the C library gives in the C locale, under German and US
// desktops alike.
#include "platform/c_numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/process_locale.h"

namespace {

struct ReadCase {
  const char* text;
  double value;
  size_t used;
};

// What strtod reads in the C locale.
const ReadCase kReadCases[] = {
    {"0.39", 0.39, 4},
    {"I0.80 J-0.60", 0.0, 0},
    {"  -1.5e3xyz", -1500.0, 8},
    {"+.5", 0.5, 3},
    {"5.", 5.0, 2},
    {"1,5", 1.0, 1},
    {"2.5E-2;", 0.025, 6},
    {"7e", 7.0, 1},
    {".", 0.0, 0},
    {"--1", 0.0, 0},
    {"", 0.0, 0},
    {"\t12", 12.0, 3},
};

struct TextCase {
  char form;  // f, e, g
  int precision;
  double value;
  const char* text;
};

// What printf writes in the C locale.
const TextCase kTextCases[] = {
    {'f', 2, 12.5, "12.50"},
    {'f', 0, 2.5, "2"},
    {'f', 3, -0.0005, "-0.001"},
    {'e', 6, 1234.5, "1.234500e+03"},
    {'g', 7, 1e-5, "1e-05"},
    {'g', 15, 0.1 + 0.2, "0.3"},
    {'g', 10, 1234567.25, "1234567.25"},
    {'g', 3, 1234567.0, "1.23e+06"},
};

std::string Text(const TextCase& c) {
  switch (c.form) {
    case 'f': return CFixedText(c.value, c.precision);
    case 'e': return CScientificText(c.value, c.precision);
    default: return CGeneralText(c.value, c.precision);
  }
}

std::string PrintfText(const TextCase& c) {
  const std::string format = std::string("%.*") + c.form;
  char buf[128];
  std::snprintf(buf, sizeof buf, format.c_str(), c.precision, c.value);
  return buf;
}

void ExpectCForm() {
  for (const ReadCase& c : kReadCases) {
    double v = -1;
    EXPECT_EQ(ReadCNumber(c.text, v), c.used) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(CNumber(c.text), c.value) << c.text;
    float f = -1;
    EXPECT_EQ(ReadCNumber(c.text, f), c.used) << c.text;
    EXPECT_EQ(f, static_cast<float>(c.value)) << c.text;
  }
  for (const TextCase& c : kTextCases) EXPECT_EQ(Text(c), c.text) << c.form << c.precision << " " << c.value;
  EXPECT_EQ(CShortestText(0.1), "0.1");
  EXPECT_EQ(CShortestText(-1250000.0), "-1250000");
  double v = 0;
  EXPECT_TRUE(WholeCNumber(" 0.5 ", v));
  EXPECT_EQ(v, 0.5);
  EXPECT_FALSE(WholeCNumber("0,5", v));
  EXPECT_FALSE(WholeCNumber("", v));
  EXPECT_EQ(v, 0.5);
}

}  // namespace

TEST(CNumbersTest, TheTablesAreWhatTheCLibraryGivesInTheCLocale) {
  ProcessLocale c("C");
  for (const ReadCase& r : kReadCases) {
    char* end = nullptr;
    EXPECT_EQ(std::strtod(r.text, &end), r.value) << r.text;
    EXPECT_EQ(static_cast<size_t>(end - r.text), r.used) << r.text;
  }
  for (const TextCase& t : kTextCases) EXPECT_EQ(PrintfText(t), t.text);
}

TEST(CNumbersTest, EveryLocaleReadsAndWritesTheCForm) {
  // The US locale groups digits with "," and still writes a point.
  for (const char* name : {"C", kGermanLocale, "en_US.UTF-8"}) {
    SCOPED_TRACE(name);
    ProcessLocale locale(name);
    if (!locale.Active()) {
      if (name == kGermanLocale) ZARN_SKIP_WITHOUT_LOCALE(kGermanLocale);
      continue;
    }
    ExpectCForm();
  }
}

TEST(CNumbersTest, OutOfRangeGoesToInfinityOrZeroWithItsSign) {
  double v = 0;
  EXPECT_EQ(ReadCNumber("1e999", v), 5u);
  EXPECT_EQ(v, HUGE_VAL);
  EXPECT_EQ(ReadCNumber("-1e999", v), 6u);
  EXPECT_EQ(v, -HUGE_VAL);
  EXPECT_EQ(ReadCNumber("-1e-999", v), 7u);
  EXPECT_EQ(v, 0.0);
  EXPECT_TRUE(std::signbit(v));
  EXPECT_EQ(ReadCNumber("0.000e999", v), 9u);
  EXPECT_EQ(v, 0.0);
  float f = 0;
  EXPECT_EQ(ReadCNumber("1e40", f), 4u);
  EXPECT_EQ(f, HUGE_VALF);
}

TEST(CNumbersTest, AfterTheApplicationObjectTheCLibraryWritesAPoint) {
  ProcessLocale german(kGermanLocale);
  if (!german.Active()) ZARN_SKIP_WITHOUT_LOCALE(kGermanLocale);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", 2.5);
  ASSERT_STREQ(buf, "2,5") << "the German locale writes a comma";
  UseCNumbers();
  std::snprintf(buf, sizeof buf, "%.1f", 2.5);
  EXPECT_STREQ(buf, "2.5");
  EXPECT_EQ(std::strtod("0.39", nullptr), 0.39);
}
