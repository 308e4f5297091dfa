// What the foreign-format imports tell the user when they finish: the kinds
// of entity or command they met but did not take over, each with its count,
// and a file from which they took nothing at all.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

// Kind name -> how often it was left out.
using ImportSkips = std::map<std::string, int64_t, std::less<>>;

// "182 HATCH, 60 ELLIPSE, 32 MTEXT": the most frequent kinds first (equal
// counts by name), at most ten, then how many kinds more; an empty name
// stands for kinds beyond the importer's count of distinct names.
std::string FormatImportSkips(const ImportSkips& skips);

// One message after an import: when nothing was imported, that the file
// holds nothing this program reads (and what it skipped); else, when
// anything was skipped, what; then the note, when there is one (what the
// reader saw of the file besides). Nothing to say shows nothing. titleText is
// the resource text of the box's title.
void ReportImportOutcome(const std::string& path, bool nothingImported, const ImportSkips& skips, int32_t titleText,
                         const std::string& note = {});
