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
#include <algorithm>
#include <QUrl>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/services/registry_help.h"
#include "core/services/status_bar.h"
#include "core/services/ui_services.h"
#include "core/text/res_text.h"
#include "drawing/commands/engine.h"
#include "drawing/commands/state.h"
#include "drawing/mainwindow/cnc_editor_events.h"
#include "drawing/mainwindow/neighbours.h"
#include "drawing/mainwindow/status_line.h"
#include "drawing/state.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/pointer_service.h"
#include "drawing/ui/qt_keys.h"
#include "drawing/ui/status_line.h"
#include "drawing/ui/status_pictures.h"
#include "files/state.h"
#include <QTextBlock>
#include <QTextCursor>
#include "drawing/mainwindow/command_dispatcher.h"
#include "drawing/mainwindow/modes.h"
#include "drawing/ui/frm_info.h"
#include "drawing/mainwindow/main_lifecycle.h"
#include "drawing/mainwindow/state.h"
#include "drawing/ui/paint_surface.h"
#include "platform_qt/commandbar/command_bar_view.h"
#include "platform_qt/commandbar/pictures.h"
#include "platform_qt/screen_fit.h"
#include "startup/state.h"
#include "ui/bar_layout_file.h"
#include "ui/icon_bar.h"
#include "ui/main_bars.h"
#include "ui/menu_bar.h"

frmMain::frmMain(MainServices& services, QWidget* parent)
    : QMainWindow(parent), ctx_{abMain, *this, services} {
  setObjectName("frmMain");
  setAcceptDrops(true);
  // The layer and line-style tools carry the status line's pictures.
  SetToolPictureDrawer(&StatusPicture);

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
  Timer1->setInterval(1000);
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setInterval(255);
  connect(Timer2, &QTimer::timeout, this, &frmMain::Timer2_Timer);
  txtCNCEdit->installEventFilter(this);
  txtCNCEdit->viewport()->installEventFilter(this);
  connect(txtCNCEdit, &QPlainTextEdit::textChanged, this, [this] { ShowCncCaretPosition(); });
  picSizeDrawFrame->onPopupRequested = [this](const QPoint& pos) { ShowDrawingPopup(pos); };
  picSizeDrawFrame->onViewToolsChecked = [this](bool checked) { SetViewToolsChecked(checked); };

  abMain.changed = [this](int32_t id) { barView_->Changed(id); };
  // Mode 0 until a drawing or a program is started: no frame, and no scroll
  // bars beside it (they come with the drawing's status row).
  picSizeDrawFrame->frame()->hide();
  picSizeDrawFrame->horizontalBar()->hide();
  picSizeDrawFrame->verticalBar()->hide();
  if (QWidget* corner = picSizeDrawFrame->findChild<QWidget*>("cmdScrollMain")) corner->hide();
  // The key preview sees every key of the window before its focused control.
  qApp->installEventFilter(this);
}

frmMain::~frmMain() {
  qApp->removeEventFilter(this);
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
  if (!watchingFirstInput_ && gFirstActivation != 1) watchingFirstInput_ = true;
}

void frmMain::FirstInput() {
  watchingFirstInput_ = false;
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

void frmMain::BeginCncEditorFill() {
  QTextDocument* doc = txtCNCEdit->document();
  fillingCncEditor_ = true;
  // No undo copy of a loaded text; switching undo off also drops the
  // history, as a loaded text starts without one.
  undoBeforeFill_ = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  doc->clear();
  // Hidden while it fills: a shown editor lays out the last screenful of
  // lines after every piece for its scroll bar (long lines cost seconds),
  // and the events turned between pieces would repaint it. Its vertical bar
  // stays on meanwhile: a bar that came only with the shown text would
  // narrow the editor, and any change of its width lays out every line anew
  // at a few hundred bytes per line.
  shownBeforeFill_ = txtCNCEdit->isVisibleTo(txtCNCEdit->parentWidget());
  focusBeforeFill_ = txtCNCEdit->hasFocus();
  barBeforeFill_ = txtCNCEdit->verticalScrollBarPolicy();
  txtCNCEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtCNCEdit->hide();
}

void frmMain::AppendCncEditorFill(std::string_view piece) {
  QTextCursor end(txtCNCEdit->document());
  end.movePosition(QTextCursor::End);
  // The cursor takes CR LF as one line end; a piece never ends inside one.
  end.insertText(QString::fromUtf8(piece.data(), static_cast<qsizetype>(piece.size())));
}

void frmMain::EndCncEditorFill(bool complete) {
  QTextDocument* doc = txtCNCEdit->document();
  if (!complete) doc->clear();
  doc->setUndoRedoEnabled(undoBeforeFill_);
  doc->setModified(false);
  txtCNCEdit->setTextCursor(QTextCursor(doc));
  txtCNCEdit->setVisible(shownBeforeFill_);
  txtCNCEdit->setVerticalScrollBarPolicy(barBeforeFill_);
  if (shownBeforeFill_ && focusBeforeFill_) txtCNCEdit->setFocus();
  fillingCncEditor_ = false;
}

// The text line by line: the whole text as one string and a replace of its
// line ends would hold it three times over and take time that grows with the
// square of its length. A line or paragraph separator becomes a line end; a
// no-break space stays one (0xFF in the OEM code page), so a save gives the
// file back as it was read.
std::string frmMain::CncEditorText() {
  const QTextDocument* doc = txtCNCEdit->document();
  std::string text;
  text.reserve(static_cast<size_t>(doc->characterCount()) + static_cast<size_t>(doc->blockCount()));
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    if (block != doc->begin()) text += "\r\n";
    QString line = block.text();
    bool split = false;
    for (QChar& c : line) {
      switch (c.unicode()) {
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xfdd0:  // the begin and end marks of a frame
        case 0xfdd1: c = u'\n'; split = true; break;
        default: break;
      }
    }
    const QByteArray bytes = line.toUtf8();
    if (!split) {
      text.append(bytes.constData(), static_cast<size_t>(bytes.size()));
      continue;
    }
    for (const char c : bytes) {
      if (c == '\n') text += '\r';
      text += c;
    }
  }
  return text;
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
  exitCode_ = exitCode;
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

void frmMain::LoadCommandBarConfiguration(const std::string& path) {
  if (::LoadCommandBarConfiguration(abMain, path)) ApplyWindowModeToLoadedBars(abMain);
}

void frmMain::SizeAndCentreMainWindow(int32_t width, int32_t height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect free = screen != nullptr ? screen->availableGeometry() : QRect();
  // Wide enough for the status line's cells beside the icon bar that a
  // drawing opens, where the screen has room: at the designed 800 pixels
  // the line ends in the middle of its cells.
  const int bar = IconBar() != nullptr ? IconBar()->sizeHint().width() : 0;
  const QSize room = ScreenRoomFor(*this);
  width = std::max(width, std::min(picStatusZeile2()->WholeWidth() + bar, room.width()));
  height = std::min(height, std::max(room.height(), 1));
  // Centred with its frame, which the window system puts around it.
  const QMargins m = ExpectedFrame(*this);
  const int left = free.left() + std::max(0, (free.width() - width - m.left() - m.right()) / 2) + m.left();
  const int top = free.top() + std::max(0, (free.height() - height - m.top() - m.bottom()) / 2) + m.top();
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
  // The editor covers the drawing area whatever resizes the area: the window,
  // or the icon bar that goes as the editor comes.
  if (watched == picSizeDrawFrame && type == QEvent::Resize && txtCNCEdit->isVisible()) FitCncEditor();
  if (watched == txtCNCEdit || watched == txtCNCEdit->viewport()) {
    if (CncEditorEvent(event)) return true;
  }
  if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Once per key: at the widget it is sent to (the focused one), not again
    // at each parent it propagates to.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    if (widget != nullptr && widget == target && widget->window() == this) {
      auto* k = static_cast<QKeyEvent*>(event);
      if (type == QEvent::KeyPress) {
        if (watchingFirstInput_) FirstInput();
        int16_t key = VirtualKeyOf(*k);
        if (Form_KeyDown(key, ShiftStateOf(k->modifiers()), watched)) return true;
        int16_t ch = KeyCharOf(*k);
        // A coordinate box takes its own characters.
        const bool cell = qobject_cast<CoordinateEdit*>(widget) != nullptr;
        if (ch != 0 && !cell && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
          Form_KeyPress(ch);
          if (ch == 0) return true;
        }
      } else if (!k->isAutoRepeat()) {
        Form_KeyUp(VirtualKeyOf(*k), ShiftStateOf(k->modifiers()));
      }
    }
  }
  if (watchingFirstInput_ && (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin)) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->window() == this) FirstInput();
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- Key preview

bool frmMain::Form_KeyDown(int16_t& key, int16_t shift, QObject* target) {
  // The command bar answers F1 over its own tools; the preview keeps F1 for
  // the drawing frame and the CNC editor.
  if (key == 112 && shift == 0 && target != picSizeDrawFrame->frame() && target != txtCNCEdit) {
    gF1Pressed = -1;
    return false;
  }
  // A menu entry's key (the menus' key column) runs it as its click does;
  // a greyed entry's key does nothing.
  if (CommandTool* tool = abMain.FindToolByKey(key, shift)) {
    const int32_t id = tool->id;
    const bool enabled = tool->enabled;
    key = 0;
    if (enabled) ClickTool(id);
    return true;
  }
  MainKeyDown(*this, key, shift);
  return key == 0;
}

void frmMain::Form_KeyPress(int16_t& ch) { MainKeyPress(*this, ch); }

void frmMain::Form_KeyUp(int16_t key, int16_t shift) {
  if (MainKeyUpWantsHelp(key, shift)) ShowContextHelp();
}

void frmMain::ShowContextHelp() {
  QWidget* under = Pointer().WindowAt(Pointer().Position());
  int32_t topic = 0;
  if (under == picSizeDrawFrame->frame()) {
    if (gCadFunction > 0) topic = gCadFunction;
  } else if (under != nullptr && (under == txtCNCEdit || under == txtCNCEdit->viewport())) {
    const QTextCursor c = txtCNCEdit->textCursor();
    if (c.hasSelection())
      topic = Neighbours().GetCncWordHelpId(c.selectedText().toStdString(), -1);
    else
      topic = Neighbours().GetCncWordHelpId(c.block().text().toStdString(), c.positionInBlock());
  } else {
    // The command bar answers for its tools itself.
    return;
  }
  if (topic != 0) {
    ShowHelpTopic(topic, 0);
  } else {
    QApplication::beep();
    ShowHelpContents(0);
  }
}

bool frmMain::ViewToolChecked() {
  const CommandTool* tool = abMain.FindTool(1002);
  return tool != nullptr && tool->checked;
}

void frmMain::SetViewToolsChecked(bool checked) {
  for (int32_t id : {1002, 21002}) {
    abMain.SetChecked(id, checked);
    abMain.RedrawTool(id);
  }
}

StatusLine* frmMain::picStatusZeile2() const { return picSizeDrawFrame->statusLine(); }
bool frmMain::CoordinateBoxOpen() { return picStatusZeile2()->CoordinateBoxOpen(); }
bool frmMain::StatusLineVisible() { return !picStatusZeile2()->isHidden(); }

void frmMain::OpenCoordinateBox(int16_t cell) {
  picStatusZeile2()->SetCoordinateBoxEditing(cell, true, true);
  picStatusZeile2()->txtKoordinate[static_cast<size_t>(cell)]->setFocus();
}

void frmMain::ShowCurrentLayer() {
  for (int32_t id : {1009, 21009, 2902}) {
    if (CommandTool* tool = abMain.FindTool(id)) tool->pictureId = LayerPictureId(gCurrentLayer);
    abMain.RedrawTool(id);
  }
  picStatusZeile2()->ShowCurrentLayer();
}

void frmMain::ShowCurrentLineStyle() {
  for (int32_t id : {1008, 21008, 2901}) {
    if (CommandTool* tool = abMain.FindTool(id))
      tool->pictureId = LineStylePictureId(gCurrentLineWidth, gCurrentLineType);
    abMain.RedrawTool(id);
  }
  picStatusZeile2()->ShowCurrentLineStyle();
}

void frmMain::ShowConstructionSnapState() { picStatusZeile2()->ShowConstructionSnapState(); }
void frmMain::RefreshDrawFrame() { picSizeDrawFrame->frame()->Refresh(); }
void frmMain::Beep() { QApplication::beep(); }

// ---- Drawing area

void frmMain::ShowDrawingPopup(const QPoint& globalPos) {
  const bool zoomed = gViewScale != gFullViewScale;
  const bool idle = gCadFunctionRunning == 0;
  for (int32_t id : {2900, 2905}) SetToolEnabled(id, zoomed);
  for (int32_t id : {2901, 2902}) SetToolEnabled(id, idle);
  ShowCadPopup(globalPos);
}

void frmMain::Timer2_Timer() {
  if (gMainWindowMode != 1) return;
  const QPoint at = Pointer().Position();
  if (gSurfSchnittOpen != 0) {
    // The section window's own search; its window answers for itself.
    if ((gSurfSchnittPickFlags & 1) == 0) return;
    if ((gSurfSchnittPickFlags & 7) == 1) {
      Timer2->stop();
      int32_t x = gCursorX, y = gCursorY;
      gSurfSchnittSelectedElement = Neighbours().SurfSchnittHoverSearchAndSnap(x, y);
      Timer2->start();
    }
    gSurfSchnittPickFlags = static_cast<int16_t>(gSurfSchnittPickFlags & 0xD);
    return;
  }
  if ((gPickFlags & 1) == 0 || !isActiveWindow() || Pointer().WindowAt(at) != picSizeDrawFrame->frame()) return;
  if ((gPickFlags & 7) == 1) {
    Timer2->stop();
    gSelectedElement = IdentifyElementUnderCursor(gCursorX, gCursorY);
    Timer2->start();
  }
  gPickFlags = static_cast<int16_t>(gPickFlags & 0xD);
}

void frmMain::wskTcpClient_SendComplete() { gTcpSendComplete = -1; }

// ---- CNC editor

void frmMain::ShowCncCaretPosition() {
  if (fillingCncEditor_) return;
  const QTextCursor c = txtCNCEdit->textCursor();
  ShowCncEditorPosition(c.blockNumber() + 1, c.positionInBlock() + 1);
}

// The line of the block replaced by its normalised form, the caret where it was.
void frmMain::NormaliseCncCaretLine(int blockNumber) {
  QTextDocument* doc = txtCNCEdit->document();
  const QTextBlock block = doc->findBlockByNumber(blockNumber);
  if (!block.isValid()) return;
  const QString text = block.text();
  const int16_t length = static_cast<int16_t>(std::min<qsizetype>(text.size(), 32767));
  const QString formatted = QString::fromStdString(Neighbours().FormatCncLine(text.toStdString(), length));
  if (formatted == text) return;
  QTextCursor caret = txtCNCEdit->textCursor();
  const int p = caret.position();
  QTextCursor line(doc);
  line.setPosition(block.position());
  line.setPosition(block.position() + static_cast<int>(text.size()), QTextCursor::KeepAnchor);
  // Normalising is no edit: the marks stay as the keys set them.
  fillingCncEditor_ = true;
  line.insertText(formatted);
  fillingCncEditor_ = false;
  caret.setPosition(std::min(p, doc->characterCount() - 1));
  txtCNCEdit->setTextCursor(caret);
}

bool frmMain::CncEditorEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(event);
      const CncKeyEffect effect = ClassifyCncEditorKey(VirtualKeyOf(*k), ShiftStateOf(k->modifiers()));
      const int line = txtCNCEdit->textCursor().blockNumber();
      if (ApplyCncEditorKey(effect, mCncLineEdited)) NormaliseCncCaretLine(line);
      if (effect == CncKeyEffect::kPaste) {
        // The caret stays where the paste began.
        const int p = txtCNCEdit->textCursor().position();
        txtCNCEdit->paste();
        QTextCursor c = txtCNCEdit->textCursor();
        c.setPosition(std::min(p, txtCNCEdit->document()->characterCount() - 1));
        txtCNCEdit->setTextCursor(c);
        txtCNCEdit->setFocus();
        return true;
      }
      return false;
    }
    case QEvent::KeyRelease:
      ShowCncCaretPosition();
      return false;
    case QEvent::MouseButtonPress:
      if (mCncLineEdited == -1) {
        NormaliseCncCaretLine(txtCNCEdit->textCursor().blockNumber());
        mCncLineEdited = 0;
      }
      return false;
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      QTimer::singleShot(0, this, [this] { ShowCncCaretPosition(); });
      return false;
    case QEvent::FocusOut:
      if (!txtCNCEdit->isHidden()) {
        NormaliseCncCaretLine(txtCNCEdit->textCursor().blockNumber());
        ShowCncCaretPosition();
      }
      return false;
    // A file dragged over the program opens as one dropped on the window
    // does; its name is no text of the program. Text dropped goes in.
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QList<QUrl> urls = drop->mimeData()->urls();
      if (std::none_of(urls.begin(), urls.end(), [](const QUrl& u) { return u.isLocalFile(); })) return false;
      drop->acceptProposedAction();
      if (event->type() == QEvent::Drop) DropFiles(*drop->mimeData());
      return true;
    }
    default: return false;
  }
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

void frmMain::OpenMachiningDatabase() { Neighbours().OpenMachiningDatabase(); }
