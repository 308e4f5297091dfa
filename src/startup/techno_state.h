// The three default technologies a new technology starts from (standard
// milling, STL milling, STL turning; startup/techno_defaults.h loads and
// saves them). Values with one copy beside gStartup, apart from
// startup/state.h so that a change of the technology record rebuilds only
// what uses technologies. ResetStartupState resets them.
#pragma once
#include "core/records/techno_record.h"

struct StartupTechnoDefaults {
  TechnoRecord mill, stlMill, stlTurn;
};
inline StartupTechnoDefaults gStartupTechno;

inline auto& gTechnoDefaultMill = gStartupTechno.mill;
inline auto& gTechnoDefaultStlMill = gStartupTechno.stlMill;
inline auto& gTechnoDefaultStlTurn = gStartupTechno.stlTurn;
