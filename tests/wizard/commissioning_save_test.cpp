// The success page's Next with real settings files in temporary common and
// user folders: "speichern" writes the model's keys and the spindle's
// technology defaults, "verwerfen" writes nothing.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/records/byte_io.h"
#include "core/records/techno_record.h"
#include "recording_host.h"
#include "settings_fixture.h"
#include "startup/state.h"
#include "startup/techno_defaults.h"
#include "startup/techno_state.h"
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
  // The milling defaults had relay 2 switched; the spindle test found relay 6.
  for (TechnoRecord* r : {&gTechnoDefaultMill, &gTechnoDefaultStlMill}) r->relaysBefore = r->relaysAfter = 0xFD;
  NextOnTheSuccessPage(0);
  EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], 26500);
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 2);
  Start();  // read back from the files
  EXPECT_EQ(gFileSettings.coordinates.tableTravel[0], 26500);
  EXPECT_EQ(gFileSettings.coordinates.serialPort, 2);
  for (int16_t index : {kTechnoDefaultMill, kTechnoDefaultStlMill}) {
    const std::string bytes = ReadWholeFile(TechnoDefaultsPath(index));
    ASSERT_EQ(bytes.size(), static_cast<size_t>(TechnoRecord::kSize)) << index;
    TechnoRecord r;
    DecodeRecord(reinterpret_cast<const uint8_t*>(bytes.data()), r);
    // Relay 6 switched, relay 2 not, and the spindle's start pause of 825 ms.
    EXPECT_EQ(r.relaysBefore, 0xDF) << index;
    EXPECT_EQ(r.relaysAfter, 0xDF) << index;
    EXPECT_EQ(r.pauseBefore, 15) << index;
  }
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
