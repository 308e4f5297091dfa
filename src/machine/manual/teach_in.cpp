// Teach-in of the machine position.
#include "machine/manual/teach_in.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "core/drawing_state.h"
#include "core/mode_state.h"
#include "core/text/number_text.h"
#include "machine/manual/manual_host.h"
#include "machine/manual/manual_state.h"
#include "machine/settings_names.h"
#include "machine/state.h"

namespace {

// Turns the current machine position into input for the editor that is open: a point for the
// drawing in mode 1, a CNC line in mode 2. EmitDigitisedPoint filters out repeated X/Y positions
// and passes "G01" to TeachInCurrentPosition, which builds its words with TeachInCoordinateWords.
// gLastPos* decides which axes get a word and is the reference in relative mode, so the words must
// be built before it is updated. gTeachInRecordNext chooses between the typed command and a
// generated G01 line.
bool HeadIn(const std::string& head, std::string_view list) {
  if (head.size() != 3) return false;
  // The list is three-character codes written without separators; stepping by 3 keeps a match from
  // straddling two of them.
  for (size_t i = 0; i + 3 <= list.size(); i += 3)
    if (list.substr(i, 3) == head) return true;
  return false;
}

// " X" and the value in mm: the shortest decimal text, no exponent.
std::string LengthWord(const char* letter, int32_t v) {
  const double divisor = static_cast<double>(gUnitsPerMm) * gStepFactor;
  // The sign is set separately below, so the digits come from the magnitude: at 100 units per mm
  // and factor 1, -1250 gives "-12.5".
  const double mm = std::abs(static_cast<double>(v)) / divisor;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, mm, std::chars_format::fixed);
  std::string text(buf, res.ptr);
  return std::string(letter) + (v < 0 ? "-" : "") + text;
}

}  // namespace

std::string TeachInCoordinateWords() {
  const bool relative = gTeachInRelativeMode != 0;
  const int32_t refX = relative ? gLastPosX : gWorkZeroX;
  const int32_t refY = relative ? gLastPosY : gWorkZeroY;
  const int32_t refZ = relative ? gLastPosZ : gWorkZeroZ;
  const int32_t refU = relative ? gLastPosU : gWorkZeroU;
  const auto& pos = gZarnMachinePos;
  std::string words;
  if (gMachineIsLathe != 0) {
    // On the lathe the machine's Z axis gives the X word as a diameter, hence the factor 2, and
    // its X axis gives the Z word. With refZ 5000, position 4000 and 100 units per mm the word is
    // " X20".
    if (pos[2] != gLastPosZ) words += LengthWord(" X", 2 * (refZ - pos[2]));
    if (pos[0] != gLastPosX) words += LengthWord(" Z", pos[0] - refX);
    return words;
  }
  // A change is judged against the last taught position even in absolute mode, so an axis that has
  // returned to the work zero still gets its 0 word.
  if (pos[0] != gLastPosX) words += LengthWord(" X", pos[0] - refX);
  if (pos[1] != gLastPosY) words += LengthWord(" Y", pos[1] - refY);
  if (pos[2] != gLastPosZ) words += LengthWord(" Z", refZ - pos[2]);
  if (pos[3] != gLastPosU) {
    // Steps times travel per step, rounded to hundredths: 400 steps of 4.5 are 1800, thus 18
    // degrees.
    const double degrees = std::floor((pos[3] - refU) * static_cast<double>(gAxisTravelPerStep[3]) + 0.5) / 100;
    words += " U" + FormatFixed2(static_cast<float>(degrees));
  }
  return words;
}

void TeachInCurrentPosition(const std::string& text, int16_t& err) {
  err = 0;
  ManualControlHost& host = ManualHost();
  const std::string head = text.substr(0, 3);
  const int16_t mode = host.MainWindowMode();
  if (mode == 1) {
    if (gTeachInRecordNext != 0) {
      // The flag is cleared before the test, so a command other than G00 or G01 suppresses just
      // this one point.
      gTeachInRecordNext = 0;
      if (!HeadIn(head, "G00G01")) return;
    }
    // At least 1, so a step factor of 0 cannot divide by zero. The floor goes downward for
    // negative distances too: -5 / 2 becomes -3.
    const int32_t scale = std::max<int32_t>(1, gStepFactor);
    const auto x = static_cast<int32_t>(std::floor(static_cast<double>(gZarnMachinePos[0] - gWorkZeroX) / scale));
    const auto y = static_cast<int32_t>(std::floor(static_cast<double>(gZarnMachinePos[1] - gWorkZeroY) / scale));
    host.TeachDrawingPoint(x + gReferencePointX, y + gReferencePointY);
    return;
  }
  if (mode != 2) return;
  gDrawingModified = -1;
  gProgramOutdated = -1;
  std::string line;
  if (gTeachInRecordNext != 0) {
    line = text;
    // A command that is not in this list leaves a flag of -1 standing, so gLastPos* stays as it is
    // below and the next taught line still contains the movement.
    if (HeadIn(head, "G00G01G02G03G61G74")) gTeachInRecordNext = 0;
    if (HeadIn(head, "G90G91")) gTeachInRelativeMode = gRelativeMode;
    if (gTeachInRelativeMode != gRelativeMode && HeadIn(head, "G00G01")) {
      // A move typed in the other G90/G91 mode is taught in teach-in's own
      // mode, its feed word kept.
      const std::string words = TeachInCoordinateWords();
      line.clear();
      if (!words.empty()) {
        // "G01 X5 F300" with a taught X of 12.5 becomes "G01 X12.5 F300". If no axis moved, the
        // line stays empty and nothing is appended.
        line = head + words;
        const size_t f = text.find(" F");
        if (f != std::string::npos) line += text.substr(f);
      }
    }
  } else {
    const std::string words = TeachInCoordinateWords();
    if (!words.empty()) line = "G01" + words;
  }
  if (gTeachInRecordNext != -1) {
    gLastPosX = gZarnMachinePos[0];
    gLastPosY = gZarnMachinePos[1];
    gLastPosZ = gZarnMachinePos[2];
    gLastPosU = gZarnMachinePos[3];
  }
  gTeachInRecordNext = 0;
  if (!line.empty()) host.AppendCncLine(line);
}

void EmitDigitisedPoint(int16_t force, int16_t& err) {
  err = 0;
  // Z and U are not compared: a pure Z movement is passed on only when forced.
  if (force != -1 && gZarnMachinePos[0] == gLastDigitisedX && gZarnMachinePos[1] == gLastDigitisedY) return;
  gLastDigitisedX = gZarnMachinePos[0];
  gLastDigitisedY = gZarnMachinePos[1];
  TeachInCurrentPosition("G01", err);
}
