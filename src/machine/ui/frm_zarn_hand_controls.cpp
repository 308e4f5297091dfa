// The older manual-control window's controls: its frames, buttons, labels
// and ribbons, a row each, in a plain grid.
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/ui/frm_zarn_hand.h"
#include "machine/ui/frm_zarn_hand_neu_parts.h"

using zarn_hand::Q;

// Describes the window's controls as constant rows and turns them into live widgets. ControlTable
// gives the rows; BuildControls hands them to BuildManualControls with HoldButton for the jog rows
// and KeyButton for the kPressesKey rows, while the remaining buttons name their own click method.
// A row names its parent by string and stands after it, and Keep or KeepAt ties it to the member
// through which handlers, key code and timer reach the widget. A cell is row, column, row span,
// column span: {0, 3, 1, 3} puts txtAbsRel in row 0 over columns 3 to 5, above comRefVor, txtWNP
// and comRefRueck.
std::span<const ManualControl<frmZarnHand>> frmZarnHand::ControlTable() {
  using W = frmZarnHand;
  using K = ManualControlKind;
  // The looks are constant values, so the static rows below can take them although these locals
  // end with the call. A field left out of the braces keeps its default, here the width. This look
  // goes to the axis letters X, Y, Z and U, which stand in column 0 of the position frame, rows 0
  // to 3, with their coordinates beside them in column 1.
  constexpr ManualLook kLarge{.style = ManualStyle::kLarge};
  // One look for the four coordinate labels keeps their width setting of 110 the same in every
  // row. The position frame has a second tie: eventFilter compares the watched object with lblY's
  // parent and calls PlaceUnitNotes when that frame is resized or laid out again. lblY must
  // therefore stay a direct child of the frame that holds the loose lblUnit notes, or the notes no
  // longer follow the Y and U rows.
  constexpr ManualLook kCoordinate{.style = ManualStyle::kLargeValue, .width = 110};
  // Meant for the command line. The history list lstEingaben spells the same style out in its own
  // row because it must also start hidden and a row takes one look, so a change of style here has
  // to be made there too. cboNext_Click shows the list and CloseHistory hides it again. The list
  // must start empty and stay unsorted: comDelete_Click removes entry n from the list and then
  // entry n from history_, which works as long as both keep the same order.
  constexpr ManualLook kTypewriter{.style = ManualStyle::kTypewriter};
  // Left: position, hand operation, the command line; middle: automation,
  // settings, time and feed; right: relays, messages, help and the end.
  static constexpr ManualControl<W> kRows[] = {
      {"left", K::kColumn, "", {0, 0}},
      {"Frame2", K::kFrame, "left", {}, texts::kPosition},
      {"lblX", K::kLabel, "Frame2", {0, 0}, "X", Keep<&W::lblX>, {}, kLarge},
      {"lblXKoord", K::kLabel, "Frame2", {0, 1}, "0.00", Keep<&W::lblXKoord>, {}, kCoordinate},
      {"lblY", K::kLabel, "Frame2", {1, 0}, "Y", Keep<&W::lblY>, {}, kLarge},
      {"lblYKoord", K::kLabel, "Frame2", {1, 1}, "0.00", Keep<&W::lblYKoord>, {}, kCoordinate},
      {"lblZ", K::kLabel, "Frame2", {2, 0}, "Z", Keep<&W::lblZ>, {}, kLarge},
      {"lblZKoord", K::kLabel, "Frame2", {2, 1}, "0.00", Keep<&W::lblZKoord>, {}, kCoordinate},
      {"Label5", K::kLabel, "Frame2", {3, 0}, "U", Keep<&W::Label5>, {}, kLarge},
      {"lblUKoord", K::kLabel, "Frame2", {3, 1}, "0.00", Keep<&W::lblUKoord>, {}, kCoordinate},
      {"Label6", K::kLabel, "Frame2", {0, 2}, texts::kReferenceModeLabel, Keep<&W::Label6>},
      {"txtAbsRel", K::kLabel, "Frame2", {0, 3, 1, 3}, texts::kAbsolute, Keep<&W::txtAbsRel>},
      {"Label7", K::kLabel, "Frame2", {1, 2}, texts::kWorkZeroShortLabel, Keep<&W::Label7>},
      {"comRefVor", K::kButton, "Frame2", {1, 3}, "<", Keep<&W::comRefVor>, Clicked<&W::comRefVor_Click>},
      {"txtWNP", K::kLabel, "Frame2", {1, 4}, {}, Keep<&W::txtWNP>},
      {"comRefRueck", K::kButton, "Frame2", {1, 5}, ">", Keep<&W::comRefRueck>, Clicked<&W::comRefRueck_Click>},
      {"txtBemRef", K::kLabel, "Frame2", {2, 2, 1, 4}, {}, Keep<&W::txtBemRef>},
      {"Label8", K::kLabel, "Frame2", {3, 2}, texts::kToolNumber, Keep<&W::Label8>},
      {"lblToolNumber", K::kLabel, "Frame2", {3, 3, 1, 3}, {}, Keep<&W::lblToolNumber>},
      // The unit notes of lathe operation lie over the Y and U rows (placed
      // at the first showing, when the rows have their sizes).
      {"lblUnit(0)", K::kLabel, "Frame2", {.loose = true}, {}, KeepAt<&W::lblUnit, 0>, {}, {.hidden = true}},
      {"lblUnit(1)", K::kLabel, "Frame2", {.loose = true}, {}, KeepAt<&W::lblUnit, 1>, {}, {.hidden = true}},

      // The X and Y cross, Z and U, each group with its direction labels and
      // a line of its own after it.
      {"Frame3", K::kFrame, "left", {}, texts::kManualOperation},
      JogButtonRow<W>("comZarnZurueck", "Frame3", {0, 1}, manual_jog::kYPlus, Keep<&W::comZarnZurueck>),
      JogButtonRow<W>("comZarnLinks", "Frame3", {1, 0}, manual_jog::kXMinus, Keep<&W::comZarnLinks>),
      {"comStop", K::kButton, "Frame3", {1, 1}, "STOP", Keep<&W::comStop>, Clicked<&W::comStop_Click>},
      JogButtonRow<W>("comZarnRechts", "Frame3", {1, 2}, manual_jog::kXPlus, Keep<&W::comZarnRechts>),
      JogButtonRow<W>("comZarnVor", "Frame3", {2, 1}, manual_jog::kYMinus, Keep<&W::comZarnVor>),
      JogButtonRow<W>("comZarnHoch", "Frame3", {0, 5}, manual_jog::kZPlus, Keep<&W::comZarnHoch>),
      JogButtonRow<W>("comZarnRunter", "Frame3", {2, 5}, manual_jog::kZMinus, Keep<&W::comZarnRunter>),
      JogButtonRow<W>("comZarnPlus", "Frame3", {0, 8}, manual_jog::kUPlus, Keep<&W::comZarnPlus>),
      JogButtonRow<W>("comZarnMinus", "Frame3", {2, 8}, manual_jog::kUMinus, Keep<&W::comZarnMinus>),
      {"lblCursorKeys(0)", K::kLabel, "Frame3", {1, 3}, {}, KeepAt<&W::lblCursorKeys, 0>},
      {"lblCursorKeys(1)", K::kLabel, "Frame3", {1, 6}, {}, KeepAt<&W::lblCursorKeys, 1>},
      {"lblCursorKeys(2)", K::kLabel, "Frame3", {3, 1}, {}, KeepAt<&W::lblCursorKeys, 2>},
      {"lblCursorKeys(3)", K::kLabel, "Frame3", {4, 1}, {}, KeepAt<&W::lblCursorKeys, 3>},
      {"lblCursorKeys(4)", K::kLabel, "Frame3", {3, 5}, {}, KeepAt<&W::lblCursorKeys, 4>},
      {"lblCursorKeys(5)", K::kLabel, "Frame3", {4, 5}, {}, KeepAt<&W::lblCursorKeys, 5>},
      {"Line1", K::kLine, "Frame3", {0, 4, 3, 1}, {}, Keep<&W::Line1>},
      {"Line2", K::kLine, "Frame3", {0, 7, 3, 1}, {}, Keep<&W::Line2>},
      {"Line3", K::kLine, "Frame3", {0, 9, 3, 1}, {}, Keep<&W::Line3>},
      {"Shape3", K::kBox, "Frame3", {3, 8, 2, 1}, {}, Keep<&W::Shape3>},

      {"Frame1", K::kFrame, "left", {}, texts::kDirect},
      {"cboEingaben", K::kTextBox, "Frame1", {0, 0}, {}, Keep<&W::cboEingaben>, {}, kTypewriter},
      {"cboNext", K::kButton, "Frame1", {0, 1}, "...", Keep<&W::cboNext>, Clicked<&W::cboNext_Click>},
      {"comOKBefehl", K::kButton, "Frame1", {0, 2}, texts::kOk, Keep<&W::comOKBefehl>, Clicked<&W::comOKBefehl_Click>},
      {"comDelete", K::kButton, "Frame1", {0, 3}, texts::kDeleteShort, Keep<&W::comDelete>,
       Clicked<&W::comDelete_Click>},
      {"lstEingaben", K::kList, "Frame1", {1, 0, 1, 4}, {}, Keep<&W::lstEingaben>, ItemClicked<&W::lstEingaben_Click>,
       {.style = ManualStyle::kTypewriter, .hidden = true}},

      {"middle", K::kColumn, "", {0, 1}},
      {"Frame4", K::kFrame, "middle", {}, texts::kAutomation},
      {"comZarnHome", K::kButton, "Frame4", {0, 0}, "Pos1", Keep<&W::comZarnHome>, kPressesKey},
      {"comZarnWSNull", K::kButton, "Frame4", {0, 1}, texts::kWorkZeroShortLabel, Keep<&W::comZarnWSNull>,
       kPressesKey},
      {"comZarnWSNullTab", K::kButton, "Frame4", {1, 0}, "Tab", Keep<&W::comZarnWSNullTab>, kPressesKey},
      {"comZarnWZL", K::kButton, "Frame4", {1, 1}, "#", Keep<&W::comZarnWZL>, kPressesKey},
      {"comZarnAusspann", K::kButton, "Frame4", {2, 0}, "Entf", Keep<&W::comZarnAusspann>, kPressesKey},
      {"comZarnAnreissen", K::kButton, "Frame4", {2, 1}, "F11", Keep<&W::comZarnAnreissen>, kPressesKey},
      {"comZarnTeachIn", K::kButton, "Frame4", {3, 0}, "Einfg", Keep<&W::comZarnTeachIn>, kPressesKey},
      {"comZarnRun", K::kButton, "Frame4", {3, 1}, "Alt+A", Keep<&W::comZarnRun>, kPressesKey},
      {"comToolMeasure", K::kButton, "Frame4", {4, 0}, "T", Keep<&W::comToolMeasure>,
       Clicked<&W::comToolMeasure_Click>},
      // Clicks only: a ribbon set from code runs no handler.
      {"ssrSelWheel", K::kToggle, "Frame4", {4, 1}, "H", Keep<&W::ssrSelWheel>, Clicked<&W::ssrSelWheel_Click>},
      {"Frame5", K::kFrame, "middle", {}, texts::kSettingsTab},
      {"Label1", K::kLabel, "Frame5", {0, 0}, "F:", Keep<&W::Label1>},
      {"lblSpeed", K::kLabel, "Frame5", {0, 1}, "0", Keep<&W::lblSpeed>},
      {"Label2", K::kLabel, "Frame5", {1, 0}, "S:", Keep<&W::Label2>},
      {"lblDrehSpeed", K::kLabel, "Frame5", {1, 1}, "0", Keep<&W::lblDrehSpeed>},
      {"Frame6", K::kFrameRow, "middle", {}, texts::kTimeNeeded},
      {"sitmEdit1", K::kTextBox, "Frame6", {}, "00:00:00", Keep<&W::sitmEdit1>, {}, {.readOnly = true}},
      {"Frame7", K::kFrameRow, "middle", {}, texts::kFeed},
      {"lblVorschub", K::kLabel, "Frame7", {}, "0.0", Keep<&W::lblVorschub>},
      {"Label3", K::kLabel, "Frame7", {}, texts::kMmPerSecond, Keep<&W::Label3>},
      {"", K::kStretch, "middle", {.stretch = 1}},

      {"right", K::kColumn, "", {0, 2}},
      {"fraZarnRelais", K::kFrame, "right", {}, texts::kRelays},
      {"comRelais1", K::kCheck, "fraZarnRelais", {0, 0}, "1", KeepAt<&W::comRelais, 0>,
       Clicked<&W::comRelais_Click, 1>},
      {"comRelais2", K::kCheck, "fraZarnRelais", {1, 0}, "2", KeepAt<&W::comRelais, 1>,
       Clicked<&W::comRelais_Click, 2>},
      {"comRelais3", K::kCheck, "fraZarnRelais", {2, 0}, "3", KeepAt<&W::comRelais, 2>,
       Clicked<&W::comRelais_Click, 3>},
      {"comRelais4", K::kCheck, "fraZarnRelais", {0, 1}, "4", KeepAt<&W::comRelais, 3>,
       Clicked<&W::comRelais_Click, 4>},
      {"comRelais5", K::kCheck, "fraZarnRelais", {1, 1}, "5", KeepAt<&W::comRelais, 4>,
       Clicked<&W::comRelais_Click, 5>},
      {"comRelais6", K::kCheck, "fraZarnRelais", {2, 1}, texts::kUnitShort, KeepAt<&W::comRelais, 5>,
       Clicked<&W::comRelais_Click, 6>},
      {"ribPlus", K::kToggle, "fraZarnRelais", {0, 2}, "+", Keep<&W::ribPlus>, Clicked<&W::ribPlus_Click>},
      {"Label4", K::kLabel, "fraZarnRelais", {1, 2, 1, 1, Qt::AlignCenter}, "U", Keep<&W::Label4>},
      {"ribMinus", K::kToggle, "fraZarnRelais", {2, 2}, "-", Keep<&W::ribMinus>, Clicked<&W::ribMinus_Click>},
      {"lblSPG", K::kLabel, "fraZarnRelais", {3, 0}, texts::kUst, Keep<&W::lblSPG>},
      {"lblSpannung", K::kLabel, "fraZarnRelais", {3, 1}, "0", Keep<&W::lblSpannung>},
      {"fraMeldung", K::kFrame, "right", {}, texts::kMessage, Keep<&W::fraMeldung>},
      {"txtCNC1", K::kLabel, "fraMeldung", {0, 0, 1, 4}, texts::kMachineRuns, Keep<&W::txtCNC1>},
      {"txtCNC2", K::kLabel, "fraMeldung", {1, 0, 1, 4}, {}, Keep<&W::txtCNC2>},
      {"txtZarn1(0)", K::kLabel, "fraMeldung", {2, 0, 1, 4}, texts::kXAxisToMachineZero, KeepAt<&W::txtZarn1, 0>},
      {"txtZarn1(1)", K::kLabel, "fraMeldung", {3, 0, 1, 4}, texts::kUntilLimitSwitchPressed,
       KeepAt<&W::txtZarn1, 1>},
      {"txtEinzel", K::kLabel, "fraMeldung", {4, 0, 1, 2}, texts::kSingleStep, Keep<&W::txtEinzel>},
      {"txtLauf", K::kLabel, "fraMeldung", {4, 2, 1, 2}, texts::kRun, Keep<&W::txtLauf>},
      {"comZarnF5", K::kButton, "fraMeldung", {5, 0}, texts::kWithExecution, Keep<&W::comZarnF5>, kPressesKey},
      {"comZarnF6", K::kButton, "fraMeldung", {5, 1}, texts::kWithoutExecution, Keep<&W::comZarnF6>, kPressesKey},
      {"comZarnF7", K::kButton, "fraMeldung", {5, 2}, texts::kStepwise, Keep<&W::comZarnF7>, kPressesKey},
      {"comZarnF8", K::kButton, "fraMeldung", {5, 3}, texts::kRun, Keep<&W::comZarnF8>, kPressesKey},
      {"Frame8", K::kBox, "fraMeldung", {6, 0, 1, 2}, {}, Keep<&W::Frame8>},
      {"Shape2", K::kBox, "fraMeldung", {6, 2, 1, 2}, {}, Keep<&W::Shape2>},
      {"", K::kStretch, "right", {.stretch = 1}},
      {"end", K::kRow, "right", {}},
      {"SSCommand1", K::kButton, "end", {}, "?", Keep<&W::SSCommand1>, Clicked<&W::SSCommand1_Click>},
      {"comOK", K::kButton, "end", {.stretch = 1}, texts::kManualControlEnd, Keep<&W::comOK>,
       Clicked<&W::comOK_Click>},
  };
  // The span only points at the rows and carries their count, so the array has to be static: a
  // plain local one would be gone when the caller reads it. Renaming or renumbering rows reaches
  // further than this table. KeyButton finds a button's key by its object name, and the timer's
  // poll lists name the stop, jog, ribbon and run-mode buttons as strings. Relay boxes are kept
  // from index 0 but pass numbers from 1: comRelais6 sits at index 5 and passes 6, which
  // comRelais_Click turns back into 5; a mismatch would make one box switch another relay.
  return kRows;
}

// Must run once per window, since a second call would add another timer and connect it as well.
// The table is built first because the lines after it use txtCNC2 and cboEingaben, which are set
// by their rows' Keep. txtCNC2 has no caption in its row, as its text is put together here from a
// resource text and a time. The timer belongs to the window and is deleted with it; it is set up
// here but not started. Once it runs, it ticks every 100 ms: timerZarn_Timer then forgets keys
// that were let go, closes an open history list at a click elsewhere, and polls for a stop while a
// jog, a command or the spindle axis is on.
void frmZarnHand::BuildControls() {
  BuildManualControls<frmZarnHand>(*this, ControlTable(), {&frmZarnHand::HoldButton, &frmZarnHand::KeyButton});
  txtCNC2->setText(Q(FormatResText1(texts::kProgramResumesAt, "14:35")));
  UpperCaseTypedBlocks(cboEingaben, this);
  timerZarn = new QTimer(this);
  timerZarn->setObjectName("timerZarn");
  timerZarn->setInterval(100);
  connect(timerZarn, &QTimer::timeout, this, &frmZarnHand::timerZarn_Timer);
}
