// Status panels and coordinate-input modes.
#include "core/services/status_bar.h"

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"

namespace {

void WritePanel(int32_t panel, const std::string& text) {
  gStatusPanelTexts[static_cast<size_t>(panel - kPanelTitle)] = text;
  Ui().SetStatusPanel(panel, text);
}

}  // namespace

void SetStatusTitle(const std::string& text) { WritePanel(kPanelTitle, text); }

void SetStatusPrompt(const std::string& text) { WritePanel(kPanelPrompt, text); }

void SetStatusTitleAndPrompt(const std::string& title, const std::string& prompt) {
  WritePanel(kPanelTitle, title);
  WritePanel(kPanelPrompt, prompt);
}

void SetStatusInfo(const std::string& text) { WritePanel(kPanelInfo, text); }

void ShowCncEditorPosition(int32_t line, int32_t column) {
  WritePanel(kPanelInfo, FormatResText1(texts::kLineNumber, std::to_string(line)) + "    " +
                             FormatResText1(texts::kColumnNumber, std::to_string(column)));
}

std::string GetStatusPanelText(int32_t panel) {
  if (panel < kPanelTitle || panel > kPanelInfo) return "";
  return gStatusPanelTexts[static_cast<size_t>(panel - kPanelTitle)];
}

int16_t IsCoordinateModeAllowed(int16_t mode) {
  // Bits each mode needs: absolute 1 or relative 2, with cartesian 4 or polar 8.
  static constexpr int16_t kRequired[4] = {1 + 4, 2 + 4, 1 + 8, 2 + 8};
  if (mode < 0 || mode > 3) return 0;
  return (gCoordinateModeMask & kRequired[mode]) == kRequired[mode] ? int16_t{-1} : int16_t{0};
}

namespace {

struct CoordinateBoxTexts {
  int32_t caption, toolTipXy, toolTipXz;
};
constexpr CoordinateBoxTexts kCoordinateBoxTexts[4] = {
    {texts::kCartesianAbsoluteCaption, texts::kCartesianAbsoluteXY, texts::kCartesianAbsoluteXZ},
    {texts::kCartesianRelativeCaption, texts::kCartesianRelativeXY, texts::kCartesianRelativeXZ},
    {texts::kPolarAbsoluteCaption, texts::kPolarAbsoluteAngleLength, texts::kPolarAbsoluteAngleLength},
    {texts::kPolarRelativeCaption, texts::kPolarRelativeAngleLength, texts::kPolarRelativeAngleLength},
};

}  // namespace

int32_t CoordinateBoxCaption(int16_t mode) {
  return mode >= 0 && mode <= 3 ? kCoordinateBoxTexts[mode].caption : 0;
}

int32_t CoordinateBoxToolTip(int16_t mode, bool sectionXz) {
  if (mode < 0 || mode > 3) return 0;
  return sectionXz ? kCoordinateBoxTexts[mode].toolTipXz : kCoordinateBoxTexts[mode].toolTipXy;
}

int16_t SelectNextCoordinateMode(int16_t mode) {
  // Four steps visit every mode once; a mode outside 0..3 (which the walk
  // never meets again) then comes back unchanged when none is allowed.
  int16_t m = mode;
  for (int step = 0; step < 4; ++step) {
    m = static_cast<int16_t>((((m + 1) % 4) + 4) % 4);
    if (m == mode || IsCoordinateModeAllowed(m)) return m;
  }
  return mode;
}

int16_t IsParameterDialogFunction() {
  // The commands that open a parameter dialog first.
  static constexpr int32_t kDialogFunctions[] = {
      kCmdCircularArray, kCmdChangeProperties, kCmdPathCorrection, kCmdSymbolLoad, kCmdExternalGear, kCmdInternalGear,
      kCmdRack, kCmdPolyLayerSelect, kCmdHatch, kCmdSectionInterpolation, kCmdPocket, kCmdAutoTrimExtendFollow,
      kCmdThin, kCmdRound, kCmdChamfer, kCmdRoundSelective, kCmdChamferSelective, kCmdThread, kCmdPictureLoad,
  };
  if (gPreviousCadFunction == 0) return -1;
  for (int32_t id : kDialogFunctions)
    if (gPreviousCadFunction == id) return -1;
  return 0;
}

int16_t GetZarnParaTabPage(const std::string& selectedTabCaption) {
  struct TabPage {
    int32_t textId;
    int16_t page;
  };
  static constexpr TabPage kPages[] = {{5080, 0}, {5081, 1}, {5082, 2}, {5083, 3}, {5288, 4},
                                       {5086, 5}, {5087, 6}, {5085, 7}, {5088, 8}};
  for (const TabPage& p : kPages)
    if (selectedTabCaption == LoadResText(p.textId)) return p.page;
  return 0;
}

void DoNothing() {}
