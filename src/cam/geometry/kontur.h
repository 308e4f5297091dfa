// Contours and islands. A contour is a closed chain of elements the user
// joined; its records sit at consecutive indices with the same contourId and
// contourSeq 1, 2, ... n. An island's records carry the contourId of their
// outer contour in islandOf (one level only). Links go by contour number, so
// copies get fresh numbers and relinked islands. Every change is a copy, so
// the command's undo point restores the drawing.
#pragma once
#include <cstdint>

// Join tolerance and the error of an open chain.
constexpr int16_t kErrOpenContour = 174;

// First and last index of the contour holding element; for an element in no
// contour the empty range element + 1 .. element.
void FindKonturRange(int32_t element, int32_t& first, int32_t& last, int16_t& error);
// tKonturGen (1111): a new closed contour from the picked element. An open
// chain gives 174 and leaves the drawing as it was.
void GenerateKontur(int32_t picked, int16_t& error);
// tKonturAufl (1112): the contour's elements free again, its islands freed.
void DissolveKontur(int32_t picked, int16_t& error);
// The delete commands for an element of a contour: all of it, islands freed.
void DeleteKontur(int32_t element, int16_t& error);
// Frees every live island of kontur below index limit.
void ReleaseInselnOfKontur(int32_t limit, int32_t kontur, int16_t& error);
// tInselZuw (1113), second and later clicks: the picked contour becomes an
// island of gOuterKonturNo.
void AssignInsel(int32_t picked, int16_t& error);
// tInselAufl (1114): the picked island an ordinary contour again.
void DissolveInsel(int32_t picked, int16_t& error);

// Selects and paints in the selection colour the contour with its whole
// island group; element comes back as the contour's last index.
void HighlightKontur(int32_t& element);
void HighlightInselnOfKontur(int32_t kontur);
// Paints only: the whole island group (groupFlag -1) or the contour alone, in
// the selection colour (selectionFlag non-zero) or their own.
void MarkKonturWithInseln(int32_t element, int16_t selectionFlag, int16_t groupFlag);
// As HighlightKontur / HighlightInselnOfKontur without painting; step is added
// to gDeletedElementCount per element selected.
void SelectKonturWithInseln(int32_t& element, int16_t step);
void SelectInselnOfKontur(int32_t kontur, int16_t step);
// After copies were appended at first .. last: their contours get fresh
// numbers and their islands are linked to the fresh outer numbers.
void RenumberKonturenInRange(int32_t first, int32_t last);
