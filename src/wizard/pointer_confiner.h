// Keeping the pointer on the stop button while a wizard test moves the
// machine: the confiner behind it, and a scope guard that always lets go.
#pragma once
#include "wizard/layouts.h"

class PointerConfiner {
 public:
  virtual ~PointerConfiner() = default;
  // Keeps the pointer (and the keys) within the screen rectangle.
  virtual bool Confine(const WizardScreenRect& rect) = 0;
  // Lets go; false when the platform refused.
  virtual bool Release() = 0;
};

// Confines for its lifetime when rect is given; the release is tried up to
// ten times and a release that keeps failing is reported as a runtime error.
class ScopedPointerConfinement {
 public:
  ScopedPointerConfinement(PointerConfiner& confiner, const std::optional<WizardScreenRect>& rect);
  ~ScopedPointerConfinement();
  ScopedPointerConfinement(const ScopedPointerConfinement&) = delete;
  ScopedPointerConfinement& operator=(const ScopedPointerConfinement&) = delete;

 private:
  PointerConfiner& confiner_;
  bool confined_ = false;
};
