// The settings sections as value types: one struct per section holding the
// values that exist twice, a stored copy (what the settings files hold, read
// and written by the settings routines) and a working copy (what the rest of
// the program uses and the windows edit). Every default is written here once;
// a reset is "= {}" and the applying step copies a section in one assignment.
// Values with one copy only are plain globals in startup/state.h.
#pragma once
#include <array>
#include <cstdint>
#include <string>

// Travel of the C axis, which no file changes.
inline constexpr int32_t kCAxisTravel = 1048575;

// Coordinates: the machine table, its options, spindles and serial port.
struct CoordinatesSettings {
  // Display word 2 (per-user file): the table type 1..12 that selects the work area.
  int16_t machineType = 9;
  // TableSize: format choice, travels and mounted options. Travels X, Y, Z in
  // 1/100 mm, U in U-axis steps, C the allowed C range. The travels are those
  // of the standard format chosen (row 7, Z row 0), whose U travel is one
  // turn, 360.00 at the default 0.075 per step: 4,800 steps. The parameter
  // window takes the standard format's travels over as it shows them, so a
  // default of its own would be rewritten by a "Speichern" nobody changed.
  int16_t specialTableFormat = 0;  // -1: "Sonderformate"
  int16_t tableFormatIndex = 7;
  int16_t zStrokeIndex = 0;
  std::array<int32_t, 5> tableTravel{21000, 23000, 7000, 4800, kCAxisTravel};
  int16_t toolLengthSensorMounted = 0;
  int16_t uAxisInstalled = 0;
  int16_t autoReferenceRun = 0;  // bit 0 before a run, bit 1 between copies
  int16_t depthControlMounted = 0;
  // OperatingMode: 0 milling, 1 lathe, 2 drilling machine, 3 coordinate table.
  // It records the use the parameter window showed, and this edition's
  // machine is always a lathe (TableOptions is forced), which the window
  // shows and writes back whatever the file held.
  int16_t operatingMode = 1;
  // CAxis: a C axis is present.
  int16_t cAxisPresent = 0;
  // EndSwitch: bit n set when axis n (X, Y, Z) runs its reference run to the plus end.
  int16_t referenceDirections = 0;
  // EndSwitchU: -1 when the U axis has an end switch.
  int16_t uAxisEndSwitch = 0;
  // UAxisOptions: use (0 rotary, 1 push dispensing, 2 positioning head) and
  // mounting position code (0, 2, 1, 5).
  int16_t uAxisUse = 0;
  int16_t uAxisMountPosition = 0;
  // TableType: spindle speed ranges (rpm) and machine-kind feed factors of the
  // machining database, with the chosen machine kind and spindle.
  std::array<int32_t, 4> spindleMinSpeed{7000, 0, 0, 0};
  std::array<int32_t, 4> spindleMaxSpeed{27000, 0, 0, 0};
  std::array<float, 4> machineKindFeedFactor{0.01f, 0.01f, 0.01f, 0.01f};
  int16_t machineKindIndex = 0;
  int16_t spindleIndex = 0;
  // TablePara: serial port of the controller link and speed factors in percent.
  int16_t serialPort = 1;
  int16_t speedFactorAll = 80;
  int16_t speedFactorZ = 50;
  int16_t speedFactorU = 25;
  // ToolMeasureMode: 0 relative to the tool reference point, 1 to the machine zero.
  int16_t toolMeasureMode = 0;
  bool operator==(const CoordinatesSettings&) const = default;
};

// Colors: layer and table colours, 0x00BBGGRR (per-user file).
struct ColorsSettings {
  std::array<int32_t, 11> layerColors{0, 65280, 16711680, 16776960, 16711935, 65535, 8388608, 32768, 32896, 0, 255};
  int32_t tableColor = 12632256;
  bool operator==(const ColorsSettings&) const = default;
};

// Printing. Margins in 1/100 mm, held as left, top, right, bottom.
struct PrintingSettings {
  std::array<int32_t, 4> pageMargins{1800, 1000, 1000, 1000};
  // Bits: 0 header, 1 footer, 2 punch mark, 3 black and white only.
  int16_t printOptions = 3;
  // 0 drawing only, 1 drawing and technology.
  int16_t printContent = 0;
  float printScaleDrawing = 1;
  float printScalePrinter = 1;
  int16_t printScaleMode = 1;
  int16_t printPortrait = -1;
  bool operator==(const PrintingSettings&) const = default;
};

// Simulation: zero point in the table's internal length unit and speeds.
struct SimulationSettings {
  std::array<int32_t, 3> simZeroPoint{2000, 2000, 6000};
  int16_t simSpeedSlider = 100;
  int16_t simSpeedIndex = 200;
  int32_t simStepDelayMs = 1;
  int16_t glSimSpeedSlider = 200;
  bool operator==(const SimulationSettings&) const = default;
};

// Miscellaneous, common file: import and export, helix plunging, serial
// numbers, arc dissolving, workpiece copies and the spooled program run.
struct MiscellaneousSettings {
  int16_t dxfImportInch = 0;
  int16_t hpglImportInch = -1;
  // Layer assignment of the DXF import: kind + 8 x source.
  int16_t dxfLayerAssignment = 1;
  // Bit 0: save the program list with the drawing.
  int16_t exportFlags = 0;
  int16_t exportCompressed = 0;
  // Helix plunging added to loaded technologies, and its radius in percent.
  int16_t helixAutoAdd = 0;
  int16_t helixRadiusPercent = 100;
  double serialStart = 0;
  // Arc dissolving: fixed step in 1/10 degree, chord tolerance in 1/100 mm, use the fixed step.
  int16_t arcFixedStep = 50;
  int16_t arcChordTolerance = 10;
  int16_t arcUseFixedStep = -1;
  // Further workpiece copies along X and Y, and their offsets in 1/100 mm.
  std::array<int16_t, 2> workpieceCopies{};
  std::array<int32_t, 2> workpieceCopyOffset{};
  int16_t spoolerOn = 0;
  int16_t lookAheadOn = 0;
  int16_t spoolRamSetting = 0;
  bool operator==(const MiscellaneousSettings&) const = default;
};

// Miscellaneous, per-user file: the user's drawing defaults (texts,
// dimensions, drawing commands). The stored copy holds what the readers
// took; the writer writes the working values, the line style excepted.
struct DrawingDefaultSettings {
  int16_t fontUnitMm = 0;             // not 0: text heights in millimetres, 0: points
  int32_t dimensionTextHeight = 600;  // x 100, in the unit of fontUnitMm
  int16_t lineWidth = 1;              // 1 "Fein", 2 "Mittel", 3 "Dick"
  int16_t lineType = 1;               // dash pattern 1..8 of new elements on layer 9
  int16_t markPointSize = 1;          // construction points: 0 none, 1 small, 2 medium, 3 large
  // Decimals of dimension texts; no key holds them.
  int16_t dimensionDecimals = 2;
  bool operator==(const DrawingDefaultSettings&) const = default;
};

// Advanced: the drive parameters. Feeds in the feed unit of the program
// list, speeds in rpm.
struct AdvancedSettings {
  // Ramp indexes 0..8 (the window lists 1..9); a reader takes any value, so
  // users clamp where they use them.
  int16_t moveRampIndex = 4;
  int16_t turnRampIndex = 0;
  int16_t moveStartFeed = 80;
  int16_t turnStartSpeed = 50;
  // Limits for moves in which 1, 2, 3 or 4 axes move.
  std::array<int16_t, 4> rapidMaxFeed{800, 800, 800, 800};
  int16_t turnMaxSpeed = 600;
  std::array<int16_t, 4> cutMaxFeed{400, 400, 400, 400};
  int16_t arcMaxFeed = 400;
  // Travel of one motor step of X, Y, Z, U in 1/100 mm (U: or 1/100 degree);
  // always above 0, the readers refuse anything else.
  std::array<float, 4> axisTravelPerStep{0.25f, 0.25f, 0.25f, 7.5f};
  // Angle of one pulse of the thread-cutting encoder in 1/100 degree (above 0).
  float encoderAnglePerPulse = 4.5f;
  // Slowdown window of move directions (1/100 degree, both bounds included):
  // a working move inside it above the start feed runs at the percentage.
  int32_t angleWindowFrom = 4000;
  int32_t angleWindowTo = 5000;
  int16_t angleWindowStartFeed = 80;
  int16_t angleWindowPercent = 30;
  // Maximum control voltage U1k of the spindle output in volts.
  float spindleMaxControlVoltage = 10;
  // End switches and output stages of X, Y, Z, U, C: release travel in mm,
  // type 0 normally closed / 1 normally open (the U axis has an opener),
  // minimum step pulse in microseconds, stage 0 internal / 1 external.
  std::array<float, 5> endSwitchReleaseTravel{3, 3, 3, 3, 3};
  std::array<int16_t, 5> endSwitchType{1, 1, 1, 0, 1};
  std::array<int16_t, 5> outputStageMinPulse{1, 1, 1, 1, 1};
  std::array<int16_t, 5> outputStageExternal{};
  // Waiting time per step of the own ramp in microseconds.
  int16_t rampWaitTime = 0;
  // UAxisParams: U axis mounted and activated, the parameter window's check
  // boxes of the U-axis page; kept and saved, read by nothing else: whether
  // a U axis is mounted is TableSize's "U-Achse montiert *" (uAxisInstalled).
  int16_t uAxisMounted = 0;
  int16_t uAxisActivated = 0;
  // Overrides, handwheels and safety reduction.
  uint8_t feedOverrideInstalled = 0;
  int32_t feedOverridePercent = 15;
  int32_t feedOverrideStepHz = 15;
  uint8_t voltageOverrideInstalled = 0;
  int32_t voltageOverridePercent = 15;
  // Handwheels of X, Y, Z: fine factor index 0..3, coarse index 0..6, reversed direction.
  int16_t handwheelsMounted = 0;
  std::array<int16_t, 3> handwheelFineIndex{};
  std::array<int16_t, 3> handwheelCoarseIndex{4, 4, 4};
  std::array<int16_t, 3> handwheelDirectionChange{};
  // 0 emergency stop, 1 reduction ("Reduktion"), 2 specific; speeds in mm/s
  // and rpm; current level index 0..3 of X, Y, Z, U, C (1 the level labelled "2").
  int16_t securityMode = 1;
  int16_t reducedAxisSpeed = 30;
  int16_t reducedUAxisRpm = 1000;
  int16_t reducedCAxisRpm = 1000;
  std::array<int16_t, 5> reducedCurrentLevel{1, 1, 1, 1, 1};
  // Motor type of X, Y, Z, U: 0 "2,5 Ampere", 1 "1,5 Ampere", 2 "2,0 Ampere".
  std::array<int16_t, 4> motorTypeIndex{2, 2, 2, 2};
  // Axes in parallel operation (1 X, 2 Y, 4 Z) and the address of X, Y, Z (1, 3 or 0).
  int16_t parallelAxisMask = 0;
  std::array<int16_t, 3> parallelAddress{1, 3, 0};
  // Measuring system of X, Y, Z.
  int16_t wegmessActive = 0;
  int16_t wegmessAxes = 0;                                       // 1 X, 2 Y, 4 Z
  std::array<double, 3> wegmessToleranceRadius{0.5, 0.5, 0.5};   // mm
  std::array<double, 3> wegmessResolution{2, 2, 2};              // micrometres
  std::array<int16_t, 3> wegmessMode{1, 1, 1};                   // 1..3
  std::array<int16_t, 3> wegmessReferenceMode{};                 // 0 "Modus A", 1 "Modus B"
  std::array<double, 3> wegmessControlRadius{1, 1, 1};           // mm
  std::array<double, 3> wegmessMaxControlPath{1, 1, 1};          // mm
  std::array<double, 3> wegmessCheckInterval{1.25, 1.25, 1.25};  // mm
  bool operator==(const AdvancedSettings&) const = default;
};

// The set-up of one kind of C axis, in the order of its key.
struct CAxisSettings {
  int16_t activated = 0;       // -1 in use, 0 not
  int16_t mode = 0;            // 0 spindle with angular positioning, 1..3 special functions
  int16_t standardFormat = 1;  // 1 standard gear ratio, 0 given by the teeth
  int16_t ratioIndex = 0;      // motor : spindle 0 40:18, 1 60:20, 2 16:32
  int16_t motorTeeth = 40;
  int16_t spindleTeeth = 18;
  int32_t stepsPerRevolution = 1600;  // motor steps
  int16_t encoderActive = 1;          // 1 normal case, 0 service case
  bool operator==(const CAxisSettings&) const = default;
};

// Two points of the line between spindle speed (rpm) and the voltage at the
// converter (V).
struct SpindleCurve {
  int32_t minRpm = 0;
  float minVolt = 0;
  int32_t maxRpm = 0;
  float maxVolt = 0;
  bool operator==(const SpindleCurve&) const = default;
};

// MachiningUnits: the installed unit, the C axes and the spindle characteristics.
struct MachiningUnitsSettings {
  // 0 C axis, 1 high-power C axis, 2 Metabo unit, 3 Osada spindle,
  // 4 high-frequency spindle, 5 three-phase spindle with frequency converter,
  // 6 customer-specific unit. No file sets the stored value.
  int16_t machiningUnit = 5;
  CAxisSettings cAxis;
  CAxisSettings highPowerCAxis;
  // Acceleration and emergency-stop ramp indexes 0..8 of the high-power C
  // axis, and its type: 1 "Typ 1", 0 "Typ 2".
  int16_t highPowerCAxisRamp = 7;
  int16_t highPowerCAxisStopRamp = 7;
  int16_t highPowerCAxisType = 1;
  SpindleCurve highFrequencySpindle{10000, 1, 50000, 5};
  SpindleCurve threePhaseSpindle{3000, 0, 11500, 5};
  SpindleCurve osadaSpindle{1000, 0, 40000, 5};
  // Hardware divider n of the converter output ("n : 1"), shared by the three.
  float spindleHardwareDivider = 2;
  bool operator==(const MachiningUnitsSettings&) const = default;
};

// ToolChanger: the flags with two copies (the tool table has one).
struct ToolChangerSettings {
  int16_t toolChangerOn = 0;
  int16_t toolCorrectionMemoryOn = 0;
  bool operator==(const ToolChangerSettings&) const = default;
};

// Turning: reversal backlash of X, Y, Z in 1/100 mm.
struct TurningSettings {
  std::array<int32_t, 3> axisBacklash{};
  bool operator==(const TurningSettings&) const = default;
};

// Labels: the user's names of the two voltage outputs (index 0 unused); the
// relay and input names have one copy.
struct LabelsSettings {
  std::array<std::string, 3> voltageOutputNames;
  bool operator==(const LabelsSettings&) const = default;
};

// Operating Times: machining-time total in seconds.
struct OperatingTimesSettings {
  double machiningTime = 0;
  bool operator==(const OperatingTimesSettings&) const = default;
};

// Every section with two copies.
struct SettingsSections {
  CoordinatesSettings coordinates;
  ColorsSettings colors;
  PrintingSettings printing;
  SimulationSettings simulation;
  MiscellaneousSettings miscellaneous;
  DrawingDefaultSettings drawingDefaults;
  AdvancedSettings advanced;
  MachiningUnitsSettings machiningUnits;
  ToolChangerSettings toolChanger;
  TurningSettings turning;
  LabelsSettings labels;
  OperatingTimesSettings operatingTimes;
};

// The stored copy: the sections, and the stored values whose working copy
// lives in the core (gCoordinateModeMask and gSerialStep in
// core/drawing_state.h, gMachineIsLathe in core/mode_state.h),
// and the line style the writer saves, which the applying step sets from the
// working one.
struct FileSettings : SettingsSections {
  int16_t coordinateModeMask = 15;
  int16_t machineIsLathe = -1;  // TableOptions: the machine is used as a lathe
  double serialStep = 0;
  int16_t savedLineWidth = 1;
  int16_t savedLineType = 1;
};
