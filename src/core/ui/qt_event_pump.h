// The event turn of long loops on Qt (the abort keys come through the
// application's stop-key filter).
#pragma once
#include "core/services/user_abort.h"

class QtEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override;
};
