// The closing message of the foreign-format imports.
#include "files/import_outcome.h"

#include <algorithm>
#include <vector>

#include "core/path_helpers.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

// Turns the kinds an import left out into one line of text and shows it in a single message box.
// ReportImportOutcome formats that line first, joins the parts that apply with a blank line
// between them, and shows no box when every part is empty.
constexpr size_t kKindsShown = 10;

}  // namespace

std::string FormatImportSkips(const ImportSkips& skips) {
  std::vector<std::pair<std::string, int64_t>> kinds;
  size_t unnamed = 0;
  for (const auto& [name, count] : skips) {
    if (count <= 0) continue;
    // Names are unique in the map, so this adds at most one, however large the entry's own count
    // is.
    if (name.empty()) ++unnamed;
    else kinds.emplace_back(name, count);
  }
  // The map yields names in ascending order; a plain sort could lose that order among equal
  // counts.
  std::stable_sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string out;
  const size_t shown = std::min(kinds.size(), kKindsShown);
  for (size_t i = 0; i < shown; ++i) {
    if (!out.empty()) out += ", ";
    out += std::to_string(kinds[i].second) + " " + kinds[i].first;
  }
  // With 12 named kinds and the unnamed one this gives 12 - 10 + 1 = 3.
  const size_t more = kinds.size() - shown + unnamed;
  if (more > 0) {
    if (!out.empty()) out += ", ";
    out += FormatResText1(texts::kMoreKinds, std::to_string(more));
  }
  return out;
}

void ReportImportOutcome(const std::string& path, bool nothingImported, const ImportSkips& skips, int32_t titleText,
                         const std::string& note) {
  const std::string list = FormatImportSkips(skips);
  std::string text;
  if (nothingImported) text = FormatResText1(texts::kNothingRead, GetFileNamePart(path));
  if (!list.empty()) text += (text.empty() ? "" : "\n\n") + FormatResText1(texts::kNotTaken, list);
  if (!note.empty()) text += (text.empty() ? "" : "\n\n") + note;
  if (text.empty()) return;
  ShowMessageBox(text, kMbOk | (nothingImported ? kMbIconExclamation : kMbIconInformation), LoadResText(titleText));
}
