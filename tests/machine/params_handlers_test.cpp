// The option handlers and the page enabling of the machine parameter dialog.
#include <gtest/gtest.h>

#include "core/services/status_bar.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/params/params_state.h"
#include "params_fixture.h"
#include "startup/state.h"

namespace {

class Handlers : public ZarnParaTest {
 protected:
  // Tests begin with a dialog that is loaded, filled and painted. Setting a value or a selection
  // through d.m also runs the coupled handler, while the focus and click handlers have to be
  // called by the test.
  void SetUp() override { Open(); }
};

// The range is 1 to 120 with both ends included. A refused value leaves acceptedWaitTime alone,
// shows one message and puts the focus back into the field.
TEST_F(Handlers, WaitTimeOutsideItsRangeIsRefusedAndKept) {
  d.m.SetValue("Check_EigeneRampe", -1);
  const struct {
    double value;
    bool taken;
  } cases[] = {{0, false}, {121, false}, {1, true}, {120, true}};
  for (const auto& c : cases) {
    // 7 lies within the range and differs from the tried values, so a kept value can be told from
    // a taken one. Focus and boxes are emptied because the previous round may have filled them.
    d.acceptedWaitTime = 7;
    d.m.focus.clear();
    ui.boxes.clear();
    d.m.SetValue("silgZeit", c.value);
    silgZeit_LostFocus(d);
    if (c.taken) {
      EXPECT_EQ(d.acceptedWaitTime, c.value);
      EXPECT_TRUE(ui.boxes.empty());
    } else {
      EXPECT_EQ(d.acceptedWaitTime, 7);
      ASSERT_EQ(ui.boxes.size(), 1u);
      // The literal is split after \x9F because the "e" that follows is itself a hex digit and
      // would be read as part of the escape.
      EXPECT_EQ(ui.boxes[0].prompt, "Zahleneingabe liegt au\xC3\x9F" "erhalb\ndes g\xC3\xBCltigen Bereichs !");
      EXPECT_EQ(ui.boxes[0].title, FormatResText1(texts::kErrorTitle, kProductName));
      EXPECT_EQ(d.m.focus, "silgZeit");
    }
  }
}

TEST_F(Handlers, OwnRampSwitchesBetweenRampListAndWaitTime) {
  d.m.SetValue("Check_EigeneRampe", -1);
  EXPECT_FALSE(d.m.At("cmbRampeBewegung").enabled);
  EXPECT_TRUE(d.m.At("silgZeit").enabled);
  d.m.SetValue("Check_EigeneRampe", 0);
  EXPECT_TRUE(d.m.At("cmbRampeBewegung").enabled);
  EXPECT_FALSE(d.m.At("silgZeit").enabled);
}

// Box 5 needs box 4: switching 5 on brings 4 along, and switching 4 off takes 5 with it. Switching
// 5 off leaves 4 as it is, so the coupling is not symmetrical.
TEST_F(Handlers, LookAheadAndSpoolerAreCoupled) {
  d.m.SetValue(Ix("SSCheck1", 4), 0);
  d.m.SetValue(Ix("SSCheck1", 5), -1);
  EXPECT_EQ(d.m.Value(Ix("SSCheck1", 4)), -1);
  d.m.SetValue(Ix("SSCheck1", 5), 0);
  EXPECT_EQ(d.m.Value(Ix("SSCheck1", 4)), -1);
  d.m.SetValue(Ix("SSCheck1", 5), -1);
  d.m.SetValue(Ix("SSCheck1", 4), 0);
  EXPECT_EQ(d.m.Value(Ix("SSCheck1", 5)), 0);
}

TEST_F(Handlers, CorrectionMemoryNoticeOnlyAfterThePaint) {
  ZarnParaDialog fresh;
  ZarnParaFormLoad(fresh);
  // The working set asks for the box to be on, so the fill itself sets it to -1. That must stay
  // silent; the message belongs to a later change to -1, and switching the box off is silent too.
  ParamField(WorkingMachineParams(), "FixedToolCorrection").Set(-1);
  InitFormZarnPara(fresh);
  EXPECT_TRUE(ui.boxes.empty());
  fresh.m.SetValue(Ix("SSCheck1", 6), 0);
  EXPECT_TRUE(ui.boxes.empty());
  fresh.m.SetValue(Ix("SSCheck1", 6), -1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, LoadResText(texts::kCorrectionStoreWarning));
  EXPECT_EQ(ui.boxes[0].title, LoadResText(texts::kAttentionCaps));
  EXPECT_EQ(ui.boxes[0].flags, 16);
}

TEST_F(Handlers, ToolMeasuringMethodOnlyOnALatheWithChangerOrMemory) {
  d.m.Select("Option4", 1);
  // Both boxes are cleared first, so that box 3 alone is what enables the frame on the lathe.
  d.m.SetValue(Ix("SSCheck1", 3), 0);
  d.m.SetValue(Ix("SSCheck1", 6), 0);
  EXPECT_FALSE(d.m.At("fraToolMeasureMode").enabled);
  d.m.SetValue(Ix("SSCheck1", 3), -1);
  EXPECT_TRUE(d.m.At("fraToolMeasureMode").enabled);
  // Box 3 is still on here: without the lathe it no longer counts, and the frame is greyed again.
  d.m.Select("Option4", 0);
  EXPECT_FALSE(d.m.At("fraToolMeasureMode").enabled);
  EXPECT_FALSE(d.m.At("fraZudidaRampe").enabled);
}

TEST_F(Handlers, SpecialFormatOnALatheKeepsYGreyed) {
  d.m.Select("Option4", 1);
  d.m.Select("Option1", 1);
  EXPECT_FALSE(d.m.At(Ix("sidbEdit1", 1)).enabled);
  EXPECT_TRUE(d.m.At(Ix("sidbEdit1", 2)).enabled);
  // The special format is left and chosen again after the lathe is switched off, so the enabling
  // of Y is decided anew for the other machine kind.
  d.m.Select("Option1", 0);
  d.m.Select("Option4", 0);
  d.m.Select("Option1", 1);
  EXPECT_TRUE(d.m.At(Ix("sidbEdit1", 1)).enabled);
}

TEST_F(Handlers, MachiningUnitsShowTheirPictureTextAndButton) {
  d.m.Select("optBAE", 2);
  EXPECT_EQ(d.m.Value("Image1"), 1077);
  EXPECT_FALSE(d.m.At("cmdBAEEinstellung").visible);
  EXPECT_EQ(d.m.At("Frame6").caption, LoadResText(texts::kMetaboSpindleUnit));
  // A search backwards from position 0 can match only at the start, so this checks how the notes
  // begin and leaves the rest of the text open.
  EXPECT_EQ(d.m.At("Label4").caption.rfind(
                LoadResText(texts::kUniversalMotorSpindle) + "\n\n" + LoadResText(texts::kHighPower), 0),
            0u);
  d.m.Select("optBAE", 6);
  EXPECT_FALSE(d.m.At("Image1").visible);
  EXPECT_FALSE(d.m.At("cmdBAEEinstellung").visible);
  EXPECT_EQ(d.m.At("Label4").caption, "");
  d.m.Select("optBAE", 5);
  EXPECT_FALSE(d.m.At("Image1").visible);
  EXPECT_TRUE(d.m.At("cmdBAEEinstellung").visible);
  EXPECT_EQ(d.m.At("Label4").caption.back(), '\n');
  cmdBAEEinstellung_Click(d);
  d.m.Select("optBAE", 0);
  cmdBAEEinstellung_Click(d);
  // The button opens the window that belongs to the selected unit, row 5 first and then row 0. The
  // whole list is compared, so a further host call by the opening or by a selection would fail
  // here too.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"frmParamDrehstromspindel", "frmParameterCAchse"}));
}

TEST_F(Handlers, OutputStageBackToInternalResetsThePulse) {
  d.m.Select("optEndstY", 1);
  EXPECT_TRUE(d.m.At("sidbEditEndstYImpuls").enabled);
  // 42 is a value the user could have typed; going back to row 0 must replace it with 3, not
  // merely grey the field.
  d.m.SetValue("sidbEditEndstYImpuls", 42);
  d.m.Select("optEndstY", 0);
  EXPECT_FALSE(d.m.At("sidbEditEndstYImpuls").enabled);
  EXPECT_EQ(d.m.Value("sidbEditEndstYImpuls"), 3);
}

TEST_F(Handlers, HandwheelDistancesFollowFactorAndStep) {
  d.m.SetValue("sidbAchseX", 0.005);
  d.m.Select("cmbHandradFaktorGrobX", 0);
  // The selection passes through row 1 so that it arrives at row 0 by a change. Row 0 of the
  // coarse list multiplies the step by 10: 0.005 * 10 = 0.05.
  d.m.Select("cmbHandradFaktorGrobX", 1);
  d.m.Select("cmbHandradFaktorGrobX", 0);
  EXPECT_DOUBLE_EQ(d.m.Value("sidbEditHandradWegGrobX"), 0.05);
  // A tab change recomputes them all.
  d.m.SetValue("sidbAchseZ", 0.01);
  d.m.Select("cmbHandradFaktorFeinZ", 3);
  // The step changes after the factor was chosen. Row 3 of the fine list multiplies by 8, so the
  // tab change must give 0.02 * 8 = 0.16; a distance left from the old step would be 0.08.
  d.m.SetValue("sidbAchseZ", 0.02);
  // The position in the tab strip is not the page number: tab 5 shows page 7, which is found
  // through the tab's caption.
  d.m.Select("TabStrip1", 5);  // "Optionen"
  TabStrip1_Click(d);
  EXPECT_TRUE(d.m.At(Ix("fraTabStrip1", 7)).visible);
  EXPECT_DOUBLE_EQ(d.m.Value("sidbEditHandradSchrittZ"), 0.02);
  EXPECT_DOUBLE_EQ(d.m.Value("sidbEditHandradWegFeinZ"), 0.16);
}

TEST_F(Handlers, TabCaptionsFindTheirPages) {
  EXPECT_EQ(GetZarnParaTabPage(LoadResText(texts::kOptionsTab)), 7);
  EXPECT_EQ(GetZarnParaTabPage(LoadResText(texts::kRadezaTab)), 6);
  // An unknown caption falls back to 0, which is also the number of the page with the travels.
  EXPECT_EQ(GetZarnParaTabPage("unbekannt"), 0);
}

TEST_F(Handlers, UAxisBoxesSetEachOther) {
  d.m.SetValue("ssckUAchseMontiert", -1);
  EXPECT_EQ(d.m.Value("ssckUAchseAktiviert"), -1);
  EXPECT_EQ(d.m.Value(Ix("SSCheck1", 0)), -1);
  EXPECT_TRUE(d.m.At("sidbAchseU").enabled);
  // Deactivating greys the step length but leaves the options frame and the mounting box usable,
  // so the axis can be switched on again.
  d.m.SetValue("ssckUAchseAktiviert", 0);
  EXPECT_FALSE(d.m.At("sidbAchseU").enabled);
  EXPECT_TRUE(d.m.At("fraOptionsU").enabled);
  EXPECT_TRUE(d.m.At("ssckUAchseMontiert").enabled);
  // A use other than "Drehzusatz" greys the mounting position.
  d.m.SetValue("ssckUAchseAktiviert", -1);
  d.m.Select("Option2", 1);
  EXPECT_FALSE(d.m.At("Combo6").enabled);
  // Enabling the whole page must not undo the greying that the chosen use demands.
  EnableReiterUAchse(d, -1);
  EXPECT_FALSE(d.m.At("Combo6").enabled);
}

TEST_F(Handlers, BacklashFieldsStayInStep) {
  // Index 0 is paired with X and index 1 with Z. One pair is set from each side, and OK then
  // stores hundredths: 0.25 becomes 25 and 0.5 becomes 50.
  d.m.SetValue(Ix("sidbSpiel", 0), 0.25);
  EXPECT_DOUBLE_EQ(d.m.Value("sidbAchsSpielX"), 0.25);
  d.m.SetValue("sidbAchsSpielZ", 0.5);
  EXPECT_DOUBLE_EQ(d.m.Value(Ix("sidbSpiel", 1)), 0.5);
  ASSERT_TRUE(Command2_Click(d, 0));
  EXPECT_EQ(ParamField(WorkingMachineParams(), "SpindleFailureX").Get(), 25);
  EXPECT_EQ(ParamField(WorkingMachineParams(), "SpindleFailureZ").Get(), 50);
}

TEST_F(Handlers, ReducedAxisSpeedIsCappedAt30) {
  d.m.SetValue("silgEditReduktionAchsen", 31);
  // Unlike the wait time, a value that is too high is replaced by the limit: 31 becomes 30.
  silgEditReduktionAchsen_LostFocus(d);
  EXPECT_EQ(d.m.Value("silgEditReduktionAchsen"), 30);
}

TEST_F(Handlers, PagesFourAndEightNeverTakeInput) {
  EXPECT_FALSE(d.m.EffectivelyEnabled("silgEditReduktionAchsen"));
  EXPECT_FALSE(d.m.At(Ix("optBAE", 3)).enabled);
  // A new fill must not switch these pages back on, so further controls are checked after it.
  InitFormZarnPara(d);
  EXPECT_FALSE(d.m.EffectivelyEnabled(Ix("optStromStufeX", 0)));
  EXPECT_FALSE(d.m.At("cmdBAEEinstellung").enabled);
}

TEST_F(Handlers, ReadOnlyViewLeavesOnlyTheSubWindowButtons) {
  DisableEditZarnPara(d);
  EXPECT_EQ(d.m.caption, LoadResText(texts::kZarnTitle) + LoadResText(texts::kCheckOnlyNoEditing));
  EXPECT_TRUE(d.m.EffectivelyEnabled("cmdAdvanced"));
  EXPECT_TRUE(d.m.EffectivelyEnabled("Command3"));
  EXPECT_FALSE(d.m.EffectivelyEnabled("fraEndschalter"));
  EXPECT_FALSE(d.m.EffectivelyEnabled("ckbHandrad"));
  EXPECT_FALSE(d.m.EffectivelyEnabled(Ix("SSCheck1", 0)));
}

TEST_F(Handlers, EveryCaptionTextExists) {
  for (const ZarnControl& c : d.m.Controls()) {
    // An id of 0 means that the control has no such text, so there is nothing to look up.
    if (c.textId != 0) {
      EXPECT_FALSE(LoadResText(c.textId).empty()) << c.name << " " << c.textId;
    }
    if (c.latheTextId != 0) {
      EXPECT_FALSE(LoadResText(c.latheTextId).empty()) << c.name;
    }
  }
}

}  // namespace

namespace {

TEST_F(Handlers, EveryParameterControlExistsAndTakesTheTableLimits) {
  for (const MachineParameter& p : MachineParameterTable()) {
    const std::string control = p.control;
    if (control.empty() || control == "optEndschMaxPos") continue;
    ASSERT_TRUE(d.m.Has(control)) << p.name << " " << control;
    const ZarnControl& c = d.m.At(control);
    // Edit fields carry their own limits, which must agree with the parameter table; a limit
    // changed in one place only fails here.
    if (c.kind == ZarnControlKind::Edit) {
      EXPECT_EQ(c.minimum, p.fieldMin) << control;
      EXPECT_EQ(c.maximum, p.fieldMax) << control;
    }
  }
}

TEST_F(Handlers, PageDefaultsRefillOnePageAndRunItsHandlers) {
  // Page 0: the travels of the chosen standard format.
  d.m.Select("Combo1", 5);
  // Rows 5 and 3 give 920, 1280 and 108, the travels that OK stores in hundredths as 92000, 128000
  // and 10800. The two selections are the input of this refill.
  d.m.Select("Combo2", 3);
  Command1_Click(d, 0);
  EXPECT_EQ(d.m.Value(Ix("sidbEdit1", 0)), 920);
  EXPECT_EQ(d.m.Value(Ix("sidbEdit1", 1)), 1280);
  EXPECT_EQ(d.m.Value(Ix("sidbEdit1", 2)), 108);
  // Page 7: the factory values switch the handwheels off, greying their fields.
  d.m.SetValue("ckbHandrad", 1);
  EXPECT_TRUE(d.m.At("cmbHandradFaktorFeinX").enabled);
  Command1_Click(d, 7);
  EXPECT_EQ(d.m.Value("ckbHandrad"), 0);
  EXPECT_FALSE(d.m.At("cmbHandradFaktorFeinX").enabled);
  // Page 5 has none: nothing changes.
  const std::string before = d.m.Dump();
  Command1_Click(d, 5);
  EXPECT_EQ(d.m.Dump(), before);
}

TEST_F(Handlers, NarrowReadOnlyViewKeepsTheTurningPages) {
  DisableEditZarnParaDreh(d);
  EXPECT_EQ(gZarnParaReadOnly, 1);
  // The two page lists together cover pages 0 to 8. In contrast to the full read-only view, the
  // button that saves stays visible while Command3 is greyed.
  for (int page : {2, 3, 4, 5, 8}) EXPECT_FALSE(d.m.At(Ix("fraTabStrip1", page)).enabled) << page;
  for (int page : {0, 1, 6, 7}) EXPECT_TRUE(d.m.At(Ix("fraTabStrip1", page)).enabled) << page;
  EXPECT_FALSE(d.m.At("Command3").enabled);
  EXPECT_TRUE(d.m.At(Ix("Command2", 1)).visible);
}

}  // namespace
