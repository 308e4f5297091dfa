// What every drawing reader shares: the version detector, the information
// texts, the text table's advance, the fix-ups after a load (symbol part
// counters, technology safety distance and relay masks) and the view refresh
// after a load.
#pragma once
#include <cstdint>
#include <string>

#include "core/text/strings.h"

// Results of DetectDrawingFileVersion besides 1..9: written by a newer
// program, and versions 3 to 5 with the drawing kind word -1.
constexpr int16_t kDrawingVersionNewer = 0;

// 1 keyword text, 2 version 2, 3..8 versions 3 to 8, 9 the current format, 0
// current magic with a newer version word, -3..-5 versions 3..5 that can't be
// loaded. Reads only; a file that cannot be opened reads as zero bytes (1).
int16_t DetectDrawingFileVersion(const std::string& path);

// The neutral information texts: "BEARBEITER", today, "BEARBEITER LETZTE
// ÄNDERUNG", today, "DATUM AUSDRUCK".
void ResetDrawingInfoTexts();

// After a text was stored at gTextTable(gTextCount): the next slot, and the
// table marked full (gTextTableHasRoom = 0) once all 499 slots are in use.
void AdvanceTextCount();
// Stores a text a reader read into the next slot and advances. A text that
// finds the table full is dropped (false) and the load counts as one in part
// (gDrawingLoadedInPart); the first one dropped in a load shows
// "Textspeicher voll !!" (overflowReported remembers that).
bool StoreLoadedText(const std::string& text, bool& overflowReported);

// The number the next model section of a loaded drawing gets: one more than
// the count of rising section numbers met in store order (1 when the drawing
// holds no model sections).
int16_t NextSectionNumberAfterLoad(bool hasModelSections);

// Symbol part counters must run 1, 2, 3 ... on consecutive records.
void RepairSymbolPartCounters();
void ValidateLoadedSymbolParts();
// One common safety distance for every technology, then the relay masks.
void NormalizeLoadedTechnologies();
void ConvertTechnoRelayMasks();
// The relay-mask conversions of files older than version 750.
int16_t ConvertOldRelayMask(int16_t mask);
int16_t ConvertOldSwitchRelayMask(int16_t mask);

// Brings the main window up to date after a drawing was loaded or replaced.
void RefreshViewAfterLoad();

// "Datei kann nicht geladen werden!" (or why, which names the file and what
// was found in it) and the newer-version warning, each in a warning box
// titled "talvo75 Fehler".
void ShowCannotLoadDrawingMessage(const std::string& why = "");
void ShowNewerVersionMessage();
// The warning after a drawing that was loaded only in part: it is shown
// without a name, so that a save asks for one. cause (a full store's text)
// goes first in the same box; a load that failed after it shows the cause
// alone (loaded false).
void ShowDrawingLoadedInPartMessage(const std::string& cause = "", bool loaded = true);
// The cannot-load warning naming the file, for a path that names no file.
void ShowCannotLoadFileMessage(const std::string& path);

// Leaves an empty drawing after a file that could not be loaded: the stores
// emptied, the tables and counters as for a new drawing, the information
// texts neutral, and the main window's side of a new drawing.
void ClearDrawingAfterFailedLoad();
