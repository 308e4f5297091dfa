// Recorder of the user seam: captures every box, panel text and progress step,
// answers boxes from a script (then with the default button), never blocks.
#pragma once
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/ports.h"

struct RecordedBox {
  std::string prompt;
  int16_t flags;
  std::string title;
};

class RecordingUi final : public UiServices {
 public:
  // Installs itself as the services in force (unless install is false) and
  // puts the ones before back when destroyed.
  explicit RecordingUi(bool install = true);
  ~RecordingUi() override;
  RecordingUi(const RecordingUi&) = delete;
  RecordingUi& operator=(const RecordingUi&) = delete;

  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override;
  void SetStatusPanel(int32_t panel, const std::string& text) override;
  void ShowProgress(const std::string& caption) override;
  void SetProgress(int16_t percent) override;
  void HideProgress() override;
  bool FileDialog(const FileDialogRequest& request, std::string& chosenPath) override;
  int32_t LastFileFilterIndex() const override { return fileFilterIndex; }

  // The next boxes get these answers, in order.
  void ScriptAnswers(std::initializer_list<int16_t> answers);
  // The next file dialogs choose these paths in order; an empty path cancels.
  // Without a script every file dialog cancels.
  void ScriptFiles(std::initializer_list<std::string> paths);

  // How many boxes were asked; any thread (a box of the machine thread is
  // recorded on it while the test waits for it).
  size_t BoxCount();

  // The filter entry every scripted file dialog is left on.
  int32_t fileFilterIndex = 1;
  std::vector<RecordedBox> boxes;
  // The last text of each panel, and every text each panel showed, in order
  // (a text a job shows and takes back again is only in the second).
  std::map<int32_t, std::string> panels;
  std::map<int32_t, std::vector<std::string>> panelHistory;
  std::vector<std::string> progressCaptions;
  std::vector<int16_t> progressSteps;
  bool progressVisible = false;
  std::vector<FileDialogRequest> fileDialogs;

 private:
  std::mutex boxesMu_;
  bool installed_;
  UiServices* previous_;
  std::deque<int16_t> script_;
  std::deque<std::string> fileScript_;
};
