// The success page's Next with real settings files in temporary common and
// user folders: "speichern" writes the model's keys and the spindle's
// technology defaults, "verwerfen" writes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/records/byte_io.h"
#include "recording_host.h"
#include "settings_fixture.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "wizard/state.h"
#include "wizard/ui/wizard_controller.h"
#include "wizard_app.h"

namespace {

class CommissioningSave : public SettingsTest {
 protected:
  CommissioningSave() {
    CompleteFiles();
    Start();
    ResetWizardState();
    gWizardModel = "Modell 1";
    gWizardSerialNumber = -1;
    gWizardPort = 2;
    gWizardSpindleRelay = 6;
  }
  ~CommissioningSave() override {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetWizardState();
  }
  void NextOnTheSuccessPage(int option) {
    WizardController wizard(host, nullptr, nullptr);
    wizard.StartCommissioning();
    ShowWizardPage(wizard, 130);
    wizard.Window()->Option[static_cast<size_t>(option)]->setChecked(true);
    wizard.Window()->CmdNext->click();
    EXPECT_FALSE(wizard.IsOpen());
  }
  RecordingHost host;
};

TEST_F(CommissioningSave, SpeichernWritesTheModelAndTheTechnologyDefaults) {
  NextOnTheSuccessPage(0);
  EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], 26500);
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 2);
  Start();  // read back from the files
  EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], 26500);
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 2);
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill})
    EXPECT_EQ(ReadWholeFile(TechnoDefaultsPath(index)).size(), static_cast<size_t>(TechnoRecord::kSize)) << index;
}

TEST_F(CommissioningSave, VerwerfenWritesNothing) {
  const std::string common = CommonBytes(), user = UserBytes();
  NextOnTheSuccessPage(1);
  EXPECT_EQ(CommonBytes(), common);
  EXPECT_EQ(UserBytes(), user);
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill})
    EXPECT_EQ(ReadWholeFile(TechnoDefaultsPath(index)), "") << index;
}

}  // namespace
