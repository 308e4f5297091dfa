// The wizard's state: which sequence runs, the page on show, one answer per
// page, the history of the pages left by Next, and what the pages found out.
// It lives as long as the program; closing the wizard resets only the history
// and the saved tool states, so a later run preselects the earlier answers.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kWizardKindCommissioning = "Inbetriebnahme";
inline constexpr const char* kWizardKindPartDesign = "Zeichnung";
// Page numbers run from 0 to this bound minus one.
inline constexpr int32_t kWizardPageSlots = 132;

// "Inbetriebnahme" or "Zeichnung", compared exactly.
inline std::string gWizardKind;
// The page on show; every show procedure sets it first.
inline int32_t gWizardPage = 0;
// One answer per page number: the option index or the list position (-1 none).
// Read and written through WizardAnswer/SetWizardAnswer, which ignore page
// numbers outside 0 .. 131.
inline std::array<int16_t, kWizardPageSlots> gWizardAnswers{};
// Slot 0 holds no page; the pages left by Next follow, the latest last.
inline std::vector<int32_t> gWizardHistory{0};
// Put directly before every picture file name (ends with the separator).
inline std::string gWizardPictureFolder;
// The window's place on the screen in pixels; dragging the window writes it.
inline int32_t gWizardLeft = 0;
inline int32_t gWizardTop = 0;
// Set once a starter placed the window; later runs keep the last place.
inline bool gWizardPlaced = false;
// Enabled flag (-1 enabled) per tool id of the main bars, given back on close.
inline std::map<int32_t, int16_t> gWizardToolStates;

// Results that Next records.
inline std::string gWizardModel;        // "Modell 1" .. "Modell 10"
inline int16_t gWizardSerialNumber = 0; // -1: the machine has a serial number
inline int16_t gWizardPort = 0;         // 1 .. 4 for COM1 .. COM4, 0 before a choice
inline std::string gWizardSpindleKind;  // "Metabo", "Schnellfrequenzspindel", "Drehstromspindel", "Andere"
inline int32_t gWizardShapeType = 0;    // element type of the chosen shape

// Test results (-1 true, 0 false) that the test pages write.
inline int16_t gWizardControllerFound = 0;
inline int16_t gWizardPort1Tried = 0;
inline int16_t gWizardPort2Tried = 0;
inline int16_t gWizardPort3Tried = 0;
inline int16_t gWizardPort4Tried = 0;
inline int16_t gWizardTestStopped = 0;
inline int16_t gWizardSpindleRelay = 0;  // 6 or 2 after a completed spindle test
inline int16_t gWizardSavedOutputs = 0;  // the output byte before the spindle test
// -1 when the spindle test could not switch the relays off again.
inline int16_t gWizardSpindleOffFailed = 0;

// -1 while a machine job of the wizard runs: navigation is refused then.
inline int16_t gWizardMachineBusy = 0;

// 0 for a page number outside 0 .. 131.
int16_t WizardAnswer(int32_t page);
// Ignored for a page number outside 0 .. 131.
void SetWizardAnswer(int32_t page, int16_t answer);
// The upper bound of the history: 0 when no page lies on it.
int32_t WizardHistoryUpper();

// Everything back to the program's start (tests).
void ResetWizardState();
