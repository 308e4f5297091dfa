// Stand-in of the bought label box: a sunken panel that shows a caption
// (display fields such as a technology's place in machining order or the
// machining-database texts). It takes no input.
#pragma once
#include <QLabel>

class CaptionBox : public QLabel {
 public:
  explicit CaptionBox(QWidget* parent = nullptr) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setMinimumWidth(60);
    setTextInteractionFlags(Qt::NoTextInteraction);
  }
  void SetCaption(const QString& caption) { setText(caption); }
  QString Caption() const { return text(); }
};
