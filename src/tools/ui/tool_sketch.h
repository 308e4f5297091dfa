// The fixed sketches beside the tool editor's fields (imgToolDesc): a
// milling tool, a turning insert and a twist drill, with the letters of the
// fields at the dimensions they stand for.
#pragma once
#include <QWidget>

class ToolSketch final : public QWidget {
 public:
  enum class Kind { Milling, Turning, Drill };
  ToolSketch(Kind kind, QWidget* parent);
  QSize sizeHint() const override { return {160, 296}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_;
};
