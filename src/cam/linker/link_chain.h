// The chain loop both link drivers run: from the link position, element
// after element through the handler of its type until the chain ends, then
// the chain's finish; and the route of a technology's drawing elements, one
// chain from its marker or, for a single-part technology, one chain per part
// of its layer, nearest next.
#pragma once
#include <array>
#include <cstdint>

#include "core/records/element_kinds.h"

// What the driver hands to a handler.
struct HandlerCall {
  int32_t index = 0;
  int16_t entry = 0;
  int16_t searchState = 0;
  int16_t firstElement = -1;
  int32_t chainEndX = 0, chainEndY = 0;
};

// What a handler did with the element.
enum class Handled {
  kLinked,
  // Given back unlinked, the chain ends there: records of a chain wait in
  // front of a figure or a closed run that is a chain of its own. It stays a
  // candidate for a later chain.
  kEndsChain,
  // Its type is linked by a later module: set aside for the rest of the link.
  kSetAside,
};
using LinkHandler = Handled (*)(HandlerCall& call, int16_t& error);
// A handler per element type; nullptr for a type that ends the chain
// untouched.
using LinkHandlerTable = std::array<LinkHandler, kElementTypeSlots>;

inline Handled Linked(bool linked) { return linked ? Handled::kLinked : Handled::kEndsChain; }

// Where the two drivers' chains differ.
struct ChainRules {
  const LinkHandlerTable* handlers = nullptr;
  // The "/BCF=" variants: the nearest-element search and the segment lists
  // from level 1, the connected search from level 3 (milling only).
  bool orderingVariants = false;
  // Finishes a chain that stays open.
  void (*finishOpenPath)(int16_t& error) = nullptr;
  // Called once a part's chain is marked; may be nullptr.
  void (*partMarked)() = nullptr;
  // Called once the first part is linked, before the next ones are searched.
  void (*clearFirstPart)() = nullptr;
};

// The first part's values (flags, start actions, extra start records,
// Z shift) that only the first part of a layer gets.
void ClearFirstPartValues();

// found -1 when linking starts at the link position as it stands (lathe
// mode, or no section walk); otherwise the first element of the layer still
// to be linked gives the start.
void FindLayerStartElement(int16_t& found, int16_t& error);

// The loaded technology's key (gLinkTechnoNumber becomes it) with the
// call's search state for it; mode gets a single part's correction side
// x 256 + link kind when it has a side or is a pocket kind, else 0.
int16_t TechnologyChainKey(HandlerCall& call, int16_t& mode);

// One chain from the link position (the chain position starts there and the
// records go in at the append index).
void RunLinkChain(HandlerCall& call, int16_t key, const ChainRules& rules, int16_t& error);

// The drawing elements of the technology with key `key`: one chain, or for
// a single-part key (1000 .. 9999) the chains of every part of the layer,
// each next one nearest the last chain's end, and the end actions after the
// last. mode: correction side x 256 + link kind, for the part searches.
void LinkTechnologyChains(HandlerCall& call, int16_t key, int16_t mode, const ChainRules& rules, int16_t& error);
