// The link driver: turns the drawing and its technologies into the program
// list, technology by technology in machining order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "cam/linker/link_chain.h"
#include "core/records/techno_record.h"

// error: 0 (list built, or nothing to do), 59 (no used technology on a
// visible layer, not reported), -32768 (failure, reported). In lathe mode
// the lathe driver links instead.
void LinkDrawingToProgram(int16_t& error);

// What a driver adds to the link both drivers run.
class TechnologyLinker {
 public:
  virtual ~TechnologyLinker() = default;
  // The technology order is built.
  virtual void OrderBuilt() {}
  // Each technology of the order, by its position, before the first is linked.
  virtual void NoteOrdered(size_t /*pos*/, const TechnoRecord& /*techno*/) {}
  // Links the technology at gLinkOrderPos.
  virtual void LinkTechnology(HandlerCall& call, int16_t& error) = 0;
};
// The link: nothing when the list is up to date, 59 without a technology on
// a visible layer; else within the link's frame the technology order, the
// Z shifts summed over it, the unclamp position, every technology in order,
// the list's tail and the report of the leftovers (lathe: the lathe's
// groups). Errors as LinkDrawingToProgram.
void RunTechnologyLink(TechnologyLinker& linker, bool lathe, int16_t& error);

// Steps both drivers share. The frame of a whole link: BeginLinkRun shows
// the busy pointer, suspends the hover search, keeps the status texts, clears
// the abort latch and the list, prepares the link coordinates and the chain
// ends, clears the frame and resets the run values; EndLinkRun undoes that,
// redraws after a good link and reports an error with its technology.
struct LinkRunFrame {
  std::string savedTitle, savedPrompt;
  float scale = 1.0f;  // the link's coordinate scale
};
void BeginLinkRun(LinkRunFrame& frame);
void EndLinkRun(const LinkRunFrame& frame, int16_t& error);
// The per-link start values (safe height, depths,
// carried emitter values, the technology order's size).
void ResetLinkRunValues();
// The first unclamp position of the drawing, painted and remembered.
void FindUnclampPosition(float scale, int16_t& error);
// The program head after its absolute record: the reference run when it is
// automatic on both counts, else a rapid Z up to the height lift; then, with
// the tool changer, the change to the first technology's tool. False on an
// error.
bool AppendHeadLift(int32_t lift, int16_t& error);
bool AppendHeadToolChange(int16_t toolNumber, int16_t& error);
// The list's tail: the zero-shift sum, the unclamp record and the end record.
void WriteLinkListEnd(int16_t& error);
// Paints the elements left unlinked in their own colour and reports them by
// group (the lathe driver counts no texts on arcs and no 3D runs).
void ReportLinkLeftovers(bool lathe, int16_t& error);
