// The single-copy check on a lock file and a local socket.
#include "startup/ui/single_instance.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QTimer>
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// The only request a later copy sends; anything else is ignored.
constexpr char kActivateRequest[] = "activate\n";
constexpr int kWaitMs = 1000;
// A request is one short line; a peer that sends more is not listened to.
constexpr qint64 kMaxRequestBytes = 64;

// A folder of the temporary folder that only this user can enter.
bool MakePrivateFolder(const QString& path) {
  const QByteArray p = QFile::encodeName(path);
  ::mkdir(p.constData(), 0700);
  struct stat st {};
  return ::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// The session's runtime folder belongs to the user alone.
QString RuntimeFolder() {
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QString();
}

// Without a runtime folder (or when it can't be written) a folder of the
// temporary folder that only this user can enter; "" when it can't be made.
QString OwnFolder() {
  const QString own = QDir::tempPath() + "/talvo75-" + QString::number(::getuid());
  return MakePrivateFolder(own) ? own : QString();
}

}  // namespace

SingleInstance::SingleInstance(const std::string& key) : key_(QString::fromStdString(key)) {
  QString folder = RuntimeFolder();
  if (folder.isEmpty()) folder = OwnFolder();
  SelectFolder(folder.isEmpty() ? QDir::tempPath() : folder);
}

SingleInstance::~SingleInstance() { Release(); }

void SingleInstance::Release() {
  if (server_) server_->close();
  server_.reset();
  lock_.reset();
}

void SingleInstance::SelectFolder(const QString& folder) {
  const QString base = folder + "/" + key_;
  lockPath_ = base + ".lock";
  serverName_ = base + ".socket";
}

bool SingleInstance::AnotherCopyRunning() {
  if (lock_ || unguarded_) return false;
  // A lock that can't be created is no running copy: the next folder is
  // tried, and without any the program runs unguarded.
  QLockFile::LockError error = QLockFile::UnknownError;
  for (int candidate = 0; candidate < 2; ++candidate) {
    const QString folder = candidate == 0 ? RuntimeFolder() : OwnFolder();
    if (folder.isEmpty()) continue;
    SelectFolder(folder);
    auto lock = std::make_unique<QLockFile>(lockPath_);
    // A lock whose copy has ended is taken over; a running copy keeps its
    // lock however long it runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
      lock_ = std::move(lock);
      Listen();
      return false;
    }
    error = lock->error();
    if (error == QLockFile::LockFailedError) return true;
  }
  unguarded_ = true;
  const std::string reason = std::strerror(error == QLockFile::PermissionError ? EACCES : EIO);
  std::fprintf(stderr, "%s\n",
               FormatResTextN(texts::kUnguardedStart, {QFile::encodeName(lockPath_).toStdString(), reason, kProgramKey})
                   .c_str());
  return false;
}

void SingleInstance::Listen() {
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, any socket of that name is left over from a crash.
  QLocalServer::removeServer(serverName_);
  server_->listen(serverName_);
  QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      // A later copy asks at once and goes: more at a time than a few, or
      // one that stays silent, is no copy of this program, and each holds a
      // descriptor of this one.
      if (openRequests_ >= kMaxOpenRequests) {
        socket->abort();
        socket->deleteLater();
        continue;
      }
      ++openRequests_;
      QObject::connect(socket, &QObject::destroyed, server_.get(), [this] { --openRequests_; });
      QTimer::singleShot(kRequestTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
      });
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
          if (socket->bytesAvailable() > kMaxRequestBytes) socket->abort();
          return;
        }
        const QByteArray line = socket->readLine(kMaxRequestBytes);
        socket->disconnectFromServer();
        if (line == kActivateRequest && handler_) handler_();
      });
    }
  });
}

bool SingleInstance::ActivateRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (!socket.waitForConnected(kWaitMs)) return false;
  socket.write(kActivateRequest);
  const bool sent = socket.waitForBytesWritten(kWaitMs);
  socket.disconnectFromServer();
  return sent;
}
