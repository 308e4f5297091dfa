// The recording device logs every call with its arguments.
#include <gtest/gtest.h>

#include "platform/recording_backend.h"

namespace {

TEST(RecordingBackendTest, LogsCallsInOrderWithExactArguments) {
  RecordingBackend log;
  // As a signed 16-bit value 0xCF27 is 53031 - 65536 = -12505, the number the log shows.
  WinLongLineVE(&log, 1, -2, 3, 4, 255, static_cast<int16_t>(0xCF27), 2);
  WinLongArcVE(&log, 0, 0, 100, 0, 0.0f, 1.5707964f, -1, 1);
  // The count 3 is in characters; in UTF-8 the text takes four bytes.
  cTextOut(&log, 10, 20, 350, 900, "Maß", 3, "Arial");
  log.Note("Refresh");
  log.SetPixel(5, 6, 128);
  int32_t w = 0, h = 0;
  GetTextSize(&log, 500, "abcd", 4, "Arial", w, h);
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 500);
  // Nine significant digits identify a float exactly, hence 1.57079637 for 1.5707964f.
  EXPECT_EQ(log.Dump(),
            "WinLongLineVE(1, -2, 3, 4, 255, -12505, 2)\n"
            "WinLongArcVE(0, 0, 100, 0, 0, 1.57079637, -1, 1)\n"
            "cTextOut(10, 20, 350, 900, \"Maß\", 3, \"Arial\")\n"
            "Refresh()\n"
            "SetPixel(5, 6, 128)\n"
            "GetTextSize(500, \"abcd\", 4, \"Arial\")\n");
  EXPECT_EQ(log.WithoutPixels().size(), 5u);
  ASSERT_EQ(log.Named("WinLongArcVE").size(), 1u);
  // Arguments count from zero, so index 5 is the sixth.
  EXPECT_EQ(log.Named("WinLongArcVE")[0].Float(5), 1.5707964f);
  EXPECT_EQ(log.Named("cTextOut")[0].Text(4), "Maß");
  EXPECT_EQ(log.calls[0].Int(5), -12505);
  // A null device takes every call and paints nothing.
  WinLongLineVE(nullptr, 0, 0, 1, 1, 0, -1, 1);
  // w still holds 1200 here, so the 0 below proves that the call overwrites it.
  GetTextSize(nullptr, 500, "abcd", 4, "Arial", w, h);
  EXPECT_EQ(w, 0);
}

}  // namespace
