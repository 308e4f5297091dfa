// Base of the linker tests: an element store and a program store of 16-record
// blocks (so a list crosses blocks), the error-text file, the linker's state
// reset, recorders of the link host and of the event turn, and helpers that
// build drawings and technologies and print program records.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "cam/ports.h"
#include "core/records/program_record.h"
#include "core/records/techno_record.h"
#include "core/services/user_abort.h"
#include "support/element_store_fixture.h"
#include "support/test_ports.h"

// Records what the linker paints: the element's index and the colour.
class RecordingLinkHost final : public LinkHost {
 public:
  void DrawElementInColour(int16_t slot, int32_t colour, int16_t& error) override;
  int32_t BackgroundColour() override { return 0xFFFFFF; }
  int32_t SelectionColour() override { return 0x000080; }
  void SuspendHoverSearch() override { ++suspended; }
  void ResumeHoverSearch() override { ++resumed; }
  struct Paint {
    int32_t index;
    int32_t colour;
  };
  std::vector<Paint> paints;
  int suspended = 0;
  int resumed = 0;
};

// Counts the event turns (pump interval 1: every abort poll turns it) and
// runs an action once, at the first turn where its condition holds.
class CountingEventPump final : public EventPump {
 public:
  void ProcessPendingEvents() override;
  int64_t turns = 0;
  std::function<bool()> when;
  std::function<void()> action;
};

class LinkerTest : public ElementStoreTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A technology in the next free slot (sort key from number and layer,
  // slot in use); returns its index.
  int16_t AddTechno(TechnoRecord t);
  // Its marker on layer 10 at (x, y).
  int32_t AddMarker(int16_t techno, int32_t x, int32_t y);
  int32_t AddElement(int16_t type, int16_t layer, int32_t x1, int32_t y1, int32_t x2 = 0, int32_t y2 = 0,
                     int32_t colour = 0);
  ProgramRecord RecordAt(int32_t index);
  // Records 0 .. last as text, one line each.
  std::string ListText(int32_t last);

  RecordingLinkHost host;
  CountingEventPump pump;
  ScopedPort<LinkHost> hostScope{LinkHostPort(), &host};
  ScopedPort<EventPump> pumpScope{EventPumpPort(), &pump};
};

// "index: code k=.. b4=.. e=.. b14=.. ... x=.. y=.. z=.. u=.. b44=.. f=.."
// with every non-zero field.
std::string ProgramRecordLine(int32_t index, const ProgramRecord& r);
// A technology with the fields every link needs: feed 100 (0.1 mm/s).
TechnoRecord PlainTechno(int16_t number, int16_t layer);
