// Pictures of the part-design pages over a drawing, for looking at them on a
// real display: runs only when ZARN_WIZARD_SHOTS names a folder for the PNGs.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <cstdlib>

#include "core/records/element_record.h"
#include "support/element_store_fixture.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "quiet_host.h"
#include "wizard_app.h"

namespace {

// A drawing-like backdrop: a grid, a few parts.
QPixmap Backdrop(QSize size) {
  QPixmap p(size);
  p.fill(QColor(250, 250, 246));
  QPainter g(&p);
  g.setPen(QColor(225, 225, 225));
  for (int x = 0; x < size.width(); x += 25) g.drawLine(x, 0, x, size.height());
  for (int y = 0; y < size.height(); y += 25) g.drawLine(0, y, size.width(), y);
  g.setPen(QPen(QColor(30, 60, 160), 2));
  g.drawRect(420, 160, 380, 260);
  g.drawEllipse(QPoint(610, 290), 90, 90);
  g.drawLine(420, 520, 900, 470);
  g.drawPolyline(QPolygon({QPoint(150, 600), QPoint(260, 520), QPoint(330, 640), QPoint(390, 560)}));
  return p;
}

class WizardShots : public ElementStoreTest {};

TEST_F(WizardShots, PartDesignPagesOverADrawing) {
  // Without the variable the test skips before it builds any window, so an ordinary run needs no
  // real display.
  const char* out = std::getenv("ZARN_WIZARD_SHOTS");
  if (out == nullptr) GTEST_SKIP() << "set ZARN_WIZARD_SHOTS to a folder to take the pictures";
  ResetWizardState();
  // These two records only fill the store. Backdrop paints fixed figures of its own and reads no
  // element, so the shapes seen behind the wizard do not follow from them.
  ElementRecord line;
  line.type = 1;
  AppendElement(line);
  ElementRecord circle;
  circle.type = 2;
  AppendElement(circle);
  folders.CopySourceResources("wizard");

  QLabel drawing;
  drawing.setPixmap(Backdrop(QSize(1200, 800)));
  drawing.setGeometry(0, 0, 1200, 800);
  drawing.show();
  QuietWizardHost host;
  // Declared after the host and the label it is given, so it is destroyed before either of them.
  WizardController wizard(host, &drawing, nullptr);
  wizard.StartPartDesign();
  // Serves events for 30 rounds of 10 ms, at least 300 ms, so that the page is painted before the
  // grab. For page 4 the file is wizard_page_4.png in the named folder.
  auto shoot = [&](int page) {
    for (int i = 0; i < 30; ++i) {
      QCoreApplication::processEvents();
      QThread::msleep(10);
    }
    EXPECT_EQ(gWizardPage, page);
    // Window id 0 grabs the whole screen, so the drawing behind the wizard is in the picture too.
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    EXPECT_TRUE(screen.save(QString("%1/wizard_page_%2.png").arg(out).arg(page)));
  };
  shoot(4);
  // Two steps, because page 5 lies between 4 and 10 and gets no picture.
  wizard.Window()->CmdNext->click();
  wizard.Window()->CmdNext->click();
  shoot(10);
  wizard.Window()->CmdNext->click();
  shoot(12);
  wizard.Window()->CmdNext->click();
  shoot(40);
  ResetWizardState();
}

}  // namespace
