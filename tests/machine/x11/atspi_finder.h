// A control of another program found as a screen reader finds it: through
// the session's accessibility bus (AT-SPI over D-Bus), by its window, role
// and name, with its place on the screen. The program is started with its
// accessibility bridge on (Environment()).
#pragma once
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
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
    // A bus that went (its daemon ended between two programs) is asked for
    // again: the launcher gives the address of the one that runs now.
    if (bus_ && !bus_->isConnected()) {
      QDBusConnection::disconnectFromBus("zarn-atspi");
      bus_.reset();
    }
    if (!bus_) {
      QDBusInterface launcher("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", QDBusConnection::sessionBus());
      const QDBusReply<QString> address = launcher.call("GetAddress");
      if (!address.isValid()) return std::nullopt;
      bus_ = QDBusConnection::connectToBus(address.value(), "zarn-atspi");
    }
    if (!Usable()) return std::nullopt;
    window_ = window;
    return Walk({"org.a11y.atspi.Registry", QDBusObjectPath("/org/a11y/atspi/accessible/root")}, role, name, 0);
  }

 private:
  static constexpr int kCallMs = 1000;
  std::optional<QRect> Walk(const Ref& at, const QString& role, const QString& name, int depth) {
    if (depth > 40) return std::nullopt;
    QDBusInterface node(at.service, at.path.path(), "org.a11y.atspi.Accessible", *bus_);
    // A program that has gone (an earlier test's) may stay listed: it is
    // given up on quickly.
    node.setTimeout(kCallMs);
    if (depth > 0) {
      const QDBusReply<QString> roleName = node.call("GetRoleName");
      QDBusInterface props(at.service, at.path.path(), "org.freedesktop.DBus.Properties", *bus_);
      props.setTimeout(kCallMs);
      const QDBusReply<QDBusVariant> label = props.call("Get", "org.a11y.atspi.Accessible", "Name");
      // A program's children are its top-level windows, named by their titles.
      if (depth == 2 && (!label.isValid() || label.value().variant().toString() != window_)) return std::nullopt;
      if (roleName.isValid() && label.isValid() && roleName.value() == role &&
          label.value().variant().toString() == name) {
        QDBusInterface component(at.service, at.path.path(), "org.a11y.atspi.Component", *bus_);
        component.setTimeout(kCallMs);
        const QDBusMessage extents = component.call("GetExtents", static_cast<uint>(0));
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
    const QDBusMessage children = node.call("GetChildren");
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
