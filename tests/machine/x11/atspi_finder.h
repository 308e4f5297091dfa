// A control of another program found as a screen reader finds it: through
// the session's accessibility bus (AT-SPI over D-Bus), by its window, role
// and name, with its place on the screen. The program is started with its
// accessibility bridge on (Environment()).
#pragma once
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QVariant>
#include <QList>
#include <QRect>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>
#include <optional>

namespace atspi {

struct Ref {
  QString service;
  QDBusObjectPath path;
};

inline QDBusArgument& operator<<(QDBusArgument& a, const Ref& r) {
  a.beginStructure();
  a << r.service << r.path;
  a.endStructure();
  return a;
}
inline const QDBusArgument& operator>>(const QDBusArgument& a, Ref& r) {
  a.beginStructure();
  a >> r.service >> r.path;
  a.endStructure();
  return a;
}

}  // namespace atspi

Q_DECLARE_METATYPE(atspi::Ref)
Q_DECLARE_METATYPE(QList<atspi::Ref>)

namespace atspi {

class Finder {
 public:
  // The accessibility bus of this session (its launcher started on demand).
  Finder() {
    qDBusRegisterMetaType<Ref>();
    qDBusRegisterMetaType<QList<Ref>>();
  }
  ~Finder() {
    if (bus_) QDBusConnection::disconnectFromBus("zarn-atspi");
  }
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;
  bool Usable() const { return bus_ && bus_->isConnected(); }
  // What the program's environment needs for its controls to be found.
  static std::vector<std::string> Environment() { return {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}; }

  // The screen rectangle of the first control of that role ("push button")
  // and name in the top-level window of that title of a program on the bus.
  std::optional<QRect> Find(const QString& window, const QString& role, const QString& name) {
    if (!bus_) {
      const QDBusMessage address = QDBusConnection::sessionBus().call(
          QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
          QDBus::Block, kCallMs);
      if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) return std::nullopt;
      bus_ = QDBusConnection::connectToBus(address.arguments().first().toString(), "zarn-atspi");
    }
    if (!Usable()) return std::nullopt;
    window_ = window;
    return Walk({"org.a11y.atspi.Registry", QDBusObjectPath("/org/a11y/atspi/accessible/root")}, role, name, 0);
  }

 private:
  static constexpr int kCallMs = 1000;
  // One call and its reply (an error or no reply within kCallMs gives an
  // error message). Plain messages, no QDBusInterface: an interface object
  // introspects the remote node first and keeps the meta-object it builds
  // in the connection's cache, which outlives every finder (the connection
  // is only dropped, never destroyed, before the program ends), so a walk
  // over a few hundred nodes grew that cache, and the leak checker reported
  // it, at every exit.
  QDBusMessage Call(const Ref& at, const QString& interface, const QString& method,
                    const QList<QVariant>& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(at.service, at.path.path(), interface, method);
    call.setArguments(arguments);
    return bus_->call(call, QDBus::Block, kCallMs);
  }
  static std::optional<QString> TextOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QVariant value = reply.arguments().first();
    // A property comes wrapped in a variant.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return value.value<QDBusVariant>().variant().toString();
    return value.toString();
  }

  std::optional<QRect> Walk(const Ref& at, const QString& role, const QString& name, int depth) {
    if (depth > 40) return std::nullopt;
    // A program that has gone (an earlier test's) may stay listed: it is
    // given up on quickly (kCallMs).
    if (depth > 0) {
      const std::optional<QString> roleName = TextOf(Call(at, "org.a11y.atspi.Accessible", "GetRoleName"));
      const std::optional<QString> label = TextOf(
          Call(at, "org.freedesktop.DBus.Properties", "Get", {QString("org.a11y.atspi.Accessible"), QString("Name")}));
      // A program's children are its top-level windows, named by their titles.
      if (depth == 2 && label != window_) return std::nullopt;
      if (roleName == role && label == name) {
        const QDBusMessage extents = Call(at, "org.a11y.atspi.Component", "GetExtents", {QVariant::fromValue(uint{0})});
        if (extents.type() == QDBusMessage::ReplyMessage && !extents.arguments().isEmpty()) {
          const QDBusArgument arg = extents.arguments().first().value<QDBusArgument>();
          int x = 0, y = 0, w = 0, h = 0;
          arg.beginStructure();
          arg >> x >> y >> w >> h;
          arg.endStructure();
          return QRect(x, y, w, h);
        }
      }
    }
    const QDBusMessage children = Call(at, "org.a11y.atspi.Accessible", "GetChildren");
    if (children.type() != QDBusMessage::ReplyMessage || children.arguments().isEmpty()) return std::nullopt;
    QList<Ref> list;
    children.arguments().first().value<QDBusArgument>() >> list;
    // The programs newest first: the one the test started last.
    if (depth == 0) std::reverse(list.begin(), list.end());
    for (const Ref& child : list)
      if (std::optional<QRect> found = Walk(child, role, name, depth + 1)) return found;
    return std::nullopt;
  }

  std::optional<QDBusConnection> bus_;
  QString window_;
};

}  // namespace atspi
