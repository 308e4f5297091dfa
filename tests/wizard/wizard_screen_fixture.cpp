// The wizard window's test set-up: the picture set copied from the source
// tree, so every page shows the pictures the program ships.
#include "wizard_screen_fixture.h"

#include <QCoreApplication>
#include <QEvent>

#include "drawing/commands/state.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_pictures.h"

void WizardScreenTest::SetUp() {
  ElementStoreTest::SetUp();
  ResetWizardState();
  ClearWizardPictures();
  folders.CopySourceResources("wizard");
  wizard = std::make_unique<WizardController>(host, nullptr, nullptr);
}

void WizardScreenTest::TearDown() {
  wizard.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ResetWizardState();
  gSelectedElement = 0;
  ElementStoreTest::TearDown();
}
