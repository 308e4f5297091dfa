// Queued calls with their hand-over told to the race checker.
#include "core/ui/posted_call.h"

#include <QMetaObject>
#include <QObject>
#include <memory>

#include "platform/race_checker.h"

namespace {

// The call on its way. Qt counts its envelope's references in its own code,
// so the posting thread may end the envelope after the call has run on the
// other: whichever thread ends the call takes what the other did with it.
struct HandedCall {
  explicit HandedCall(std::function<void()> c) : call(std::move(c)) {}
  ~HandedCall() { HandOverAcquire(this); }
  std::function<void()> call;
};

}  // namespace

void PostCall(QObject* receiver, std::function<void()> call) {
  if (receiver == nullptr) return;
  // The call is made whole before the token is released; Qt's envelope
  // around it is filled after, and read on the other side before the token
  // can be taken, so only the envelope goes unchecked.
  auto handed = std::make_shared<HandedCall>(std::move(call));
  HandOverRelease(handed.get());
  UncheckedHandOver envelope;
  QMetaObject::invokeMethod(
      receiver,
      [handed] {
        HandOverAcquire(handed.get());
        handed->call();
        HandOverRelease(handed.get());
      },
      Qt::QueuedConnection);
}
