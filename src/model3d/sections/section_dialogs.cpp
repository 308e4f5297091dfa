/*
 * Sends the dialogs' messages to the standard message box and holds the port whose starting entry
 * is a neutral set that answers as if cancelled.
 */
#include "model3d/sections/section_dialogs.h"

#include "core/services/ui_services.h"

void SectionDialogs::Message(const std::string& prompt, int16_t flags, const std::string& title) {
  ShowMessageBox(prompt, flags, title);
}

namespace {
SectionDialogs gNeutralSectionDialogs;
constinit Port<SectionDialogs> gSectionDialogsPort("SectionDialogs", gNeutralSectionDialogs);
}  // namespace

Port<SectionDialogs>& SectionDialogsPort() { return gSectionDialogsPort; }
SectionDialogs& SectionDialogsInForce() { return gSectionDialogsPort.Get(); }
