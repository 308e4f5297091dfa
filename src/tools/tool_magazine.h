// The tool magazine window's working copies of the milling and the turning
// magazine (places 1 to 20 each), the selected place of each tab, and what
// a place shows, loads, loses and hands over to gMillingTools and
// gTurningTools.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "files/legacy/state.h"
#include "sim/tool_profile.h"

// The two tabs: index 0 milling ("Fräsen"), 1 turning ("Radeza"); also the
// magazine kind of the files.
constexpr int16_t kMillingMagazine = 0;
constexpr int16_t kTurningMagazine = 1;

// Why a tool file did or did not go into a place.
enum class MagazineLoad { Loaded, NoPlace, Unreadable };

struct ToolMagazineCopies {
  std::array<MillingToolRecord, kMagazinePlaces + 1> milling{};
  std::array<TurningToolRecord, kMagazinePlaces + 1> turning{};
  std::array<int16_t, 2> selected{0, 0};  // 0 none, else 1..20

  // Copies of the global magazines, no place selected.
  static ToolMagazineCopies FromGlobals();

  // A place holds a tool when its name is not empty.
  bool HoldsTool(int16_t tab, int16_t place) const;
  // The two columns of a row: "T" and the place, and the trimmed name or
  // "unbenutzt".
  static std::string RowNumber(int16_t place);
  std::string RowName(int16_t tab, int16_t place) const;

  // Reads the tool file into the tab's selected place (values the file lacks
  // stay, the place's file becomes path). A file that cannot be read is
  // refused and the place stays as it was; err gets the system's reason.
  // The file's kind is not checked: a turning tool file in a milling place
  // gives its name and path and leaves the place's milling numbers, and the
  // other way round.
  MagazineLoad LoadToolFile(int16_t tab, const std::string& path, int* err = nullptr);
  // Empties the tab's selected place.
  void RemoveTool(int16_t tab);
  // Hands the tab's 20 places to its global magazine.
  void TakeOver(int16_t tab) const;
  // The default magazine file of the tab's kind: "Default.mgz" in the
  // milling or turning tool folder.
  static std::string DefaultMagazinePath(int16_t tab);
  // TakeOver, then writes the tab's default magazine file (the other kind's
  // file is not touched); false (err errno) when it could not be written.
  bool SaveDefaultMagazine(int16_t tab, int* err) const;

  // The preview of the tab's selected place: its tool as stored, or an
  // empty box when the place is empty or none is selected.
  void DrawSelected(const ToolPicture& picture, int16_t tab) const;
};
