// Linker test base.
#include "linker_fixture.h"

#include <sstream>

#include "cam/linker/state.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/state.h"
#include "startup/state.h"

void RecordingLinkHost::DrawElementInColour(int16_t slot, int32_t colour, int16_t&) {
  paints.push_back({GetElementGlobalIndex(slot), colour});
}

void CountingEventPump::ProcessPendingEvents() {
  ++turns;
  if (when && action && when()) {
    action();
    when = nullptr;
  }
}

void LinkerTest::SetUp() {
  ElementStoreTest::SetUp();
  ResetStartupState();
  ResetLinkerState();
  gZarnAbortRequested = 0;
  folders.CopyProgramDataFile("talvo75.err");
  gProgramStore.blockLength = 16;
  OpenProgramStore();
  gProgramOutdated = -1;
  SetUserAbortPumpInterval(1);
  ClearUserAbortLatch();
}

void LinkerTest::TearDown() {
  SetUserAbortPumpInterval(4096);
  ClearUserAbortLatch();
  ResetLinkerState();
  ResetStartupState();
  gZarnAbortRequested = 0;
  ElementStoreTest::TearDown();
}

int16_t LinkerTest::AddTechno(TechnoRecord t) {
  t.sortKey = TechnoSortKey(t.number, t.layer);
  const int16_t index = gTechnoCount++;
  gTechnoTable[static_cast<size_t>(index)] = t;
  return index;
}

int32_t LinkerTest::AddMarker(int16_t techno, int32_t x, int32_t y) {
  ElementRecord e;
  e.type = kElTechnology;
  e.layer = 10;
  e.x1 = x;
  e.y1 = y;
  e.refIndex = techno;
  return AppendElement(e);
}

int32_t LinkerTest::AddElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                               int32_t colour) {
  ElementRecord e;
  e.type = type;
  e.layer = layer;
  e.x1 = x1;
  e.y1 = y1;
  e.x2 = x2;
  e.y2 = y2;
  e.color = colour;
  return AppendElement(e);
}

ProgramRecord LinkerTest::RecordAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  return gProgramStore[slot];
}

std::string LinkerTest::ListText(int32_t last) {
  std::string out;
  for (int32_t i = 0; i <= last; ++i) out += ProgramRecordLine(i, RecordAt(i)) + "\n";
  return out;
}

std::string ProgramRecordLine(int32_t index, const ProgramRecord& r) {
  std::ostringstream s;
  s << index << ": " << r.code;
  auto put = [&s](const char* name, int64_t v) {
    if (v != 0) s << ' ' << name << '=' << v;
  };
  put("k", r.stepNo);
  put("b4", r.axisMask);
  put("e", r.elementNo);
  put("b14", r.param1);
  put("b16", r.param2);
  put("b18", r.param3);
  put("b20", r.param4);
  put("b22", r.param5);
  put("b24", r.param6);
  put("b26", r.reserved[0] | (r.reserved[1] << 8));
  put("x", r.x);
  put("y", r.y);
  put("z", r.z);
  put("u", r.u);
  put("b44", r.value44);
  put("b48", r.value48);
  put("b52", r.value52);
  put("b56", r.value56);
  if (r.feed != 0.0f) s << " f=" << r.feed;
  return s.str();
}

TechnoRecord PlainTechno(int16_t number, int16_t layer) {
  TechnoRecord t;
  t.number = number;
  t.layer = layer;
  t.feed = 100;
  t.relaysBefore = t.relaysAfter = 255;
  t.intervalRelaysBefore = t.intervalRelaysAfter = 255;
  t.dosingRelays = 255;
  t.suctionRelays = 255;
  return t;
}
