// Element records of the wizard's tests: a type, its place in a run.
#pragma once
#include "core/records/element_record.h"

inline ElementRecord WizardTestElement(int16_t type, int32_t runSeq = 0, int16_t deleted = kElementPresent) {
  ElementRecord r;
  r.type = type;
  r.runSeq = runSeq;
  r.deleted = deleted;
  r.visible = -1;
  r.layer = 1;
  return r;
}
