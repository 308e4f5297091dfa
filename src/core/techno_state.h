// Global state of the core's technology tables: the technologies and the
// additional technologies of the drawing, the switching points of the linked
// program and the records the dialogs edit. Apart from core/state.h, so that
// a change of the technology record rebuilds only what uses technologies.
// ResetCoreState resets them with the rest of the core.
#pragma once
#include <cstdint>
#include <vector>

#include "core/records/techno_record.h"

// The used part of each table is 1 .. counter - 1.
inline std::vector<TechnoRecord> gTechnoTable(100);
inline int16_t gTechnoCount = 1;
inline int16_t gTechnoTableHasRoom = -1;
inline std::vector<AddTechnoRecord> gAddTechnoTable(2048);
inline int16_t gAddTechnoCount = 1;
inline std::vector<AddTechnoPointRecord> gAddTechnoPoints(2048);
inline int16_t gAddTechnoPointCount = 1;
// 0 once a link found more switching points than gAddTechnoPoints holds.
inline int16_t gAddTechnoPointsHaveRoom = -1;
// The record a new additional technology starts from.
inline AddTechnoRecord gAddTechnoDefault = MakeAddTechnoDefault();
// The technology being edited in a technology dialog.
inline TechnoRecord gEditTechno;
