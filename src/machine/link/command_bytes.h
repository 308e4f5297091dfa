// The command bytes of the controller's command set, by name. A leaf header:
// the byte protocol's senders take these names as well as the command set
// (commands.h), whose table holds one row per value here.
#pragma once
#include <cstdint>

enum class ZarnCommand : uint8_t {
  kAbort = 27,                     // stop whatever runs (ESC); ENQ or a status report answers
  kFastMove = 32,                  // motion block with its ramp as start, top and count bytes
  kMove = 33,                      // buffered linear move of X, Y and Z with its ramp data
  kStepArc = 34,                   // step-coded arc the controller steps through itself
  kJogX = 36,                      // jog X at a speed in a direction until ESC
  kJogY = 37,                      // jog Y
  kJogZ = 38,                      // jog Z
  kLinkCheck = 39,                 // link check; also ends a jog or the handwheel mode
  kSetOutputs = 40,                // the encoded output byte (relays, spindle output)
  kProbeMove = 44,                 // manual-control move with three sender-fixed bytes (probing Z)
  kSetAxisPositions = 45,          // sets the controller's axis positions
  kReadOutputFeedback = 46,        // reads the feedback byte after an output change
  kReadInputPort = 48,             // reads the input port byte
  kAnalogOutput1 = 49,             // sets analogue output 1 (inverted byte)
  kAnalogOutput2 = 50,             // sets analogue output 2
  kPresetEncoderCounters = 51,     // presets the three encoder counters
  kUploadTravelLimits = 52,        // uploads the axes' travel (and the end-switch byte)
  kSetIntervalTimes = 53,          // the interval output's off and on times
  kIntervalOn = 54,                // switches the interval (tool) output on with its pattern byte
  kIntervalOff = 55,               // switches it off
  kReferenceX = 56,                // reference run of X: seeks its switch and zeroes the counter
  kReferenceY = 57,                // reference run of Y
  kReferenceZ = 58,                // reference run of Z
  kStartSpindleAxis = 59,          // starts the spindle axis in a direction
  kSetSpindleAxisSpeed = 60,       // changes the running spindle axis's speed
  kStopSpindleAxis = 61,           // stops the spindle axis
  kReferenceU = 62,                // reference run of U
  kJogU = 63,                      // jog U
  kReferenceXY = 64,               // reference run of X and Y together
  kMoveWithU = 65,                 // buffered linear move with the fourth axis U
  kReferenceC = 66,                // reference run of the normal C axis
  kMoveWithC = 67,                 // buffered linear move of five axes, C among them
  kZMove = 68,                     // Z move with three sender-fixed bytes (probing, Z lift)
  kJogC = 69,                      // jog C
  kReferenceHighPowerC = 70,       // reference run of the high-power C axis
  kProbeZToLimit = 71,             // probing Z move down to a 24-bit limit
  kSwitchPointMove = 72,           // linear move that switches the tool at the listed points
  kProbeX = 73,                    // probing move of X over a distance
  kProbeY = 74,                    // probing move of Y over a distance
  kProbeZToLimitTimed = 75,        // probing Z move to a limit at a 16-bit timer speed
  kSyncMove = 76,                  // X, Y and Z in step with the spindle (lead) axis
  kCountersOn = 78,                // measuring-system counters on (counter window without motors)
  kCountersOff = 79,               // measuring-system counters off
  kUploadHighPowerCAxisType = 80,  // uploads the high-power C axis's servo type
  kUploadHandwheelSetup = 96,      // handwheel factors and directions; enters the handwheel mode
  kStartSpindleDrive = 97,         // runs the C axis (or converter) as a spindle drive
  kStopSpindleDrive = 98,          // stops the spindle drive
  kSetSpindleDriveSpeed = 99,      // changes the spindle drive's speed
  kSwitchCAxisServo = 132,         // switches the high-power C axis's servo on or off
  kResetCAxisServo = 133,          // resets the high-power C axis's servo drive
  kReadServoAlarm = 134,           // reads the C-axis servo's alarm byte
  kSwitchResetOutput = 135,        // switches the servo's reset output
  kMeasuringService = 136,         // the measuring-system service switch
  kBacklashMove = 209,             // play compensation move before a reversing move
  kReadControllerId = 223,         // reads the controller id
  kUploadCAxisDrive = 226,         // uploads the C-axis drive set-up
  kUploadEndSwitches = 227,        // uploads the end-switch types and release travels
  kUploadPulseLengths = 228,       // uploads the output stages' minimum pulse lengths
  kUploadMeasureSystem = 231,      // uploads the measuring-system set-up
  kDumpMemory = 232,               // reads the controller's 64 KiB memory
  kReadInputBytes = 235,           // reads the seven input bytes
  kSwitchSpindle = 236,            // switches the spindle output on or off
  kUploadRampTable = 237,          // uploads the ramp table (or its scale factor)
  kReadEncoderCounters = 238,      // reads the three encoder counters
  kSetRampMask = 239,              // the ramp bit mask (the newest generation: opens the spool stream)
  kReadExtraInput = 240,           // reads the extra input byte of the older generations
  kUploadAxisConfig = 241,         // uploads the axis configuration (parallel axes, motor types)
  kSetRunFlag = 245,               // tells the controller a program run starts (255) or ends (0)
  kReadInputFlags = 246,           // reads the input byte of the newest generation
  kQueryCAxis = 247,               // queries the kind of C axis fitted
  kReadInformationBlock = 249,     // reads the versions of main software, hardware and slave boards
  kQueryVersion = 254,             // reads the two version bytes that tell the generation
};

// The byte on the wire.
constexpr uint8_t ZarnByte(ZarnCommand command) { return static_cast<uint8_t>(command); }

// ---- The spool stream's own bytes ------------------------------------------------
// Bytes of the spooled program stream that are not commands of the set
// above (239 is kSetRampMask there, a stream start only with the look-ahead
// on the newest generation). The stream's flow-control bytes and its abort
// byte are in spool_stream.h.
enum class ZarnStreamByte : uint8_t {
  kStopReportReply = 64,       // answers an ESC in the stream once the host's bytes are out; the stop report follows
  kChainedMove = 208,          // look-ahead segment block of a chain: runs on into the next block without stopping
  kStartSpool = 233,           // opens the stream: the packets that follow fill the program memory (echo 22)
  kStartLookAheadSpool = 239,  // the same on the newest generation with the look-ahead on, whose chains come as 208
};

constexpr uint8_t ZarnByte(ZarnStreamByte b) { return static_cast<uint8_t>(b); }

// The fast block with U of the older generations' direct moves: a byte of
// its own there, which the command set gives the newest generation's
// reference run of X and Y (ZarnCommand::kReferenceXY).
constexpr uint8_t kZarnFastMoveWithU = 64;
