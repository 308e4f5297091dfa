// Base of the technology dialog tests: fresh dialogs and settings, a spindle
// whose output value is its speed in thousands (1000 rpm at 1 V to 24000 rpm
// at 24 V, control voltage 25, divider 1), the message boxes recorded, and a
// machining database built as a SQLite file in a temporary folder.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "cam/techno/techno_dialog_model.h"
#include "core/records/techno_record.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

// One row of the test database.
struct TestMachiningRow {
  int32_t id;
  std::string material;
  double rpm;
  std::string speedStage;
  std::string remark;
};

// Writes a database file with the table "Bearbeitung" holding the rows.
void WriteMachiningDatabase(const std::string& path, const std::vector<TestMachiningRow>& rows);
// Runs one SQL statement on a database file (created when missing).
void WriteSqliteStatement(const std::string& path, const std::string& statement);

class TechnoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The factory record of a standard technology, number and layer given.
  static TechnoRecord StandardRecord(int16_t number = 5, int16_t layer = 1);
  // The factory record of an STL turning technology (target kind 3).
  static TechnoRecord StlTurningRecord(int16_t number = 1);
  // A used technology with the key in the next slot of the table.
  static void AddUsedTechnology(int16_t sortKey);
  // Opens a database of the rows as gMachiningRecordset.
  void OpenDatabase(const std::vector<TestMachiningRow>& rows);

  RecordingUi ui;
  TestFolders folders;
};

class NumericEdit;
class QString;
class QWidget;
// Shows the window as the active one.
void OpenTechnoWindow(QWidget* w);
// Types the text into the field and moves the focus on to next, as a user
// leaving the field.
void TypeAndLeave(NumericEdit* field, const QString& text, QWidget* next);
// With ZARN_TECHNO_SHOTS naming a folder, a picture of the window there.
void ShotOfTechnoWindow(QWidget* w, const char* name);

// Every line ("name property value") must stand in the model's dump.
void ExpectLines(const TechnoDialogModel& model, std::initializer_list<std::string> lines);
