// The keys of the height windows' value field: "K" (or the keypad's plus) on
// the picture opens the field for typing, Enter in it hands the text on and
// closes it again; other keys and every other event are left to the window.
#include "model3d/ui/kept_image_picture.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

namespace {

struct ValueFieldRecorder {
  QWidget window;
  QLineEdit* field = new QLineEdit(&window);
  QWidget* picture = new QWidget(&window);
  std::vector<std::string> calls;
  ValueFieldKeys Keys() {
    return {field, picture,
            [this](const QString& text) {
              calls.push_back("enter " + text.toStdString());
              return 0;
            },
            [this](int code) {
              calls.push_back("start " + std::to_string(code));
              return true;
            },
            [this] { calls.push_back("redraw"); }};
  }
};

TEST(ValueFieldKeysTest, TypingOpensWithKAndEndsWithEnter) {
  struct Row {
    const char* name;
    bool onField;
    QEvent::Type type;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool used;
    std::vector<std::string> calls;
    bool editableAfter;
  } rows[] = {
      {"K on the picture", false, QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, true, {"start 75"}, true},
      {"keypad plus on the picture", false, QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, true, {"start 107"}, true},
      {"plus of the main keys", false, QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, false, {}, false},
      {"Enter in the field", true, QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true, {"enter 12,5", "redraw"}, false},
      {"a digit in the field", true, QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, false, {}, true},
      {"K let go on the picture", false, QEvent::KeyRelease, Qt::Key_K, Qt::NoModifier, false, {}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ValueFieldRecorder r;
    r.field->setText("12,5");
    r.field->setReadOnly(!row.onField);
    QKeyEvent event(row.type, row.key, row.modifiers);
    EXPECT_EQ(HandleValueFieldKey(r.Keys(), row.onField ? static_cast<QObject*>(r.field) : r.picture, &event),
              row.used);
    EXPECT_EQ(r.calls, row.calls);
    EXPECT_EQ(!r.field->isReadOnly(), row.editableAfter);
  }
  // No other event is a key.
  ValueFieldRecorder r;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  EXPECT_FALSE(HandleValueFieldKey(r.Keys(), r.picture, &press));
  EXPECT_TRUE(r.calls.empty());
}

}  // namespace
