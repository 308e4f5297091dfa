// What taking a machining record over into the open technology dialog
// writes: the target dialog by working mode and technology class, the
// controls in the order a user would fill them (tool diameter, infeeds by
// the target's rules, the record's labels and remark, the feed), and where
// the record's id goes. The window side (frmDBWSuchen) carries it out.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/techno_record.h"
#include "platform/machining_db.h"

struct TakeOverWrite {
  enum class Kind : uint8_t {
    Field,           // numeric field: focus, text; checked when the focus moves on
    FieldUnfocused,  // numeric field: text only
    Caption,         // label
    Text,            // text box
  };
  Kind kind = Kind::Field;
  std::string control;
  std::string text;
  bool operator==(const TakeOverWrite&) const = default;
};

struct MachiningTakeOver {
  // "frmTechnoRel7", "frmTechnoZudida", "frmTechnoSTL", "frmTechnoSTLZudida".
  std::string dialog;
  // Empty (and no id stored) when the STL dialog shows neither pass's tab.
  std::vector<TakeOverWrite> writes;
  bool finishingPass = false;  // the id goes to the STL finishing pass
  int32_t id = 0;
};

// The dialog that receives a take-over for technology t.
std::string MachiningTakeOverDialog(const TechnoRecord& t, int16_t latheMode);

// The take-over of record r into the dialog for t. toolChanger: the diameter
// field holds a tool number and is left alone. stlTab: the selected tab of
// an STL dialog (0 roughing, 1 finishing, others neither).
MachiningTakeOver PlanMachiningTakeOver(const MachiningRecord& r, const TechnoRecord& t, int16_t latheMode,
                                        bool toolChanger, int32_t stlTab);

// The record's id into the technology (the finishing pass's for that pass).
void StoreTakenOverId(const MachiningTakeOver& plan, TechnoRecord& t);

// Hundredths as the fields show numbers: decimal point, no trailing zeros
// ("12.5", "3", "-0.05").
std::string TakeOverNumber(int64_t hundredths);
