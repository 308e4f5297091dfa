// The windows and routines of other areas that the main window's commands
// open by name. Each name is declared here once and the callers use the
// constant; the program registers a handler for every name in kAll and checks
// at start-up that none is missing, so a command never ends in the
// not-available notice because a name was misspelt or forgotten.
#pragma once
#include <array>
#include <string_view>

namespace entry_point {

// Parameters menu and the display's dialogs.
inline constexpr std::string_view kFarbWahl2 = "frmFarbWahl2";
inline constexpr std::string_view kAnzeigeWahl = "frmAnzeigeWahl";
inline constexpr std::string_view kWarningEdit = "frmWarningEdit";
inline constexpr std::string_view kMachinePara = "frmMachinePara";
inline constexpr std::string_view kZarnPara = "frmZarnPara";
inline constexpr std::string_view kHinweisLoadParams = "frmHinweisLoadParams";
inline constexpr std::string_view kEditRelaisDINNames = "frmEditRelaisDINNames";
inline constexpr std::string_view kPcbOptionen = "frmPcbOptionen";
inline constexpr std::string_view kCadBeschriftung = "frmCadBeschriftung";
inline constexpr std::string_view kSearchPath2 = "frmSearchPath2";
inline constexpr std::string_view kImportPara = "frmImportPara";
inline constexpr std::string_view kSimWNP = "frmSimWNP";
inline constexpr std::string_view kSimSpeed = "frmSimSpeed";
// Tools and the machining database.
inline constexpr std::string_view kToolChange = "frmToolChange";
inline constexpr std::string_view kToolDesc = "frmToolDesc";
inline constexpr std::string_view kToolMagazine = "frmToolMagazine";
inline constexpr std::string_view kDBBearbeitung = "frmDBBearbeitung";
// Technology defaults.
inline constexpr std::string_view kTechnoRel7Def = "frmTechnoRel7Def";
inline constexpr std::string_view kTechnoSTLDef = "frmTechnoSTLDef";
inline constexpr std::string_view kTechnoSTLZudidaDef = "frmTechnoSTLZudidaDef";
// Files, printing, help.
inline constexpr std::string_view kPrinterPara = "frmPrinterPara";
inline constexpr std::string_view kPrintCncProgram = "PrintCncProgram";
inline constexpr std::string_view kFileInfo = "frmFileInfo";
// Machine side.
inline constexpr std::string_view kDetectZarnBaudRate = "DetectZarnBaudRate";
inline constexpr std::string_view kBohren = "frmBohren";
// Wizards.
inline constexpr std::string_view kWizardCommissioning = "frmWizard1.Inbetriebnahme";
inline constexpr std::string_view kWizardPartDesign = "frmWizard1.Zeichnung";
// The bars' customise mode.
inline constexpr std::string_view kEnterCustomizeMode = "frmCustomize.EnterCustomizeMode";
// The 3D views that a new drawing or a mode change closes.
inline constexpr std::string_view kSurfaceViewUnload = "frmSurfaceView.Unload";
inline constexpr std::string_view kOpenGLViewUnload = "frmOpenGLView.Unload";

inline constexpr std::array kAll = {
    kFarbWahl2,        kAnzeigeWahl,     kWarningEdit,        kMachinePara,       kZarnPara,
    kHinweisLoadParams, kEditRelaisDINNames, kPcbOptionen,    kCadBeschriftung,   kSearchPath2,
    kImportPara,       kSimWNP,          kSimSpeed,           kToolChange,        kToolDesc,
    kToolMagazine,     kDBBearbeitung,   kTechnoRel7Def,      kTechnoSTLDef,      kTechnoSTLZudidaDef,
    kPrinterPara,      kPrintCncProgram, kFileInfo,           kDetectZarnBaudRate, kBohren,
    kWizardCommissioning, kWizardPartDesign, kEnterCustomizeMode, kSurfaceViewUnload, kOpenGLViewUnload,
};

constexpr bool AllDistinct() {
  for (size_t i = 0; i < kAll.size(); ++i)
    for (size_t j = i + 1; j < kAll.size(); ++j)
      if (kAll[i] == kAll[j]) return false;
  return true;
}
static_assert(AllDistinct(), "an entry point is listed twice");

}  // namespace entry_point
