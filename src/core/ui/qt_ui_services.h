// Message boxes, status panels and the progress window on Qt widgets. The
// progress window "frmProgress" is modeless; while it is shown its owner (the
// main window, or the surface section window while that is open) is disabled.
// Widgets live on the window thread only: called from another thread (the
// machine thread, a worker), a box or a file dialog is shown on the window
// thread while the caller waits for its answer, and the panels and the
// progress window are posted there.
#pragma once
#include <QPointer>
#include <functional>

#include "core/services/ui_services.h"

#include <QStringList>

class QDialog;
class QWidget;
class ProgressWindow;

class QtUiServices final : public UiServices {
 public:
  explicit QtUiServices(QWidget* owner = nullptr);
  ~QtUiServices() override;

  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override;
  void SetStatusPanel(int32_t panel, const std::string& text) override;
  void ShowProgress(const std::string& caption) override;
  void SetProgress(int16_t percent) override;
  void HideProgress() override;
  bool FileDialog(const FileDialogRequest& request, std::string& chosenPath) override;
  int32_t LastFileFilterIndex() const override { return lastFilterIndex_; }

  // The main window shows the panels; until it is set, panel texts are dropped.
  void SetStatusPanelSink(std::function<void(int32_t, const std::string&)> sink);
  // The surface section window, which owns the progress window while it is
  // open (gSurfSchnittOpen).
  void SetSectionWindow(QWidget* window);
  // What ends a caller's wait for a box shown for another thread without an
  // answer (the program being left): the box is then closed and the caller
  // gets the box's stopping answer (kAnswerAbort, else Cancel, else No, else
  // OK) or a cancelled file dialog. Any thread may ask it.
  void SetOffThreadGiveUp(std::function<bool()> giveUp);

 private:
  QWidget* owner_;
  QWidget* sectionWindow_ = nullptr;
  int32_t lastFilterIndex_ = 1;  // of the last file dialog
  // The progress window and the window it disabled while it is shown.
  QPointer<ProgressWindow> progress_;
  QPointer<QWidget> progressOwner_;
  std::function<void(int32_t, const std::string&)> panelSink_;
  std::function<bool()> giveUp_;
};

// The boxes and dialogs open on the window thread for a call from another
// thread (a question of the machine thread, posted by RunForOtherThread) are
// closed, as Escape closes them. Window thread.
void CloseOtherThreadsBoxes();
// Counts a box or dialog as another thread's while it is open, when it is
// opened in RunForOtherThread; a box the user opens from the window while it
// stands is the window's own again. Window thread.
class OtherThreadBox {
 public:
  explicit OtherThreadBox(QDialog* box);
  ~OtherThreadBox();
  OtherThreadBox(const OtherThreadBox&) = delete;
  OtherThreadBox& operator=(const OtherThreadBox&) = delete;

 private:
  QPointer<QDialog> box_;
  int serving_;
};

// Runs call on the window thread on behalf of another thread: what it opens
// with QtUiServices counts as that thread's box (CloseOtherThreadsBoxes).
void RunForOtherThread(const std::function<void()>& call);
// True on the window thread (or before the application object exists).
bool OnQtWindowThread();

// The stopping answer of a box with these flags: Abort, else Cancel, else No,
// else OK.
int16_t StoppingAnswerOfFlags(int16_t flags);

// Moves a window to the middle of the screen with that size (pixels).
void CenterFormOnScreen(QWidget* form, int width, int height);

// "desc|pattern|desc|pattern" as Qt name filters ("desc (pattern)").
QStringList ConvertFileFilter(const std::string& filter);
