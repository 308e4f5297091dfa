// The neutral stand-in and the access to the installed services.
#include "core/services/ui_services.h"

#include "core/ports.h"

#include <cstdio>

namespace {

class SilentUiServices final : public UiServices {
 public:
  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override {
    std::fprintf(stderr, "[%s] %s\n", title.c_str(), prompt.c_str());
    return DefaultAnswerOfFlags(flags);
  }
  void SetStatusPanel(int32_t, const std::string&) override {}
  void ShowProgress(const std::string&) override {}
  void SetProgress(int16_t) override {}
  void HideProgress() override {}
};

// Answers every box with its default button, so nothing can block on a box
// nobody sees.
SilentUiServices gSilent;
constinit Port<UiServices> gPort("UiServices", gSilent);

}  // namespace

int16_t DefaultAnswerOfFlags(int16_t flags) {
  static constexpr int16_t kButtons[6][3] = {
      {kAnswerOk, kAnswerOk, kAnswerOk},
      {kAnswerOk, kAnswerCancel, kAnswerCancel},
      {kAnswerAbort, kAnswerRetry, kAnswerIgnore},
      {kAnswerYes, kAnswerNo, kAnswerCancel},
      {kAnswerYes, kAnswerNo, kAnswerNo},
      {kAnswerRetry, kAnswerCancel, kAnswerCancel},
  };
  int set = flags & 7;
  if (set > 5) set = 0;
  int which = (flags & kMbDefaultButton3) ? 2 : (flags & kMbDefaultButton2) ? 1 : 0;
  return kButtons[set][which];
}

Port<UiServices>& UiPort() { return gPort; }

UiServices& Ui() { return gPort.Get(); }

namespace {
// How deep this thread stands in posted calls and in listed boxes.
// No reset: each goes back to 0 as the scopes that raise it end.
thread_local int tPostedCalls = 0;
// No reset: as tPostedCalls.
thread_local int tListedBoxes = 0;
}  // namespace

PostedCallBoxes::PostedCallBoxes() { ++tPostedCalls; }
PostedCallBoxes::~PostedCallBoxes() { --tPostedCalls; }
ListedBox::ListedBox() { ++tListedBoxes; }
ListedBox::~ListedBox() { --tListedBoxes; }

int16_t ShowMessageBox(const std::string& prompt, int16_t flags, const std::string& title) {
  if (tPostedCalls > 0 && tListedBoxes == 0 && (flags & 7) != kMbOk) ReportUnlistedQuestion(title.c_str());
  return Ui().MessageBox(prompt, flags, title);
}
