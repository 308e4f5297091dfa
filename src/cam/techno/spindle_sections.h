// The spindle and relay sections of the technology dialogs: when the user
// picks a machining unit, the speed controls that suit it are shown and both
// relay masks are replaced by the unit's default set (relay 6 switches the
// Metabo and the converter spindles). One rule; the dialogs differ only in
// the names of two controls and in how a converter spindle's speed shows.
#pragma once
#include <cstdint>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"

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

// The speed controls of a unit alone: speed label, field and unit label for
// the C axes and the converter spindles, the directions for the C axes only;
// the Metabo unit's hidden speed field holds 0. Units beyond 6 change nothing.
void ShowSpindleSpeedControls(const SpindleSectionMember& member, int16_t unit);

// What the fillers and the turning layout show of a stored technology: the
// speed controls of its unit, and for the units switched through relay 6
// (2 to 5) the relay when switchRelay6 (both masks get it on, both boxes the
// "on" tool tip), then both relay-6 boxes from the masks. The masks are
// otherwise kept.
void ShowSpindleSection(const SpindleSectionMember& member, TechnoRecord& r, bool switchRelay6);

// The speed a filler shows: the stored one, or for a technology without one
// the lowest of a C axis or the middle of the range in force (stored rounded,
// halves to even); then for the converter units the control voltage of that
// speed into the record and voltageField.
void FillSpindleSpeed(TechnoDialogModel& w, TechnoRecord& r, const char* voltageField);

// The members whose windows exist.
void SetupRel7SpindleRelays();
void SetupTurningSpindleRelays();
void SetupStlSpindleRelays();
void SetupStlTurningSpindleRelays();
