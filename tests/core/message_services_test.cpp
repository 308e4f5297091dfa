// The notice of a missing function, the question before a model section is
// emptied, and the progress window's steps through the user seam.
#include <gtest/gtest.h>

#include "support/element_store_fixture.h"

#include "core/services/message_services.h"
#include "core/state.h"
#include "core/stores/stores.h"
#include "platform/system_figures.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

namespace {

class MessageServicesTest : public ElementStoreTest {
 protected:
  void AppendPoint(int16_t section, int16_t layer) {
    ElementRecord r;
    r.type = kElPoint;
    r.layer = layer;
    r.section = section;
    AppendElement(r);
  }
};

TEST_F(MessageServicesTest, FunctionNotAvailable) {
  ShowFunctionNotAvailable();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Diese Funktion ist nicht verfügbar");
  EXPECT_EQ(ui.boxes[0].flags, kMbIconInformation);
  EXPECT_EQ(ui.boxes[0].title, "talvo75 Hinweis");
}

TEST_F(MessageServicesTest, SchnittDeleteAsksOnlyForFilledSectionsAOrE) {
  gCurrentSection = 7;
  int16_t answer = -9;
  // Section 1 holds nothing.
  AppendPoint(0, 1);
  ConfirmSchnittDelete(1, answer);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(gCurrentSection, 7);

  // Section 2 with an element: the question, No gives 2, Yes 1.
  AppendPoint(2, 3);
  ui.ScriptAnswers({kAnswerNo, kAnswerYes});
  ConfirmSchnittDelete(2, answer);
  EXPECT_EQ(answer, 2);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Inhalt von Schnitt E löschen?");
  EXPECT_EQ(ui.boxes[0].title, "Schnitt löschen");
  EXPECT_EQ(ui.boxes[0].flags, kMbYesNo);
  ConfirmSchnittDelete(2, answer);
  EXPECT_EQ(answer, 1);
  EXPECT_EQ(gCurrentSection, 7);

  // Section 1 counts layers 1 to 8 only.
  AppendPoint(1, 9);
  ui.boxes.clear();
  ConfirmSchnittDelete(1, answer);
  EXPECT_EQ(answer, 0);
  AppendPoint(1, 8);
  ConfirmSchnittDelete(1, answer);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].prompt, "Inhalt von Schnitt A löschen?");

  // Any other section asks nothing, filled or not.
  AppendPoint(3, 1);
  ui.boxes.clear();
  ConfirmSchnittDelete(3, answer);
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(MessageServicesTest, ProgressStepsAreLimited) {
  ShowProgressWindow("Zeichnung laden");
  EXPECT_EQ(ui.progressCaptions, std::vector<std::string>{"Zeichnung laden"});
  EXPECT_TRUE(ui.progressVisible);
  for (int16_t p : {int16_t{40}, int16_t{150}, int16_t{-5}, int16_t{100}}) SetProgressPercent(p);
  EXPECT_EQ(ui.progressSteps, (std::vector<int16_t>{0, 40, 100, 0, 100}));
}

}  // namespace
