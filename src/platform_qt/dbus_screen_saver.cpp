// The freedesktop screen-saver inhibition over D-Bus.
#include "platform_qt/dbus_screen_saver.h"

#include <QDBusMessage>
#include <QString>
#include <QVariant>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// The callers are the window and the machine thread: a desktop service that
// does not answer within this bound is taken as having none, so neither
// thread is held up by it for long.
constexpr int kCallTimeoutMs = 1000;

size_t IndexOf(ScreenSaverHold hold) { return static_cast<size_t>(hold); }

}  // namespace

DbusScreenSaver::DbusScreenSaver(const QDBusConnection& bus, std::string applicationName)
    : bus_(bus), applicationName_(std::move(applicationName)) {}

DbusScreenSaver::~DbusScreenSaver() {
  const std::lock_guard<std::mutex> guard(lock_);
  for (size_t i = 0; i < kScreenSaverHoldCount; ++i) ReleaseLocked(i);
}

void DbusScreenSaver::Inhibit(ScreenSaverHold hold, const std::string& reason) {
  const size_t i = IndexOf(hold);
  if (i >= kScreenSaverHoldCount) return;
  const std::lock_guard<std::mutex> guard(lock_);
  if (taken_[i]) return;
  taken_[i] = true;
  if (!bus_.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
  call << QString::fromStdString(applicationName_) << QString::fromStdString(reason);
  const QDBusMessage reply = bus_.call(call, QDBus::Block, kCallTimeoutMs);
  // An error reply (no such service, refused) leaves the hold without a
  // cookie: there is nothing to give back later.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
  bool ok = false;
  const uint cookie = reply.arguments().front().toUInt(&ok);
  if (ok) cookies_[i] = cookie;
}

void DbusScreenSaver::Release(ScreenSaverHold hold) {
  const size_t i = IndexOf(hold);
  if (i >= kScreenSaverHoldCount) return;
  const std::lock_guard<std::mutex> guard(lock_);
  ReleaseLocked(i);
}

void DbusScreenSaver::ReleaseLocked(size_t i) {
  taken_[i] = false;
  const std::optional<uint32_t> cookie = std::exchange(cookies_[i], std::nullopt);
  if (!cookie || !bus_.isConnected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("UnInhibit"));
  call << static_cast<uint>(*cookie);
  // The answer carries nothing; a desktop that has gone has dropped the
  // inhibition with our connection anyway.
  bus_.call(call, QDBus::Block, kCallTimeoutMs);
}

std::optional<uint32_t> DbusScreenSaver::Cookie(ScreenSaverHold hold) const {
  const size_t i = IndexOf(hold);
  if (i >= kScreenSaverHoldCount) return std::nullopt;
  const std::lock_guard<std::mutex> guard(lock_);
  return cookies_[i];
}
