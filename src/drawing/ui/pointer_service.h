// Where the pointer is and which window lies under it. The program asks Qt;
// tests put positions in.
#pragma once
#include <QPoint>
#include <QWidget>
#include <functional>

class PointerService {
 public:
  virtual ~PointerService() = default;
  virtual QPoint Position() const;
  virtual void SetPosition(const QPoint& global);
  virtual QWidget* WindowAt(const QPoint& global) const;
};

// A pointer that only remembers the position it was given.
class FixedPointer : public PointerService {
 public:
  QPoint Position() const override { return position; }
  void SetPosition(const QPoint& global) override { position = global; }
  QWidget* WindowAt(const QPoint& global) const override { return windowAt ? windowAt(global) : nullptr; }
  QPoint position;
  std::function<QWidget*(const QPoint&)> windowAt;
};

PointerService& Pointer();
