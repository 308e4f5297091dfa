// frmStartUp_New: the program's start window. Its load paints the splash,
// checks the minimum system, lets only one copy run and then loads the main
// window, whose load runs the start-up sequence. The splash stays in front
// of the main window until the user clicks it or presses a key once the main
// window is visible, or until the main window closes it.
#pragma once
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>

class SingleInstance;

class frmStartUp_New : public QWidget {
 public:
  // loadMainWindow loads frmMain and returns it.
  frmStartUp_New(SingleInstance& instance, std::function<QWidget*()> loadMainWindow, QWidget* parent = nullptr);
  ~frmStartUp_New() override;

  // The whole start. False when the program must end: an unfit system or a
  // second copy, each after its message; the main window is then not loaded.
  bool Form_Load();
  // Closes the splash once the main window is visible, else does nothing.
  void Form_Click();
  void Form_KeyDown(int keyCode, int shift);

  // Prints text centred at y (twips) in the current font, first in the
  // shadow colour shifted by offset to the right and down, then in colour;
  // returns the y below the text. Colours are 0x00BBGGRR.
  int16_t DrawCentredShadowText(int16_t y, const std::string& text, int16_t offset, int32_t colour, int32_t shadow);

  // The splash as painted, and the main window once loaded.
  const QPixmap& Canvas() const { return canvas_; }
  QWidget* MainWindow() const { return mainWindow_; }

  // Client area in twips, and twips per pixel.
  static constexpr int kWidthTwips = 10185;
  static constexpr int kHeightTwips = 7470;
  static constexpr int kTwipsPerPixel = 15;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class Pointer { Default, Hourglass, Arrow };
  void SetPointer(Pointer pointer);
  void Form_Unload();
  // The picture under the texts: our own, drawn here.
  void PaintSplashPicture();
  // The font at that size, or smaller when the text would not fit the window.
  void SetFontSizeWithin(int pointSize, const std::string& text);

  SingleInstance& instance_;
  std::function<QWidget*()> loadMainWindow_;
  QWidget* mainWindow_ = nullptr;
  QPixmap canvas_;
  QFont font_;
  bool pointerOverridden_ = false;
};
