// The screen saver held off over D-Bus: a session bus of the test's own
// (dbus-daemon) with a recording screen-saver service on it, a bus without
// the service, and no bus at all.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QThread>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform_qt/dbus_screen_saver.h"

namespace {

// SetUp calls this for each test; from the second call on the existing application object ends it
// at the first line.
void NeedApplication() {
  if (QCoreApplication::instance() != nullptr) return;
  // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so all three
  // are static; locals would dangle once this function returned.
  static int argc = 1;
  static char name[] = "test_platform";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);  // kept to the end, like the other test programs
}

// org.freedesktop.ScreenSaver as a desktop offers it, recording each call.
// It answers on a thread of its own, so the saver's blocking calls from the
// test's thread find it free.
class RecordingService final : public QDBusVirtualObject {
 public:
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
    // Returning false tells Qt the message was not handled, and the caller gets an error reply
    // instead of waiting for its timeout.
    if (m.interface() != QLatin1String("org.freedesktop.ScreenSaver")) return false;
    const QList<QVariant> args = m.arguments();
    // Runs on the service's thread while Calls() reads from the test's thread; the lock covers
    // both the list and the cookie counter.
    std::lock_guard<std::mutex> guard(lock_);
    if (m.member() == QLatin1String("Inhibit") && args.size() == 2) {
      const uint cookie = next_++;
      // Recorded before the reply goes out, so a caller blocked on that reply finds its own entry
      // in Calls() as soon as it continues.
      calls_.push_back("Inhibit " + args[0].toString().toStdString() + " / " + args[1].toString().toStdString() +
                       " -> " + std::to_string(cookie));
      // The cookie must stay a uint: Qt derives the D-Bus type of the reply from the variant's
      // type.
      bus.send(m.createReply(QVariant::fromValue(cookie)));
      return true;
    }
    if (m.member() == QLatin1String("UnInhibit") && args.size() == 1) {
      calls_.push_back("UnInhibit " + std::to_string(args[0].toUInt()));
      bus.send(m.createReply());
      return true;
    }
    return false;
  }
  std::vector<std::string> Calls() {
    std::lock_guard<std::mutex> guard(lock_);
    return calls_;
  }

 private:
  std::mutex lock_;
  std::vector<std::string> calls_;
  uint next_ = 7;
};

// Each test gets a fresh daemon, but Qt keeps connections by name for the whole process. TearDown
// must therefore drop both names, or the next test's connectToBus would hand back a connection to
// a daemon that has ended.
class DbusScreenSaverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NeedApplication();
    daemon_.setProgram("dbus-daemon");
    // Without forking the daemon stays the direct child of daemon_, so terminate() reaches it; its
    // address arrives as one line on standard output.
    daemon_.setArguments({"--session", "--nofork", "--print-address"});
    daemon_.start();
    ASSERT_TRUE(daemon_.waitForStarted(5000)) << "dbus-daemon is installed by scripts/setup";
    // Ends with a full line, or when five seconds pass or the daemon exits without output; the
    // address is then empty and the assertion below stops the test.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    ASSERT_FALSE(address_.isEmpty());
  }
  void TearDown() override {
    // Order matters: leave the bus, then end the thread, and only then destroy the service, so
    // that no call can still be running in it.
    if (serviceThread_.isRunning()) {
      QDBusConnection::disconnectFromBus("screen-saver-service");
      serviceThread_.quit();
      serviceThread_.wait();
    }
    service_.reset();
    QDBusConnection::disconnectFromBus("screen-saver-client");
    daemon_.terminate();
    if (!daemon_.waitForFinished(3000)) daemon_.kill();
  }
  void OfferService() {
    service_ = std::make_unique<RecordingService>();
    serviceThread_.start();
    // An object can only be pushed away from the thread it lives in, so this happens here on the
    // test's thread, before the bus can deliver anything to it.
    service_->moveToThread(&serviceThread_);
    QDBusConnection bus = QDBusConnection::connectToBus(address_, "screen-saver-service");
    ASSERT_TRUE(bus.isConnected());
    // The object is registered before the name, so whoever sees the name on the bus also finds the
    // object behind it.
    ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/ScreenSaver", service_.get()));
    ASSERT_TRUE(bus.registerService("org.freedesktop.ScreenSaver"));
  }
  // Repeated calls return the same connection, since the name is already known to Qt.
  QDBusConnection Client() { return QDBusConnection::connectToBus(address_, "screen-saver-client"); }

  QProcess daemon_;
  QString address_;
  QThread serviceThread_;
  std::unique_ptr<RecordingService> service_;
};

TEST_F(DbusScreenSaverTest, EachHoldInhibitsOnceAndGivesBackItsOwnCookie) {
  OfferService();
  {
    // The inner scope destroys the saver before the calls are compared, which puts its last
    // UnInhibit into the list.
    DbusScreenSaver saver(Client(), "talvo75");
    saver.Inhibit(ScreenSaverHold::kManualControl, "Handsteuerung");
    // A hold already taken sends nothing: the list below has a single entry with cookie 7.
    saver.Inhibit(ScreenSaverHold::kManualControl, "Handsteuerung");
    saver.Inhibit(ScreenSaverHold::kSimulation, "Simulation");
    EXPECT_EQ(saver.Cookie(ScreenSaverHold::kManualControl), 7u);
    EXPECT_EQ(saver.Cookie(ScreenSaverHold::kSimulation), 8u);
    EXPECT_FALSE(saver.Cookie(ScreenSaverHold::kDrilling));
    saver.Release(ScreenSaverHold::kManualControl);
    // Neither a second release nor one of a hold never taken reaches the service.
    saver.Release(ScreenSaverHold::kManualControl);
    saver.Release(ScreenSaverHold::kDrilling);
    EXPECT_FALSE(saver.Cookie(ScreenSaverHold::kManualControl));
    // Taken again after its release: a new inhibition.
    saver.Inhibit(ScreenSaverHold::kManualControl, "Handsteuerung");
    EXPECT_EQ(saver.Cookie(ScreenSaverHold::kManualControl), 9u);
    saver.Release(ScreenSaverHold::kManualControl);
  }
  // The simulation's hold, still taken, went back with the saver.
  EXPECT_EQ(service_->Calls(), (std::vector<std::string>{"Inhibit talvo75 / Handsteuerung -> 7",
                                                         "Inhibit talvo75 / Simulation -> 8", "UnInhibit 7",
                                                         "Inhibit talvo75 / Handsteuerung -> 9", "UnInhibit 9",
                                                         "UnInhibit 8"}));
}

TEST_F(DbusScreenSaverTest, ABusWithoutTheServiceOrNoBusIsAQuietNoOp) {
  {
    DbusScreenSaver saver(Client(), "talvo75");
    // Shows that the bus itself is up, so the missing cookie below comes from the missing service
    // alone.
    ASSERT_TRUE(Client().isConnected());
    saver.Inhibit(ScreenSaverHold::kDrilling, "Bohren");
    EXPECT_FALSE(saver.Cookie(ScreenSaverHold::kDrilling));
    saver.Release(ScreenSaverHold::kDrilling);
  }
  {
    // Needs a name of its own; under the client's name Qt would return the working connection from
    // above.
    QDBusConnection none = QDBusConnection::connectToBus("unix:path=/nonexistent/zarn-bus", "screen-saver-none");
    ASSERT_FALSE(none.isConnected());
    DbusScreenSaver saver(none, "talvo75");
    saver.Inhibit(ScreenSaverHold::kManualControl, "Handsteuerung");
    EXPECT_FALSE(saver.Cookie(ScreenSaverHold::kManualControl));
    saver.Release(ScreenSaverHold::kManualControl);
    QDBusConnection::disconnectFromBus("screen-saver-none");
  }
  // The service comes later: a hold taken from then on gets its cookie.
  OfferService();
  // Uses the same client connection that found no service before. A new RecordingService counts
  // from 7 again, and the saver goes before TearDown stops the service.
  DbusScreenSaver saver(Client(), "talvo75");
  saver.Inhibit(ScreenSaverHold::kDrilling, "Bohren");
  EXPECT_EQ(saver.Cookie(ScreenSaverHold::kDrilling), 7u);
}

}  // namespace
