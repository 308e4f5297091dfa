// The screen saver held off through the freedesktop screen-saver service on
// the session bus (org.freedesktop.ScreenSaver Inhibit and UnInhibit). No
// session bus, or none of the desktop's services on it, makes every call a
// quiet no-op: the program then has nothing to keep off.
#pragma once
#include <QDBusConnection>
#include <array>
#include <mutex>
#include <optional>
#include <string>

#include "platform/screen_saver.h"

class DbusScreenSaver final : public ScreenSaverControl {
 public:
  // bus: the session bus (or a test's own); applicationName goes with
  // every inhibition.
  DbusScreenSaver(const QDBusConnection& bus, std::string applicationName);
  // Gives back every hold still taken.
  ~DbusScreenSaver() override;
  DbusScreenSaver(const DbusScreenSaver&) = delete;
  DbusScreenSaver& operator=(const DbusScreenSaver&) = delete;

  void Inhibit(ScreenSaverHold hold, const std::string& reason) override;
  void Release(ScreenSaverHold hold) override;
  // The desktop's cookie of a hold, empty when it is not taken (or the
  // desktop refused it).
  std::optional<uint32_t> Cookie(ScreenSaverHold hold) const;

 private:
  void ReleaseLocked(size_t index);

  QDBusConnection bus_;
  std::string applicationName_;
  mutable std::mutex lock_;
  // A hold asked for; its cookie when the desktop granted it.
  std::array<bool, kScreenSaverHoldCount> taken_{};
  std::array<std::optional<uint32_t>, kScreenSaverHoldCount> cookies_{};
};
