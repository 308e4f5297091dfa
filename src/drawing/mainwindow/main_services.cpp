// The main window's outside as far as the lower areas serve it: the file
// commands, the stores and the settings; a status-bar notice for everything
// not built yet.
#include "drawing/mainwindow/main_services.h"

#include <fstream>

#include "core/path_helpers.h"
#include "core/text/text_ids.h"
#include "drawing/commands/engine.h"
#include "core/text/res_text.h"
#include "platform/folders.h"
#include "core/services/status_bar.h"
#include "core/stores/stores.h"
#include "drawing/display/view_host.h"
#include "drawing/state.h"
#include "files/din_program_file.h"
#include "files/drawing_file.h"
#include "files/drawing_load.h"
#include "machine/toolchange/tool_change_program.h"
#include "files/file_commands.h"
#include "files/state.h"
#include "startup/settings/settings_files.h"

namespace {
}

void ShowNotAvailableYet(const std::string& routine) {
  SetStatusPrompt(FormatResText1(texts::kNotAvailableYet, routine));
}

void MainServices::EntryPoint(const std::string& routine) { ShowNotAvailableYet(routine); }

int16_t MainServices::QuerySaveChanges() {
  int16_t go = -1;
  ::QuerySaveChanges(go);
  return go;
}
int16_t MainServices::HasRealFileName() { return ::HasRealFileName(); }
void MainServices::ShowFileDialogAndDispatch(int16_t kind, int16_t save) {
  std::string path;
  int16_t result = 0;
  ::ShowFileDialogAndDispatch(kind, save, path, result);
}
void MainServices::SaveCadDrawingFile(const std::string& path, int16_t templateFlag) {
  ::SaveCadDrawingFile(path, templateFlag);
}
void MainServices::SaveCncProgramText(const std::string& path) { ::SaveCncProgramText(path); }
void MainServices::OpenRecentFile(const std::string& path, int16_t kind) { ::OpenRecentFile(path, kind); }
void MainServices::OpenFileByExtension(const std::string& path) { ::OpenFileByExtension(path); }
void MainServices::ResetDrawingInfoTexts() { ::ResetDrawingInfoTexts(); }
void MainServices::DispatchDrawingTool(int32_t number) { ::DispatchDrawingTool(number); }
void MainServices::SetActiveCadFunction(int32_t function) { ::SetActiveCadFunction(function); }
bool MainServices::CheckPrinterReady() {
  EntryPoint("CheckPrinterReady");
  return false;
}

void MainServices::SizeRecordStoreBlocks() { ::SizeRecordStoreBlocks(); }
void MainServices::CloseAllDrawingStores() {
  CloseElementStore();
  CloseProgramStore();
  CloseSymbolStore();
  CloseDinLabelStores();
  CloseTriangleStore();
}
void MainServices::OpenDrawingStores() {
  OpenElementStore();
  OpenSymbolStore();
  OpenProgramStore();
  OpenTriangleStore();
}
void MainServices::OpenCncStores() {
  OpenDinLabelStores();
  OpenProgramStore();
}
bool MainServices::SaveAllSettings() { return ::SaveAllSettings(); }
void MainServices::DeleteTemporaryPictureFiles() { ReleaseDrawingPictures(); }

int16_t MainServices::LoadToolChangeProgram(int32_t& errorLine) {
  int16_t result = 0;
  ::LoadToolChangeProgram(result);
  errorLine = gToolChangeErrorLineNo;
  return result;
}

bool MainServices::OpenUsbHidDevice(uint16_t vendorId, uint16_t productId, int16_t maxDevices,
                                    const std::string& message) {
  (void)vendorId;
  (void)productId;
  (void)maxDevices;
  (void)message;
  return false;
}
