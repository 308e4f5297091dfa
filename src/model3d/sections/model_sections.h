// A model drawing: the top view (section 0) holds the outline, section lines
// (type 24) across it mark the cross-sections, and each section's profile is
// drawn in the sectional view with the section's number. This module keeps
// the model's view state, the frame elements (sections A and E, side limits,
// horizon), the ordered section list and the switch between the two views.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/element_record.h"

// Section numbers of the section-number word.
constexpr int16_t kSectionTopView = 0;
constexpr int16_t kSectionA = 1;
constexpr int16_t kSectionE = 2;
constexpr int16_t kSectionSideLimit = -1000;
constexpr int16_t kSectionHorizon = -2000;
constexpr int32_t kSectionPlacedBase = 10000;
constexpr int32_t kSectionInterpolatedBase = 10;
// The most sections a model holds.
constexpr int32_t kMaxModelSections = 1000;

// ComputeDrawingLimits selections: layers 1 to 8 of the top view, and of the
// current section.
constexpr int16_t kLimitsTopView = 4351;
constexpr int16_t kLimitsThisSection = 5375;

// ResetModel3dState (model3d/state.h) puts them back as at program start.
// Bounding box of the top view (or of a section) as the model commands last
// measured it; an empty selection leaves min 2e9 and max -2e9.
inline int32_t gModelLimitMinX = 2000000000, gModelLimitMinY = 2000000000;
inline int32_t gModelLimitMaxX = -2000000000, gModelLimitMaxY = -2000000000;
// Smallest and largest X where the top view meets the current section line.
inline int32_t gSectionCutMinX = 2000000000, gSectionCutMaxX = -2000000000;
// Y of sections A and E as last placed.
inline int32_t gSectionRangeMinY = 0, gSectionRangeMaxY = 0;
// The live sections (number above 0) by section-line Y, 1-based (entry 0
// unused), and their count.
inline std::vector<int32_t> gModelSectionList(1, 0);
inline int16_t gModelSectionCount = 0;

// 0 plain drawing, -1 top view of a model, -2 sectional view.
int16_t ModelViewCode();
// Sets the view-code words new elements take from the current view.
void SyncModelViewCode();

// After a drawing was loaded (hasModelSections -1 for a model drawing): the
// model state from the file, shown in the top view, with the section
// counters recounted from the section lines.
void AdoptLoadedModelState(int16_t hasModelSections);

// The long name of a section number ("Schnitt A", "Schnitt Z3", ...).
std::string SectionLongName(int32_t section);

// Fills gModelSectionList and gModelSectionCount.
void CollectModelSections(std::vector<int32_t>& list);

// The top view's (kLimitsTopView) or the current section's extent into the
// gModelLimit values; also the range where a section may be placed by hand.
void MeasureModelLimits(int16_t selection);
bool ModelLimitsEmpty();

// Mode 0 places sections A and E at the top view's Y extent, mode 1 the
// outer side limits and the horizon of the sectional view.
void UpdateModelSectionFrame(int16_t mode, int16_t& error);
// What cuts along many section lines in a row share: the top view's records
// and the two inner side limits, gathered at the first cut.
struct SideLimitCache {
  bool ready = false;
  std::vector<std::pair<int32_t, ElementRecord>> topView;
  std::vector<int32_t> limits;
};
// Narrows gSectionCutMinX/MaxX (the caller sets their start values) by the
// top view at sectionY and writes the two inner side limits there.
void UpdateSectionSideLimits(int32_t sectionY, int16_t& error, SideLimitCache* cache = nullptr);
// Tools 1069 and 1129.
void ToggleModelSectionalView();
// Enables the model tools of the command bar for the view shown.
void UpdateModelSectionTools();

// Y of the last live section line with that number; false when none.
bool FindSectionLineY(int32_t section, int32_t& y);
// Writes r at gElementCount and commits it; false when the store refused.
bool AppendModelElement(const ElementRecord& r, int16_t& error);
