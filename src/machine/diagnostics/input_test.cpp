/*
 * Describes the check boxes of the three input-test windows and polls the controller for the bytes
 * they mirror. The capability flags pick a window, and that same window value must go to both the
 * frames and the poll, because a box's byte number has meaning only against the reply read for its
 * window. A poll marks every byte as unread, runs one or two raw exchanges and stores what came;
 * each box then takes its tick from its own byte and bit. Nothing is kept here between calls, so
 * the caller holds the bytes and the last tick states.
 */
#include "machine/diagnostics/input_test.h"

#include "core/text/res_text.h"
#include "core/text/text_ids.h"
#include "machine/link/capabilities.h"
#include "machine/link/protocol.h"

namespace {

// byte and bit are neighbouring ints, so a swapped pair still compiles and the box mirrors the
// wrong input.
ZarnInputBox Box(int group, int index, std::string caption, int byte, int bit, bool activeLow = false) {
  ZarnInputBox b;
  b.group = group;
  b.index = index;
  b.caption = std::move(caption);
  b.byte = byte;
  b.bit = bit;
  b.activeLow = activeLow;
  return b;
}

// Byte -1 makes ZarnInputTicked return false, so no poll changes this box. It stays enabled unless
// the caller passes false.
ZarnInputBox Unread(int group, int index, std::string caption, bool enabled = true) {
  ZarnInputBox b = Box(group, index, std::move(caption), -1, 0);
  b.enabled = enabled;
  return b;
}

ZarnInputFrame Framed(std::string caption) {
  ZarnInputFrame f;
  f.caption = std::move(caption);
  return f;
}

std::string Numbered(int id, int n) { return FormatResText1(id, std::to_string(n)); }

std::vector<ZarnInputFrame> FirstWindow(int32_t flags) {
  ZarnInputFrame inputs = Framed(LoadResText(texts::kDigitalInputs));
  // Inputs 1 to 5 sit in bits 3 to 7 of the port byte: input 1 is bit 3, input 5 is bit 7.
  for (int i = 0; i < 5; ++i) inputs.boxes.push_back(Box(1, i, Numbered(texts::kInputNumber, i + 1), 0, 3 + i));
  ZarnInputFrame extra = Framed(LoadResText(texts::kExtraInputs));
  // This choice must agree with the one in ReadZarnInputTest: the two branches that place boxes on
  // byte 1 are the cases in which that byte is read. Each branch gives group 2 five boxes, indices
  // 0 to 4.
  if (flags & kCapIntermediate) {
    // The first box takes bit 2 of the port byte, not of the extra byte, so the four that follow
    // have an index one above their bit.
    extra.boxes.push_back(Box(2, 0, LoadResText(texts::kToolLengthMeasurement), 0, 2));
    const int texts[4] = {3889, 3890, 3891, 3892};
    for (int i = 0; i < 4; ++i) extra.boxes.push_back(Box(2, 1 + i, LoadResText(texts[i]), 1, i));
  } else if (!(flags & kCapGeneration108)) {
    // The text ids are consecutive, so 3893 + i names bit i. Two blank boxes fill up the group.
    for (int i = 0; i < 3; ++i) extra.boxes.push_back(Box(2, i, LoadResText(3893 + i), 1, i));
    extra.boxes.push_back(Unread(2, 3, ""));
    extra.boxes.push_back(Unread(2, 4, ""));
  } else {
    extra.enabled = false;
    for (int i = 0; i < 5; ++i) extra.boxes.push_back(Unread(2, i, ""));
  }
  return {inputs, extra};
}

std::vector<ZarnInputFrame> SecondWindow(const std::array<std::string, 5>& names) {
  ZarnInputFrame inputs = Framed(LoadResText(texts::kDigitalInputs));
  for (int i = 0; i < 5; ++i) {
    const std::string& name = names[static_cast<size_t>(i)];
    // The number in the fallback caption counts from 1, while the box index counts from 0.
    inputs.boxes.push_back(Box(1, i, name.empty() ? Numbered(texts::kInputNumber, i + 1) : name, 5, 3 + i));
  }
  ZarnInputFrame limits = Framed(LoadResText(texts::kLimitSwitch));
  const int limitTexts[5] = {3893, 3894, 3895, 4619, 4620};
  for (int i = 0; i < 5; ++i) limits.boxes.push_back(Box(2, i, LoadResText(limitTexts[i]), 3, 3 + i));
  ZarnInputFrame steps = Framed(LoadResText(texts::kStepControl));
  // The step control bits are scattered: X, Y and Z are bits 0, 3 and 4 of byte 0, and U is bit 2
  // of byte 1.
  steps.boxes = {Box(3, 0, LoadResText(texts::kXAxis), 0, 0), Box(3, 1, LoadResText(texts::kYAxis), 0, 3),
                 Box(3, 2, LoadResText(texts::kZAxis), 0, 4), Box(3, 3, LoadResText(texts::kUAxis), 1, 2)};
  ZarnInputFrame codes = Framed(LoadResText(texts::kCodingInputs));
  codes.boxes = {
      Box(4, 0, LoadResText(texts::kLengthMeasurement), 4, 6), Box(4, 1, LoadResText(texts::kUAxisStepControl), 4, 7),
      Box(4, 2, LoadResText(texts::kUAxisCoding), 6, 2), Box(4, 3, LoadResText(texts::kDepthControlCoding), 6, 3)};
  ZarnInputFrame misc = Framed(LoadResText(texts::kVarious));
  misc.boxes = {Box(5, 0, LoadResText(texts::kDepthControlTop), 6, 0),
                Box(5, 1, LoadResText(texts::kDepthControlBottom), 6, 1),
                Box(5, 2, LoadResText(texts::kToolLengthMeasurement), 5, 2)};
  return {inputs, limits, steps, codes, misc};
}

// The relay and axis slave boards report their inputs active low; only the
// emergency stop is active high.
std::vector<ZarnInputFrame> ThirdWindow() {
  constexpr bool kLow = true;
  ZarnInputFrame inputs = Framed("Digitale Eingänge Relais-Slave");
  // The eight inputs use all of byte 5, but start at bit 3 and wrap: input 5 is bit 7, input 6 is
  // bit 0 and input 8 is bit 2.
  for (int i = 0; i < 8; ++i)
    inputs.boxes.push_back(Box(1, i, "Digitaler Eingang " + std::to_string(i + 1), 5, i < 5 ? 3 + i : i - 5, kLow));
  ZarnInputFrame limits = Framed("Endschalter Achsen-Slave");
  limits.columns = 2;
  limits.columnTitles = {"Endschalter 1", "Endschalter 2"};
  // Two neighbouring boxes share an address, and only the even one carries the caption: bits 2 and
  // 3 both belong to "Adresse 2".
  for (int i = 0; i < 8; ++i)
    limits.boxes.push_back(Box(2, i, i % 2 ? "" : "Adresse " + std::to_string(i / 2 + 1), 2, i, kLow));
  ZarnInputFrame codes = Framed("Digitale Eingänge Achsen-Slave");
  // Four codes for each of four addresses, eight boxes to a byte. Box 9 is CODE2 of "Adresse 3"
  // and mirrors bit 1 of byte 1.
  for (int i = 0; i < 16; ++i) {
    ZarnInputBox b = Box(3, i, "CODE" + std::to_string(i % 4 + 1), i / 8, i % 8, kLow);
    b.subFrame = "Adresse " + std::to_string(i / 4 + 1);
    codes.boxes.push_back(b);
  }
  ZarnInputFrame coding = Framed("Kodier-Eingänge");
  coding.boxes = {Box(4, 0, "CodeWZL (WZL_DIN2)", 4, 6, kLow),
                  Unread(4, 1, LoadResText(texts::kUAxisStepControl), false),
                  Unread(4, 2, LoadResText(texts::kUAxisCoding), false), Box(4, 3, "CodeTMR (TMR_DIN3)", 4, 5, kLow),
                  Box(4, 4, "NOTHALT", 3, 7)};
  // This addresses the emergency stop by its place, so that box must stay last in the list.
  // Disabled does not mean unread: it still has a byte and follows the polls.
  coding.boxes.back().enabled = false;
  ZarnInputFrame master = Framed("Schaltzustände Master");
  master.boxes = {Box(5, 0, "TMRoben (TMR_DIN1)", 4, 0, kLow), Box(5, 1, "TMRunten (TMR_DIN2)", 4, 1, kLow),
                  Box(5, 2, "WZL (WZL_DIN1)", 4, 2, kLow),     Box(5, 3, "Haube", 4, 7, kLow),
                  Box(5, 4, "ImpulsGeberNull", 4, 4, kLow),    Box(5, 5, "ImpulsGeberTakt", 4, 3, kLow)};
  return {inputs, limits, codes, coding, master};
}

}  // namespace

ZarnInputWindow ZarnInputWindowOf(int32_t flags) {
  if (flags & kCapThirdInputWindow) return ZarnInputWindow::kShowDIN3;
  if (flags & kCapSecondInputWindow) return ZarnInputWindow::kShowDIN2;
  return ZarnInputWindow::kShowDIN;
}

const char* ZarnInputWindowName(ZarnInputWindow w) {
  switch (w) {
    case ZarnInputWindow::kShowDIN3: return "frmShowDIN3";
    case ZarnInputWindow::kShowDIN2: return "frmShowDIN2";
    default: return "frmShowDIN";
  }
}

// flags matter only to frmShowDIN and inputNames only to frmShowDIN2; the other windows ignore
// them.
std::vector<ZarnInputFrame> ZarnInputFrames(ZarnInputWindow w, int32_t flags,
                                            const std::array<std::string, 5>& inputNames) {
  switch (w) {
    case ZarnInputWindow::kShowDIN3: return ThirdWindow();
    case ZarnInputWindow::kShowDIN2: return SecondWindow(inputNames);
    default: return FirstWindow(flags);
  }
}

// A received byte is 0 to 255, so -1 cannot be mistaken for a byte with all bits clear. This is
// why the elements are signed and wider than a byte.
ZarnInputBytes NoZarnInputBytes() {
  ZarnInputBytes b;
  b.fill(-1);
  return b;
}

bool ZarnInputTicked(const ZarnInputBox& box, const ZarnInputBytes& bytes, bool& ticked) {
  if (box.byte < 0 || box.byte >= static_cast<int>(bytes.size())) return false;
  const int16_t value = bytes[static_cast<size_t>(box.byte)];
  if (value < 0) return false;
  const bool set = ((value >> box.bit) & 1) != 0;
  // With value 0x28 and bit 3 the bit is set: a normal box is ticked, an active-low box is not.
  ticked = box.activeLow ? !set : set;
  return true;
}

// Each step runs only while err is 0, so the first failure ends the exchange and its code reaches
// the caller. With err 0, data holds exactly count bytes; otherwise it is empty.
void ReadZarnRawInput(ZarnCommand command, size_t count, std::vector<uint8_t>& data, int16_t& err) {
  data.clear();
  err = 0;
  SendZarnByte(command, err);
  if (err == 0) SendZarnByte(kZarnSyn, err);
  for (size_t i = 0; err == 0 && i < count; ++i) {
    uint8_t b = 0;
    ReceiveZarnByte(b, err, 1);
    if (err == 0) data.push_back(b);
  }
  if (err == 0) SendZarnByte(kZarnAck, err);
  if (err == 0) ExpectZarnByte(kZarnEnq, err);
  // Bytes of an exchange that did not end properly are not shown.
  if (err != 0) data.clear();
}

void ReadZarnInputTest(ZarnInputWindow w, int32_t flags, ZarnInputBytes& bytes, int16_t& err) {
  bytes = NoZarnInputBytes();
  std::vector<uint8_t> data;
  if (w != ZarnInputWindow::kShowDIN) {
    ReadZarnRawInput(ZarnCommand::kReadInputBytes, bytes.size(), data, err);
    // No length check is needed: err 0 guarantees as many bytes as were asked for.
    if (err == 0)
      for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = data[i];
    return;
  }
  ReadZarnRawInput(ZarnCommand::kReadInputPort, 1, data, err);
  if (err != 0) return;
  // Stored before the second exchange, which clears data. If that one fails, err is set but the
  // port byte remains valid and byte 1 stays -1.
  bytes[0] = data[0];
  // Controllers of the 0x20 family without capability 4 have no extra byte.
  if (!(flags & kCapIntermediate) && (flags & kCapGeneration108)) return;
  ReadZarnRawInput(ZarnCommand::kReadExtraInput, 1, data, err);
  if (err == 0) bytes[1] = data[0];
}
