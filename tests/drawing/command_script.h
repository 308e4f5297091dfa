// A script of what a user does with the drawing commands - tools, clicks at
// drawing coordinates, typed points, double clicks, pointer moves, keys and
// the answers of the dialogs a command opens - run against the real engine,
// with a readable trace of what each line did: the status title and prompt,
// the records that were appended or changed (their non-zero fields), message
// boxes, and the dialogs and operations asked of the command host.
#pragma once
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "cam/geometry/geometry_hooks.h"
#include "cam/ports.h"
#include "core/records/element_record.h"
#include "drawing/commands/command_host.h"
#include "scripted_dialogs.h"
#include "scripted_services.h"
#include "support/recording_ui.h"
#include "support/test_ports.h"

// Answers the dialogs from the script ("answer ok", "answer cancel") and
// records every call; the bar tools' states are kept.
class ScriptedCommandHost final : public CommandHost {
 public:
  bool ViewToolChecked() override { return viewTools; }
  void SetViewToolsChecked(bool checked) override;
  void SetToolEnabled(int32_t id, bool enabled) override;
  bool ShowHatchingDialog() override { return Answer("frmSchraffur"); }
  bool ShowGearDialog() override { return Answer("frmZahnPara"); }
  bool LoadFileForPlacement(int16_t kind) override;
  void ShowFormBahnKorr() override { calls.push_back("frmBahnKorr"); }
  void ShowFormRundenFasen() override { calls.push_back("frmRundenFasen"); }
  void RunNewSectionCommand(int16_t& error) override;
  void Beep() override { calls.push_back("beep"); }

  std::deque<bool> answers;
  // The words after "answer ok" (a text, or values), one per answer.
  std::deque<std::string> answerWords;
  std::vector<std::string> calls;
  bool viewTools = false;

 private:
  bool Answer(const std::string& dialog);
};

// What the editing operations ask of the drawing area: the element the hover
// search picked.
class ScriptedGeometryView final : public GeometryViewHooks {
 public:
  int32_t SelectedElement() override;
  void SetSelectedElement(int32_t index) override;
};

class CommandScript {
 public:
  // The drawing frame of 200 by 200 pixels over 0 .. 2000 in x and y (ten
  // hundredths a pixel), drawing mode, layer 1, the host installed.
  explicit CommandScript(RecordingUi& ui);
  CommandScript(const CommandScript&) = delete;
  CommandScript& operator=(const CommandScript&) = delete;

  // Runs the lines; returns the trace. A line it does not know ends the run
  // with "?? <line>" in the trace.
  std::string Run(const std::vector<std::string>& lines);
  // One line; its trace lines go to out.
  bool Step(const std::string& line, std::vector<std::string>& out);

  // Element index (global) as the store holds it now.
  static ElementRecord Record(int32_t index);
  // Places a pointer at a drawing position as a move to its pixel.
  static void MoveTo(int32_t x, int32_t y);

  ScriptedCommandHost host;
  RecordingUi& ui;
  // When set, "click", "dblclick" and "move" go through it (op, x, y in
  // 1/100 mm) instead of straight to the engine: real window events.
  std::function<void(const std::string& op, int32_t x, int32_t y)> pointer;

 private:
  void TraceChanges(std::vector<std::string>& out);
  ScopedPort<CommandHost> scope_{CommandHostPort(), &host};
  ScriptedGeometryView geometryView_;
  ScopedPort<GeometryViewHooks> geometryScope_{GeometryViewPort(), &geometryView_};
  ScriptedElementDialogs dialogs_{host.answers, host.answerWords, host.calls};
  ScopedPort<ElementDialogs> dialogsScope_{ElementDialogsPort(), &dialogs_};

 public:
  // The operations the commands hand their picks to, traced as host calls.
  ScriptedServices services{host.calls, host.answers, host.answerWords};

 private:
  std::vector<ElementRecord> seen_;
  int32_t seenCount_ = 1;
  size_t seenBoxes_ = 0;
  size_t seenCalls_ = 0;
};

// What the array and properties dialogs show and store (command_script_dialogs.cpp):
// the proposed angle and number, and the values their OK keeps.
std::string CircularArrayProposal();
void StoreCircularArrayAnswer(int32_t angle, int32_t count);
// Layer, colour, line width, line style, conversion, picture order.
void StorePropertiesAnswer(const std::array<int16_t, 6>& options);

// The non-zero fields of a record as "name=value" words.
std::string DescribeRecord(const ElementRecord& r);
