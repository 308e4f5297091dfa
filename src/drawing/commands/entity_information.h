// The information window of a picked drawing part (its data by type). The
// neutral class says in the status bar that it is not available yet.
#pragma once
#include <cstdint>

#include "core/port.h"

class EntityInformation {
 public:
  virtual ~EntityInformation() = default;
  // frmZTeilInfo, modal over the main window, for the element at index.
  virtual void ShowPartInformation(int32_t element);
};

Port<EntityInformation>& EntityInformationPort();
EntityInformation& EntityInformationInForce();
