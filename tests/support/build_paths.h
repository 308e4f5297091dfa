// The folders and programs of the build a test program was built by: the
// source tree, the built program folder and the programs the tests start.
// They are compiled into one object of the test support only, so that no
// other test object's compile line names a folder of this clone: a clone in
// another folder compiles the same lines and gets them from the compiler
// cache.
#pragma once

// The source tree (its top folder).
const char* TestSourceDir();
// The built program folder, with the data files a new installation has.
const char* TestBuiltProgramDir();
// The link's golden cases (the controller peer's byte records).
const char* TestLinkGoldenDir();
// The built program and the controller simulator.
const char* TestProgramBinary();
const char* TestControllerSimBinary();
// Where the OpenGL view's rendered pictures are written for a look.
const char* TestScreensDir();
// Where each test program makes its runtime folder (XDG_RUNTIME_DIR).
const char* TestRuntimeParentDir();
