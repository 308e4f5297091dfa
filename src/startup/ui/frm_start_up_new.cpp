// The start window.
#include "startup/ui/frm_start_up_new.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

#include "core/text/res_text.h"
#include "core/services/ui_services.h"
#include "core/text/text_ids.h"
#include "startup/ui/single_instance.h"
#include "startup/start_checks.h"
#include "startup/start_figures.h"
#include "startup/state.h"

namespace {

// The box of the second copy stays in front of every window.
constexpr int16_t kMbSystemModal = 4096;
// A line keeps this many pixels free at the window's edges together.
constexpr double kTextMarginPx = 16;
constexpr int kSmallestPointSize = 8;

QColor FromRgb(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
constexpr int32_t Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

int16_t WindowStateOf(const QWidget& w) {
  if (w.windowState() & Qt::WindowMinimized) return 1;
  if (w.windowState() & Qt::WindowMaximized) return 2;
  return 0;
}

}  // namespace

frmStartUp_New::frmStartUp_New(SingleInstance& instance, std::function<QWidget*()> loadMainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      instance_(instance),
      loadMainWindow_(std::move(loadMainWindow)),
      canvas_(kWidthTwips / kTwipsPerPixel, kHeightTwips / kTwipsPerPixel) {
  setObjectName("frmStartUp_New");
  setFixedSize(canvas_.size());
  font_ = QFont("Arial");
  font_.setBold(true);
  font_.setItalic(true);
}

frmStartUp_New::~frmStartUp_New() { SetPointer(Pointer::Default); }

void frmStartUp_New::SetPointer(Pointer pointer) {
  if (pointer == Pointer::Default || pointer == Pointer::Arrow) {
    if (pointerOverridden_) QApplication::restoreOverrideCursor();
    pointerOverridden_ = false;
    return;
  }
  if (pointerOverridden_) QApplication::changeOverrideCursor(Qt::WaitCursor);
  else QApplication::setOverrideCursor(Qt::WaitCursor);
  pointerOverridden_ = true;
}

void frmStartUp_New::PaintSplashPicture() {
  QPainter p(&canvas_);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF area = canvas_.rect();
  QLinearGradient sky(area.topLeft(), area.bottomLeft());
  sky.setColorAt(0.0, QColor(16, 30, 56));
  sky.setColorAt(0.55, QColor(38, 64, 104));
  sky.setColorAt(1.0, QColor(86, 118, 160));
  p.fillRect(area, sky);

  // A machine table seen from above: a faint grid under a tool path.
  const QRectF table(area.width() * 0.12, area.height() * 0.42, area.width() * 0.76, area.height() * 0.46);
  p.setPen(QPen(QColor(255, 255, 255, 28), 1));
  for (double x = table.left(); x <= table.right() + 0.5; x += table.width() / 16) p.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
  for (double y = table.top(); y <= table.bottom() + 0.5; y += table.height() / 8) p.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
  QPainterPath path;
  path.moveTo(table.left() + table.width() * 0.08, table.bottom() - table.height() * 0.2);
  path.cubicTo(table.left() + table.width() * 0.3, table.top() - table.height() * 0.05,
               table.left() + table.width() * 0.55, table.bottom() + table.height() * 0.1,
               table.right() - table.width() * 0.1, table.top() + table.height() * 0.25);
  p.setPen(QPen(QColor(255, 200, 90, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(path);
  p.setBrush(QColor(255, 220, 0));
  p.setPen(Qt::NoPen);
  p.drawEllipse(path.currentPosition(), 5, 5);
}

int16_t frmStartUp_New::DrawCentredShadowText(int16_t y, const std::string& text, int16_t offset, int32_t colour,
                                             int32_t shadow) {
  QPainter p(&canvas_);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(font_);
  const QFontMetricsF metrics(font_, &canvas_);
  const QString t = QString::fromStdString(text);
  const int w = static_cast<int>(std::lround(metrics.horizontalAdvance(t) * kTwipsPerPixel));
  const int x = static_cast<int>(std::floor((kWidthTwips - w - offset) / 2.0));
  // Print places the top of the text at y; the painter wants the base line.
  auto print = [&](int xt, int yt, int32_t c) {
    p.setPen(FromRgb(c));
    p.drawText(QPointF(static_cast<double>(xt) / kTwipsPerPixel, static_cast<double>(yt) / kTwipsPerPixel + metrics.ascent()), t);
  };
  print(x + offset, y + offset, shadow);
  print(x, y, colour);
  return static_cast<int16_t>(y + offset + std::lround(metrics.height() * kTwipsPerPixel));
}

void frmStartUp_New::SetFontSizeWithin(int pointSize, const std::string& text) {
  // The sizes suit Arial; a wider font that stands in for it gets smaller
  // until the line fits the window.
  const QString t = QString::fromStdString(text);
  font_.setPointSize(pointSize);
  while (font_.pointSize() > kSmallestPointSize &&
         QFontMetricsF(font_, &canvas_).horizontalAdvance(t) > canvas_.width() - kTextMarginPx)
    font_.setPointSize(font_.pointSize() - 1);
}

bool frmStartUp_New::Form_Load() {
  gStartWindowState = 0;
  setWindowTitle("");
  SetPointer(Pointer::Hourglass);

  PaintSplashPicture();
  SetFontSizeWithin(36, kProductName);
  int16_t y = DrawCentredShadowText(60, kProductName, 3, Rgb(255, 220, 0), Rgb(255, 128, 0));
  font_.setItalic(false);
  const std::string slogan = LoadResText(texts::kSlogan);
  SetFontSizeWithin(17, slogan);
  y = DrawCentredShadowText(static_cast<int16_t>(y - 10), slogan, 2, Rgb(200, 0, 0), Rgb(255, 128, 0));
  font_.setPointSize(20);
  DrawCentredShadowText(y, "", 2, Rgb(255, 0, 0), Rgb(0, 0, 0));

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->geometry();
    move(s.left() + (s.width() - width()) / 2, s.top() + (s.height() - height()) / 2);
  }
  show();
  gStartWindowState = WindowStateOf(*this);
  setWindowState(Qt::WindowNoState);
  QCoreApplication::processEvents();

  const auto [screenWidth, screenHeight] = CurrentStartFigures().screenPixels();
  if (const std::string message = BuildMinimumSystemMessage(GetWinVersion(), screenWidth, screenHeight);
      !message.empty()) {
    SetPointer(Pointer::Default);
    QApplication::beep();
    ShowMessageBox(message, kMbOk | kMbIconStop, StartCheckTitle());
    return false;
  }

  if (instance_.AnotherCopyRunning()) {
    // The running copy is reached through its socket, so neither title needs
    // to change before it is activated.
    SetPointer(Pointer::Default);
    QApplication::beep();
    ShowMessageBox(BuildSecondCopyMessage(), kMbOk | kMbIconStop | kMbSystemModal, StartCheckTitle());
    instance_.ActivateRunningCopy();
    return false;
  }

  mainWindow_ = loadMainWindow_();

  show();
  raise();
  activateWindow();
  SetPointer(Pointer::Arrow);
  return true;
}

void frmStartUp_New::Form_Click() {
  if (mainWindow_ && mainWindow_->isVisible()) close();
}

void frmStartUp_New::Form_KeyDown(int keyCode, int shift) {
  (void)keyCode;
  (void)shift;
  Form_Click();
}

void frmStartUp_New::Form_Unload() { SetPointer(Pointer::Default); }

void frmStartUp_New::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, canvas_);
}

void frmStartUp_New::mousePressEvent(QMouseEvent*) { Form_Click(); }

void frmStartUp_New::keyPressEvent(QKeyEvent* event) { Form_KeyDown(event->key(), static_cast<int>(event->modifiers())); }

void frmStartUp_New::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}
