// Opening the entity information window.
#include "drawing/ui/info/entity_info_windows.h"

#include "drawing/commands/state.h"
#include "drawing/info/entity_info.h"
#include "drawing/ui/drawing_area.h"
#include "drawing/ui/frm_main.h"
#include "drawing/ui/info/frm_zteil_info.h"

void EntityInfoWindows::ShowPartInformation(int32_t element) {
  if (element < 1) return;
  gSelectedElement = element;
  Show(main_);
}

void EntityInfoWindows::ShowZoneInformation(QWidget* view, int16_t zoneType, int32_t zoneId) {
  // No matching element leaves gSelectedElement 0, and the window says that
  // it has no information.
  SelectZoneInfoElement(zoneType, zoneId);
  Show(view);
}

void EntityInfoWindows::RepaintMain() {
  if (main_ == nullptr) return;
  main_->picSizeDrawFrame->hide();
  main_->picSizeDrawFrame->show();
}

void EntityInfoWindows::Show(QWidget* owner) {
  frmZTeilInfo window(owner, [this] { RepaintMain(); });
  window.exec();
  // The hover search runs only in the active main window: give it back the
  // activation and the drawing frame the focus, as after the other dialogs.
  if (main_ != nullptr && owner == main_) {
    main_->activateWindow();
    main_->FocusDrawFrame();
  }
}
