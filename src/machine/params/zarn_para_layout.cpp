// The controls of frmZarnPara, page by page: kind, holder, limits and the
// caption texts the fill gives them. The numeric limits come from the
// parameter table, so a limit is written once.
#include <string>

#include "machine/params/machine_parameter_set.h"
#include "machine/params/zarn_para.h"

namespace {

using K = ZarnControlKind;

// Fills the dialog's model with its controls in a fixed order and records which one holds which.
// Builder keeps the name of the current holder: In sets it, Frame adds a frame and moves into it,
// and later controls hang under whatever holder is current then. The page functions therefore go
// back with In before they start a sibling frame. BuildZarnParaControls adds the page frames
// first, then runs Page0 to Page8 and closes with the window's own buttons. Names are the link to
// the handlers and enabling code in zarn_para_pages.cpp, so the spelling must agree there.
class Builder {
 public:
  explicit Builder(ZarnParaModel& m) : m_(m) {}

  void In(std::string parent) { parent_ = std::move(parent); }
  const std::string& Parent() const { return parent_; }

  // The reference points into the model's vector and may dangle after the next Add, so a caller
  // finishes with it before adding another control.
  ZarnControl& Add(const std::string& name, K kind, int32_t text = 0, int32_t lathe = 0) {
    ZarnControl c;
    c.name = name;
    c.kind = kind;
    c.parent = parent_;
    c.textId = text;
    c.latheTextId = lathe;
    return m_.Add(std::move(c));
  }
  // The frame itself goes into the old holder and then becomes the holder. Two Frame calls in a
  // row without In between them nest the second frame in the first, which Page4 and Page8 use.
  void Frame(const std::string& name, int32_t text = 0, int32_t lathe = 0) {
    Add(name, K::Frame, text, lathe);
    parent_ = name;
  }
  void Label(const std::string& name, int32_t text = 0, int32_t lathe = 0, std::string design = {}) {
    Add(name, K::Label, text, lathe).caption = std::move(design);
  }
  // The limits passed in hold only when the parameter table has none for this control; a table row
  // with limits replaces both. 1e300 either way stands for no limit.
  void Edit(const std::string& name, int decimals, double lo = -1e300, double hi = 1e300) {
    ZarnControl& c = Add(name, K::Edit);
    c.decimals = decimals;
    c.minimum = lo;
    c.maximum = hi;
    // There is no break, so with several matching rows the last one that has limits wins.
    for (const MachineParameter& p : MachineParameterTable())
      if (name == p.control && p.fieldMin != kNoLimit) {
        c.minimum = p.fieldMin;
        c.maximum = p.fieldMax;
      }
  }
  // The options are added under the same holder as the group, as its siblings and not its
  // children. Switching off the group's own flag therefore does not reach them; EnableGroup sets
  // both.
  void Group(const std::string& name, std::vector<std::string> options, std::vector<int32_t> texts,
             std::vector<int32_t> lathe = {}) {
    ZarnControl& g = Add(name, K::Options);
    // The option names must be stored before the loop, because adding the options can move the
    // vector that g refers to.
    g.options = options;
    for (size_t i = 0; i < options.size(); ++i)
      Add(options[i], K::Option, i < texts.size() ? texts[i] : 0, i < lathe.size() ? lathe[i] : 0);
  }
  // Options named name(0) .. name(n-1).
  void Group(const std::string& name, int n, std::vector<int32_t> texts, std::vector<int32_t> lathe = {}) {
    std::vector<std::string> options;
    // Option2 with n = 3 becomes Option2(0), Option2(1), Option2(2), so the selection equals the
    // number in brackets.
    for (int i = 0; i < n; ++i) options.push_back(Ix(name, i));
    Group(name, options, std::move(texts), std::move(lathe));
  }

 private:
  ZarnParaModel& m_;
  std::string parent_;
};

// Frame2 and Frame3 bear the captions of the two Option1 buttons, 4267 and 4269, and OnOption1
// enables the one that belongs to the chosen button.
void Page0(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 0);
  b.In(page);
  b.Frame("Frame5", 4274);
  b.Label(Ix("Label1", 6), 4275);
  b.Add("Combo3", K::List);
  b.In(page);
  b.Frame("Frame1", 4266);
  b.Group("Option1", 2, {4267, 4269});
  b.In(page);
  b.Frame("Frame2", 4267);
  b.Label(Ix("Label1", 0), 4268);
  b.Add("Combo1", K::List);
  b.Label(Ix("Label1", 1), 4278);
  b.Add("Combo2", K::List);
  b.Label(Ix("Label1", 13), 4279);
  b.Add("Combo4", K::List);
  b.In(page);
  b.Frame("Frame3", 4269);
  // First column normal caption, second the one on a lathe, 0 for no change. Rows 0 and 2 trade
  // places: 4270 becomes 4272 and the reverse.
  const int32_t travel[4][2] = {{4270, 4272}, {4271, 0}, {4272, 4270}, {4273, 0}};
  for (int i = 0; i < 4; ++i) {
    // Three counters run side by side: i = 1 gives Label1(3), sidbEdit1(1) and lblUnit(4).
    // OnOption1 relies on the same offsets.
    b.Label(Ix("Label1", 2 + i), travel[i][0], travel[i][1]);
    b.Edit(Ix("sidbEdit1", i), 2);
    b.Label(Ix("lblUnit", 3 + i), i == 3 ? 4339 : 4328);
  }
  b.Add(Ix("Command1", 0), K::Button, 4265);
  b.In(page);
  b.Frame("Frame7", 5090);
  const int32_t checks[7] = {4281, 4282, 4283, 4284, 4190, 0, 4560};
  for (int i = 0; i < 7; ++i) {
    ZarnControl& c = b.Add(Ix("SSCheck1", i), K::Check3D, checks[i]);
    // Entry 5 has text id 0 and takes a fixed caption; c is still valid here since nothing was
    // added after it.
    if (i == 5) c.caption = "Look Ahead";
  }
  b.Label("lblHinweis", 5091);
  b.Label("lblOperatingMode", 5161);
  b.Group("Option4", 4, {5092, 4285, 5093, 5094});
  b.Add("Combo5", K::List);
  // Back to the page, so that this label stays outside Frame7.
  b.In(page);
  b.Label("lblBAEBeachten", 5352);
}

// The silgVG01 array is spread over two frames, index 0 in the first and 1 to 5 further down,
// while Command1_Click resets it as one run of six.
void Page1(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 1);
  b.In(page);
  b.Frame("fraBewegung", 4290);
  b.Label("lblRampeBewegung", 4292);
  b.Add("cmbRampeBewegung", K::List);
  b.Label("lblStartBewegung", 4291);
  b.Edit(Ix("silgVG01", 0), 0);
  b.Add("Check_EigeneRampe", K::Check3D, 5378);
  b.Label("lblZeit", 5379);
  b.Edit("silgZeit", 0);
  b.Label("lblZeit1", 0, 0, "(1 - 120)");
  // The micro sign as its two UTF-8 bytes. The s can follow directly because it is no hex digit
  // and so ends the escape.
  b.Label(Ix("lblUnit", 8), 0, 0, "\xC2\xB5s");
  b.In(page);
  b.Frame("fraGeschwFaktoren", 4276);
  const char* speed[3] = {"lblAlleAchsen", "lblZAchse", "lblUAchse"};
  const int32_t speedText[3][2] = {{4277, 0}, {4278, 4484}, {4279, 0}};
  for (int i = 0; i < 3; ++i) {
    b.Label(speed[i], speedText[i][0], speedText[i][1]);
    b.Edit(Ix("silgEdit2", i), 0);
    b.Label(Ix("lblUnit", i), 4333);
  }
  b.In(page);
  b.Frame("fraEingriff", 4296);
  // Counts from 1 because index 0 of silgVG01 is taken above: i = 1 gives lblEingriff1Achs, text
  // 4298 and silgVG01(1).
  for (int i = 1; i <= 4; ++i) {
    b.Label("lblEingriff" + std::to_string(i) + "Achs", 4297 + i);
    b.Edit(Ix("silgVG01", i), 0);
  }
  b.Label("lblEingriffKreis", 4302);
  b.Edit(Ix("silgVG01", 5), 0);
  b.In(page);
  b.Frame("fraEilgang", 4297);
  // The same captions 4298 to 4301 as in the frame before, but silgVG00 starts at 0, so i = 1
  // fills silgVG00(0).
  for (int i = 1; i <= 4; ++i) {
    b.Label("lblEilgang" + std::to_string(i) + "Achs", 4297 + i);
    b.Edit(Ix("silgVG00", i - 1), 0);
  }
  b.In(page);
  b.Frame("fraWinkelAusblend", 4308);
  b.Label("lblWinkelAusblend1", 4309);
  b.Edit("sidbEditWinkel1", 2);
  b.Label("lblWinkelAusblend2", 4310);
  b.Edit("sidbEditWinkel2", 2);
  // Label and field numbers do not run in step here: label 4 belongs to silgEditWinkel1 and label
  // 3 to silgEditWinkel2.
  b.Label("lblWinkelAusblend4", 4311);
  b.Edit("silgEditWinkel1", 0);
  b.Label("lblWinkelAusblend3", 4291);
  b.Edit("silgEditWinkel2", 0);
  b.In(page);
  b.Frame("fraSchrittweiten", 4303);
  const char* axes = "XYZ";
  const int32_t stepText[3][2] = {{4304, 4306}, {4305, 0}, {4306, 4304}};
  for (int i = 0; i < 3; ++i) {
    b.Label(std::string("lblSchritt") + axes[i], stepText[i][0], stepText[i][1]);
    b.Edit(std::string("sidbAchse") + axes[i], 6);
    b.Label(Ix("lblSchrittEinheit", i), 4328);
  }
  b.In(page);
  b.Frame("fraAchsSpiel", 5373);
  const int32_t playText[3][2] = {{5374, 5376}, {5375, 0}, {5376, 5374}};
  for (int i = 0; i < 3; ++i) {
    b.Label(std::string("lblAchsSpiel") + axes[i], playText[i][0], playText[i][1]);
    // The X and Z fields are tied to sidbSpiel(0) and sidbSpiel(1) on page 6 by handlers in both
    // directions, which is why both pairs use two decimals.
    b.Edit(std::string("sidbAchsSpiel") + axes[i], 2);
    // Goes on at 3 after the step units 0 to 2. A repeated name would make the model's index point
    // to the later control.
    b.Label(Ix("lblSchrittEinheit", 3 + i), 4328);
  }
  b.In(page);
  b.Frame("fraSpannung", 4436);
  b.Label("lblkSteuerspannung", 5233);
  b.Edit("sidbkSpannung", 2);
  // The lblUnit numbers are shared between pages 0 and 1: 0 to 2 for the speeds, 3 to 6 on page 0,
  // 7 here and 8 for the ramp time.
  b.Label(Ix("lblUnit", 7), 5234);
  b.In(page);
  b.Add(Ix("Command1", 1), K::Button, 4265);
}

// Builds two frames with one row per axis. The loop index picks the letter in the control name,
// the caption pair and the unit number together, so the order XYZUC must stay as it is in kAxes5.
void Page2(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 2);
  const char* axes = "XYZUC";
  // Axis captions X, Y, Z, U, C with the lathe swap of X and Z.
  const int32_t axisText[5][2] = {{5102, 5104}, {5103, 0}, {5104, 5102}, {5105, 0}, {5106, 0}};
  b.In(page);
  b.Frame("fraEndschalter", 5053);
  b.Label(Ix("lblEndschTyp", 0), 5096);
  b.Label("lblEndschLoeseweg", 5056);
  // Kept because the frame made for an axis becomes the holder; the loop comes back to this name
  // for the next one.
  const std::string switches = b.Parent();
  for (int i = 0; i < 5; ++i) {
    const std::string a(1, axes[i]);
    b.In(switches);
    // Index 0 is the column heading, so X with i = 0 takes lblEndschTyp(1).
    b.Label(Ix("lblEndschTyp", i + 1), axisText[i][0], axisText[i][1]);
    b.Frame("fraEndschTyp" + a);
    b.Group("optEndschTyp" + a, 2, {5057, 5058});
    // Still inside the axis frame, as are the unit label and the two options, so that frame's
    // enabled state governs them too.
    b.Edit("sidbEndschLoeseweg" + a, 2);
    b.Label(Ix("lblEndschEinheit", i), 4328);
  }
  b.In(switches);
  b.Label("lblEndschRichtung", 5107);
  b.Label("lblEndschMinus", 5108);
  b.Label("lblEndschPlus", 5109);
  for (int i = 0; i < 3; ++i) {
    b.In(switches);
    const std::string a(1, axes[i]);
    // Captions: only the X minus, Y minus and Z plus options carry the axis name.
    std::vector<int32_t> texts{i < 2 ? axisText[i][0] : 0, i == 2 ? axisText[2][0] : 0};
    // For i = 0 the texts are {5102, 0} and {5104, 0} on a lathe; for i = 2 they are {0, 5104} and
    // {0, 5102}.
    std::vector<int32_t> lathe{i < 2 ? axisText[i][1] : 0, i == 2 ? axisText[2][1] : 0};
    // The options have names of their own instead of the group's name with an index. Selection 0
    // is optEndschMinPos(i), 1 is optEndschMaxPos(i).
    b.Group("fraEndschRichtung" + a, {Ix("optEndschMinPos", i), Ix("optEndschMaxPos", i)}, texts, lathe);
  }
  b.In(page);
  b.Frame("fraEndstufen", 5110);
  const std::string stages = b.Parent();
  b.Label("lblEndstIntern", 5111);
  b.Label("lblEndstExtern", 5112);
  b.Label("lblEndstImpuls", 5062);
  for (int i = 0; i < 5; ++i) {
    const std::string a(1, axes[i]);
    b.In(stages);
    b.Frame("fraEndstufe" + a);
    // Option 0 carries the axis caption and option 1 none; they stand under the two column
    // headings. OnOptEndst opens the pulse field for option 1.
    b.Group("optEndst" + a, 2, {axisText[i][0], 0}, {axisText[i][1], 0});
    b.Edit("sidbEditEndst" + a + "Impuls", 0);
    b.Label(Ix("lblEndstEinheit", i), 5063);
  }
  b.In(stages);
  b.Add("cmdAdvanced", K::Button, 4264);
  b.In(page);
  b.Add(Ix("Command1", 2), K::Button, 4265);
}

// Combo6, Label3 and the end switch box go with option 0 of Option2 and are disabled for the other
// two.
void Page3(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 3);
  b.In(page);
  b.Frame("fraOptionsU", 5115);
  b.Add("ssckUAchseMontiert", K::Check3D, 5116);
  b.Add("ssckUAchseAktiviert", K::Check3D, 5117);
  b.Label("lblUAchseEinsatz", 5118);
  b.Group("Option2", 3, {4539, 4540, 4541});
  b.Label("Label3", 4542);
  b.Add("Combo6", K::List);
  b.Add("sschkEndSwitchUAxis", K::Check3D, 4683);
  b.In(page);
  b.Frame("fraParameterUAchse", 5119);
  b.Label("lblSchrittU", 4307);
  b.Edit("sidbAchseU", 6);
  b.Label("lblSchrittEinheitU", 4339);
  b.In(page);
  b.Add(Ix("Command1", 3), K::Button, 4265);
}

// Frame6 follows without In and so lies inside fraOptionsBAE. Its caption, Label4 and Image1 are
// empty here and get their contents from OnOptBAE, while the settings button stands on the page
// itself.
void Page4(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 4);
  b.In(page);
  b.Frame("fraOptionsBAE");
  b.Label("lblAchsenBAE", 5289);
  b.Label("lblFraesmotor", 5292);
  b.Label("lblSteuerspannung", 5294);
  // The texts run from 5290 to 5298 without 5292 and 5294, which the labels above use. Option 2 is
  // therefore 5293, not 5292.
  b.Group("optBAE", 7, {5290, 5291, 5293, 5295, 5296, 5297, 5298});
  b.Frame("Frame6");
  b.Label("Label4");
  b.Label("Image1");  // its value is the bitmap shown, 0 none
  b.In(page);
  b.Add("cmdBAEEinstellung", K::Button, 5299);
}

// ConnectHandlers gives these three boxes no handler, so setting them changes nothing else.
void Page5(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 5);
  b.In(page);
  b.Frame("fraWerkzeugOptionen", 5140);
  b.Add("ssckWerkzeugWechsel", K::Check3D, 5141);
  b.Add("ssckWerkzeugKorrektur", K::Check3D, 5142);
  b.Add("ssckWerkzeugLaengenmess", K::Check3D, 5143);
  b.In(page);
  b.Add(Ix("Command1", 5), K::Button, 4265);
}

void Page6(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 6);
  b.In(page);
  b.Frame("fraZudidaRampe", 5144);
  b.Label("lblRampeZudida", 4292);
  b.Add("cmbRampeZudida", K::List);
  b.Label("lblStartZudida", 4294);
  b.Edit(Ix("silgZudida", 0), 0);
  b.Label("lblMaxZudida", 4295);
  b.Edit(Ix("silgZudida", 1), 0);
  b.In(page);
  b.Frame("fraZudidaUmkehr", 4590);
  b.Label("lblZudidaUmkehrX", 5102);
  // The limits are written here as the fallback for a control without limits in the table.
  b.Edit(Ix("sidbSpiel", 0), 2, 0, 9.99);
  b.Label("lblZudidaEinheitX", 4328);
  b.Label("lblZudidaUmkehrZ", 5104);
  b.Edit(Ix("sidbSpiel", 1), 2, 0, 9.99);
  b.Label("lblZudidaEinheitZ", 4328);
  b.In(page);
  b.Frame("fraToolMeasureMode", 4935);
  b.Group("optToolMeasureMode", 2, {4936, 4937});
  b.In(page);
  b.Frame("fraDrehgeber", 5145);
  b.Label("lblImpulsDrehgeber", 4709);
  b.Edit("sidbAchseDrehgeber", 6);
  b.Label("lblSchrittEinheitDrehgeber", 4331);
  b.In(page);
  b.Add(Ix("Command1", 6), K::Button, 4265);
}

void Page7(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 7);
  b.In(page);
  b.Frame("fraOverride", 5071);
  b.Add("ckbAchsenOverride", K::Check, 5072);
  b.Label("Label_Override1", 5073);
  b.Edit("silgEdit_Override_Prozent", 0);
  b.Label("Label_Override2", 5074);
  b.Label("Label_Override3", 5075);
  b.Edit("silgEdit_Override_Frequenz", 0);
  b.Label("Label_Override4", 5076);
  b.Add("ckbPwmOverride", K::Check, 5077);
  b.Label("lblPwmOverride", 5078);
  b.Edit("silgEdit_PwmOverrideProzent", 0);
  b.Label("lblPwmOverrideEinheit", 5074);
  b.In(page);
  b.Frame("fraHandrad", 5130);
  // Remembered so that the three axis frames become neighbours instead of nesting in one another.
  const std::string wheels = b.Parent();
  b.Add("ckbHandrad", K::Check, 5131);
  b.Label("Label2", 5260);
  const char* axes = "XYZ";
  const int32_t axisText[3][2] = {{5097, 5099}, {5098, 0}, {5099, 5097}};
  const int32_t frameText[3][2] = {{5132, 5134}, {5133, 0}, {5134, 5132}};
  // Added before the axis frames, while fraHandrad is still the holder.
  for (int i = 0; i < 3; ++i) b.Add(std::string("CheckBoxRichtung") + axes[i], K::Check, axisText[i][0], axisText[i][1]);
  for (int i = 0; i < 3; ++i) {
    const std::string a(1, axes[i]);
    b.In(wheels);
    b.Frame("fraHandrad" + a, frameText[i][0], frameText[i][1]);
    b.Label("lblHandradSchritt" + a, 5139);
    b.Edit("sidbEditHandradSchritt" + a, 6);
    // Three unit labels per axis: Y with i = 1 takes 3, 4 and 5. The last index is 8, the end of
    // the loop in EnableHandrad.
    b.Label(Ix("lblHandradUnit", 3 * i), 0, 0, "mm");
    b.Label("lblHandradFaktorFein" + a, 5138);
    b.Add("cmbHandradFaktorFein" + a, K::List);
    b.Label("lblHandradWegFein" + a, 5136);
    b.Edit("sidbEditHandradWegFein" + a, 6);
    b.Label(Ix("lblHandradUnit", 3 * i + 1), 0, 0, "mm");
    b.Label("lblHandradFaktorGrob" + a, 5138);
    b.Add("cmbHandradFaktorGrob" + a, K::List);
    b.Label("lblHandradWegGrob" + a, 5137);
    b.Edit("sidbEditHandradWegGrob" + a, 6);
    b.Label(Ix("lblHandradUnit", 3 * i + 2), 0, 0, "mm");
  }
  b.In(page);
  // A frame apart from the override and handwheel frames, so that EnableCommand3Only can leave
  // this button usable while those two are off.
  b.Frame("Frame4", 5235);
  b.Add("Command3", K::Button, 3840);
  b.In(page);
  b.Add(Ix("Command1", 7), K::Button, 4265);
}

void Page8(Builder& b) {
  const std::string page = Ix("fraTabStrip1", 8);
  b.In(page);
  b.Frame("fraReduktion");
  // The outer frame holds the whole page content, so one disabled flag on it blocks everything
  // inside, whatever the inner flags say.
  const std::string all = b.Parent();
  b.Frame("fraCoverOptions", 5150);
  b.Group("optSecurityMode", 3, {5151, 5152, 5153});
  b.In(all);
  b.Frame("fraReduktionsParameter", 5154);
  const std::string reduce = b.Parent();
  b.Label("lblReduktionAchsGeschw", 5155);
  b.Edit("silgEditReduktionAchsen", 0);
  b.Label("lblReduktionEinheitGeschw", 5159);
  b.Label("lblReduktionDrehzahlU", 5156);
  b.Edit("silgEditReduktionUAchse", 0);
  b.Label(Ix("lblReduktionEinheitDrehzahl", 0), 5052);
  b.Label("lblReduktionDrehzahlC", 5157);
  b.Edit("silgEditReduktionCAchse", 0);
  b.Label(Ix("lblReduktionEinheitDrehzahl", 1), 5052);
  b.Label("lblReduktionStrom", 5158);
  for (int i = 0; i < 4; ++i) b.Label(Ix("lblReduktionStromStufe", i), 0, 0, std::to_string(i + 1));
  const char* axes = "XYZUC";
  // The Z name has a small r. Names are compared exactly, and EnableReduktionParameter uses the
  // same spelling; an unknown name ends the program.
  const char* labels[5] = {"lblReduktionStromX", "lblReduktionStromY", "lblreduktionStromZ", "lblReduktionStromU",
                           "lblReduktionStromC"};
  const int32_t axisText[5][2] = {{5102, 5104}, {5103, 0}, {5104, 5102}, {5105, 0}, {5106, 0}};
  for (int i = 0; i < 5; ++i) {
    b.In(reduce);
    b.Frame(std::string("fraReduktion") + axes[i]);
    b.Label(labels[i], axisText[i][0], axisText[i][1]);
    // Without texts the options have no caption; the labels 1 to 4 above head their columns.
    b.Group(std::string("optStromStufe") + axes[i], 4, {});
  }
  b.In(all);
  // In the outer frame, not on the page as on the other pages, and so blocked together with it.
  b.Add(Ix("Command1", 8), K::Button, 4265);
}

}  // namespace

// Builds the key of an array element: "lblUnit" and 3 give "lblUnit(3)". Layout and handlers both
// use it, so the form is fixed in one place.
std::string Ix(const std::string& name, int index) { return name + "(" + std::to_string(index) + ")"; }

// Expects an empty model: names added twice would stay in the list but be found only at their
// later place.
void BuildZarnParaControls(ZarnParaModel& m) {
  Builder b(m);
  b.In("");
  b.Add("TabStrip1", K::List);
  // Added with Add instead of Frame, so the holder stays the window and the pages do not nest.
  for (int i = 0; i < kZarnParaPages; ++i) b.Add(Ix("fraTabStrip1", i), K::Page);
  Page0(b);
  Page1(b);
  Page2(b);
  Page3(b);
  Page4(b);
  Page5(b);
  Page6(b);
  Page7(b);
  Page8(b);
  // Page8 leaves fraReduktion as the holder. Without this reset the buttons would hang there and
  // be blocked with it.
  b.In("");
  const int32_t buttons[3] = {4319, 4320, 4318};
  for (int i = 0; i < 3; ++i) b.Add(Ix("Command2", i), K::Button, buttons[i]);
}
