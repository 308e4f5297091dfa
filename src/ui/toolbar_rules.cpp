// Band-kind rules, toolbar names and the band-list operations.
#include "ui/toolbar_rules.h"

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "ui/icon_bar.h"
#include "ui/section_bars.h"

// Holds the decisions behind the customise dialog and the band changes that follow from them.
// Every function works on the model or band it is given and keeps no state. A typed name should
// pass CheckToolbarName before it reaches AddUserToolbar or RenameBand, which take the caption
// unchecked.
bool ListedInBandList(const CommandBand& band) {
  return !band.caption.empty() && band.name != kBandDummyIconMenu && band.name != kBandSectionDummyIconMenu;
}

BandButtons ButtonsForBandKind(int16_t kind) {
  switch (kind) {
    case 0:
    case 3: return BandButtons::kReset;
    case 1:
    case 2: return BandButtons::kRenameAndDelete;
    default: return BandButtons::kUnchanged;
  }
}

// On refusal accepted stays untouched. All bands are compared, so a band's own present caption is
// refused as well.
int32_t CheckToolbarName(const CommandBarModel& bar, const std::string& typed, std::string& accepted) {
  const std::string name = TrimBlanks(typed);
  if (name.empty()) return texts::kNameMissing;
  for (int32_t i = 0; i < bar.BandCount(); ++i)
    if (bar.BandAt(i).caption == name) return texts::kNameInUse;
  accepted = name;
  return 0;
}

CommandBand& AddUserToolbar(CommandBarModel& bar, const std::string& caption) {
  std::string name;
  // Takes the lowest free number: with bUserToolbar1 and bUserToolbar3 present, the new band
  // becomes bUserToolbar2.
  for (int32_t n = 1;; ++n) {
    name = "bUserToolbar" + std::to_string(n);
    if (bar.FindBand(name) == nullptr) break;
  }
  CommandBand& band = bar.AddBand(name);
  band.caption = caption;
  band.type = kBandNormal;
  band.dock = kDockTop;
  band.kind = kUserToolbarKind;
  band.flags = kUserToolbarFlags;
  // The new band already has kind 1, so the loop switches its customise switch off too.
  for (int32_t i = 0; i < bar.BandCount(); ++i) {
    CommandBand& other = bar.BandAt(i);
    if (other.kind == 1 || other.kind == 2) other.customize = false;
  }
  bar.RecalcLayout();
  return *bar.FindBand(name);
}

bool RenameBand(CommandBarModel& bar, const std::string& bandName, const std::string& caption) {
  CommandBand* band = bar.FindBand(bandName);
  if (band == nullptr) return false;
  band->caption = caption;
  bar.RecalcLayout();
  return true;
}

bool DeleteBandAfterAsking(CommandBarModel& bar, const std::string& bandName) {
  CommandBand* band = bar.FindBand(bandName);
  // Other kinds are turned away before any question appears.
  if (band == nullptr || (band->kind != 1 && band->kind != 2)) return false;
  bar.SetInterfaceText(9, FormatResText1(texts::kReallyDeleteToolbar, band->caption));
  const int16_t answer = ShowMessageBox(bar.InterfaceText(9), kMbYesNo | kMbIconQuestion, bar.InterfaceText(8));
  if (answer != kAnswerYes) return false;
  bar.RemoveBand(bandName);
  bar.RecalcLayout();
  return true;
}
