// Sections Advanced (drive parameters of the machine) and MachiningUnits.
#include "startup/settings_io.h"
#include "startup/settings_sections.h"

void SetAdvancedDefaults() {}
void ReadAdvancedSection(SettingsReader& r) { (void)r; }
void WriteAdvancedSection(SettingsWriter& w) { (void)w; }

void SetMachiningUnitsDefaults() {}
void ReadMachiningUnitsSection(SettingsReader& r) { (void)r; }
void WriteMachiningUnitsSection(SettingsWriter& w) { (void)w; }
