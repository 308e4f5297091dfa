// Qt implementation of the user seam.
#include "core/ui/qt_ui_services.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QThread>
#include <QTreeView>
#include <QVBoxLayout>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "core/drawing_state.h"
#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "core/ui/posted_call.h"
#include "platform/folders.h"

namespace {

struct ButtonOfAnswer {
  QMessageBox::StandardButton button;
  int16_t answer;
};

std::vector<ButtonOfAnswer> ButtonsOfFlags(int16_t flags) {
  using B = QMessageBox;
  switch (flags & 7) {
    case kMbOkCancel: return {{B::Ok, kAnswerOk}, {B::Cancel, kAnswerCancel}};
    case kMbAbortRetryIgnore: return {{B::Abort, kAnswerAbort}, {B::Retry, kAnswerRetry}, {B::Ignore, kAnswerIgnore}};
    case kMbYesNoCancel: return {{B::Yes, kAnswerYes}, {B::No, kAnswerNo}, {B::Cancel, kAnswerCancel}};
    case kMbYesNo: return {{B::Yes, kAnswerYes}, {B::No, kAnswerNo}};
    case kMbRetryCancel: return {{B::Retry, kAnswerRetry}, {B::Cancel, kAnswerCancel}};
    default: return {{B::Ok, kAnswerOk}};
  }
}

QMessageBox::Icon IconOfFlags(int16_t flags) {
  switch (flags & 0x70) {
    case kMbIconStop: return QMessageBox::Critical;
    case kMbIconQuestion: return QMessageBox::Question;
    case kMbIconExclamation: return QMessageBox::Warning;
    case kMbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// The window a box or a file dialog belongs to: the window the user works in
// (the manual-control window, a dialog over the main window) when there is
// one, else the main window. The window system gives the focus back to a
// box's owner when the box closes, so the box must not belong to a window
// behind the one in front. Never the progress window, which comes and goes
// with the operation.
QWidget* BoxOwner(QWidget* mainWindow, const QWidget* progress) {
  QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active == progress) active = active->parentWidget();
  if (active != nullptr && active->isVisible() && active->windowType() != Qt::Popup &&
      active->windowType() != Qt::ToolTip)
    return active;
  return mainWindow;
}

// Remembers the window in front and its focused field while a box is open,
// and gives both back when it closes.
class FocusReturn {
 public:
  FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}
  ~FocusReturn() {
    if (!window_ || !window_->isVisible()) return;
    if (QApplication::activeWindow() != window_) {
      window_->raise();
      window_->activateWindow();
    }
    if (focus_ && focus_->window() == window_ && focus_->isVisible() && focus_->isEnabled())
      focus_->setFocus(Qt::ActiveWindowFocusReason);
  }
  FocusReturn(const FocusReturn&) = delete;
  FocusReturn& operator=(const FocusReturn&) = delete;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

// Window thread only: how deep the window thread is in calls run for other
// threads, and the boxes and dialogs those calls have open.
int gServingOtherThread = 0;
std::vector<QPointer<QDialog>> gOtherThreadBoxes;

// A call handed to the window thread and the caller's wait for its end.
struct WindowThreadCall {
  std::mutex mu;
  std::condition_variable cv;
  bool done = false;
  bool givenUp = false;
};

// How often a waiting caller asks giveUp.
constexpr auto kGiveUpCheck = std::chrono::milliseconds(5);

// Runs call on the window thread and blocks the calling thread until it has
// returned; false when giveUp answered true first. The call then never starts,
// or its box is closed; it keeps what it writes in what it owns (it may
// still end after the caller went on).
bool WaitForWindowThread(std::function<void()> call, const std::function<bool()>& giveUp) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return false;
  if (giveUp && giveUp()) return false;
  auto pending = std::make_shared<WindowThreadCall>();
  PostCall(
      app,
      [pending, call = std::move(call)] {
        {
          std::lock_guard<std::mutex> lock(pending->mu);
          if (pending->givenUp) return;
        }
        RunForOtherThread(call);
        {
          std::lock_guard<std::mutex> lock(pending->mu);
          pending->done = true;
        }
        pending->cv.notify_all();
      });
  std::unique_lock<std::mutex> lock(pending->mu);
  while (!pending->done) {
    if (giveUp && giveUp()) {
      pending->givenUp = true;
      lock.unlock();
      PostCall(app, [] { CloseOtherThreadsBoxes(); });
      return false;
    }
    pending->cv.wait_for(lock, kGiveUpCheck);
  }
  return true;
}

}  // namespace

OtherThreadBox::OtherThreadBox(QDialog* box) : box_(box), serving_(gServingOtherThread) {
  if (serving_ > 0) gOtherThreadBoxes.push_back(box_);
  gServingOtherThread = 0;
}

OtherThreadBox::~OtherThreadBox() {
  gServingOtherThread = serving_;
  std::erase_if(gOtherThreadBoxes, [this](const QPointer<QDialog>& b) { return b.isNull() || b == box_; });
}

bool OnQtWindowThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

void RunForOtherThread(const std::function<void()>& call) {
  ++gServingOtherThread;
  call();
  --gServingOtherThread;
}

void CloseOtherThreadsBoxes() {
  // A box closed here may end a call that opened another one: a copy.
  const std::vector<QPointer<QDialog>> open = gOtherThreadBoxes;
  for (const QPointer<QDialog>& box : open)
    if (box) box->reject();
}

int16_t StoppingAnswerOfFlags(int16_t flags) {
  switch (flags & 7) {
    case kMbOkCancel: case kMbRetryCancel: case kMbYesNoCancel: return kAnswerCancel;
    case kMbAbortRetryIgnore: return kAnswerAbort;
    case kMbYesNo: return kAnswerNo;
    default: return kAnswerOk;
  }
}

// The bar: a filled box from the left edge, percent of 100 units wide and the
// whole height of the picture.
class ProgressPicture final : public QWidget {
 public:
  explicit ProgressPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("Picture1");
    setMinimumSize(300, 22);
  }
  void SetPercent(int percent) { percent_ = percent; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The owner is disabled while the window is shown; the bar keeps the
    // colours of an active window.
    p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Base));
    if (percent_ > 0)
      p.fillRect(QRect(0, 0, width() * percent_ / 100, height()),
                 palette().color(QPalette::Active, QPalette::Highlight));
    p.setPen(palette().color(QPalette::Active, QPalette::Dark));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }

 private:
  int percent_ = 0;
};

class ProgressWindow final : public QWidget {
 public:
  explicit ProgressWindow(QWidget* owner) : QWidget(owner, Qt::Dialog | Qt::WindowTitleHint) {
    setObjectName("frmProgress");
    setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(this);
    picture = new ProgressPicture(this);
    layout->addWidget(picture);
    adjustSize();
  }
  ProgressPicture* picture;
};

QtUiServices::QtUiServices(QWidget* owner) : owner_(owner) {}
QtUiServices::~QtUiServices() {
  HideProgress();
  delete progress_.data();
}

int16_t QtUiServices::MessageBox(const std::string& prompt, int16_t flags, const std::string& title) {
  if (!OnQtWindowThread()) {
    auto answer = std::make_shared<std::atomic<int16_t>>(StoppingAnswerOfFlags(flags));
    WaitForWindowThread([this, answer, prompt, flags, title] { *answer = MessageBox(prompt, flags, title); }, giveUp_);
    return *answer;
  }
  const FocusReturn focusReturn;
  QMessageBox box(IconOfFlags(flags), QString::fromStdString(title), QString::fromStdString(prompt),
                  QMessageBox::NoButton, BoxOwner(owner_, progress_.data()));
  const OtherThreadBox counted(&box);
  const auto buttons = ButtonsOfFlags(flags);
  for (const auto& b : buttons) box.addButton(b.button);
  const size_t def = (flags & kMbDefaultButton3) ? 2 : (flags & kMbDefaultButton2) ? 1 : 0;
  box.setDefaultButton(buttons[def < buttons.size() ? def : 0].button);
  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  for (const auto& b : buttons)
    if (b.button == pressed) return b.answer;
  // Closed without a button (the window's close box, or its event loop ended
  // by the program's exit): the answer that stops, Cancel where the box has
  // one, as Escape gives it.
  return StoppingAnswerOfFlags(flags);
}

namespace {

// Posts call to the window thread; nothing waits for it.
void PostToWindowThread(std::function<void()> call) {
  PostCall(QCoreApplication::instance(), std::move(call));
}

}  // namespace

void QtUiServices::SetStatusPanel(int32_t panel, const std::string& text) {
  if (!OnQtWindowThread()) return PostToWindowThread([this, panel, text] { SetStatusPanel(panel, text); });
  if (panelSink_) panelSink_(panel, text);
}

void QtUiServices::ShowProgress(const std::string& caption) {
  if (!OnQtWindowThread()) return PostToWindowThread([this, caption] { ShowProgress(caption); });
  // A minimised main window gets no progress window.
  if (owner_ && owner_->isMinimized()) return;
  QWidget* owner = (gSurfSchnittOpen != 0 && sectionWindow_) ? sectionWindow_ : owner_;
  if (progress_ && progress_->parentWidget() != owner) {
    HideProgress();
    delete progress_.data();
  }
  if (!progress_) progress_ = new ProgressWindow(owner);
  const QRect screen = (owner ? owner->screen() : QGuiApplication::primaryScreen())->geometry();
  progress_->move(screen.x() + (screen.width() - progress_->width()) / 2,
                  screen.y() + (screen.height() - progress_->height()) / 2);
  if (owner && owner->isEnabled()) {
    owner->setEnabled(false);
    progressOwner_ = owner;
  }
  progress_->setWindowTitle(QString::fromStdString(caption));
  progress_->picture->SetPercent(0);
  progress_->show();
  progress_->repaint();
}

void QtUiServices::SetProgress(int16_t percent) {
  if (!OnQtWindowThread()) return PostToWindowThread([this, percent] { SetProgress(percent); });
  if (!progress_) return;
  // Drawn even while hidden, as the caller keeps the thread busy.
  progress_->picture->SetPercent(percent < 0 ? 0 : percent > 100 ? 100 : percent);
  progress_->picture->repaint();
}

void QtUiServices::HideProgress() {
  if (!OnQtWindowThread()) return PostToWindowThread([this] { HideProgress(); });
  if (progress_) progress_->hide();
  if (progressOwner_) progressOwner_->setEnabled(true);
  progressOwner_ = nullptr;
}

void QtUiServices::SetStatusPanelSink(std::function<void(int32_t, const std::string&)> sink) {
  panelSink_ = std::move(sink);
}

void QtUiServices::SetSectionWindow(QWidget* window) { sectionWindow_ = window; }

void QtUiServices::SetOffThreadGiveUp(std::function<bool()> giveUp) { giveUp_ = std::move(giveUp); }

void CenterFormOnScreen(QWidget* form, int width, int height) {
  if (!form) return;
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen->geometry();
  form->setGeometry(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width,
                    height);
}

namespace {

// "CAD-/CAM-Zeichnungen (*.cad)" without its list of patterns; a closing
// bracket that holds no pattern ("Dateien (alt)") is part of the name.
QString WithoutPatternList(const QString& description) {
  static const QRegularExpression trailing(R"(^(.*\S)\s*\(([^()]*)\)\s*$)");
  const QRegularExpressionMatch m = trailing.match(description);
  if (!m.hasMatch()) return description.trimmed();
  const QStringList tokens = m.captured(2).split(QRegularExpression("[;,\\s]+"), Qt::SkipEmptyParts);
  if (tokens.isEmpty()) return description.trimmed();
  for (const QString& t : tokens)
    if (!t.contains('*') && !t.contains('?')) return description.trimmed();
  return m.captured(1);
}

}  // namespace

QStringList ConvertFileFilter(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    // Qt reads the patterns from the bracket at the end, separated by blanks.
    QString patterns = parts[i + 1].trimmed();
    patterns.replace(';', ' ');
    out << QString("%1 (%2)").arg(WithoutPatternList(parts[i]), patterns.simplified());
  }
  return out;
}

namespace {

// The file list's size, type and date columns in German, whatever language
// the system speaks: dates as 14.03.2025 09:05, sizes as 1,2 kB; a file of
// one of the dialog's own kinds is named as its filter names it, another
// file by its known type or as "<SUFFIX>-Datei".
class GermanFileColumns final : public QIdentityProxyModel {
 public:
  // filter: "desc|pattern;pattern|desc|pattern" as the dialog is asked for.
  GermanFileColumns(const std::string& filter, QObject* parent) : QIdentityProxyModel(parent) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
      const QString name = WithoutPatternList(parts[i]);
      for (const QString& pattern : parts[i + 1].split(QRegularExpression("[;\\s]+"), Qt::SkipEmptyParts)) {
        if (pattern == "*" || pattern == "*.*") continue;
        kinds_.push_back({QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                             QRegularExpression::CaseInsensitiveOption),
                          name});
      }
    }
  }

  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || files == nullptr || index.column() < 1 || index.column() > 3)
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    const QLocale german(QLocale::German, QLocale::Germany);
    // A folder keeps Qt's size and type cells, but its date is written as a
    // file's: Qt writes it in the system's language.
    if (!info.isFile()) {
      if (index.column() == 3 && info.isDir()) return german.toString(info.lastModified(), "dd.MM.yyyy HH:mm");
      return QIdentityProxyModel::data(index, role);
    }
    switch (index.column()) {
      case 1: return german.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
      case 2: return TypeOf(info);
      default: return german.toString(info.lastModified(), "dd.MM.yyyy HH:mm");
    }
  }

 private:
  QString TypeOf(const QFileInfo& info) const {
    for (const Kind& k : kinds_)
      if (k.pattern.match(info.fileName()).hasMatch()) return k.name;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    if (!type.isDefault() && !type.comment().isEmpty()) return type.comment();
    const QString suffix = info.suffix().toUpper();
    return suffix.isEmpty() ? QString::fromStdString(LoadResText(texts::kFileKind))
                            : QString::fromStdString(LoadResText(texts::kSuffixFile)).arg(suffix);
  }

  struct Kind {
    QRegularExpression pattern;
    QString name;
  };
  std::vector<Kind> kinds_;
};

}  // namespace

namespace {

// Qt's own size of the dialog cuts the kinds ("Ver…nis") and the dates
// ("29.12.2…6 11:37") of the detail view: the size, the dates and the kinds
// as wide as their texts, the name in the rest of a dialog large enough for
// long names where the screen has room.
void ShowFileColumnsWhole(QFileDialog& dialog) {
  if (auto* view = dialog.findChild<QTreeView*>("treeView")) {
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < header->count(); ++c) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
  }
  const QScreen* screen = dialog.screen() != nullptr ? dialog.screen() : QGuiApplication::primaryScreen();
  // Beside the frame the window system puts around the dialog.
  const QSize room = screen != nullptr ? screen->availableGeometry().size() - QSize(40, 80) : QSize(960, 560);
  dialog.resize(QSize(960, 560).boundedTo(room).expandedTo(dialog.minimumSizeHint()));
}

}  // namespace

bool QtUiServices::FileDialog(const FileDialogRequest& request, std::string& chosenPath) {
  if (!OnQtWindowThread()) {
    struct Chosen {
      bool ok = false;
      std::string path;
    };
    auto chosen = std::make_shared<Chosen>();
    const bool answered = WaitForWindowThread(
        [this, chosen, request] { chosen->ok = FileDialog(request, chosen->path); }, giveUp_);
    if (!answered || !chosen->ok) return false;
    chosenPath = chosen->path;
    return true;
  }
  const FocusReturn focusReturn;
  // A folder that is not there would come up as a file name in the name field,
  // and what the user types would be added to it: the dialog opens on the
  // user's documents instead.
  QString folder = QString::fromStdString(request.initialFolder);
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QString::fromStdString(GetUserDocumentsFolder());
  QFileDialog dialog(BoxOwner(owner_, progress_.data()), QString::fromStdString(request.title), folder);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setLocale(QLocale(QLocale::German, QLocale::Germany));
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  const QStringList filters = ConvertFileFilter(request.filter);
  dialog.setProxyModel(new GermanFileColumns(request.filter, &dialog));
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int index = request.filterIndex - 1;
    dialog.selectNameFilter(filters[index >= 0 && index < filters.size() ? index : 0]);
  }
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  const OtherThreadBox counted(&dialog);
  ShowFileColumnsWhole(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  chosenPath = dialog.selectedFiles().front().toStdString();
  lastFilterIndex_ = static_cast<int32_t>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (lastFilterIndex_ < 1) lastFilterIndex_ = 1;
  return true;
}
