// Which controls of the manual-control window are visible for the machine
// at hand: lathe or mill, the controller's capabilities, the machining unit,
// the tool and C-axis equipment and the main window's mode. Plain: the
// window applies the result by control name.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct ManualLayoutInputs {
  bool lathe = false;
  bool capability2000 = false;       // the controller's 0x2000 generation
  bool toolChanger = false;
  bool fixedToolCorrection = false;  // tool correction memory
  bool lengthCorrectionMounted = false;
  bool toolMeasureMode = false;
  int16_t cAxisType = 0;             // the controller's C-axis kind (1 high power)
  bool cAxisActivated = false;
  bool servoCAxisActivated = false;
  bool probingOn = false;
  int16_t mainWindowMode = 0;        // 0 none, 1 drawing, 2 CNC editor
  int16_t unitKind = 0;              // the machining unit 0..6
};

struct ManualLayout {
  // Control name and whether it is shown, in the order to apply.
  std::vector<std::pair<std::string, bool>> visible;
  // Caption of the spindle frame: a text id, or 0 to keep it; customCaption
  // for the kind whose name is no resource text.
  int32_t spindleCaptionId = 0;
  std::string customCaption;
};

ManualLayout ManualWindowLayout(const ManualLayoutInputs& in);

// A jog button's caption and tool tip: the axis it moves named as the
// position display names it, and the sign of the change the display shows.
// A lathe shows the controller's X as its Z and the controller's Z (negated,
// as a diameter) as its X, so the arrow buttons there read Z and X.
struct ManualJogLabel {
  // The button's name after its prefix ("ZarnLinks": sscmdZarnLinks in the
  // window, comZarnLinks in the older one).
  const char* control;
  const char* caption;
  int32_t tip;  // resource text
};
std::vector<ManualJogLabel> ManualJogLabels(bool lathe);
// The inputs from the settings and the link in force.
ManualLayoutInputs CurrentManualLayoutInputs();
