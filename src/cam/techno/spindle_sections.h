// The spindle and relay sections of the technology dialogs: when the user
// picks a machining unit, the speed controls that suit it are shown and both
// relay masks are replaced by the unit's default set (relay 6 switches the
// Metabo and the converter spindles). One rule; the dialogs differ only in
// the names of two controls and in how a converter spindle's speed shows.
#pragma once
#include <cstdint>

#include "cam/techno/techno_dialog_model.h"

struct SpindleSectionMember {
  TechnoDialogModel* form;
  const char* speedLabel;
  const char* speedUnit;
  // A converter spindle's speed shows in the read-only txtSpindelRPM (the
  // speed edit hidden); without one the speed edit stays editable.
  bool speedText;
};

// The default relay mask of a unit: 223 (relay 6 on) for units 2 to 5, 255
// for the others.
int16_t DefaultRelayMask(int16_t unit);

// The rule on one member, for gEditTechno's machiningUnit.
void SetupSpindleRelays(const SpindleSectionMember& member);

// The members whose windows exist.
void SetupRel7SpindleRelays();
void SetupTurningSpindleRelays();
void SetupStlSpindleRelays();
void SetupStlTurningSpindleRelays();
