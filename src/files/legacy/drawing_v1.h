// Reader of the oldest drawing files, keyword text: a header of keyword
// lines with the section counts, then documentation, fonts, elements,
// technologies as keyword items, texts and the drawing settings.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/techno_record.h"

// The technology items of one technology, before conversion (relay masks in
// the old layout: relay r is bit r mod 6, input i bit i - 1).
struct V1TechnoFields {
  int16_t orderKey = 0, number = -1, layer = 0, feed = 0, machiningKind = 0, pathCorrection = 0;
  int16_t relaysOffBefore = 0, relaysOnBefore = 0, relaysOffAfter = 0, relaysOnAfter = 0;
  int16_t itemFlags = 0, direction = 1, pauseBefore = 0, pauseAfter = 0;
  int16_t inputsBeforeOpen = 0, inputsBeforeClosed = 0, inputsAfterOpen = 0, inputsAfterClosed = 0;
  int16_t intervalOffBefore = 0, intervalOnBefore = 0, intervalOffAfter = 0, intervalOnAfter = 0;
  int16_t intervalOnTime = 0, intervalOffTime = 0, dosingRelays = 0, dosingWait = 0;
  float controlVoltage = 0;
  int32_t safetyDistance = 0;          // 1/100 mm
  int32_t toolDiameter = -1, totalDepth = -1, partialInfeed = -1, firstStepDepth = -1;
  int32_t secondDiameter = -1, zZeroShift = 0;
};

// Reads the file into the stores and settings after the caller started a new
// drawing. A file that ends early, lacks "ENDE", holds a field that does not
// convert or a value no table takes loads nothing: "Datei kann nicht geladen
// werden!" and an empty drawing. True when loaded.
bool LoadCadDrawingFileV1(const std::string& path);

// The loaded stroke font of that name (both without trailing blanks,
// case-sensitive); gDefaultStrokeFont when none matches.
int16_t FindStrokeFontByName(const std::string& name);
// Sets the fields to their start values and applies the 20 items.
void ParseV1TechnoKeywords(const std::array<std::string, 20>& items, V1TechnoFields& out);
// Fills gTechnoTable(1 .. fields.size()) in file order, converted in order of
// their keys, each one starting from the one converted before it.
void ConvertV1Technologies(const std::vector<V1TechnoFields>& fields);
