// The section window's bar handlers.
#include "ui/section_window.h"

#include "core/command_ids.h"
#include "core/drawing_state.h"
#include "startup/state.h"
#include "ui/section_bars.h"
#include "ui/state.h"

namespace {

// Connects the section window's host to its bars: loading applies the layout and registers the
// host, clicks either toggle a category or go on as drawing commands, and the status setters write
// panel captions. gSectionWindowHost and gSurfSchnittOpen are set and cleared together. SetPanel
// skips a missing band or panel and leaves the layout to its callers, which recompute it once
// after their last panel.
void SetPanel(CommandBarModel& bar, int32_t id, const std::string& text) {
  const CommandBand* status = bar.FindBand(kBandSectionStatusBar);
  CommandTool* panel = bar.FindTool(id);
  if (status == nullptr || panel == nullptr) return;
  panel->caption = text;
  bar.RedrawTool(id);
}

}  // namespace

SectionWindowHost* OpenSectionWindow() { return gSurfSchnittOpen != 0 ? gSectionWindowHost : nullptr; }

void SectionWindowLoaded(SectionWindowHost& host) {
  CommandBarModel& bar = host.SectionBar();
  ApplySectionBarLayout(bar, gUserLevel);
  // Repeated after every load, since a stored layout may bring its own state for this panel.
  bar.SetVisible(802, false);
  bar.RecalcLayout();
  gSectionWindowHost = &host;
  gSurfSchnittOpen = -1;
}

void SectionWindowClosed(SectionWindowHost& host) {
  // A host that is no longer the registered one must not clear the entry of its successor.
  if (gSectionWindowHost != &host) return;
  gSectionWindowHost = nullptr;
  gSurfSchnittOpen = 0;
}

void abSurfaceSchnitt_ToolClick(SectionWindowHost& host, int32_t toolId) {
  CommandBarModel& bar = host.SectionBar();
  CommandTool* tool = bar.FindTool(toolId);
  if (tool == nullptr) return;
  const int32_t command = tool->commandNumber;
  if (SectionGroupFunction show = FindSectionToolGroup(command)) {
    tool->checked = !tool->checked;
    const bool checked = tool->checked;
    show(bar, checked);
    // Looked up again because show has changed the model since the first lookup.
    if (CommandTool* header = bar.FindTool(toolId)) {
      header->look = checked ? 2 : 1;
      bar.RedrawTool(toolId);
    }
    return;
  }
  if (command >= kFirstDrawingCommand && command <= kLastDrawingCommand) host.RunSectionCommand(command);
}

void abSurfaceSchnitt_Reset(SectionWindowHost& host, const std::string& bandName) {
  CommandBarModel& bar = host.SectionBar();
  if (bandName == kBandSectionIconMenu) {
    // BuildSectionIconMenu creates both bands, so both are removed first.
    bar.RemoveBand(kBandSectionIconMenu);
    bar.RemoveBand(kBandSectionDummyIconMenu);
    BuildSectionIconMenu(bar);
  } else if (bandName == kBandSectionStatusBar) {
    bar.RemoveBand(kBandSectionStatusBar);
    BuildSectionStatusBar(bar);
    // The icon branch needs no such call; its build ends with one.
    bar.RecalcLayout();
  }
}

void abSurfaceSchnitt_CustomizeBegin(SectionWindowHost& host) { host.BeginCustomizing(); }

void abSurfaceSchnitt_CustomizeEnd(SectionWindowHost& host) { ResetCustomizedSectionTools(host.SectionBar()); }

void SetSurfSchnittStatusTitleAndPrompt(CommandBarModel& bar, const std::string& title, const std::string& prompt) {
  SetPanel(bar, 800, title);
  SetPanel(bar, 801, prompt);
  bar.RecalcLayout();
}

void SetSurfSchnittStatusPrompt(CommandBarModel& bar, const std::string& prompt) {
  SetPanel(bar, 801, prompt);
  bar.RecalcLayout();
}

void SetSurfSchnittStatusInfo(CommandBarModel& bar, const std::string& text) {
  SetPanel(bar, 802, text);
  bar.RecalcLayout();
}
