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
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>
#include <optional>
#include <thread>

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

// Every call is a plain message with its own bound: an interface object
// (QDBusInterface) first asks the bus for its service's owner and the node
// for its introspection, blocking at Qt's default 25 s whatever bound its
// calls are given, and keeps what it built in its connection's cache.
class Finder {
 public:
  // The accessibility bus of this session (its launcher started on demand).
  Finder() {
    qDBusRegisterMetaType<Ref>();
    qDBusRegisterMetaType<QList<Ref>>();
  }
  Finder(const Finder&) = delete;
  Finder& operator=(const Finder&) = delete;
  // What the program's environment needs for its controls to be found.
  static std::vector<std::string> Environment() { return {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"}; }

  // The screen rectangle of the first control of that role ("push button")
  // and name in the top-level window of that title of a program on the bus,
  // looked for until it shows or boundMs have passed: a program just
  // started registers with the bus and names its windows after a while, and
  // on a loaded machine the registry, started on demand, and the program
  // answer late.
  std::optional<QRect> FindWithin(const QString& window, const QString& role, const QString& name, int boundMs) {
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(boundMs);
    for (;;) {
      if (std::optional<QRect> found = Find(window, role, name, until)) return found;
      if (Clock::now() >= until) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  // A call's bound: a reply a loaded two-core machine gives after seconds
  // is still a reply. A program that has gone (an earlier test's) and stays
  // listed costs nothing: the bus answers for it at once that it has no
  // owner.
  static constexpr int kCallMs = 8000;

  // One walk from the registry's root.
  std::optional<QRect> Find(const QString& window, const QString& role, const QString& name, Clock::time_point until) {
    if (bus_ && !bus_->isConnected()) {
      // The bus went (its launcher ended): a connection of a new name, as
      // one of the old name may still be being taken down.
      bus_.reset();
      QDBusConnection::disconnectFromBus(BusName());
      ++generation_;
    }
    if (!bus_) {
      const QDBusMessage address = QDBusConnection::sessionBus().call(
          QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"), QDBus::Block,
          CallMs(until));
      if (address.type() != QDBusMessage::ReplyMessage || address.arguments().isEmpty()) return std::nullopt;
      bus_ = QDBusConnection::connectToBus(address.arguments().first().toString(), BusName());
    }
    if (!bus_->isConnected()) return std::nullopt;
    window_ = window;
    until_ = until;
    return Walk({"org.a11y.atspi.Registry", QDBusObjectPath("/org/a11y/atspi/accessible/root")}, role, name, 0);
  }

  static int CallMs(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 1, kCallMs));
  }
  static QString BusName() { return QString("zarn-atspi-%1").arg(generation_); }

  // One call and its reply; an error, or no reply within its bound, gives an
  // error message, and the connection stays as it was for the next call.
  QDBusMessage Call(const Ref& at, const QString& interface, const QString& method,
                    const QList<QVariant>& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(at.service, at.path.path(), interface, method);
    call.setArguments(arguments);
    return bus_->call(call, QDBus::Block, CallMs(until_));
  }
  static std::optional<QString> TextOf(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return std::nullopt;
    const QVariant value = reply.arguments().first();
    // A property comes wrapped in a variant.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>()) return value.value<QDBusVariant>().variant().toString();
    return value.toString();
  }

  std::optional<QRect> Walk(const Ref& at, const QString& role, const QString& name, int depth) {
    if (depth > 40 || Clock::now() >= until_) return std::nullopt;
    if (depth > 0) {
      const std::optional<QString> label =
          TextOf(Call(at, "org.freedesktop.DBus.Properties", "Get",
                      {QString("org.a11y.atspi.Accessible"), QString("Name")}));
      // A program's children are its top-level windows, named by their titles.
      if (depth == 2 && label != window_) return std::nullopt;
      if (label == name && TextOf(Call(at, "org.a11y.atspi.Accessible", "GetRoleName")) == role) {
        const QDBusMessage extents =
            Call(at, "org.a11y.atspi.Component", "GetExtents", {QVariant::fromValue(uint{0})});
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

  // One connection for every finder of the process, kept to its end (its
  // private part is held by the bus manager, where the leak checker sees it
  // reachable; plain messages add nothing to it that outlives a call).
  static inline std::optional<QDBusConnection> bus_;
  static inline int generation_ = 0;
  QString window_;
  Clock::time_point until_;
};

}  // namespace atspi
