#include "machine/ui/frm_file_info.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <memory>

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/res_text_qt.h"
#include "machine/diagnostics/file_info_link.h"
#include "machine/link/serial_ports.h"
#include "machine/machine_thread.h"
#include "machine/manual/manual_state.h"

namespace {

constexpr const char* kColourProperty = "labelColour";

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Places are given in twips, as the page was laid out.
QRect Twips(int left, int top, int width, int height) { return {left / 15, top / 15, width / 15, height / 15}; }

QGroupBox* Frame(QWidget* parent, const char* name, QRect place) {
  auto* f = new QGroupBox(parent);
  f->setObjectName(name);
  f->setGeometry(place);
  return f;
}

QLabel* Label(QWidget* parent, const QString& name, QRect place) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setGeometry(place);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

void Paint(QLabel* label, LabelColour colour) {
  static const char* const kBackgrounds[] = {"", "#ffff00", "#00c000", "#ff0000"};
  label->setProperty(kColourProperty, static_cast<int>(colour));
  const char* bg = kBackgrounds[static_cast<int>(colour)];
  label->setStyleSheet(*bg ? QString("background-color: %1;").arg(bg) : QString());
}

// The program's picture: its name on a blue ground.
QPixmap Logo(QSize size) {
  QPixmap p(size);
  QPainter g(&p);
  QLinearGradient ground(0, 0, 0, size.height());
  ground.setColorAt(0, QColor(20, 50, 120));
  ground.setColorAt(1, QColor(90, 140, 210));
  g.fillRect(p.rect(), ground);
  QFont font("Sans Serif");
  font.setBold(true);
  font.setPixelSize(size.height() / 5);
  g.setFont(font);
  g.setPen(Qt::white);
  g.drawText(p.rect(), Qt::AlignCenter, kProductName);
  return p;
}

bool gFileInfoOpen = false;

}  // namespace

frmFileInfo::frmFileInfo(const FileInfoPage& page, const ZarnVersions& versions, bool refreshed, QWidget* owner)
    : QDialog(owner), onUnload_(page.onUnload) {
  setObjectName("frmFileInfo");
  setModal(true);
  // The places were laid out for an 8-point face.
  QFont face = font();
  face.setPointSizeF(8);
  setFont(face);
  QFont bold("Sans Serif");
  bold.setPointSizeF(9.75);
  bold.setBold(true);

  Frame4 = Frame(this, "Frame4", Twips(0, 60, 3735, 2820));
  Image1 = Label(Frame4, "Image1", Twips(120, 120, 3491, 2604));
  Frame1 = Frame(this, "Frame1", Twips(3800, 60, 4560, 2820));
  for (int i = 0; i < 2; ++i)
    Label3[static_cast<size_t>(i)] = Label(Frame1, "Label3", Twips(i ? 2310 : 240, 240, 2010, 2415));
  Frame3 = Frame(this, "Frame3", Twips(0, 2940, 3120, 3200));
  Label2 = Label(Frame3, "Label2", Twips(240, 240, 2640, 2800));
  Frame2 = Frame(this, "Frame2", Twips(3180, 2940, 5175, 3200));
  Label1[0] = Label(Frame2, "Label1", Twips(240, 240, 2317, 2800));
  Label1[1] = Label(Frame2, "Label1", Twips(2610, 240, 2235, 2625));
  List1 = new QListWidget(Frame2);
  List1->setObjectName("List1");
  List1->setGeometry(Twips(240, 960, 4620, 1815));
  Label4 = Label(Frame2, "Label4", Twips(60, 2760, 5055, 375));
  Label4->setFont(bold);
  Frame5 = Frame(this, "Frame5", Twips(3180, 6240, 5175, 1575));
  Label6 = Label(Frame5, "Label6", Twips(180, 360, 1395, 315));
  Label7 = Label(Frame5, "Label7", Twips(3120, 360, 1875, 375));
  Label5 = Label(Frame5, "Label5", Twips(60, 780, 5055, 735));
  Label5->setFont(bold);
  Label5->setWordWrap(true);
  Command1 = new QPushButton(this);
  Command1->setObjectName("Command1");
  Command1->setGeometry(Twips(3390, 7980, 1740, 360));
  connect(Command1, &QPushButton::clicked, this, &frmFileInfo::Command1_Click);

  // Captions.
  Image1->setPixmap(Logo(Image1->size()));
  setWindowTitle(Q(FormatResText1(texts::kFileInfoTitle, kProductName)));
  Command1->setText(ResQ(texts::kOkButton));
  Frame3->setTitle(ResQ(texts::kOperatingHours));
  Frame2->setTitle(ResQ(texts::kSoftwareVersion) + (refreshed ? QString() : " " + ResQ(texts::kNotRefreshed)));
  Frame1->setTitle(ResQ(texts::kFileInformation));
  Frame3->setVisible(true);

  Label2->setText(Q(MachiningTimeText(gMachiningTimeTotal)));
  const TextColumns file = FileInformationColumns(page.file);
  Label3[0]->setText(Q(file.captions));
  Label3[1]->setText(Q(file.values));

  Frame5->setTitle("Programm-Version");
  Label6->setText("Version talvo75 :");
  Label7->setText(Q(ProgramVersionLabel(page.programMajor, page.programMinor)));

  const ControllerVersionView c = ControllerVersionTexts(versions);
  Label1[0]->setText(Q(c.columns.captions));
  Label1[1]->setText(Q(c.columns.values));
  for (const std::string& t : c.capabilities) List1->addItem(Q(t));
  List1->setVisible(c.listVisible);
  Label4->setText(Q(c.firmwareText));
  Paint(Label4, c.firmwareColour);
  if (c.firmwareColour != LabelColour::kNone) {
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFrameShape(QFrame::Box);
  }
  Label5->setText(Q(c.matchText));
  Paint(Label5, c.matchColour);

  // The frames fix the width; 8760 twips is the outer height.
  setFixedSize(8440 / 15, 8460 / 15);
}

LabelColour frmFileInfo::ColourOf(const QLabel* label) {
  return static_cast<LabelColour>(label->property(kColourProperty).toInt());
}

void frmFileInfo::Command1_Click() { accept(); }

void frmFileInfo::done(int result) {
  // OK and the frame both unload the page: hidden first, then the drawing
  // area under it is drawn again.
  QDialog::done(result);
  if (onUnload_) onUnload_();
}

void OpenFileInfoWindow(ZarnMachineThread& machine, const FileInfoPage& page, QWidget* owner) {
  if (gFileInfoOpen) return;
  gFileInfoOpen = true;
  QPointer<QWidget> guardOwner(owner);
  const bool hadOwner = owner != nullptr;
  auto show = [page, guardOwner, hadOwner](const ZarnVersions& versions, bool refreshed) {
    if (hadOwner && guardOwner.isNull()) {
      gFileInfoOpen = false;
      return;
    }
    auto* w = new frmFileInfo(page, versions, refreshed, guardOwner.data());
    w->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(w, &QObject::destroyed, [] { gFileInfoOpen = false; });
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
  };
  // Manual control or a running job hold the link: no reconnect under them.
  if (gManualControlOpen == 0 && !machine.IsBusy()) {
    RefreshZarnPortDevices();
    auto result = std::make_shared<ZarnVersions>();
    const int16_t taken = machine.StartJob(
        [result]() -> int16_t {
          *result = RefreshZarnVersions();
          return 0;
        },
        [result, show](int16_t) { show(*result, true); });
    if (taken == 0) return;
  }
  show(LastKnownZarnVersions(), false);
}
