/*
 * Builds the technology sheet as plain text lines and hands them to PrintTechnologyText.
 * TechnologySheetLines walks the technology table in sorted order and has FormatTechnologyLines
 * turn each used record into a block of label and value lines; the helpers append to one vector,
 * so their call order is the order on paper. Target kind, number, machining kind and lathe mode
 * decide which lines appear, and the same record field can stand under different labels. Lengths
 * are held in 1/100 mm and reach the text through MmValueText.
 */
#include "printing/technology_sheet.h"

#include <cmath>

#include "cam/linker/state.h"
#include "cam/techno/state.h"
#include "cam/techno/techno_list_helpers.h"
#include "core/mode_state.h"
#include "core/records/techno_record.h"
#include "core/stores/record_slots.h"
#include "core/techno_state.h"
#include "core/text/number_text.h"
#include "core/text/res_text.h"
#include "core/text/strings.h"
#include "core/text/text_ids.h"
#include "platform/machining_records.h"
#include "printing/print_page.h"
#include "printing/program_print.h"
#include "startup/state.h"

namespace {

const std::string k2 = "  ", k3 = "   ", k5 = "     ";

// The blank stands where a negative number has its minus: 5 gives " 5" and -5 gives "-5".
std::string Num(int32_t v) { return v >= 0 ? " " + std::to_string(v) : std::to_string(v); }
std::string Hundredth16(int16_t v) { return MmValueText(v); }
std::string Feed(float v) { return " " + FormatFixed2(v); }
std::string OnOff(bool on) { return LoadResText(on ? texts::kOn : texts::kOff); }
// Halves go to the even neighbour, 5 / 2 to 2 and 7 / 2 to 4. A zero divisor gives 0, so a step or
// path divider of 0 prints as zero length.
int32_t RoundDiv(int32_t a, int32_t b) { return b == 0 ? 0 : RoundEven(static_cast<double>(a) / b); }

bool ToolChangeMounted() { return gToolChangerOn == -1; }

// Adds exactly one line in either case, which DepthLines counts on when it replaces that line.
void ToolLine(std::vector<std::string>& out, const std::string& indent, int16_t number, int32_t diameter) {
  if (ToolChangeMounted()) out.push_back(indent + "Werkzeugnummer :" + Num(number));
  else out.push_back(indent + "Werkzeugdurchmesser :" + MmValueText(diameter));
}

// Adds nothing for target kind 3. For target kind 0 the number decides first: 1000 and above gets
// the two plain depths, lathe number 1 its own pair, 0 the pocket lines as well, and the numbers
// between may also get the deep-hole lines.
void DepthLines(std::vector<std::string>& out, const TechnoRecord& t, bool lathe) {
  const int16_t z = t.targetKind, k = t.machiningKind, c = t.pathCorrection, n = t.number;
  auto total = [&] { out.push_back("Gesamttiefe :" + MmValueText(t.totalDepth)); };
  auto partial = [&] { out.push_back("Teilzustellung :" + MmValueText(t.partialInfeed)); };
  auto pocketKinds = [&] {
    if (k == 4) out.push_back("Tiefe 1. Stufe :" + MmValueText(t.firstStepDepth));
    if (k == 8) {
      out.push_back("Überlappungsfaktor :" + Hundredth16(t.overlapFactor));
      out.push_back("Winkel :" + Hundredth16(t.pocketAngle));
    }
    if (k == 32) out.push_back("Überlappungsfaktor :" + Hundredth16(t.overlapFactor));
  };
  if (z == 0) {
    if (n >= 1000) return total(), partial();
    if (lathe && n == 1) {
      // For lathe number 1 the fields change roles: totalDepth holds the partial infeed and
      // partialInfeed the finishing height.
      out.push_back("Teilzustellung :" + MmValueText(t.totalDepth));
      out.push_back("Schlichthöhe :" + MmValueText(t.partialInfeed));
      return;
    }
    total();
    partial();
    if (n == 0) return pocketKinds();
    if (k == 0 && (c == 3 || c == 4)) {
      out.push_back("Tiefe 1. Stufe :" + MmValueText(t.firstStepDepth));
      out.push_back("Taschenrand :" + MmValueText(t.pocketEdge));
    }
    // With k = 16 neither the deep-hole nor the pocket lines are added, so the last three entries
    // are tool line, total depth and partial infeed, and size - 3 hits the tool line.
    pocketKinds();
    // Thread turning: the pitch takes the tool line's place.
    if (lathe && k == 16 && out.size() >= 3) out[out.size() - 3] = "Steigung :" + Hundredth16(t.threadPitch);
    return;
  }
  // For target kinds 1 and 2 totalDepth is printed as the partial infeed and partialInfeed as the
  // step depth.
  if (z < 3) out.push_back("Teilzustellung :" + MmValueText(t.totalDepth));
  if ((z == 1 && k > 0) || (z == 2 && k < 2)) out.push_back("Tiefe Stufe :" + MmValueText(t.partialInfeed));
  if (z < 3) out.push_back("Überlappungsfaktor :" + Hundredth16(t.overlapFactor));
}

// Prints one STL pass, indented. The record holds separate roughing and finishing fields, and the
// flag picks between them; skin and the border line belong to roughing alone.
void StlBlock(std::vector<std::string>& out, const TechnoRecord& t, bool lathe, bool finishing) {
  out.push_back(LoadResText(finishing ? texts::kSecondPassFinishing : texts::kFirstPassRoughing) + " :");
  // A finishing tool diameter below 1/100 mm means that no finishing pass is set, and one line
  // says so.
  if (finishing && t.stlFinishToolDiameter < 1) {
    out.push_back(k5 + "Keine Parameter angegeben");
    return;
  }
  const int16_t strategy = finishing ? t.stlFinishStrategy : t.stlRoughStrategy;
  out.push_back(k5 + "Strategie :" + StrategyText(finishing ? 1 : 0, strategy));
  out.push_back(k5 + "STOP für Handbedienung" + " : " + OnOff((t.stlPassFlags & (finishing ? 2 : 1)) != 0));
  out.push_back(k5 + "Vorschub (F) :" + Feed(finishing ? t.stlFinishFeed : t.feed));
  if (finishing) ToolLine(out, k5, t.stlFinishToolNumber, t.stlFinishToolDiameter);
  else ToolLine(out, k5, t.toolNumber, t.toolDiameter);
  const int32_t d = finishing ? t.stlFinishToolDiameter : t.toolDiameter;
  const int32_t steps = finishing ? t.stlFinishStepDivider : t.stlRoughStepDivider;
  const int32_t paths = finishing ? t.stlFinishPathSpacing : t.stlRoughPathSpacing;
  // The divider refers to the tool radius: a diameter of 600 with divider 5 gives 600 / 10 = 60,
  // so 0.6 mm.
  out.push_back(k5 + "Länge der Verfahrschritte :" + MmValueText(RoundDiv(d, 2 * steps)));
  // On the lathe the record holds the spacing itself in 1/100 mm, otherwise a divider like the one
  // above.
  out.push_back(k5 + "Abstand Fräsbahnen :" + MmValueText(lathe ? paths : RoundDiv(d, 2 * paths)));
  if (!lathe) out.push_back(k5 + "Gesamttiefe :" + MmValueText(finishing ? t.stlFinishTotalDepth : t.totalDepth));
  out.push_back(k5 + "Teilzustellung :" + MmValueText(finishing ? t.stlFinishPartialInfeed : t.partialInfeed));
  if (finishing) return;
  out.push_back(k5 + "Haut :" + MmValueText(t.stlSkin));
  if (!lathe) out.push_back("Rand um Körper fräsen" + std::string(" : ") + OnOff((t.stlPassFlags & 4) != 0));
}

// Adds nothing for a negative id, without a recordset or when the id is not found, so the rest of
// the sheet does not depend on the database.
void DatabaseLines(std::vector<std::string>& out, int32_t id) {
  if (id < 0 || !gMachiningRecordset) return;
  MachiningRecordRow row;
  if (!gMachiningRecordset->FindById(id, row)) return;
  if (!row.material.empty()) out.push_back("Material :" + k2 + row.material);
  // Exactly 27000 rpm still belongs to the type with speed stages; above it the stage line is
  // printed without a value.
  const bool metabo = row.rpm <= 27000;
  out.push_back("BAE-Typ :" + k2 + LoadResText(metabo ? texts::kMetabo : texts::kHighFrequency));
  out.push_back("Drehstufe :" + k2 + (metabo ? row.speedStage : std::string()));
  if (!row.remark.empty()) out.push_back("Bemerkung :" + k2 + row.remark);
}

// Adds a block for each used entry that carries the technology's number. Entry 0 is passed over,
// and the index stays below both the count and the table size because the two are separate values.
void AdditionalTechnologies(std::vector<std::string>& out, int16_t number) {
  for (int32_t i = 1; i < gAddTechnoCount && static_cast<size_t>(i) < gAddTechnoTable.size(); ++i) {
    const AddTechnoRecord& a = gAddTechnoTable[static_cast<size_t>(i)];
    if (a.slotState != kSlotInUse || a.technoNumber != number) continue;
    out.push_back(LoadResText(texts::kAddTechnologyCaption));
    if (a.flags != 0) out.push_back(FormatResText1(texts::kPrintDepthControl, OnOff((a.flags & 2) != 0)));
    if (const std::string r = RelayListText(a.relaysAtPosition); !r.empty()) out.push_back("Relais an Position :" + r);
    if (a.waitTime != 0) {
      out.push_back("Wartezeit :" + Num(a.waitTime));
      out.push_back("Relais nach Wartezeit :" + RelayListText(a.relaysAfterWait));
    }
  }
}

}  // namespace

// 1250 stands for 12.5 mm. Blanks are trimmed first so that exactly one leads the number.
std::string MmValueText(int32_t hundredths) {
  return " " + TrimBlanks(FormatFixed2(static_cast<float>(hundredths) / 100.0f));
}

// A cleared bit names a relay: 250 inverts to 5 and gives " 1 3", 255 gives an empty text and 0
// lists all six. Masking with 255 makes -1 count as 255.
std::string RelayListText(int16_t mask) {
  const int32_t bits = 255 - (mask & 255);
  std::string s;
  for (int i = 0; i < 6; ++i)
    if ((bits & (1 << i)) != 0) s += " " + std::to_string(i + 1);
  return s;
}

// Here a set bit names the input, the reverse of RelayListText: 5 gives " 1 3" and 0 an empty
// text.
std::string InputListText(int16_t mask) {
  std::string s;
  for (int i = 0; i < 5; ++i)
    if ((mask & (1 << i)) != 0) s += " " + std::to_string(i + 1);
  return s;
}

// Puts the machining text in m and the path correction text in r, both led by two blanks. r begins
// as automatic and stays so in branches that offer no choice, such as pockets and blind holes. The
// order of the tests matters: target kind, then number 1000 and up, then lathe number 1, before
// the general cases.
void GetMachiningKindTexts(const TechnoRecord& t, std::string& m, std::string& r) {
  const int16_t z = t.targetKind, k = t.machiningKind, c = t.pathCorrection, n = t.number;
  const bool lathe = gLatheMode != 0;
  m.clear();
  r = LoadResText(texts::kAutomatic);
  if (z != 0) {
    if (z == 1) m = LoadResText(k == 1 ? texts::kNormalToSection : texts::kParallelToSection);
    else if (z == 2)
      m = LoadResText(k == 1   ? texts::kCircleMethodFromInside
                      : k == 2 ? texts::kAngleMethod
                               : texts::kCircleMethodFromOutside);
    // The STL dialogs store 1 for the negative and 0 for the positive form.
    else if (z == 3 && !lathe) m = LoadResText(t.stlFormFlags == 1 ? texts::kNegativeForm : texts::kPositiveForm);
    // For target kinds other than 0 a correction of 1 reads as negative and the rest as positive.
    // On the lathe, target kind 3 sets no m, and FormatTechnologyLines leaves that line out.
    r = LoadResText(c == 1 ? texts::kNegativeForm : texts::kPositiveForm);
  } else if (n >= 1000) {
    m = LoadResText(texts::kInverse);
  } else if (n == 1 && lathe) {
    m = LoadResText(texts::kTurnContourOutside);
    if (c == 0) r = LoadResText(texts::kNoneChoice);
  } else if (n >= 1) {
    auto side = [&](const char* one, const char* two) {
      r = c == 1 ? one : c == 2 ? two : LoadResText(texts::kNoneChoice);
    };
    switch (k) {
      case 1: m = "Bahn geschlossen", side("Innen", "Außen"); break;
      case 2: m = "Sackloch"; break;
      case 3: m = "Bahn offen", side("Links", "Rechts"); break;
      case 4: m = "Stufenbohrung"; break;
      case 8: m = "Tasche winkelparallel"; break;
      case 32: m = "Tasche konturparallel"; break;
      default:
        // Kind 16 is thread turning on the lathe alone; otherwise it becomes a single part, like
        // the kinds without a case of their own.
        if (k == 16 && lathe) {
          m = "Gewindedrehen";
          break;
        }
        m = "Einzelteil";
        r = c == 1   ? "Innen/Links"
            : c == 2 ? "Außen/Rechts"
            : c == 3 ? "Tiefloch innen"
            : c == 4 ? "Tiefloch außen"
                     : LoadResText(texts::kNoneChoice);
    }
  } else {
    // Number 0 has fewer kinds: 1, 3 and 16 land in the default branch, where corrections 3 and 4
    // read as no choice.
    switch (k) {
      case 2: m = "Sackloch"; break;
      case 4: m = "Stufenbohrung"; break;
      case 8: m = "Tasche winkelparallel"; break;
      case 32: m = "Tasche konturparallel"; break;
      default:
        m = LoadResText(texts::kSinglePartPath), r = c == 1   ? "Innen"
                                                     : c == 2 ? "Außen"
                                                              : LoadResText(texts::kNoneChoice);
    }
  }
  m = k2 + m;
  r = k2 + r;
}

// Builds the block of one record; position is the running number shown for it. Most optional
// values leave no line when they are empty or 0, while the two main relay lines are printed even
// with an empty list.
std::vector<std::string> FormatTechnologyLines(const TechnoRecord& t, int32_t position) {
  std::vector<std::string> out;
  const bool lathe = gLatheMode != 0;
  const int16_t z = t.targetKind, n = t.number, k = t.machiningKind;
  std::string m, r;
  GetMachiningKindTexts(t, m, r);
  out.push_back("Nummer :" + k2 + Num(n));
  out.push_back("Layer :" + k2 + Num(t.layer));
  out.push_back("Frästeil :" + Num(position));
  if (!lathe || z < 3) out.push_back("Bearbeitung :" + m);
  if (z < 3) out.push_back("Bahnkorrektur :" + r);
  out.push_back("Relais vorher :" + RelayListText(t.relaysBefore));
  out.push_back("Relais nachher :" + RelayListText(t.relaysAfter));
  out.push_back("Sicherheitsabstand :" + MmValueText(t.safetyDistance));
  if (z < 3) out.push_back("STOP für Handbedienung" + std::string(" : ") + OnOff((t.stopFlags & 0x4000) != 0));
  if (!lathe && z == 0 && gDepthControlMounted != 0)
    out.push_back(FormatResText1(texts::kPrintDepthControl, OnOff((t.millingFlags & 2) != 0)));
  const bool grooves = (t.stlFormFlags & 3) != 0;
  if (lathe && z == 3) {
    // The STL turning dialog keeps the calculation accuracy at 68.
    out.push_back("Berechnungsgenauigkeit :" + std::string(" ") + MmValueText(t.pocketEdge));
    out.push_back("Zylinderdurchmesser :" + std::string(" ") + MmValueText(t.stlCylinderDiameter));
    // On the lathe, firstStepDepth carries the cylinder length for target kind 3, and the two
    // total depth fields below carry the groove depths.
    out.push_back("Zylinderlänge :" + std::string(" ") + MmValueText(t.firstStepDepth));
    out.push_back("Gräben anlegen" + std::string(" : ") + OnOff(grooves));
    if (grooves) {
      out.push_back("Tiefe Futterseitig :" + std::string(" ") + MmValueText(t.totalDepth));
      out.push_back("Tiefe Reitstockseitig :" + std::string(" ") + MmValueText(t.stlFinishTotalDepth));
    }
  }
  if (z == 3) StlBlock(out, t, lathe, false);
  if (z != 3) {
    out.push_back("Vorschub (F) :" + Feed(t.feed));
    ToolLine(out, "", t.toolNumber, t.toolDiameter);
  }
  // Has to come right after the tool line, which the thread pitch may replace.
  DepthLines(out, t, lathe);
  if (!lathe && z == 3) out.push_back("Z-Nullpunkt verschieben :" + MmValueText(t.zZeroShift));
  if (z == 3) StlBlock(out, t, lathe, true);
  // A thread gets neither of the two setting blocks below: number 1 takes the speed block, the
  // other lathe records below target kind 3 the dividing block.
  const bool thread = z == 0 && n >= 2 && n <= 999 && k == 16;
  if (lathe && z == 0 && n == 1) {
    out.push_back("Einstellung zum Radeza :");
    out.push_back("Drehzahl U-Achse :" + Num(t.uAxisRpm));
  } else if (lathe && z < 3 && !thread) {
    out.push_back("Einstellung zum Teilen :");
    out.push_back("Startposition :" + std::string(" ") + std::to_string(t.uStartPosition));
    out.push_back("Gesamt - Anzahl :" + std::string(" ") + std::to_string(t.uCountMinusOne));
    out.push_back("Versatz U-Achse :" + std::string(" ") + std::to_string(t.uOffset));
  }
  if (!lathe && gUAxisUse == 2 && gUAxisInstalled != 0) {
    out.push_back(FormatResText1(texts::kPrintUseUAxis, OnOff((t.uAxisFlags & 1) != 0)));
    out.push_back("Startposition :" + std::string(" ") + std::to_string(t.uStartPosition));
  }
  DatabaseLines(out, t.databaseRecordId);
  if (z < 3)
    out.push_back("Fräsrichtung :" + k3 +
                  LoadResText((t.millingFlags & 1) != 0 ? texts::kClockwise : texts::kCounterClockwise));
  if (t.controlVoltage != 0) out.push_back("Spannung :" + std::string(" ") + TrimBlanks(FormatFixed1(t.controlVoltage)));
  if (t.pauseBefore != 0) out.push_back("Pause vorher :" + Num(t.pauseBefore));
  if (t.pauseAfter != 0) out.push_back("Pause nachher :" + Num(t.pauseAfter));
  const std::pair<const char*, int16_t> inputs[] = {{"Eingänge vorher offen :", t.inputsBeforeOpen},
                                                    {"Eingänge vorher geschlossen :", t.inputsBeforeClosed},
                                                    {"Eingänge nachher offen :", t.inputsAfterOpen},
                                                    {"Eingänge nachher geschlossen :", t.inputsAfterClosed}};
  for (const auto& [label, mask] : inputs)
    if (const std::string s = InputListText(mask); !s.empty()) out.push_back(label + s);
  // A mask of 255 leaves the line out, while a mask of 0 names all six relays.
  if (const std::string s = RelayListText(t.intervalRelaysBefore); !s.empty())
    out.push_back("Intervallrelais vorher : " + s);
  if (const std::string s = RelayListText(t.intervalRelaysAfter); !s.empty())
    out.push_back("Intervallrelais nachher :" + s);
  if (t.intervalOnTime != 0) out.push_back("Intervallzeit EIN :" + Num(t.intervalOnTime));
  if (t.intervalOffTime != 0) out.push_back("Intervallzeit AUS :" + Num(t.intervalOffTime));
  if (const std::string s = RelayListText(t.dosingRelays); !s.empty()) out.push_back("Dosieren Relais :" + s);
  if (t.dosingWait != 0) out.push_back("Dosieren Wartezeit :" + Num(t.dosingWait));
  if (t.dosingWaitOff != 0) out.push_back("Dosieren Wartezeit AUS :" + Num(t.dosingWaitOff));
  if (t.suctionRetract != 0) out.push_back("Saugen Rückzug :" + MmValueText(t.suctionRetract));
  if (const std::string s = RelayListText(t.suctionRelays); !s.empty()) out.push_back("Saugen Relais :" + s);
  if (t.suctionTime != 0) out.push_back("Saugen Dauer :" + Num(t.suctionTime));
  if (gDepthControlMounted != 0) AdditionalTechnologies(out, n);
  return out;
}

std::vector<std::string> TechnologySheetLines() {
  std::vector<int16_t> order;
  SortTechnoIndex(order);
  std::vector<std::string> lines;
  int32_t position = 0;
  for (size_t i = 1; i < order.size(); ++i) {
    const int16_t slot = order[i];
    if (slot < 0 || static_cast<size_t>(slot) >= gTechnoTable.size()) continue;
    const TechnoRecord& t = gTechnoTable[static_cast<size_t>(slot)];
    if (t.slotState != kSlotInUse) continue;
    // position rises with printed records alone, so a skipped slot leaves no gap: of three slots
    // with the middle one unused, the others are numbered 1 and 2.
    const std::vector<std::string> block = FormatTechnologyLines(t, ++position);
    lines.insert(lines.end(), block.begin(), block.end());
    lines.emplace_back();
  }
  return lines;
}

// Without any used record it returns false before the printer is touched; true means that at least
// one page was printed. Two one-line blocks a and b make the text "a\n\nb\n".
bool PrintTechnologySheet(PrintDevice& printer, bool) {
  const std::vector<std::string> lines = TechnologySheetLines();
  if (lines.empty()) return false;
  std::string text;
  // The last separator line is not printed.
  for (size_t i = 0; i + 1 < lines.size(); ++i) text += lines[i] + "\n";
  return PrintTechnologyText(printer, text) > 0;
}
