// Recorder of the user seam.
#include "support/recording_ui.h"

// Stands in for the user: every call is recorded in public members, and the calls that need a
// reply take it from queues the test fills beforehand. The services in force are read before this
// object replaces them, so the destructor can put them back; nested recorders must therefore go in
// reverse order. The mutex guards the box list alone, so scripts are filled before another thread
// can ask.
RecordingUi::RecordingUi(bool install) : installed_(install), previous_(UiPort().Installed()) {
  if (installed_) UiPort().Install(this);
}
RecordingUi::~RecordingUi() {
  if (installed_) UiPort().Install(previous_);
}

int16_t RecordingUi::MessageBox(const std::string& prompt, int16_t flags, const std::string& title) {
  {
    std::lock_guard<std::mutex> lock(boxesMu_);
    boxes.push_back({prompt, flags, title});
  }
  // Each box uses up one answer: with two scripted, the third box gets the default its flags name.
  if (!script_.empty()) {
    int16_t a = script_.front();
    script_.pop_front();
    return a;
  }
  return DefaultAnswerOfFlags(flags);
}

size_t RecordingUi::BoxCount() {
  std::lock_guard<std::mutex> lock(boxesMu_);
  return boxes.size();
}

void RecordingUi::SetStatusPanel(int32_t panel, const std::string& text) {
  panels[panel] = text;
  panelHistory[panel].push_back(text);
}

void RecordingUi::ShowProgress(const std::string& caption) {
  progressCaptions.push_back(caption);
  progressVisible = true;
}

void RecordingUi::SetProgress(int16_t percent) { progressSteps.push_back(percent); }

void RecordingUi::HideProgress() { progressVisible = false; }

void RecordingUi::ScriptAnswers(std::initializer_list<int16_t> answers) {
  script_.insert(script_.end(), answers.begin(), answers.end());
}

bool RecordingUi::FileDialog(const FileDialogRequest& request, std::string& chosenPath) {
  fileDialogs.push_back(request);
  if (fileScript_.empty()) return false;
  std::string path = fileScript_.front();
  fileScript_.pop_front();
  // The empty entry is already popped, so a cancel uses up its turn and chosenPath stays
  // untouched.
  if (path.empty()) return false;
  chosenPath = path;
  return true;
}

void RecordingUi::ScriptFiles(std::initializer_list<std::string> paths) {
  fileScript_.insert(fileScript_.end(), paths.begin(), paths.end());
}
