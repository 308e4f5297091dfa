/*
 * Turns the machine's equipment and the main window's mode into a list of control names with a
 * shown flag, the spindle frame's caption and the jog buttons' labels. CurrentManualLayoutInputs
 * copies the global settings into a plain struct, and ManualWindowLayout works from that struct
 * alone, so a layout can be worked out for a machine that is not at hand. The list is a sequence
 * and not a map: a name may occur twice and the later entry wins, so the exceptions for a lathe or
 * a simpler controller have to follow the general rules.
 */
#include "machine/manual/manual_layout.h"

#include "core/mode_state.h"
#include "core/text/text_ids.h"
#include "machine/link/function_state.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"
#include "startup/state.h"

ManualLayout ManualWindowLayout(const ManualLayoutInputs& in) {
  ManualLayout out;
  auto set = [&out](const char* name, bool shown) { out.visible.emplace_back(name, shown); };
  set("cmdZarnWZL", in.toolChanger || in.lengthCorrectionMounted);
  set("cmdStromlosCAchse", (in.cAxisType == 1 && in.cAxisActivated) || (in.cAxisType == 0 && in.servoCAxisActivated));

  // The spindle unit: P the C position and direction, R the speed.
  struct Unit {
    int32_t caption;
    bool position, speed;
  };
  // Indexed by unitKind, so the order of the rows is fixed: kind 2 shows neither position nor
  // speed, kind 3 the speed alone.
  static const Unit kUnits[] = {{5282, true, true},  {5264, true, true},  {4009, false, false}, {5348, false, true},
                                {5349, false, true}, {5350, false, true}, {0, false, false}};
  // A kind outside 0 to 6 would read past the table. It adds no spindle entries and leaves the
  // caption id at 0.
  if (in.unitKind >= 0 && in.unitKind <= 6) {
    const Unit& u = kUnits[in.unitKind];
    out.spindleCaptionId = u.caption;
    if (in.unitKind == 6) out.customCaption = "Kundenspezifische BAE";
    for (const char* p : {"Label3", "sidbSpindlePos", "Label4", "optSpindleDir(0)", "optSpindleDir(1)"})
      set(p, u.position);
    for (const char* r : {"Label1(9)", "sidbSpindleRPM", "lblUnit(5)"}) set(r, u.speed);
    set("sschkSpindleOn", true);
  }

  const bool runnable = in.mainWindowMode != 0;
  set("cmdZarnRun", runnable);
  set("cmdZarnTeachIn", runnable);
  set("chkSelWheel", in.capability2000);

  const char* millOnly[] = {"lblAxis(1)", "lblYKoord", "lblAxis(3)", "lblUKoord", "lblAxis(4)", "lblCKoord",
                            "cmdZarnAnreissen", "sscmdZarnHoch", "sscmdZarnRunter", "sscmdZarnPlus",
                            "sscmdZarnMinus", "Label2(2)", "Label2(3)", "sscmdCAchseLinks", "sscmdCAchseRechts",
                            "cmdAntastOnOff"};
  for (const char* m : millOnly) set(m, !in.lathe);
  // The probe controls are listed even when this is false, so that ones shown by an earlier layout
  // are hidden again.
  const bool probe = !in.lathe && in.probingOn;
  for (const char* p : {"sscmdAntastXMinus", "sscmdAntastXPlus", "sscmdAntastYMinus", "sscmdAntastYPlus",
                        "sscmdAntastZ", "lblAntast(1)", "sidbAntastDurchmesser", "lblUnit(7)"})
    set(p, probe);
  // Overrides the first entry of the list: a lathe with a tool changer has cmdZarnWZL shown there
  // and hidden here.
  if (in.lathe) set("cmdZarnWZL", false);
  set("fraSpindel", true);
  set("cmdToolMeasure", in.lathe && in.toolMeasureMode && (in.fixedToolCorrection || in.toolChanger));
  set("lblAxis(5)", false);
  set("lblAKoord", false);

  // A controller without the spindle and C-axis generation has none of it.
  for (const char* r : {"sschkRelais(6)", "sschkRelais(7)", "lblRelaisText(6)", "lblRelaisText(7)"}) set(r, true);
  // Has to come last, because it takes back entries made above: a mill has just had lblAxis(4) and
  // the C jog buttons shown, and fraSpindel and the two relays were shown for every machine.
  if (!in.capability2000) {
    for (const char* c : {"fraSpindel", "lblAxis(4)", "lblCKoord", "Label2(3)", "sscmdCAchseLinks",
                          "sscmdCAchseRechts", "cmdStromlosCAchse", "sschkRelais(6)", "sschkRelais(7)",
                          "lblRelaisText(6)", "lblRelaisText(7)"})
      set(c, false);
  }
  return out;
}

// A lathe gets four entries and a mill ten, so go by the control name and not by a position in the
// list. The six buttons absent for a lathe are those ManualWindowLayout hides there.
std::vector<ManualJogLabel> ManualJogLabels(bool lathe) {
  if (!lathe)
    return {{"ZarnLinks", "X-", texts::kJogXLeft},      {"ZarnRechts", "X+", texts::kJogXRight},
            {"ZarnZurueck", "Y+", texts::kJogYBack},    {"ZarnVor", "Y-", texts::kJogYForward},
            {"ZarnHoch", "Z+", texts::kJogZUp},         {"ZarnRunter", "Z-", texts::kJogZDown},
            {"ZarnPlus", "U+", texts::kJogURight},      {"ZarnMinus", "U-", texts::kJogULeft},
            {"CAchseRechts", "C+", texts::kJogCRight}, {"CAchseLinks", "C-", texts::kJogCLeft}};
  // Left and right move the controller's X, the lathe's Z; up moves the
  // controller's Z down, which the display shows as a smaller diameter.
  return {{"ZarnLinks", "Z-", texts::kJogLatheZLeft},
          {"ZarnRechts", "Z+", texts::kJogLatheZRight},
          {"ZarnZurueck", "X-", texts::kJogLatheXSmaller},
          {"ZarnVor", "X+", texts::kJogLatheXLarger}};
}

ManualLayoutInputs CurrentManualLayoutInputs() {
  ManualLayoutInputs in;
  in.lathe = gMachineIsLathe == -1;
  in.capability2000 = (gZarnFeatureFlags & 0x2000) != 0;
  in.toolChanger = gToolChangerOn != 0;
  in.fixedToolCorrection = gToolCorrectionMemoryOn != 0;
  in.lengthCorrectionMounted = gToolLengthSensorMounted != 0;
  // The setting is a number and not a -1/0 flag: any value but 1 keeps cmdToolMeasure hidden.
  in.toolMeasureMode = gToolMeasureMode == 1;
  in.cAxisType = gZarnCAxisType;
  in.cAxisActivated = gCAxis.activated != 0;
  in.servoCAxisActivated = gHighPowerCAxis.activated != 0;
  in.probingOn = gProbeOn != 0;
  in.mainWindowMode = gMainWindowMode;
  in.unitKind = gMachiningUnit;
  return in;
}
