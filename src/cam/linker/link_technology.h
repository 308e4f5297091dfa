// Loading one technology into the link state: its marker, its values in
// program units, its feed and its tool.
#pragma once
#include <cstdint>

// technoIndex: the gTechnoOrder entry. Errors 66 + layer for a single-part
// technology without a marker, 66 for a numbered one, 92 feed out of range,
// 178 tool without radius in the tool table, 77 correction, pocket or
// stepped bore with a tool radius of 0, or a seek's.
void LoadLinkTechnology(int16_t& technoIndex, int16_t& error);
// The feed code and feed of a technology feed (0.1 mm/s); 92 out of range.
void ComputeLinkFeed(float feed, int16_t& code, float& linkFeed, int16_t& error);
