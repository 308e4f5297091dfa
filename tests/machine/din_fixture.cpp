// DIN interpreter test base.
#include "din_fixture.h"

#include <sstream>

#include "core/state.h"
#include "core/stores/stores.h"
#include "machine/run/din_interpreter.h"
#include "machine/run/din_state.h"
#include "machine/state.h"
#include "platform/system_figures.h"
#include "startup/state.h"

// Gives each interpreter test fresh global state and turns compiled programs into comparable text.
// The order matters: the zero memory figure has to follow ResetSystemFigures and precede the
// sizing of the blocks, which in turn precedes opening the stores. TearDown first detaches the
// editor, a member of the fixture, and closes the stores before their globals are reset.
void DinTest::SetUp() {
  ResetCoreState();
  ResetStartupState();
  ResetMachineState();
  ResetSystemFigures();
  CurrentSystemFigures().availableMemory = [] { return uint64_t{0}; };
  folders.CopyProgramDataFile("RUNTIME.ERR");
  SizeRecordStoreBlocks();
  OpenProgramStore();
  OpenDinLabelStores();
  gMachineIsLathe = 0;
  InstallZarnCncEditor(&editor);
}

void DinTest::TearDown() {
  InstallZarnCncEditor(nullptr);
  CloseDinLabelStores();
  CloseProgramStore();
  ResetMachineState();
  ResetStartupState();
  ResetCoreState();
  ResetSystemFigures();
}

int16_t DinTest::Compile(const std::string& program) {
  text = program;
  // With 0 here InterpretCncProgram would return without compiling. The text is kept in a member
  // because includes are appended to it.
  gProgramOutdated = -1;
  int16_t err = 0;
  InterpretCncProgram(text, err);
  return err;
}

ProgramRecord DinTest::RecordAt(int32_t index) {
  int16_t slot = 0, block = 0, full = 0;
  SeekProgramRecord(index, slot, block, -1, full);
  EXPECT_EQ(full, 0);
  // Returned as a copy, since a later seek may load another block into the same slot.
  return gProgramStore[slot];
}

std::string DinRecordLine(const ProgramRecord& r) {
  std::ostringstream out;
  out << ProgramRecordToText(r);
  if (r.feed != 0) out << " F" << r.feed;
  if (r.param5 != 0) out << " P5 " << r.param5;
  return out.str();
}

std::string DinTrace(int16_t err) {
  std::ostringstream out;
  if (err != 0) {
    out << "error " << err << " line " << gRunErrorLine << "\n";
    return out.str();
  }
  for (int32_t i = 0; i <= gProgramLastIndex; ++i) {
    int16_t slot = 0, block = 0, full = 0;
    SeekProgramRecord(i, slot, block, -1, full);
    out << i << ": " << DinRecordLine(gProgramStore[slot]) << "\n";
  }
  return out.str();
}
