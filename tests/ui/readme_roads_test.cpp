// The README's account of what the program does against the menus that
// reach it: every format it says the program imports has an entry in
// "Datei importieren", and every entry there is named.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ui/bars_fixture.h"
#include "support/build_paths.h"

namespace {

std::string ReadmeText() {
  std::ifstream in(std::string(TestSourceDir()) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  // One paragraph reads as one line.
  std::string flat;
  for (char c : text.str()) flat += c == '\n' ? ' ' : c;
  return flat;
}

TEST(ReadmeRoadsTest, TheImportsItNamesAreTheEntriesOfDatei_Importieren) {
  const std::string readme = ReadmeText();
  const size_t from = readme.find("it draws and edits, imports ");
  ASSERT_NE(from, std::string::npos) << "the README says nowhere what the program imports";
  const size_t to = readme.find(", assigns technologies", from);
  ASSERT_NE(to, std::string::npos);
  const std::string imports = readme.substr(from, to - from);

  BarsRig rig;
  const std::vector<std::string> entries = rig.Captions("bFileImport");
  // The formats a reader may claim, and the entry that reaches each (none
  // for those no menu of the main window opens).
  const struct {
    const char* word;
    const char* entry;
  } kFormats[] = {
      {"DXF", "&DXF-Datei..."},
      {"HPGL", "&HPGL-Datei..."},
      {"pictures", "&Bild-Datei..."},
      {"surface points", nullptr},
      {"surface point files", nullptr},
      {"STL", nullptr},
  };
  for (const auto& f : kFormats) {
    const bool named = imports.find(f.word) != std::string::npos;
    const bool reached = f.entry != nullptr && std::find(entries.begin(), entries.end(), f.entry) != entries.end();
    EXPECT_EQ(named, reached) << "\"" << f.word << "\" in \"" << imports << "\"";
  }
  EXPECT_EQ(entries, (std::vector<std::string>{"&DXF-Datei...", "&HPGL-Datei...", "&Bild-Datei..."}));
}

}  // namespace
