// The wizard's window offscreen over a drawing in the test's folders: the
// shipped picture set beside the test's program and the wizard's controller
// over a recording host, put away with its window after the test.
#pragma once
#include <memory>

#include "recording_host.h"
#include "support/element_store_fixture.h"
#include "wizard/ui/frm_wizard1.h"
#include "wizard/ui/wizard_controller.h"

class WizardScreenTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  frmWizard1& W() { return *wizard->Window(); }

  RecordingHost host;
  std::unique_ptr<WizardController> wizard;
};
