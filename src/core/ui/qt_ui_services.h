// Message boxes, status panels and the progress window on Qt widgets. The
// progress window "frmProgress" is modeless; while it is shown its owner (the
// main window, or the surface section window while that is open) is disabled.
#pragma once
#include <QPointer>
#include <functional>

#include "core/services/ui_services.h"

#include <QStringList>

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

 private:
  QWidget* owner_;
  QWidget* sectionWindow_ = nullptr;
  int32_t lastFilterIndex_ = 1;  // of the last file dialog
  // The progress window and the window it disabled while it is shown.
  QPointer<ProgressWindow> progress_;
  QPointer<QWidget> progressOwner_;
  std::function<void(int32_t, const std::string&)> panelSink_;
};

// Moves a window to the middle of the screen with that size (pixels).
void CenterFormOnScreen(QWidget* form, int width, int height);

// "desc|pattern|desc|pattern" as Qt name filters ("desc (pattern)").
QStringList ConvertFileFilter(const std::string& filter);
