// The single-copy check on a lock file and a local socket.
#include "startup/ui/single_instance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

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

QString PrivateFolder() {
  // The session's runtime folder belongs to the user alone.
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) return runtime;
  const QString own = QDir::tempPath() + "/talvo75-" + QString::number(::getuid());
  if (MakePrivateFolder(own)) return own;
  // Qt makes (and checks) a private folder of its own.
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace

SingleInstance::SingleInstance(const std::string& key) {
  const QString base = PrivateFolder() + "/" + QString::fromStdString(key);
  lockPath_ = base + ".lock";
  serverName_ = base + ".socket";
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::AnotherCopyRunning() {
  if (lock_) return false;
  auto lock = std::make_unique<QLockFile>(lockPath_);
  // A lock whose copy has ended is taken over; a running copy keeps its
  // lock however long it runs.
  lock->setStaleLockTime(0);
  if (!lock->tryLock(0)) return true;
  lock_ = std::move(lock);

  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  // Holding the lock, any socket of that name is left over from a crash.
  QLocalServer::removeServer(serverName_);
  server_->listen(serverName_);
  QObject::connect(server_.get(), &QLocalServer::newConnection, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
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
  return false;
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
