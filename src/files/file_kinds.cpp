// The file kind table.
#include "files/file_kinds.h"

#include "startup/state.h"

namespace {

// id, open and save title, open and save filter, extension, folder, proposed
// name, operator window
const FileKind kKinds[] = {
    {kFileKindDrawing, 4148, 4147, 4149, 4149, "cad", &gDrawingFolder, true, true},
    {kFileKindCnc, 4131, 4130, 4132, 4132, "znc", &gCncFolder, true, true},
    {kFileKindDxf, 4133, 0, 4134, 0, "", &gDxfFolder, false, false},
    {kFileKindHpgl, 4137, 4135, 4138, 4136, "plt", &gHpglFolder, true, false},
    {kFileKindProgramList, 0, 4139, 0, 4140, "cnc", &gListFolder, true, true},
    {kFileKindSymbol, 4142, 4141, 4143, 4143, "sym", &gSymbolFolder, false, false},
    {kFileKindModel2D, 0, 4147, 0, 4149, "cad", &gDrawingFolder, true, true},
    {kFileKindSurface, 4150, 0, 3795, 0, "", &gSurfaceFolder, false, false},
    {kFileKindStl, 4439, 4500, 4440, 4501, "", &gStlFolder, false, false},
    {kFileKindBarLayout, 4503, 4502, 4504, 4504, "tlc", nullptr, false, false},
    {kFileKindDxfConfig, 4503, 4502, 4568, 4568, "cxf", &gDxfLayerOrderFolder, false, false},
    {kFileKindPicture, 4600, 0, 4601, 0, "", &gPictureFolder, false, false},
    {kFileKindMillingTool, 4688, 4689, 4690, 4690, "", &gMillingToolFolder, false, false},
    {kFileKindTurningTool, 4688, 4689, 4690, 4690, "", &gTurningToolFolder, false, false},
    {kFileKindMillingMagazine, 4697, 4698, 4699, 4699, "", &gMillingToolFolder, false, false},
    {kFileKindTurningMagazine, 4697, 4698, 4699, 4699, "", &gTurningToolFolder, false, false},
    {kFileKindTemplate, 4714, 4713, 4712, 4712, "cdt", &gTemplateFolder, true, true},
    {kFileKindParameters, 5177, 0, 5178, 0, "ini", nullptr, false, false},
};

}  // namespace

// The pointer leads into the constant table, so it stays valid for the whole run and is not the
// caller's to free. The row's folder points at a global string that kinds may share: a folder kept
// for a drawing is also the one for kFileKindModel2D, and milling tools share theirs with the
// milling magazine.
const FileKind* FileKindOf(int16_t id) {
  // Rows are matched by id, not by position, since the ids have a gap: kFileKindModel2D is 7 but
  // sits at index 6.
  for (const FileKind& k : kKinds)
    if (k.id == id) return &k;
  // The numbers 6 and kFileKindNoFolder end here, so callers must test for nullptr.
  return nullptr;
}
