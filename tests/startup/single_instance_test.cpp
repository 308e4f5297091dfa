// The single-copy check: where its lock goes when folders can't be written (a
// lock that can't be created is no running copy), and what a local client
// must send to bring the running copy to the front.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "startup/ui/single_instance.h"
#include "support/test_folders.h"
#include "support/unprivileged.h"

namespace fs = std::filesystem;

namespace {

class SingleInstanceFolderTest : public ::testing::Test {
 protected:
  SingleInstanceFolderTest() {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    hadRuntime_ = saved != nullptr;
    if (hadRuntime_) savedRuntime_ = saved;
    fs::create_directories(runtime());
    setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
  }
  ~SingleInstanceFolderTest() override {
    if (hadRuntime_) setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
  }

  std::string runtime() const { return folders.root() + "/run"; }
  std::string ownFolder() const { return folders.temp() + "/talvo75-" + std::to_string(::getuid()); }
  static std::string LockOf(const SingleInstance& s) { return QFile::encodeName(s.LockPath()).toStdString(); }

  TestFolders folders;

 private:
  std::string savedRuntime_;
  bool hadRuntime_ = false;
};

TEST_F(SingleInstanceFolderTest, WritableRuntimeFolderHoldsTheLock) {
  SingleInstance first("talvo75-folders");
  ASSERT_FALSE(first.AnotherCopyRunning());
  EXPECT_EQ(LockOf(first), runtime() + "/talvo75-folders.lock");
  EXPECT_TRUE(fs::exists(runtime() + "/talvo75-folders.lock"));
  SingleInstance second("talvo75-folders");
  EXPECT_TRUE(second.AnotherCopyRunning());
}

TEST_F(SingleInstanceFolderTest, ReadOnlyRuntimeFolderFallsBackToTheOwnFolder) {
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(::chmod(runtime().c_str(), 0555), 0);
        {
          SingleInstance first("talvo75-folders");
          EXPECT_FALSE(first.AnotherCopyRunning()) << "no other copy runs";
          EXPECT_FALSE(first.Unguarded());
          EXPECT_EQ(LockOf(first), ownFolder() + "/talvo75-folders.lock");
          // A later copy meets the same refusal and finds the first one's lock.
          SingleInstance second("talvo75-folders");
          EXPECT_TRUE(second.AnotherCopyRunning());
        }
        ::chmod(runtime().c_str(), 0755);
      }))
    return;
}

TEST_F(SingleInstanceFolderTest, NoWritableFolderStartsUnguardedAndSaysSoOnce) {
  if (!RunUnprivileged({folders.root()}, [&] {
        ASSERT_EQ(::chmod(runtime().c_str(), 0555), 0);
        ASSERT_EQ(::chmod(folders.temp().c_str(), 0555), 0);
        ::testing::internal::CaptureStderr();
        SingleInstance first("talvo75-folders");
        const bool running = first.AnotherCopyRunning();
        const bool again = first.AnotherCopyRunning();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(running);
        EXPECT_FALSE(again);
        EXPECT_TRUE(first.Unguarded());
        EXPECT_NE(said.find("ohne Schutz vor einer zweiten Programmkopie"), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line: " << said;
        ::chmod(runtime().c_str(), 0755);
        ::chmod(folders.temp().c_str(), 0755);
      }))
    return;
}

// Connections that ask for nothing: no more than a few are held at a time,
// each only for a few seconds, and a later copy's request still gets through.
TEST_F(SingleInstanceFolderTest, SilentConnectionsAreCappedAndClosedAndARequestStillComes) {
  SingleInstance first("talvo75-idle");
  ASSERT_FALSE(first.AnotherCopyRunning());
  int activations = 0;
  first.SetActivateHandler([&] { ++activations; });
  QString name = first.LockPath();
  name.replace(".lock", ".socket");
  const auto pump = [](int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  const auto connected = [](const std::vector<std::unique_ptr<QLocalSocket>>& sockets) {
    int n = 0;
    for (const auto& s : sockets) {
      s->waitForReadyRead(0);
      if (s->state() == QLocalSocket::ConnectedState) ++n;
    }
    return n;
  };
  std::vector<std::unique_ptr<QLocalSocket>> silent;
  for (int i = 0; i < SingleInstance::kMaxOpenRequests + 5; ++i) {
    silent.push_back(std::make_unique<QLocalSocket>());
    silent.back()->connectToServer(name);
    ASSERT_TRUE(silent.back()->waitForConnected(1000));
  }
  pump(300);
  EXPECT_EQ(connected(silent), SingleInstance::kMaxOpenRequests);
  pump(SingleInstance::kRequestTimeoutMs + 500);
  EXPECT_EQ(connected(silent), 0);
  SingleInstance second("talvo75-idle");
  ASSERT_TRUE(second.AnotherCopyRunning());
  EXPECT_TRUE(second.ActivateRunningCopy());
  pump(200);
  EXPECT_EQ(activations, 1);
}


// What a local client sends decides whether the running copy comes to the
// front: only the whole activation request raises it; any other line, an
// empty one, the request with more on its line, or the request cut off
// before its line end is ignored.
TEST_F(SingleInstanceFolderTest, OnlyTheActivationRequestRaisesTheRunningCopy) {
  struct Case {
    const char* name;
    QByteArray sent;
    int raised;
  };
  const Case kCases[] = {
      {"the request", QByteArray("activate\n"), 1},
      {"another word", QByteArray("quit\n"), 0},
      {"an empty line", QByteArray("\n"), 0},
      {"the request with trailing text", QByteArray("activate now\n"), 0},
      {"the request in capitals", QByteArray("ACTIVATE\n"), 0},
      {"the request without its line end", QByteArray("activate"), 0},
  };
  const auto pumpFor = [](int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    SingleInstance first("talvo75-lines");
    ASSERT_FALSE(first.AnotherCopyRunning());
    int raised = 0;
    first.SetActivateHandler([&] { ++raised; });
    QString name = first.LockPath();
    name.replace(".lock", ".socket");

    QLocalSocket client;
    client.connectToServer(name);
    ASSERT_TRUE(client.waitForConnected(2000));
    ASSERT_EQ(client.write(c.sent), c.sent.size());
    ASSERT_TRUE(client.waitForBytesWritten(2000));
    if (c.sent.endsWith('\n')) {
      // A whole line is answered by the running copy closing the connection,
      // after it has decided.
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (client.state() != QLocalSocket::UnconnectedState && std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents();
        client.waitForReadyRead(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      EXPECT_EQ(client.state(), QLocalSocket::UnconnectedState) << "the running copy read the line";
    } else {
      client.disconnectFromServer();
    }
    pumpFor(200);
    EXPECT_EQ(raised, c.raised);
  }
}

}  // namespace
