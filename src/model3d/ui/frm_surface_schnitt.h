// frmSurfaceSchnitt ("Schnitt-Ansicht XZ"): one section of a plastic zone in
// its own window, with its command bar abSurfaceSchnitt, the picture
// picSurfSchnitt (persistent image plus XOR strokes), the coordinate strip
// KA / KR / PA / PR and the section buttons "<" and ">". The window is thin:
// its events go to the section logic, which reaches it as SurfSchnittHost.
#pragma once
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>

#include "model3d/section/section_events.h"
#include "platform/commandbar/command_bar_model.h"
#include "ui/section_window.h"

class CommandBarView;
class frmNcsKontur;
class frmNcsVerduennen;
class frmRundenFasen;
class PaintSurface;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSurfaceSchnitt : public QMainWindow, public SurfSchnittHost, public SectionWindowHost {
 public:
  explicit frmSurfaceSchnitt(QWidget* owner);
  ~frmSurfaceSchnitt() override;

  void Form_Load();
  void Form_Unload();
  bool loaded() const { return loaded_; }

  void cmdSchnittWechsel_Click(int index);
  void lblKoordinateSchnitt_Click(int index);
  // Opens or closes a coordinate box (edit 0 closes).
  void SwitchSurfSchnittCoordField(int16_t box, bool edit, bool select, bool keepPair);
  // A key in box index; true when eaten.
  bool txtKoordinateSchnitt_KeyPress(int index, int key, const QString& text);
  // The first coordinate box that is open, or -1.
  int OpenCoordinateBox() const;

  // SurfSchnittHost
  DrawFrame& Picture() override;
  void SetTitleAndPrompt(const std::string& title, const std::string& prompt) override;
  void SetPrompt(const std::string& prompt) override;
  std::string PromptText() const override;
  void SetInfo(const std::string& text) override;
  void SetInfoVisible(bool visible) override;
  void SetCoordinateTexts(const std::array<std::string, 4>& texts) override;
  void SetHoverTimer(bool on) override;
  void WarpPointer(int32_t px, int32_t py) override;
  void SizePicture(int32_t widthPx, int32_t heightPx) override;
  void SetZoomChecked(bool checked) override;
  bool ZoomChecked() const override;
  void SetBusy(bool busy) override;
  void Beep() override;
  void FocusPicture() override;
  void ShowNotice(const std::string& text, const std::string& title) override;
  void ShowFunctionNotAvailable() override;
  void ShowGridDialog() override;
  void ShowZone3DView() override;
  void ShowHelp(int32_t topic) override;
  void ShowParameterDialog(int32_t function) override;
  void DeleteLastSectionElement() override;
  void MarkZoneSectionInDrawing(int32_t oldElement, int32_t newElement) override;
  void GiveBackMainWindow() override;

  // SectionWindowHost
  CommandBarModel& SectionBar() override { return abSurfaceSchnitt; }
  void RunSectionCommand(int32_t commandNumber) override;
  void BeginCustomizing() override;
  void FocusSectionWindow() override { activateWindow(); }

  CommandBarModel abSurfaceSchnitt;
  CommandBarView* barView = nullptr;
  QWidget* picSizeSurfSchnitt = nullptr;
  PaintSurface* picSurfSchnitt = nullptr;
  QWidget* picSurfSchnittStatus2 = nullptr;
  std::array<QLabel*, 4> lblKoorTextSchnitt{};
  std::array<QLabel*, 4> lblKoordinateSchnitt{};
  std::array<QLineEdit*, 4> txtKoordinateSchnitt{};
  std::array<QPushButton*, 2> cmdSchnittWechsel{};
  // Drives the hover search's slices.
  QTimer* hoverTimer = nullptr;
  // The parameter dialogs over this window, made on first use.
  QPointer<frmNcsKontur> ncsKontur;
  QPointer<frmNcsVerduennen> ncsVerduennen;
  QPointer<frmRundenFasen> rundenFasen;
  // Notices shown (the last one), for the record.
  std::string lastNotice;
  // Sends every notice to a message box; tests switch it off.
  bool noticesShown = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void LayoutStrip();
  void ClientResized();
  bool HandleKeyDown(QKeyEvent* event);
  bool HandleKeyPress(QKeyEvent* event);

  bool loaded_ = false;
  int busy_ = 0;
  bool swallowRelease_ = false;
};
