// The seam between the logic and the user: message boxes, status-bar panels
// and the progress window. The windows implement it with Qt; tests install a
// recorder that captures what is shown and scripts the answers.
#pragma once
#include <cstdint>
#include <string>

// Message-box style values: a button set plus an icon plus a default button.
constexpr int16_t kMbOk = 0;
constexpr int16_t kMbOkCancel = 1;
constexpr int16_t kMbAbortRetryIgnore = 2;
constexpr int16_t kMbYesNoCancel = 3;
constexpr int16_t kMbYesNo = 4;
constexpr int16_t kMbRetryCancel = 5;
constexpr int16_t kMbIconStop = 16;
constexpr int16_t kMbIconQuestion = 32;
constexpr int16_t kMbIconExclamation = 48;
constexpr int16_t kMbIconInformation = 64;
constexpr int16_t kMbDefaultButton2 = 256;
constexpr int16_t kMbDefaultButton3 = 512;

// The button the user pressed.
constexpr int16_t kAnswerOk = 1;
constexpr int16_t kAnswerCancel = 2;
constexpr int16_t kAnswerAbort = 3;
constexpr int16_t kAnswerRetry = 4;
constexpr int16_t kAnswerIgnore = 5;
constexpr int16_t kAnswerYes = 6;
constexpr int16_t kAnswerNo = 7;

// The answer of the box's default button (what Return would press).
int16_t DefaultAnswerOfFlags(int16_t flags);

// Status-bar panels of the main window.
constexpr int32_t kPanelTitle = 800;
constexpr int32_t kPanelPrompt = 801;
constexpr int32_t kPanelInfo = 802;

// What a file dialog asks for. The filter is "description|pattern|description|
// pattern..." as the program's callers write it; patterns may hold several
// masks separated by ";".
struct FileDialogRequest {
  std::string title;
  std::string initialFolder;
  std::string fileName;          // proposed name, may be empty
  std::string defaultExtension;  // without the dot; added when the user types none
  std::string filter;
  int32_t filterIndex = 1;       // 1-based, the pattern shown first
  bool save = false;             // save dialog (asks before overwriting) or open dialog
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  // Shows a modal box and returns the button pressed.
  virtual int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) = 0;
  virtual void SetStatusPanel(int32_t panel, const std::string& text) = 0;
  virtual void ShowProgress(const std::string& caption) = 0;
  virtual void SetProgress(int16_t percent) = 0;
  virtual void HideProgress() = 0;
  // Shows a file dialog; true with the chosen full path, false when the user
  // cancels (a stand-in without a dialog always cancels).
  virtual bool FileDialog(const FileDialogRequest& request, std::string& chosenPath) {
    (void)request;
    (void)chosenPath;
    return false;
  }
  // The 1-based filter entry the last file dialog was left on.
  virtual int32_t LastFileFilterIndex() const { return 1; }
};

// The services in force (installed through UiPort(), core/ports.h).
UiServices& Ui();

// The program's standard box: prompt, style value and title.
int16_t ShowMessageBox(const std::string& prompt, int16_t flags, const std::string& title);

// A call another thread posts to the window thread (a machine job's) asks
// its questions through its area's list of boxes alone, so that each has the
// answer that ends the job when the job is stopped or the program left.
// While a PostedCallBoxes stands on this thread, ShowMessageBox takes a
// question (a box of more than one button) only inside a ListedBox: one
// outside is a wiring fault, reported as a missing port is (aborting in the
// test build), and then shown.
class PostedCallBoxes {
 public:
  PostedCallBoxes();
  ~PostedCallBoxes();
  PostedCallBoxes(const PostedCallBoxes&) = delete;
  PostedCallBoxes& operator=(const PostedCallBoxes&) = delete;
};
class ListedBox {
 public:
  ListedBox();
  ~ListedBox();
  ListedBox(const ListedBox&) = delete;
  ListedBox& operator=(const ListedBox&) = delete;
};
