// Message boxes, status panels and the progress window on Qt widgets.
#pragma once
#include <functional>
#include <memory>

#include "core/ui_services.h"

class QWidget;
class QProgressDialog;

class QtUiServices final : public UiServices {
 public:
  explicit QtUiServices(QWidget* owner = nullptr);
  ~QtUiServices() override;

  int16_t MessageBox(const std::string& prompt, int16_t flags, const std::string& title) override;
  void SetStatusPanel(int32_t panel, const std::string& text) override;
  void ShowProgress(const std::string& caption) override;
  void SetProgress(int16_t percent) override;
  void HideProgress() override;

  // The main window shows the panels; until it is set, panel texts are dropped.
  void SetStatusPanelSink(std::function<void(int32_t, const std::string&)> sink);

 private:
  QWidget* owner_;
  std::unique_ptr<QProgressDialog> progress_;
  std::function<void(int32_t, const std::string&)> panelSink_;
};
