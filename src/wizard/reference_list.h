// The reference points of the part design: the drawing's elements in store
// order, one entry per element or multi-part run, as the list shows them and
// as its click marks them (both use this one walk).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct WizardReferenceEntry {
  int32_t element;  // global index; for a run its last record
  int16_t type;
};

// Indices 1 .. gElementCount - 1 through the store's walk; deleted records and
// types with no title are left out, a run gives one entry.
std::vector<WizardReferenceEntry> CollectWizardReferenceEntries();
// The resource text id of a listed type's title, 0 for a type that is not listed.
int32_t WizardReferenceTitleId(int16_t type);
// The list's first entry, the drawing's zero point.
int32_t WizardReferenceZeroTitleId();
