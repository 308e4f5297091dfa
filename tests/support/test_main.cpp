// The main of every test program: one widget application for all tests, the
// workers on Qt threads as in the program, a use of a missing port aborts,
// every test starts with every area's globals as at program start
// (ResetAllState) and the neutral set of ports installed, a Qt warning
// that an object was used from the wrong thread fails the test it came in,
// and the program and every program it starts have a runtime folder of their
// own in the build's folders (not a desktop session's, nor one that Qt would
// make in the system's temporary folder when none is set).
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/c_numbers.h"
#include "platform_qt/qt_worker_thread.h"
#include "state/all_state.h"
#include "support/build_paths.h"
#include "support/test_ports.h"

namespace {

// Before each test (and before its fixture is made): the globals back as at
// program start, so that no test sees what another one left, in any order;
// the reset runs with the last test's ports still in place, then the fresh
// ones come.
class FreshStateAndPorts final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    ResetAllState();
    InstallFreshTestPorts();
  }
};

// What Qt says when an object is made or used on a thread it doesn't belong
// to, or on a thread without Qt's event dispatcher. Qt only warns and goes
// on, and the object then silently misses its events.
bool IsThreadWarning(const char* text) {
  static const char* const kMarks[] = {
      "threads started with QThread",  // socket notifiers, timers
      "another thread",                // notifiers and timers touched off their thread
      "different thread",              // children, parents, event posts across threads
      "moveToThread",
      "outside the GUI thread",  // pixmaps, fonts
      "in the GUI thread",       // a widget made on a worker (a Qt built with its checks)
      "outside the main thread",
  };
  for (const char* mark : kMarks)
    if (std::strstr(text, mark) != nullptr) return true;
  return false;
}

QtMessageHandler gQtDefaultHandler = nullptr;
std::atomic<bool> gThreadWarningOutsideTests{false};

void FailOnThreadWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtDebugMsg && type != QtInfoMsg) {
    const QByteArray text = message.toLocal8Bit();
    if (IsThreadWarning(text.constData())) {
      // Failures may be added from any thread; the test that runs owns them.
      if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr)
        ADD_FAILURE() << "Qt: " << text.constData();
      else
        gThreadWarningOutsideTests = true;
    }
  }
  if (gQtDefaultHandler) gQtDefaultHandler(type, context, message);
}

// This program's runtime folder, removed however the program ends by exit
// (a test that calls exit too); never by a child it forked.
std::string gOwnRuntime;
pid_t gOwnRuntimeMaker = 0;

void RemoveOwnRuntimeFolder() {
  if (gOwnRuntime.empty() || getpid() != gOwnRuntimeMaker) return;
  std::error_code ignored;
  std::filesystem::remove_all(gOwnRuntime, ignored);
  gOwnRuntime.clear();
}

// A fresh runtime folder of this program's own (the user's alone, as a
// session's is); "" when it cannot be made.
std::string MakeOwnRuntimeFolder() {
  std::error_code ec;
  std::filesystem::create_directories(TestRuntimeParentDir(), ec);
  std::string pattern = std::string(TestRuntimeParentDir()) + "/run-XXXXXX";
  if (!mkdtemp(pattern.data())) return "";
  gOwnRuntime = pattern;
  gOwnRuntimeMaker = getpid();
  std::atexit(RemoveOwnRuntimeFolder);
  return pattern;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The build lists every program's tests (ctest's discovery) without a
  // runtime folder: an application object would make one in the system's
  // temporary folder, and a list needs none.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const std::string runtime = MakeOwnRuntimeFolder();
  if (runtime.empty()) {
    fprintf(stderr, "No runtime folder could be made in %s: %s\n", TestRuntimeParentDir(), std::strerror(errno));
    return 1;
  }
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  // Windows are made without a screen unless the caller chose a platform
  // (the OpenGL tests run on a virtual X server).
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  gQtDefaultHandler = qInstallMessageHandler(FailOnThreadWarnings);
  InstallQtWorkerThreads();
  // Never destroyed: windows, input devices and caches that tests keep in
  // statics would otherwise outlive it at exit.
  static int appArgc = 1;
  static char* appArgv[] = {argv[0], nullptr};
  new QApplication(appArgc, appArgv);
  // As the program does right after its application object.
  UseCNumbers();
  AbortOnMissingPort(true);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStateAndPorts);
  const int result = RUN_ALL_TESTS();
  RemoveOwnRuntimeFolder();
  if (gThreadWarningOutsideTests) {
    fprintf(stderr, "A Qt warning about threads came outside any test (see above).\n");
    return 1;
  }
  return result;
}
