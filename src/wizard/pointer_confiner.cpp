// The confinement's scope guard.
#include "wizard/pointer_confiner.h"

#include "core/services/error_report.h"

namespace {

constexpr int kReleaseTries = 10;
// Runtime error of a platform call that failed.
constexpr int16_t kPlatformCallFailed = 51;

}  // namespace

ScopedPointerConfinement::ScopedPointerConfinement(PointerConfiner& confiner,
                                                   const std::optional<WizardScreenRect>& rect)
    : confiner_(confiner) {
  if (rect) confined_ = confiner_.Confine(*rect);
}

ScopedPointerConfinement::~ScopedPointerConfinement() {
  if (!confined_) return;
  for (int i = 0; i < kReleaseTries; ++i)
    if (confiner_.Release()) return;
  ReportRuntimeError(kPlatformCallFailed);
}
