// Base of tests that work on a drawing: test folders, the recorder of the user
// seam and an open element store with the smallest blocks, so a few hundred
// elements already span blocks.
#pragma once
#include <gtest/gtest.h>

#include "core/records/element_record.h"
#include "core/stores/stores.h"
#include "support/recording_ui.h"
#include "support/test_folders.h"

class ElementStoreTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends a record at gElementCount as the drawing commands do; returns its index.
  int32_t AppendElement(const ElementRecord& r);
  // The record of index in the store's block (reference valid until the next seek).
  ElementRecord& ElementAt(int32_t index);

  TestFolders folders;
  RecordingUi ui;
};
