// frmFileInfo ("Datei-Information"): the file in the main window, the
// machining time, the program's version and the controller's versions with
// the firmware check, on one modal page.
//
// Every opening reconnects to the controller and reads its id first, as one
// machine job, and shows the page once that has ended. While another job
// holds the link or manual control is open nothing is sent: the page shows
// the versions last seen, marked "(nicht aktualisiert)".
#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "machine/diagnostics/file_info.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class ZarnMachineThread;

// What the page needs of the main window.
struct FileInfoPage {
  FileInfoSource file;
  int16_t programMajor = 2;
  int16_t programMinor = 31;
  // After the page has hidden itself: the main window repaints its drawing area.
  std::function<void()> onUnload;
};

class frmFileInfo final : public QDialog {
 public:
  frmFileInfo(const FileInfoPage& page, const ZarnVersions& versions, bool refreshed, QWidget* owner = nullptr);

  void Command1_Click();

  QGroupBox* Frame1 = nullptr;
  QGroupBox* Frame2 = nullptr;
  QGroupBox* Frame3 = nullptr;
  QGroupBox* Frame4 = nullptr;
  QGroupBox* Frame5 = nullptr;
  QLabel* Image1 = nullptr;
  std::array<QLabel*, 2> Label1{};  // controller versions: captions, values
  QLabel* Label2 = nullptr;         // machining time
  std::array<QLabel*, 2> Label3{};  // file information: captions, values
  QLabel* Label4 = nullptr;         // firmware check
  QLabel* Label5 = nullptr;         // program and firmware
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;         // program version
  QListWidget* List1 = nullptr;     // capabilities
  QPushButton* Command1 = nullptr;

  // The background a label got ("" none), for the checks.
  static LabelColour ColourOf(const QLabel* label);

  void done(int result) override;

 private:
  std::function<void()> onUnload_;
};

// Runs the page's load and then shows it modal over owner. An opening
// while the last one still loads or shows is ignored.
void OpenFileInfoWindow(ZarnMachineThread& machine, const FileInfoPage& page, QWidget* owner);
