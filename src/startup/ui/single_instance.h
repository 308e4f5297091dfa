// Lets one copy of the program run per user: the first copy holds a lock
// file and listens on a local socket in the user's private runtime folder; a
// later copy finds the lock and asks the first, through the socket, to bring
// its window to the front.
#pragma once
#include <functional>
#include <memory>
#include <cstdint>
#include <string>

#include <QString>

class QLocalServer;
class QLockFile;

class SingleInstance {
 public:
  // key names the lock and the socket; copies with the same key exclude each other.
  explicit SingleInstance(const std::string& key = kProgramKey);
  ~SingleInstance();
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  // True when another copy holds the key. Otherwise this copy holds it from
  // now on and answers later copies; when no lock can be created at all, the
  // copy runs unguarded (said once on standard error).
  bool AnotherCopyRunning();
  // True when no lock could be created.
  bool Unguarded() const { return unguarded_; }
  // The lock file this copy holds or found held.
  const QString& LockPath() const { return lockPath_; }
  // Asks the copy that holds the key to bring its window to the front; false
  // when it could not be reached.
  bool ActivateRunningCopy();
  // Gives the key back now (the lock and the socket go), as the end of the
  // object does.
  void Release();
  // What this copy does when a later one asks it to come to the front.
  void SetActivateHandler(std::function<void()> handler) { handler_ = std::move(handler); }

  static constexpr const char* kProgramKey = "talvo75";
  // Requests of later copies open at a time; one more is refused at once.
  static constexpr int kMaxOpenRequests = 8;
  // A request that has not come whole by then is closed.
  static constexpr int kRequestTimeoutMs = 3000;

 private:
  void SelectFolder(const QString& folder);
  void Listen();

  QString key_;
  bool unguarded_ = false;
  QString lockPath_;
  QString serverName_;
  std::unique_ptr<QLockFile> lock_;
  std::unique_ptr<QLocalServer> server_;
  std::function<void()> handler_;
  int openRequests_ = 0;
};
