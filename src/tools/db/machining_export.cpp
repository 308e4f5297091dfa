// The text export of the machining data.
#include "tools/db/machining_export.h"

#include <cstdio>
#include <fstream>

#include "core/path_helpers.h"
#include "core/text/number_text.h"
#include "platform/codepage.h"
#include "platform/folders.h"
#include "tools/db/machining_texts.h"

namespace {

// Turns records into blocks of labelled lines and writes them out as one text file. The text is
// built in memory as UTF-8, one helper call per value, and is converted to the ANSI code page as a
// whole just before writing. The file is opened in binary mode, so the CR LF pairs set here reach
// the disk unchanged. A code is followed by its word in brackets, or by "(Unbekannt)" when its
// table lacks it.
std::string Word(int32_t code, std::initializer_list<std::pair<int32_t, const char*>> words) {
  for (const auto& [c, w] : words)
    if (c == code) return std::string(" (") + w + ")";
  return " (Unbekannt)";
}

void Line(std::string& out, const char* label, const std::string& value, const std::string& suffix = "") {
  std::string l = label;
  // Labels are counted in characters, not bytes ("Zähne").
  size_t chars = 0;
  // UTF-8 continuation bytes have 10 as their top bits and are not counted: "Zähne" is 6 bytes but
  // 5 characters, so it gets 15 blanks and its colon stays in line.
  for (unsigned char c : l)
    if ((c & 0xC0) != 0x80) ++chars;
  // The test also keeps the unsigned subtraction from wrapping; "Teil-Zustellung ber." has exactly
  // 20 characters and gets no padding.
  if (chars < 20) l.append(20 - chars, ' ');
  out += l + " : " + value + suffix + "\r\n";
}

// Takes hundredths: 1250 goes to the formatter as 12.5.
std::string Fixed2(int32_t v) { return FormatFixed2(static_cast<float>(v) / 100.0f); }

}  // namespace

std::string MachiningExportText(const std::vector<MachiningRecord>& records) {
  std::string out;
  for (const MachiningRecord& r : records) {
    if (r.materialKind == 6) continue;
    Line(out, "Index", std::to_string(r.id));
    Line(out, "Material-Art", std::to_string(r.materialKind),
         Word(r.materialKind, {{1, "Holz"}, {2, "Metall"}, {3, "Kunststoff"}, {4, "Bio"}, {5, "Sonstiges"}, {6, "Privat"}}));
    Line(out, "Werkzeug-Art", std::to_string(r.toolKind),
         Word(r.toolKind, {{1, "Bohren"}, {2, "Fräsen"}, {3, "Gravieren"}, {4, "Radeza"}}));
    Line(out, "Material", r.material);
    Line(out, "Werkzeug", r.tool);
    Line(out, "Durchmesser", Fixed2(r.d), "  [mm]");
    Line(out, "Dach", Fixed2(r.dach), "  [mm]");
    Line(out, "Winkel", Fixed2(r.winkel), "  [°]");
    Line(out, "Vc", std::to_string(r.vc), "  [m/min]");
    Line(out, "fz", Fixed2(r.fz), "  [mm/(Zahn*Umdreh.)]");
    Line(out, "Zähne", std::to_string(r.z));
    Line(out, "Teil-Zustellung ber.", Fixed2(r.s), "  [mm]");
    // One spindle code table for every view: 2 is the three-phase spindle.
    Line(out, "Maschine", std::to_string(r.spindle),
         Word(r.spindle, {{0, "Metabo"}, {1, "SF-Spindel"}, {2, "Drehstrom"}, {3, "Sonstige"}}));
    Line(out, "Drehzahl", std::to_string(r.rpm), "  [U/min]");
    Line(out, "Drehstufe", std::to_string(r.stage));
    Line(out, "Vorschub", FormatFixed2Compact(static_cast<float>(r.feed) / 100.0f), "  [*0.1 mm/sec]");
    Line(out, "Teil-Zustellung", Fixed2(r.infeed), "  [mm]");
    Line(out, "Dreh U", std::to_string(r.drehU));
    Line(out, "Bemerkung", r.remark);
    out += "\r\n";
  }
  return out;
}

std::string MachiningExportPath() {
  return AddTrailingBackslash(GetUserDataBaseFolder()) + kMachiningExportFileName;
}

bool ExportMachiningDataText(MachiningDb& db, const std::string& path, std::string& error) {
  const std::string text = Utf8ToAnsi(MachiningExportText(db.ForExport()));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) {
    error = "cannot create " + path;
    return false;
  }
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffered bytes, so a write that fails late, as on a full disk, is seen
  // only by the test after it.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}
