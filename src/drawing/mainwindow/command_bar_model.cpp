// The command bar's data and the default bars of this edition.
#include "drawing/mainwindow/command_bar_model.h"

#include <charconv>

#include "core/text/res_text.h"

// Holds the bands in the order they were added, each allocated on its own with its tools by value,
// and finds bands by name and tools by id with a linear search. The setters report a hit through
// Notify, while adding and removing stay silent, so a view learns of new bars only through a later
// call such as RecalcLayout. BuildDefaultCommandBars fills a model through AddBand and AddTool,
// with AddSubmenu pairing a menu title with its popup band.
CommandBand& CommandBarModel::AddBand(const std::string& name, BandKind kind) {
  // An older band of this name would be found first, so it goes; references to it or its tools end
  // here.
  RemoveBand(name);
  bands_.push_back(std::make_unique<CommandBand>());
  CommandBand& band = *bands_.back();
  band.name = name;
  band.kind = kind;
  band.visible = kind != BandKind::Hidden && kind != BandKind::Popup;
  return band;
}

CommandBand* CommandBarModel::FindBand(const std::string& name) {
  for (auto& band : bands_)
    if (band->name == name) return band.get();
  return nullptr;
}

bool CommandBarModel::RemoveBand(const std::string& name) {
  for (auto it = bands_.begin(); it != bands_.end(); ++it) {
    if ((*it)->name == name) {
      // Frees the band together with its tools; the other bands stay put because only their
      // pointers move.
      bands_.erase(it);
      return true;
    }
  }
  return false;
}

CommandTool& CommandBarModel::AddTool(CommandBand& band, int32_t id, const std::string& name,
                                      const std::string& caption, int32_t commandNumber) {
  CommandTool tool;
  tool.id = id;
  tool.name = name;
  tool.caption = caption;
  // Any negative number counts as not given: tool 2112 gets command 2112, while tool 2901 added
  // with 1008 keeps 1008.
  tool.commandNumber = commandNumber < 0 ? id : commandNumber;
  band.tools.push_back(tool);
  // The reference holds only until the next tool is added to this band, since the vector may then
  // move its tools.
  return band.tools.back();
}

CommandTool* CommandBarModel::FindTool(int32_t id) {
  // When two bands hold the same id, the band added earlier wins, and the setters change that tool
  // alone.
  for (auto& band : bands_)
    for (CommandTool& tool : band->tools)
      if (tool.id == id) return &tool;
  return nullptr;
}

CommandTool* CommandBarModel::FindTool(const std::string& key) {
  int32_t id = 0;
  const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), id);
  // The whole text must be a number: "2112" passes, "2112x" stops before the end, and an empty key
  // gives an error.
  if (ec != std::errc() || end != key.data() + key.size()) return nullptr;
  return FindTool(id);
}

void CommandBarModel::SetEnabled(int32_t id, bool enabled) {
  if (CommandTool* tool = FindTool(id)) {
    tool->enabled = enabled;
    // Sent even when the flag already had this value.
    Notify(id);
  }
}

void CommandBarModel::SetVisible(int32_t id, bool visible) {
  if (CommandTool* tool = FindTool(id)) {
    tool->visible = visible;
    Notify(id);
  }
}

void CommandBarModel::SetChecked(int32_t id, int16_t checked) {
  if (CommandTool* tool = FindTool(id)) {
    tool->checked = checked;
    Notify(id);
  }
}

void CommandBarModel::SetBandVisible(const std::string& name, bool visible) {
  if (CommandBand* band = FindBand(name)) {
    band->visible = visible;
    Notify(0);
  }
}

namespace {

// Has no command number, so a tool made from a row gets its id as command.
struct ToolRow {
  int32_t id;
  const char* name;
  int32_t captionId;
};

CommandTool& AddSubmenu(CommandBarModel& model, CommandBand& menu, int32_t id, const char* name, int32_t captionId,
                        const char* bandName, std::initializer_list<ToolRow> rows) {
  CommandTool& title = model.AddTool(menu, id, name, LoadResText(captionId));
  title.subBandName = bandName;
  // The caller's menu reference survives this call, because a growing list moves the pointers and
  // not the bands.
  CommandBand& sub = model.AddBand(bandName, BandKind::Popup);
  for (const ToolRow& row : rows) model.AddTool(sub, row.id, row.name, LoadResText(row.captionId));
  return *model.FindTool(id);
}

}  // namespace

// Running this again on the same model replaces the default bands with fresh ones and leaves bands
// of other names alone.
void BuildDefaultCommandBars(CommandBarModel& model) {
  CommandBand& menu = model.AddBand(kBandMainMenu, BandKind::Menu);
  AddSubmenu(model, menu, 2000, "miFile", 2, "bFileMenu",
             {{2100, "miFileNewCNC", 30},
              {3001, "miFileNewTurning", 90},
              {2104, "miFileOpenCAD", 46},
              {2103, "miFileOpenCNC", 42},
              {3100, "miFileOpenDXF", 98},
              {3101, "miFileOpenHPGL", 102},
              {2107, "miFileSave", 58},
              {2108, "miFileSaveAs", 62},
              {2109, "miFileExport", 66},
              {3300, "miFileSaveAsModel2D", 110},
              {3301, "miFileSaveAsHPGL", 114},
              {2110, "miPrintPageSetup", 70},
              {2111, "miFilePrint", 74},
              {2113, "miFileConfigOpen", 78},
              {2114, "miFileConfigSave", 82}});
  // The exit tool's caption carries the product name.
  model.AddTool(*model.FindBand("bFileMenu"), 2112, "miFileExit", FormatResText1(86, kProductName));
  // With no rows the title still gets its popup band, which starts empty.
  AddSubmenu(model, menu, 2001, "miRun", 6, "bRunMenu", {});
  AddSubmenu(model, menu, 2006, "miSimulation", 10, "bSimulationMenu",
             {{2700, "miRunSimTable", 130},
              {2701, "miRunSimAutoZoom", 134},
              {2702, "miRunSimZoom", 138},
              {2703, "miRunSim3D", 142},
              {2704, "miRunSimNCOutPut", 146}});
  AddSubmenu(model, menu, 2002, "miView", 14, "bViewMenu",
             {{2300, "miViewCADColor", 150},
              {2301, "miViewCADSize", 154},
              {2302, "miViewCADCoordinates", 158},
              {2303, "miViewCADHelpLine", 162}});
  AddSubmenu(model, menu, 2003, "miOption", 18, "bOptionMenu",
             {{3700, "miOptCAMScale", 214}, {3702, "miOptCAMTools", 222}, {3900, "miOptCAMTechnoStd", 218}});
  AddSubmenu(model, menu, 2004, "miDatabase", 22, "bDatabaseMenu", {});
  AddSubmenu(model, menu, 2005, "miHelp", 26, "bHelpMenu",
             {{2600, "miHelpContent", 234}, {2601, "miInfoFile", 238}, {2602, "miInfoVersion", 242}});

  // The icon bar: the category headers; their tools come with the drawing
  // commands.
  CommandBand& icons = model.AddBand(kBandMainIconMenu, BandKind::IconBar);
  static const ToolRow headers[] = {
      {900, "tCAMTools", 1004},       {901, "tSettingTools", 1008},       {902, "tViewTools", 1012},
      {903, "tEditTools", 1016},      {912, "tConvertTools", 1017},       {904, "tCADTools", 1020},
      {908, "tCADSpecialTools", 1024}, {905, "tSymbolTools", 1032},       {906, "tDocumentTools", 1036},
      {909, "tInformationTools", 1040}, {910, "tTurningTools", 1044},     {911, "tModel3DTools", 1048},
  };
  for (const ToolRow& row : headers) model.AddTool(icons, row.id, row.name, LoadResText(row.captionId));
  model.AddBand(kBandDummyIconMenu, BandKind::Hidden);

  CommandBand& status = model.AddBand(kBandMainStatusBar, BandKind::Status);
  model.AddTool(status, 800, "pnlTitle", "");
  model.AddTool(status, 801, "pnlPrompt", "");
  model.AddTool(status, 802, "pnlInfo", "");

  CommandBand& popup = model.AddBand(kBandCadPopup, BandKind::Popup);
  model.AddTool(popup, 2900, "miCenterDetail", "");
  // The last argument is a command number, unlike the 1008 among the headers above, which is a
  // caption id; a click on this entry dispatches 1008, not 2901.
  model.AddTool(popup, 2901, "miLineStyleSelect", "", 1008);
  model.AddTool(popup, 2902, "miLayerSelect", "", 1009);
  model.AddTool(popup, 2903, "miRulerGridCatch", "", 1018);
  model.AddTool(popup, 2904, "miZoomIn", "");
  model.AddTool(popup, 2905, "miZoomOut", "");
}
