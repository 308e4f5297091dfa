#include "support/build_paths.h"

// The paths come from the build (tests/CMakeLists.txt), on this file's
// compile line alone.
const char* TestSourceDir() { return ZARN_PATH_SOURCE_DIR; }
const char* TestBuiltProgramDir() { return ZARN_PATH_BUILT_PROGRAM_DIR; }
const char* TestLinkGoldenDir() { return ZARN_PATH_SOURCE_DIR "/tests/golden/link"; }
const char* TestProgramBinary() { return ZARN_PATH_PROGRAM_BINARY; }
const char* TestControllerSimBinary() { return ZARN_PATH_CONTROLLER_SIM; }
const char* TestScreensDir() { return ZARN_PATH_SCREENS_DIR; }
const char* TestRuntimeParentDir() { return ZARN_PATH_RUNTIME_PARENT; }
