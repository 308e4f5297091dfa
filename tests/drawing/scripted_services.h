// The operations the drawing commands hand their picks to, as a command
// script records them: each call is traced with the values it was given and
// the undo mark in force ("undo@N"), in order, into the host's trace. The
// operations this program has run for real after the record; the dialogs
// take the script's next answer.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "drawing/commands/cad_dialogs.h"
#include "drawing/commands/entity_information.h"
#include "drawing/commands/geometry_operations.h"
#include "drawing/commands/manual_control_start.h"
#include "drawing/commands/plot_printing.h"
#include "drawing/commands/shape_generators.h"
#include "drawing/commands/zone_operations.h"
#include "drawing/ports.h"
#include "support/test_ports.h"

// Shared by the recorders: the trace and the script's answers.
struct ScriptedCalls {
  std::vector<std::string>& calls;
  std::deque<bool>& answers;
  std::deque<std::string>& words;
  void Note(const std::string& call);
  // The next answer (false when none is left) and its words.
  bool Next(std::string& answerWords);
};

class ScriptedGeometryOperations final : public GeometryOperations {
 public:
  explicit ScriptedGeometryOperations(ScriptedCalls& c) : c_(c) {}
  void CorrectContourPath(int32_t& picked, int16_t& status) override;
  void GenerateTasche(int32_t& picked, int16_t& status) override;
  void ClearPickedPartPocket(int32_t& picked, int16_t& status) override;
  void ReducePickedPartPoints(int32_t& picked, int16_t& status) override;
  void RoundOrChamferContour(int32_t& picked, bool round, int16_t& status) override;
  void GenerateKontur(int32_t& picked, int16_t& status) override;
  void DissolveKontur(int32_t& picked, int16_t& status) override;
  void AssignInsel(int32_t& picked, int16_t& status) override;
  void DissolveInsel(int32_t& picked, int16_t& status) override;
  void JoinTwoLinesCorner(int32_t& first, int32_t& second, bool round, int16_t& status) override;
  void TraceElementsToContours() override;
  void SetPolylineHeightRamp(int32_t element, int32_t zStart, int32_t zEnd, int16_t& status) override;

 private:
  ScriptedCalls& c_;
};

class ScriptedShapeGenerators final : public ShapeGenerators {
 public:
  explicit ScriptedShapeGenerators(ScriptedCalls& c) : c_(c) {}
  void GenerateExternalGear(int32_t& x, int32_t& y, int16_t& status) override;
  void GenerateInternalGear(int32_t& x, int32_t& y, int16_t& status) override;
  void GenerateGearRack(int32_t& x, int32_t& y, int16_t& status) override;
  void HatchPickedContour(int32_t& picked, int16_t layerMask, int16_t& status) override;
  void ShowFormMathe(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;

 private:
  ScriptedCalls& c_;
};

// The two-field dialog takes "answer ok FIRST LAST" (mm), the value dialogs
// "answer ok VALUE [HEIGHT]"; the array dialog opens with the angle and
// number last used.
class ScriptedCadDialogs final : public CadDialogs {
 public:
  explicit ScriptedCadDialogs(ScriptedCalls& c) : c_(c) {}
  bool EditValue(ValueDialogCall& call) override;
  bool ShowFormKreisPara() override;
  bool ShowFormCadProps() override { return Answer("frmCadProps"); }
  bool ShowFormGewindePara() override { return Answer("frmGewindePara"); }
  void ShowFormMeasure(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  bool ShowFormSimpleInput2(const std::string& caption, DialogNumberField& first, DialogNumberField& second) override;
  void ShowFormInput3DPoly(const std::string& caption, DialogNumberField& height, int32_t element, int32_t x,
                           int32_t y) override;

 private:
  bool Answer(const std::string& dialog);
  ScriptedCalls& c_;
};

class ScriptedEntityInformation final : public EntityInformation {
 public:
  explicit ScriptedEntityInformation(ScriptedCalls& c) : c_(c) {}
  void ShowPartInformation(int32_t element) override;

 private:
  ScriptedCalls& c_;
};

class ScriptedManualControlStart final : public ManualControlStart {
 public:
  explicit ScriptedManualControlStart(ScriptedCalls& c) : c_(c) {}
  void OpenManualControl() override;

 private:
  ScriptedCalls& c_;
};

// The printer's metrics are the script's ("printer" line).
class ScriptedPlotPrinting final : public PlotPrinting {
 public:
  explicit ScriptedPlotPrinting(ScriptedCalls& c) : c_(c) {}
  bool ReadPrinterMetrics(PrinterPageMetrics& metrics) override;
  void PrintDrawing(int16_t plotOption, int32_t x1, int32_t y1, int32_t x2, int32_t y2) override;
  PrinterPageMetrics metrics{21000, 29700, 20000, 28700, 500, 500, 500, 500, 600, 300};

 private:
  ScriptedCalls& c_;
};

class ScriptedZoneOperations final : public ZoneOperations {
 public:
  explicit ScriptedZoneOperations(ScriptedCalls& c) : c_(c) {}
  int32_t GetMaxZoneSectionIndex(int32_t zoneId) override;
  void OpenSurfSchnittForSection(const ElementRecord& section) override;
  void OpenSurfSchnittForCircleZone(const ElementRecord& zone) override;
  void ShowPlasticZone3DView(int32_t element) override;
  void ConvertPlasticZoneToStl(int32_t element) override;

 private:
  ScriptedCalls& c_;
};

// All of them, installed while the script lives.
class ScriptedServices {
 public:
  ScriptedServices(std::vector<std::string>& calls, std::deque<bool>& answers, std::deque<std::string>& words)
      : calls_{calls, answers, words} {}
  ScriptedPlotPrinting& printing() { return printing_; }

 private:
  ScriptedCalls calls_;
  ScriptedGeometryOperations geometry_{calls_};
  ScriptedShapeGenerators shapes_{calls_};
  ScriptedCadDialogs dialogs_{calls_};
  ScriptedEntityInformation information_{calls_};
  ScriptedManualControlStart manual_{calls_};
  ScriptedPlotPrinting printing_{calls_};
  ScriptedZoneOperations zones_{calls_};
  ScopedPort<GeometryOperations> geometryScope_{GeometryOperationsPort(), &geometry_};
  ScopedPort<ShapeGenerators> shapesScope_{ShapeGeneratorsPort(), &shapes_};
  ScopedPort<CadDialogs> dialogsScope_{CadDialogsPort(), &dialogs_};
  ScopedPort<EntityInformation> informationScope_{EntityInformationPort(), &information_};
  ScopedPort<ManualControlStart> manualScope_{ManualControlStartPort(), &manual_};
  ScopedPort<PlotPrinting> printingScope_{PlotPrintingPort(), &printing_};
  ScopedPort<ZoneOperations> zonesScope_{ZoneOperationsPort(), &zones_};
};
