// The main window's controls and the routing of Qt's events to its logic.
#include "drawing/ui/frm_main.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "core/state.h"
#include "core/text/res_text.h"
#include "core/services/registry_help.h"
#include "core/services/ui_services.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/ui/frm_info.h"
#include "drawing/mainwindow/main_lifecycle.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/paint_surface.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "startup/state.h"
#include "ui/bar_layout_file.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/menu_bar.h"

frmMain::frmMain(MainServices& services, QWidget* parent)
    : QMainWindow(parent), ctx_{abMain, *this, services} {
  setObjectName("frmMain");
  setAcceptDrops(true);

  picSizeDrawFrame = new DrawingArea(this);
  txtCNCEdit = new QPlainTextEdit(picSizeDrawFrame);
  txtCNCEdit->setObjectName("txtCNCEdit");
  txtCNCEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  txtCNCEdit->hide();
  // Any edit of the program marks it changed (the exit asks to save it) and
  // its program list outdated; the program's own filling does not.
  connect(txtCNCEdit, &QPlainTextEdit::textChanged, this, [this] {
    if (fillingCncEditor_) return;
    gDrawingModified = -1;
    gProgramOutdated = -1;
  });
  setCentralWidget(picSizeDrawFrame);

  barView_ = new CommandBarView(abMain, *this);
  barView_->toolClicked = [this](int32_t id) { ClickTool(id); };
  // The help key over a tool opens the topic of its command number.
  barView_->helpRequested = [](int32_t commandNumber) { ShowHelpTopic(commandNumber, 0); };
  barView_->customizeBegin = [this] { abMain_CustomizeBegin(ctx_); };

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(255);

  abMain.changed = [this](int32_t id) { barView_->Changed(id); };
  // Mode 0 until a drawing or a program is started.
  picSizeDrawFrame->frame()->hide();
  // A right click in the drawing opens the drawing area's popup.
  picSizeDrawFrame->frame()->installEventFilter(this);
}

frmMain::~frmMain() {
  if (watchingFirstInput_) qApp->removeEventFilter(this);
  abMain.changed = nullptr;
  delete barView_;
}

void frmMain::Form_Load(const std::vector<std::string>& arguments) {
  gFirstActivation = -1;
  gRevisionMajor = 2;
  gRevisionMinor = 31;
  gAlwaysOpenManualControl = 0;
  gTcpSendComplete = -1;
  gAppRunning = -1;
  gMainWindowMode = 0;
  // The window takes no input until the load has ended.
  setEnabled(false);
  RunMainWindowLoad(arguments);
  setEnabled(true);
  if (!watchingFirstInput_ && gFirstActivation != 1) {
    watchingFirstInput_ = true;
    qApp->installEventFilter(this);
  }
}

void frmMain::FirstInput() {
  if (watchingFirstInput_) {
    watchingFirstInput_ = false;
    qApp->removeEventFilter(this);
  }
  CountFirstInputAsActivation(ctx_);
}

// ---- The command bar's view.

QToolBar* frmMain::IconBar() const { return barView_->BarOfBand(kBandMainIconMenu); }

QAction* frmMain::ActionOfTool(int32_t id) const { return barView_->ActionOfTool(id); }

void frmMain::ShowCadPopup(const QPoint& globalPos) { barView_->ShowPopup(kBandCadPopup, globalPos); }

void frmMain::ClickTool(int32_t id) {
  if (exited_) return;
  if (watchingFirstInput_) FirstInput();
  if (CommandTool* tool = abMain.FindTool(id)) abMain_ToolClick(ctx_, *tool);
}

void frmMain::SetPanelText(int32_t panel, const QString& text) {
  if (panel < kPanelTitle || panel > kPanelInfo) return;
  if (CommandTool* tool = abMain.FindTool(panel)) {
    tool->caption = text.toStdString();
    abMain.RedrawTool(panel);
  }
}

QString frmMain::PanelText(int32_t panel) const {
  if (panel < kPanelTitle || panel > kPanelInfo) return QString();
  const CommandTool* tool = abMain.FindTool(panel);
  return tool != nullptr ? QString::fromStdString(tool->caption) : QString();
}

// ---- MainWindowView

void frmMain::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void frmMain::SetBusyPointer(bool busy) {
  if (busy) {
    ++busy_;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (busy_ > 0) {
    --busy_;
    QApplication::restoreOverrideCursor();
  }
}

void frmMain::SetDrawFrameVisible(bool visible) { picSizeDrawFrame->frame()->setVisible(visible); }
void frmMain::SetDrawFrameEnabled(bool enabled) { picSizeDrawFrame->frame()->setEnabled(enabled); }

void frmMain::SetStatusRowVisible(bool visible) {
  picSizeDrawFrame->horizontalBar()->setVisible(visible);
  picSizeDrawFrame->verticalBar()->setVisible(visible);
  for (const char* name : {"picStatusZeile2", "cmdScrollMain"})
    if (QWidget* w = picSizeDrawFrame->findChild<QWidget*>(name)) w->setVisible(visible);
}

void frmMain::SetCncEditorText(const std::string& text) {
  // The file holds CR LF; the widget works with "\n".
  QString s = QString::fromStdString(text);
  s.replace("\r\n", "\n");
  fillingCncEditor_ = true;
  txtCNCEdit->setPlainText(s);
  fillingCncEditor_ = false;
}

std::string frmMain::CncEditorText() {
  QString s = txtCNCEdit->toPlainText();
  s.replace("\n", "\r\n");
  return s.toStdString();
}

void frmMain::SetCncEditorVisible(bool visible) {
  if (visible) FitCncEditor();
  txtCNCEdit->setVisible(visible);
}
void frmMain::SetCncEditorEnabled(bool enabled) { txtCNCEdit->setEnabled(enabled); }
void frmMain::SetCncEditorReadOnly(bool readOnly) { txtCNCEdit->setReadOnly(readOnly); }
void frmMain::FocusCncEditor() { txtCNCEdit->setFocus(); }
void frmMain::FocusDrawFrame() { picSizeDrawFrame->setFocus(); }
void frmMain::ClearWindowBackground() { update(); }

void frmMain::SetTabStops(bool on) {
  const Qt::FocusPolicy policy = on ? Qt::StrongFocus : Qt::ClickFocus;
  picSizeDrawFrame->horizontalBar()->setFocusPolicy(policy);
  picSizeDrawFrame->verticalBar()->setFocusPolicy(policy);
}

void frmMain::SetMainWindowEnabled(bool enabled) { setEnabled(enabled); }
void frmMain::ProcessPendingEvents() { QCoreApplication::processEvents(); }
void frmMain::RefreshDrawContainer() { picSizeDrawFrame->update(); }

void frmMain::ShowAboutBox() {
  frmInfo box(this);
  box.onUnload = [this] {
    picSizeDrawFrame->hide();
    picSizeDrawFrame->show();
  };
  box.exec();
}

void frmMain::QuitApplication(int exitCode) {
  exited_ = true;
  if (onQuit)
    onQuit();
  else
    QCoreApplication::exit(exitCode);
}

void frmMain::FitCncEditor() { txtCNCEdit->setGeometry(picSizeDrawFrame->rect()); }

// ---- MainWindowLoadHooks

void frmMain::SetMainWindowCaption(const std::string& caption) {
  (void)caption;
  setWindowTitle(QString::fromStdString(ProductCaption()));
}

void frmMain::ApplyMainBarLayout() {
  ::ApplyMainBarLayout(abMain, gUserLevel);
  abMain.SetBandVisible(kBandMainIconMenu, false);
}

void frmMain::LoadCommandBarConfiguration(const std::string& path) { ::LoadCommandBarConfiguration(abMain, path); }

void frmMain::SizeAndCentreMainWindow(int32_t width, int32_t height) {
  const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
  const int left = std::max(0, (screen.width() - width) / 2);
  const int top = std::max(0, (screen.height() - height) / 2);
  setGeometry(left, top, width, height);
}

void frmMain::HideCommandBar(int32_t index) {
  if (index >= 0 && index < abMain.BandCount()) abMain.SetBandVisible(abMain.BandAt(index).name, false);
}

void frmMain::StartTimer1(int32_t intervalMs) {
  Timer1->setInterval(intervalMs);
  Timer1->start();
}

void frmMain::CheckToolChangeProgram() { CheckToolChangeProgramAtStart(ctx_); }

void frmMain::ShowMainWindow() {
  show();
  ProcessPendingEvents();
}

void frmMain::RunUsbCheck() { RunUsbCheckAtStart(ctx_); }

// ---- Window events

void frmMain::closeEvent(QCloseEvent* event) {
  if (exited_) {
    event->accept();
    return;
  }
  // Closing by any means runs the exit command; it asks the save question.
  event->ignore();
  RunToolByKey(ctx_, "2112");
  if (exited_) event->accept();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == picSizeDrawFrame->frame() && type == QEvent::MouseButtonPress) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::RightButton && gMainWindowMode == 1) {
      if (watchingFirstInput_) FirstInput();
      ShowCadPopup(mouse->globalPosition().toPoint());
      return true;
    }
  }
  if (type == QEvent::MouseButtonPress || type == QEvent::KeyPress || type == QEvent::TouchBegin) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) FirstInput();
  }
  return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate(ctx_);
}

void frmMain::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
  DropFiles(*event->mimeData());
}

void frmMain::DropFiles(const QMimeData& data) {
  std::vector<std::string> paths;
  for (const QUrl& url : data.urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  CSForm1_DropFiles(ctx_, paths);
}

void frmMain::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (txtCNCEdit->isVisible()) FitCncEditor();
}
