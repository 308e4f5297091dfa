// The row of a window's numbered command buttons (Command1(0), Command1(1),
// ...): one button per caption, none a default button, a click handing its
// index to the window.
#pragma once
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <span>

// Fills buttons (as many as captions) with children of owner named
// "<name>(i)" and returns the row that holds them.
inline QHBoxLayout* CommandButtonRow(QWidget* owner, const QString& name, const QStringList& captions,
                                     std::span<QPushButton*> buttons, const std::function<void(int)>& click) {
  auto* row = new QHBoxLayout;
  for (int i = 0; i < captions.size() && static_cast<size_t>(i) < buttons.size(); ++i) {
    auto* b = new QPushButton(captions[i], owner);
    b->setObjectName(QString("%1(%2)").arg(name).arg(i));
    b->setAutoDefault(false);
    row->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, owner, [click, i] { click(i); });
    buttons[static_cast<size_t>(i)] = b;
  }
  return row;
}
