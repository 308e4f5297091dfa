/*
 * Gives a test a fresh program start over global settings: the constructor resets and reloads
 * them, the destructor clears them for the next test, and Open runs load, fill and paint in that
 * order.
 */
#include "params_fixture.h"

#include "core/state.h"
#include "machine/params/params_state.h"
#include "startup/settings/settings_files.h"
#include "core/path_helpers.h"
#include "startup/state.h"

ZarnParaTest::ZarnParaTest() {
  ResetMachineParamsDialogState();
  Restart();
}

ZarnParaTest::~ZarnParaTest() {
  ResetStartupState();
  ResetCoreState();
  ResetMachineParamsDialogState();
}

void ZarnParaTest::Restart() {
  ResetCoreState();
  ResetStartupState();
  InitSettingsFilePaths();
  SetSettingsDefaults();
  int16_t errorFlag = 0;
  LoadAllSettings(errorFlag);
}

void ZarnParaTest::Open() {
  ZarnParaFormLoad(d);
  InitFormZarnPara(d);
  ZarnParaFormPaint(d);
}
