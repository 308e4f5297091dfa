// frmToolDesc: the tool geometry editor.
#include "tools/ui/frm_tool_desc.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "files/file_commands.h"
#include "files/file_kinds.h"
#include "files/legacy/tool_files.h"
#include "platform_qt/controls/command_buttons.h"
#include "tools/ui/tool_fields.h"

namespace {

// Upper limit of all numeric fields in this window, for angles as well as lengths.
constexpr double kFieldMaximum = 999.99;
constexpr int32_t kRed = 0x0000FF;  // Windows colour: red in the low byte

// One row of a frame: letter, label, field, unit.
struct Row {
  const char* letter;
  int32_t label;
  const char* control;
  // Chooses the unit text: degrees when true, otherwise millimetres.
  bool degrees;
  double minimum;
  // Address of the dialog's own pointer member; AddRows stores the field it creates there.
  NumericEdit** field;
};

QLabel* Named(QWidget* parent, const QString& text, const QString& name) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  return l;
}

QLineEdit* NameBox(QWidget* parent, const char* name) {
  auto* t = new QLineEdit(parent);
  t->setObjectName(name);
  return t;
}

// A frame: the name row, then the rows, the sketch at the right.
void AddRows(QGridLayout* grid, QWidget* frame, int firstRow, std::initializer_list<Row> rows, int& letterIndex) {
  // Creates one grid row per entry from firstRow downwards. letterIndex is a reference and moves
  // on with each row, so the lblNum names go on counting across the calls that share it.
  int r = firstRow;
  for (const Row& row : rows) {
    *row.field = MakeToolField(frame, row.control, row.minimum, kFieldMaximum, 0);
    grid->addWidget(Named(frame, QString("[%1]").arg(row.letter), QString("lblNum(%1)").arg(letterIndex++)), r, 0);
    grid->addWidget(new QLabel(ToolText(row.label), frame), r, 1);
    // Works only because the field was created and stored through row.field at the top of the
    // loop.
    grid->addWidget(*row.field, r, 2);
    grid->addWidget(new QLabel(ToolText(row.degrees ? texts::kDegreesUnit : texts::kMmBracket), frame), r, 3);
    ++r;
  }
}

std::string NameOf(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// Builds all three frames first, then binds the fields to editor_, shows its values and picks the
// visible frame. BindFields stores the control pointers, so it must run after the three Build
// methods and before ShowFields.
frmToolDesc::frmToolDesc(QWidget* owner) : QDialog(owner) {
  setObjectName("frmToolDesc");
  setWindowTitle(ToolText(texts::kToolGeometryCaption));
  setModal(true);
  auto* main = new QVBoxLayout(this);
  QFrame* page = nullptr;
  TabStrip1 = AddToolTabStrip(this, main, page);
  auto* grid = new QGridLayout(page);
  chkDrillTool = new QCheckBox(ToolText(texts::kIsDrill), page);
  chkDrillTool->setObjectName("chkDrillTool");
  grid->addWidget(chkDrillTool, 0, 0, Qt::AlignHCenter);
  for (size_t i = 0; i < 3; ++i) {
    Frame1[i] = new QGroupBox(ToolText(texts::kData), page);
    Frame1[i]->setObjectName(QString("Frame1(%1)").arg(i));
    // All three frames share one grid cell; ShowFrames keeps just one of them visible.
    grid->addWidget(Frame1[i], 1, 0);
  }
  BuildMillingFrame();
  BuildTurningFrame();
  BuildDrillFrame();
  auto* previews = new QVBoxLayout;
  // Two preview boxes serve three kinds of tool: box 0 is for milling, box 1 for turning tools and
  // drills.
  for (size_t i = 0; i < 2; ++i) {
    picTool[i] = new ToolProfileBox(page);
    picTool[i]->setObjectName(QString("picTool(%1)").arg(i));
    picTool[i]->setMinimumSize(160, 300);
    previews->addWidget(picTool[i], 1);
  }
  cmdRedraw = new QPushButton(ToolText(texts::kRedraw), page);
  cmdRedraw->setObjectName("cmdRedraw");
  cmdRedraw->setAutoDefault(false);
  previews->addWidget(cmdRedraw);
  grid->addLayout(previews, 1, 1);

  QHBoxLayout* buttons = CommandButtonRow(
      this, "Command1", {ToolText(texts::kLoad), ToolText(texts::kSaveEllipsis), ToolText(texts::kOkButton)}, Command1,
      [this](int i) { Command1_Click(i); });
  main->addLayout(buttons);

  connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
  // Listens to clicked, which setChecked does not send. LoadFile ticks the box itself and
  // therefore has to call ShowFrames on its own.
  connect(chkDrillTool, &QCheckBox::clicked, this, &frmToolDesc::chkDrillTool_Click);
  connect(cmdRedraw, &QPushButton::clicked, this, &frmToolDesc::cmdRedraw_Click);
  txtMillToolName->installEventFilter(this);
  txtTurnToolName->installEventFilter(this);

  BindFields();
  ShowFields();
  // The window opens on the milling tool with its defaults.
  ShowFrames();
}

// The name takes row 0 and the ten values rows 1 to 10, which is why the sketch spans 11 rows.
void frmToolDesc::BuildMillingFrame() {
  QGroupBox* f = Frame1[0];
  auto* grid = new QGridLayout(f);
  txtMillToolName = NameBox(f, "txtMillToolName");
  grid->addWidget(new QLabel(ToolText(texts::kNameLabel), f), 0, 1);
  grid->addWidget(txtMillToolName, 0, 2, 1, 2);
  int letter = 0;
  // The minimum of 0.01 keeps those dimensions from becoming zero, while 0 permits a tool without
  // that feature. The string is the control's object name and the number after the letter is the
  // text id of its label.
  AddRows(grid, f, 1,
          {{"a", 4665, "sidbShankDiameter", false, 0.01, &sidbShankDiameter},
           {"b", 3911, "sidbDiameter", false, 0.01, &sidbDiameter},
           {"c", 4666, "sidbTipDiameter", false, 0, &sidbTipDiameter},
           {"d", 4667, "sidbInnerDiameter", false, 0, &sidbInnerDiameter},
           {"e", 4668, "sidbAngle", true, 0, &sidbAngle},
           {"f", 4669, "sidbLength", false, 0.01, &sidbLength},
           {"g", 4725, "sidbGripLength", false, 0, &sidbGripLength},
           {"h", 4671, "sidbBevelLength", false, 0, &sidbBevelLength},
           {"i", 4672, "sidbFreeLength", false, 0.01, &sidbFreeLength},
           {"k", 4673, "sidbCuttingLength", false, 0.01, &sidbCuttingLength}},
          letter);
  imgToolDesc[0] = new ToolSketch(ToolSketch::Kind::Milling, f);
  imgToolDesc[0]->setObjectName("imgToolDesc(0)");
  grid->addWidget(imgToolDesc[0], 0, 4, 11, 1);
}

// The first four rows carry an angle and a length each, which AddRows cannot lay out, so they are
// built by hand. The single values follow through AddRows from row 6.
void frmToolDesc::BuildTurningFrame() {
  QGroupBox* f = Frame1[1];
  auto* grid = new QGridLayout(f);
  txtTurnToolName = NameBox(f, "txtTurnToolName");
  grid->addWidget(new QLabel(ToolText(texts::kNameLabel), f), 0, 1);
  grid->addWidget(txtTurnToolName, 0, 2, 1, 4);
  grid->addWidget(new QLabel(ToolText(texts::kToolDescAngle), f), 1, 2);
  grid->addWidget(new QLabel(ToolText(texts::kLength), f), 1, 4);
  const char* letters[4] = {"a", "b", "c", "d"};
  const int32_t labels[4] = {4674, 4675, 4676, 4677};
  // Addresses of the members, so that the loop can fill sidbAngle1 to sidbAngle4 and the lengths
  // like arrays.
  NumericEdit** angles[4] = {&sidbAngle1, &sidbAngle2, &sidbAngle3, &sidbAngle4};
  NumericEdit** lengths[4] = {&sidbLength1, &sidbLength2, &sidbLength3, &sidbLength4};
  for (int i = 0; i < 4; ++i) {
    // Rows 0 and 1 hold the name and the column headings, so the pairs take rows 2 to 5.
    const int r = i + 2;
    *angles[i] = MakeToolField(f, QString("sidbAngle%1").arg(i + 1), 0, kFieldMaximum, 0);
    *lengths[i] = MakeToolField(f, QString("sidbLength%1").arg(i + 1), 0, kFieldMaximum, 0);
    // Continues after the milling frame, which used lblNum 0 to 9: the four pairs get 10 to 13.
    grid->addWidget(Named(f, QString("[%1]").arg(letters[i]), QString("lblNum(%1)").arg(10 + i)), r, 0);
    grid->addWidget(new QLabel(ToolText(labels[i]), f), r, 1);
    grid->addWidget(*angles[i], r, 2);
    grid->addWidget(new QLabel(ToolText(texts::kDegreesUnit), f), r, 3);
    grid->addWidget(*lengths[i], r, 4);
    grid->addWidget(new QLabel(ToolText(texts::kMmBracket), f), r, 5);
  }
  // The next free label number after the pairs; the four rows below use 14 to 17.
  int letter = 14;
  AddRows(grid, f, 6,
          {{"e", 4678, "sidbOrientation", true, 0, &sidbOrientation},
           {"f", 4679, "sidbFreeAngle", true, 0, &sidbFreeAngle},
           {"g", 4680, "sidbCutAngle", true, 0, &sidbCutAngle},
           {"h", 4225, "sidbHeight", false, 0.01, &sidbHeight}},
          letter);
  imgToolDesc[1] = new ToolSketch(ToolSketch::Kind::Turning, f);
  imgToolDesc[1]->setObjectName("imgToolDesc(1)");
  grid->addWidget(imgToolDesc[1], 0, 6, 11, 1);
}

void frmToolDesc::BuildDrillFrame() {
  QGroupBox* f = Frame1[2];
  auto* grid = new QGridLayout(f);
  txtTurnToolNameDrill = NameBox(f, "txtTurnToolNameDrill");
  grid->addWidget(new QLabel(ToolText(texts::kNameLabel), f), 0, 1);
  grid->addWidget(txtTurnToolNameDrill, 0, 2, 1, 2);
  // Goes on after the turning frame, so the three rows get lblNum 18 to 20.
  int letter = 18;
  AddRows(grid, f, 1,
          {{"a", 3911, "sidbDrillDiameter", false, 0, &sidbDrillDiameter},
           {"b", 4726, "sidbDrillAngle", true, 0, &sidbDrillAngle},
           {"c", 4208, "sidbDrillLength", false, 0, &sidbDrillLength}},
          letter);
  // The empty row 4 takes up the spare height and holds the three short rows together at the top.
  grid->setRowStretch(4, 1);
  imgToolDesc[2] = new ToolSketch(ToolSketch::Kind::Drill, f);
  imgToolDesc[2]->setObjectName("imgToolDesc(2)");
  grid->addWidget(imgToolDesc[2], 0, 4, 5, 1);
}

// The drill box counts only on the second tab. It may stay ticked while the milling tab is shown
// and applies again on return.
ToolDescKind frmToolDesc::ShownKind() const {
  if (TabStrip1->currentIndex() == 0) return ToolDescKind::Milling;
  return chkDrillTool->isChecked() ? ToolDescKind::Drill : ToolDescKind::Turning;
}

QLineEdit* frmToolDesc::ShownNameBox() const {
  switch (ShownKind()) {
    case ToolDescKind::Milling: return txtMillToolName;
    case ToolDescKind::Turning: return txtTurnToolName;
    case ToolDescKind::Drill: return txtTurnToolNameDrill;
  }
  // Reached only for a value outside the three kinds; it gives the function a result on every
  // path.
  return txtMillToolName;
}

// Makes the visible controls follow the tab and the drill box. It touches neither the fields nor
// editor_, so hidden frames keep what was typed.
void frmToolDesc::ShowFrames() {
  const ToolDescKind kind = ShownKind();
  const bool milling = kind == ToolDescKind::Milling;
  chkDrillTool->setVisible(!milling);
  Frame1[0]->setVisible(milling);
  Frame1[1]->setVisible(kind == ToolDescKind::Turning);
  Frame1[2]->setVisible(kind == ToolDescKind::Drill);
  picTool[0]->setVisible(milling);
  picTool[1]->setVisible(!milling);
}

// The frames are switched first and the preview drawn second, because drawing uses the box that
// has just become visible.
void frmToolDesc::TabStrip1_Click() {
  ShowFrames();
  DrawPreview();
}

void frmToolDesc::chkDrillTool_Click() {
  ShowFrames();
  DrawPreview();
}

// Takes the fields into editor_ before drawing, so the picture shows what is typed now. Every
// redraw therefore also overwrites editor_ with the contents of the boxes.
void frmToolDesc::DrawPreview() {
  TakeFields();
  const ToolDescKind kind = ShownKind();
  ToolProfileBox* box = picTool[kind == ToolDescKind::Milling ? 0 : 1];
  // Drawing happens between Begin and End of the same box; the colour is set on the device that
  // Begin hands out.
  ToolPicture picture = box->Begin();
  picture.device->foreColor = kRed;
  DrawToolDescPreview(picture, kind, editor_);
  box->End();
}

// Pairs each control with its member in editor_; TakeFields and ShowFields do nothing but walk
// these two lists. A new field needs an entry here, or it is neither shown nor taken. The lists
// hold raw addresses, so the members of editor_ must not move while the dialog lives.
void frmToolDesc::BindFields() {
  MillingToolFields& m = editor_.milling;
  TurningToolFields& t = editor_.turning;
  DrillFields& d = editor_.drill;
  names_ = {{txtMillToolName, &m.name}, {txtTurnToolName, &t.name}, {txtTurnToolNameDrill, &d.name}};
  numbers_ = {{sidbShankDiameter, &m.shankDiameter}, {sidbDiameter, &m.diameter},
              {sidbTipDiameter, &m.tipDiameter},     {sidbInnerDiameter, &m.innerDiameter},
              {sidbAngle, &m.tipAngle},              {sidbLength, &m.length},
              {sidbGripLength, &m.gripLength},       {sidbBevelLength, &m.bevelLength},
              {sidbFreeLength, &m.freeLength},       {sidbCuttingLength, &m.cuttingLength},
              {sidbAngle1, &t.angles[0]},            {sidbAngle2, &t.angles[1]},
              {sidbAngle3, &t.angles[2]},            {sidbAngle4, &t.angles[3]},
              {sidbLength1, &t.lengths[0]},          {sidbLength2, &t.lengths[1]},
              {sidbLength3, &t.lengths[2]},          {sidbLength4, &t.lengths[3]},
              {sidbOrientation, &t.orientation},     {sidbFreeAngle, &t.freeAngle},
              {sidbCutAngle, &t.cutAngle},           {sidbHeight, &t.height},
              {sidbDrillDiameter, &d.diameter},      {sidbDrillAngle, &d.tipAngle},
              {sidbDrillLength, &d.length}};
}

// Takes all three frames, the hidden ones included, so editor_ is complete whichever kind is
// shown.
void frmToolDesc::TakeFields() {
  for (auto& [box, name] : names_) *name = box->text().toStdString();
  for (auto& [field, value] : numbers_) *value = field->TakeValueWithinLimits();
}

// The reverse of TakeFields: overwrites every box, so typed values not yet taken are lost.
void frmToolDesc::ShowFields() {
  for (auto& [box, name] : names_) box->setText(QString::fromStdString(*name));
  for (auto& [field, value] : numbers_) field->SetValue(*value);
}

void frmToolDesc::Command1_Click(int index) {
  switch (index) {
    case 0: LoadFile(); break;
    case 1: SaveFile(); break;
    // The OK button only closes the window. Tool files are written through SaveFile alone.
    default: done(QDialog::Accepted); break;
  }
}

// Lets the user pick a file and checks it before anything in the editor changes. Cancelling or a
// refused file leaves the fields as they were.
void frmToolDesc::LoadFile() {
  const bool milling = TabStrip1->currentIndex() == 0;
  // A reference, so the dialog's choice is remembered separately for milling and for turning.
  // Drills share the turning path and file kind.
  std::string& path = milling ? millingPath_ : turningPath_;
  int16_t result = 0;
  ShowFileDialogAndDispatch(milling ? kFileKindMillingTool : kFileKindTurningTool, 0, path, result);
  // Both a result of -1 and an empty path mean that there is no file to load.
  if (result == -1 || path.empty()) return;
  // A file that cannot be read, or that holds no tool of the tab's kind,
  // would leave every field as it was under the look of a loaded file.
  int err = 0;
  switch (CheckToolFile(path, milling ? 0 : 1, &err)) {
    case ToolFileFit::Unreadable: ShowToolFileNotRead(path, err); return;
    case ToolFileFit::WrongKind:
      ShowMessageBox(FormatResText1(texts::kNoToolOfKind, path), kMbOk | kMbIconExclamation, ToolErrorTitle());
      return;
    case ToolFileFit::Fits: break;
  }
  // ShowFields below rewrites the boxes of every frame. Without this step, loading a milling tool
  // would throw away what was typed on the turning tab.
  TakeFields();
  if (milling) {
    editor_.LoadMilling(path);
  } else {
    // A turning file may hold a drill: LoadTurning's result sets the drill box, and ShowFrames
    // then shows the matching frame.
    chkDrillTool->setChecked(editor_.LoadTurning(path));
    ShowFrames();
  }
  // Must come before DrawPreview, which takes the boxes back into editor_: in the other order the
  // old box contents would overwrite the tool just loaded.
  ShowFields();
  DrawPreview();
}

void frmToolDesc::SaveFile() {
  QLineEdit* name = ShownNameBox();
  // A name of blanks alone counts as missing. This is tested before the file dialog opens, so the
  // user does not choose a file in vain.
  if (TrimBlanks(NameOf(name)).empty()) {
    ShowMessageBox(LoadResText(texts::kToolNameMissing), kMbOk | kMbIconExclamation, ToolErrorTitle());
    name->setFocus();
    return;
  }
  const ToolDescKind kind = ShownKind();
  const bool milling = kind == ToolDescKind::Milling;
  std::string& path = milling ? millingPath_ : turningPath_;
  int16_t result = 0;
  // The second argument tells the two uses apart: -1 here for saving, 0 in LoadFile.
  ShowFileDialogAndDispatch(milling ? kFileKindMillingTool : kFileKindTurningTool, -1, path, result);
  if (result != -1 && !path.empty()) {
    // Save writes from editor_, so the current contents of the boxes have to be taken first.
    TakeFields();
    int err = 0;
    // The exact kind is passed on because a turning tool and a drill go to the same kind of file.
    if (!editor_.Save(kind, path, &err)) ShowToolFileNotWritten(path, err);
  }
  // Reached after a save, a failed write and a cancelled dialog alike.
  name->setFocus();
}

bool frmToolDesc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Selects the whole name when the box gets the focus. The zero timer delays this until the
    // current event is done, since a mouse click would otherwise set the cursor afterwards and
    // drop the selection. With the box as context, the call lapses if the box is destroyed first.
    if (box != nullptr && !box->text().isEmpty()) QTimer::singleShot(0, box, [box] { box->selectAll(); });
  }
  // The event is passed on and not swallowed, so the box still handles its focus normally.
  return QDialog::eventFilter(watched, event);
}

// The first preview is drawn here and not in the constructor, because the boxes get their laid-out
// size only when the window is shown.
void frmToolDesc::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  DrawPreview();
}

void frmToolDesc::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // Resize events can arrive before the window is visible; those are skipped, as showEvent draws
  // anyway.
  if (isVisible()) DrawPreview();
}
