// The load framework: version detection of crafted files, the mask
// conversions, the post-load fix-ups, the text table's advance and the view
// refresh.
#include <gtest/gtest.h>

#include <cstring>

#include "core/records/byte_io.h"
#include "core/stores/record_slots.h"
#include "core/state.h"
#include "core/techno_state.h"
#include "files/drawing_load.h"
#include "files/reader_selection.h"
#include "files/state.h"
#include "files_fixture.h"

namespace {

// These tests drive the drawing loader one function at a time, from recognising a file's version
// to refusing versions it cannot read. The byte builders below make headers that are written to
// disk for the detector. The other tests mostly skip the file: they fill the global record tables
// or call the loader step directly, then compare the globals afterwards. Message boxes and view
// steps are read back from the recorders ui and hooks. Because tables and recorders keep their
// contents between calls, loops over cases reset or clear them first.
class DrawingLoadTest : public FilesTest {};

// Takes ints because a value such as 0x89 does not fit a signed char and would be rejected as
// narrowing inside braces.
std::string Bytes(std::initializer_list<int> values) {
  std::string s;
  for (int v : values) s += static_cast<char>(v);
  return s;
}

// 50 bytes that start 1A 1A, with the word w at offset 2 and x at offset 6.
std::string OldHeader(int16_t w, int16_t x) {
  std::string s(50, '\0');
  s[0] = s[1] = 0x1A;
  PutI16LE(reinterpret_cast<uint8_t*>(&s[2]), w);
  PutI16LE(reinterpret_cast<uint8_t*>(&s[6]), x);
  return s;
}

// With size 4 only the magic is left and the version argument has no effect.
std::string CurrentHeader(int16_t version, size_t size = 128) {
  std::string s(size, '\0');
  std::memcpy(s.data(), "\x1A\x46\x4F\x45", std::min<size_t>(4, size));
  // The version word fills bytes 6 and 7, so 8 is the shortest header that can hold it.
  if (size >= 8) PutI16LE(reinterpret_cast<uint8_t*>(&s[6]), version);
  return s;
}

TEST_F(DrawingLoadTest, DetectorGivesTheVersionOfEveryCraftedHeader) {
  struct Case {
    const char* what;
    std::string bytes;
    int16_t expected;
  };
  // For old headers the word at offset 2 decides, and the steps are not monotonic: 594 gives 6,
  // 595 gives 5, 596 gives 7. Below 490 its sign counts too, so 489 gives 3 and -489 gives 4. A -1
  // at offset 6 negates the result at 490 and below, but not at 590, 595 or 597.
  const Case cases[] = {
      {"four 1A bytes", Bytes({0x1A, 0x1A, 0x1A, 0x1A, 0x46, 0x4F}), 2},
      {"four 1A bytes, nothing else", Bytes({0x1A, 0x1A, 0x1A, 0x1A}), 2},
      {"700 at offset 2", OldHeader(700, 0), 8},
      {"597", OldHeader(597, -1), 8},
      {"596", OldHeader(596, 0), 7},
      {"-596", OldHeader(-596, 0), 7},
      {"595", OldHeader(595, 0), 5},
      {"-595", OldHeader(-595, -1), 5},
      {"594", OldHeader(594, 0), 6},
      {"590", OldHeader(590, -1), 6},
      {"589", OldHeader(589, 0), 5},
      {"-500 (sign does not matter from 490)", OldHeader(-500, 0), 5},
      {"490 with kind -1", OldHeader(490, -1), -5},
      {"489 negative", OldHeader(-489, 0), 4},
      {"489 negative, kind -1", OldHeader(-489, -1), -4},
      {"489", OldHeader(489, 0), 3},
      {"0 with kind -1", OldHeader(0, -1), -3},
      {"only 1A 1A", Bytes({0x1A, 0x1A}), 3},
      {"current, 750", CurrentHeader(750), 9},
      {"current, 691", CurrentHeader(691), 9},
      {"current, -5", CurrentHeader(-5), 9},
      {"current, 751", CurrentHeader(751), 0},
      {"current magic, file cut after it", CurrentHeader(0, 4), 9},
      {"one 1A byte", Bytes({0x1A}), 1},
      {"empty file", "", 1},
      {"keyword text", "VERSION 200\r\nLINIE 0 0 100 100\r\n", 1},
      {"1A then text", Bytes({0x1A, 'A', 'B'}), 1},
      {"a PNG picture", Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), 1},
  };
  for (const Case& c : cases) {
    // The name stays the same for each case, so only the bytes can account for a different result.
    const std::string path = folders.WriteFile("detect.bin", c.bytes);
    EXPECT_EQ(DetectDrawingFileVersion(path), c.expected) << c.what;
  }
  // A missing file gives the same 1 as an empty one or plain text, so callers cannot tell them
  // apart by this value.
  EXPECT_EQ(DetectDrawingFileVersion(Path("missing.cad")), 1);
  EXPECT_EQ(DetectDrawingFileVersion(folders.root()), 1) << "a folder reads as nothing";
}

TEST_F(DrawingLoadTest, RelayMaskConversions) {
  // Old bit 1 moves to 32, the higher bits move down one place, and 192 is added: 1 gives 32 + 192
  // = 224, 2 gives 1 + 192 = 193.
  EXPECT_EQ(ConvertOldRelayMask(1), 224);
  EXPECT_EQ(ConvertOldRelayMask(2), 193);
  EXPECT_EQ(ConvertOldRelayMask(0), 192);
  EXPECT_EQ(ConvertOldRelayMask(63), 31 + 32 + 192);
  EXPECT_EQ(ConvertOldSwitchRelayMask(65), 224);
  EXPECT_EQ(ConvertOldSwitchRelayMask(0), 128);
  // As an int16_t this value is negative. Only its low byte 2 may count, giving 1 + 128.
  EXPECT_EQ(ConvertOldSwitchRelayMask(static_cast<int16_t>(0xFF00 | 2)), 129) << "high bits dropped";
}

TEST_F(DrawingLoadTest, SymbolPartCountersKeepOnlyUnbrokenRuns) {
  // Two runs: 1 2 3 5 6 loses its last two; a 2 after a 0 loses its counter;
  // deleted records take part in the walk.
  const int32_t counters[] = {1, 2, 3, 5, 6, 0, 2, 1, 2, 2, 3};
  // Near the end the second 2 repeats its predecessor instead of continuing it, so it loses its
  // counter and the 3 behind it falls as well.
  const int32_t expected[] = {1, 2, 3, 0, 0, 0, 0, 1, 2, 0, 0};
  for (size_t i = 0; i < std::size(counters); ++i) {
    ElementRecord r;
    r.type = kElLine;
    r.groupSeq = counters[i];
    // The deleted record carries the first 2. If the walk skipped it, the 3 behind would follow a
    // 1 and be zeroed.
    r.deleted = i == 1 ? kElementDeletedUndoable : kElementPresent;
    AppendElement(r);
  }
  ValidateLoadedSymbolParts();
  for (size_t i = 0; i < std::size(counters); ++i)
    EXPECT_EQ(Element(static_cast<int32_t>(i) + 1).groupSeq, expected[i]) << "record " << i + 1;
}

TEST_F(DrawingLoadTest, OneSafetyDistanceForEveryTechnology) {
  struct Case {
    std::vector<std::pair<int16_t, int32_t>> keysAndDistances;
    // 500 is the fallback. In the first case the 0 under key 3 leads straight to it and not on to
    // the 200 under key 7.
    int32_t common;
  };
  const Case cases[] = {
      {{{7, 200}, {3, 0}}, 500},         // key 3 decides, and 0 is not above 0
      {{{7, 200}, {3, 300}, {3, 900}}, 300},  // the first of the smallest keys
      {{{32000, 700}, {32500, 800}}, 500},    // no key below 32000
      {{{12, 150}}, 150},
  };
  gLoadedFileVersion = kCurrentDrawingVersion;
  for (const Case& c : cases) {
    // Without the reset, key 3 of an earlier case would still be the smallest and would beat key
    // 12 in the last one.
    ResetRecordTables();
    for (auto [key, distance] : c.keysAndDistances) {
      TechnoRecord& t = gTechnoTable[static_cast<size_t>(gTechnoCount++)];
      t.sortKey = key;
      t.safetyDistance = distance;
    }
    NormalizeLoadedTechnologies();
    for (int i = 1; i < gTechnoCount; ++i)
      EXPECT_EQ(gTechnoTable[static_cast<size_t>(i)].safetyDistance, c.common);
  }
}

TEST_F(DrawingLoadTest, RelayMasksFollowTheFileVersionAndLatheMode) {
  struct Case {
    int16_t version;
    int16_t lathe;
    // At 750 the masks stay as read, and lathe mode adds 64 to the relays before. The older
    // versions convert both masks, each by its own function, and 580 gets the 64 even with lathe
    // mode off, unlike 590 and 511.
    int16_t before, interval;  // expected relays before, interval relays before
  };
  // Masks in the file: relays before 1, interval relays before 2.
  const Case cases[] = {
      {750, 0, 1, 2},
      {750, -1, 1 | 64, 2},
      {690, 0, ConvertOldSwitchRelayMask(1), ConvertOldRelayMask(2)},
      {590, 0, ConvertOldSwitchRelayMask(1), ConvertOldRelayMask(2)},
      {511, 0, ConvertOldSwitchRelayMask(1), ConvertOldRelayMask(2)},
      {580, 0, static_cast<int16_t>(ConvertOldSwitchRelayMask(1) | 64), ConvertOldRelayMask(2)},
  };
  for (const Case& c : cases) {
    // Puts the next record back into slot 1, the one checked below.
    ResetRecordTables();
    TechnoRecord& t = gTechnoTable[static_cast<size_t>(gTechnoCount++)];
    t.relaysBefore = 1;
    t.intervalRelaysBefore = 2;
    gLoadedFileVersion = c.version;
    gLatheMode = c.lathe;
    ConvertTechnoRelayMasks();
    EXPECT_EQ(gTechnoTable[1].relaysBefore, c.before) << c.version;
    EXPECT_EQ(gTechnoTable[1].intervalRelaysBefore, c.interval) << c.version;
  }
}

TEST_F(DrawingLoadTest, FullTextTableDropsFurtherTextsAndSaysSoOnce) {
  // Carries the fact that the box was shown from call to call, so two refused texts give one box.
  bool reported = false;
  for (int i = 1; i <= kTextTableLimit; ++i) ASSERT_TRUE(StoreLoadedText("T" + std::to_string(i), reported));
  // Exactly full: every slot inside the used range, no message yet.
  EXPECT_EQ(gTextCount, kTextTableLimit + 1);
  // The room flag drops as soon as the last slot is filled, while the loaded-in-part flag waits
  // for a text that is really lost.
  EXPECT_EQ(gTextTableHasRoom, 0);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gDrawingLoadedInPart, 0);
  EXPECT_FALSE(StoreLoadedText("zu viel", reported));
  EXPECT_EQ(gDrawingLoadedInPart, -1) << "a text left out: the drawing is not the file";
  EXPECT_FALSE(StoreLoadedText("noch mehr", reported));
  EXPECT_EQ(gTextTable[kTextTableLimit], "T499") << "slot 499 keeps its text";
  // Stops the test here if there is no box, since the next lines index the first one.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Textspeicher voll !!");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconStop);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
}

TEST_F(DrawingLoadTest, InfoTextsGetTheirNeutralValues) {
  ResetDrawingInfoTexts();
  EXPECT_EQ(gInfoOperator, "BEARBEITER");
  EXPECT_EQ(gInfoChangeOperator, "BEARBEITER LETZTE ÄNDERUNG");
  EXPECT_EQ(gInfoPrintDate, "DATUM AUSDRUCK");
  EXPECT_EQ(gInfoCreatedDate, TodayShortDate());
  EXPECT_EQ(gInfoChangedDate, TodayShortDate());
  // The date changes daily, so its shape is checked: ten characters with a dot after the first
  // two.
  EXPECT_EQ(TodayShortDate().size(), 10u);
  EXPECT_EQ(TodayShortDate()[2], '.');
}

TEST_F(DrawingLoadTest, ViewRefreshRunsItsStepsInOrderAndLocksEditing) {
  RefreshViewAfterLoad();
  const std::vector<std::string> steps = {"work area",   "full view", "show frame", "layer checks", "line style",
                                          "layer",       "lathe menus", "relayout", "events",       "cross",
                                          "focus frame", "cad tools"};
  // Comparing the whole list catches a missing, extra or swapped step.
  EXPECT_EQ(hooks.calls, steps);

  struct Case {
    int16_t mode, noEdit;
    bool locked;
  };
  // The results fit a bit test of noEdit against the mode: 3 contains 2 and locks mode 2, while 1
  // does not.
  for (const Case c : {Case{1, 1, true}, Case{1, 2, false}, Case{2, 3, true}, Case{2, 1, false}, Case{1, 0, false}}) {
    hooks.calls.clear();
    hooks.mainWindowMode = c.mode;
    hooks.noEditModes = c.noEdit;
    RefreshViewAfterLoad();
    // The lock has to be the last step, after everything the refresh switches on.
    EXPECT_EQ(hooks.calls.back() == "frame off", c.locked) << c.mode << " " << c.noEdit;
  }
}

TEST_F(DrawingLoadTest, VersionsWithoutAReaderAreRefused) {
  // One file serves all cases, so the version and template arguments alone choose the message. The
  // detector gives 7 for this header and 0 for a current header above 750.
  const std::string path = folders.WriteFile("alt.cad", OldHeader(596, 0));
  struct Case {
    int16_t version;
    bool templateFile;
    const char* message;
  };
  const Case cases[] = {
      {7, false, "Datei kann nicht geladen werden!"},
      {1, false, "Datei kann nicht geladen werden!"},
      {-4, false, "Datei kann nicht geladen werden!"},
      {0, false, "Datei wurde mit einer neueren Version erstellt.\nLaden nicht möglich!!!"},
      {3, true, "Datei wurde mit einer neueren Version erstellt.\nLaden nicht möglich!!!"},
  };
  for (const Case& c : cases) {
    // Each refusal adds a box, and the check below expects exactly one.
    ui.boxes.clear();
    EXPECT_FALSE(ReadDrawingFileOfVersion(path, c.version, c.templateFile));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].prompt, c.message);
    EXPECT_EQ(ui.boxes[0].flags, kMbIconExclamation);
    EXPECT_EQ(ui.boxes[0].title, "talvo75 Fehler");
  }
}

}  // namespace
