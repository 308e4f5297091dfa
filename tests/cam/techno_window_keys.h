// What the technology window tests share: the help viewer that records the
// topics it is asked for, and a key pressed into a widget.
#pragma once
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "core/services/registry_help.h"

class RecordingHelp final : public HelpViewer {
 public:
  void HtmlHelp(const std::string&, int32_t, int32_t data) override { topics.push_back(data); }
  std::vector<int32_t> topics;
};

inline void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent down(QEvent::KeyPress, key, mods);
  QApplication::sendEvent(target, &down);
  QApplication::processEvents();
}
