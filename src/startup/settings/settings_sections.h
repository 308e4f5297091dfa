// The sections of the settings files, one group of sections per module. Each
// section has its defaults, its reader (one function for the three reading
// passes) and its writer; settings_files.cpp calls them in the files' order.
#pragma once

class SettingsReader;
class SettingsWriter;

// DefaultPath and RecentFiles.
void SetDefaultPathDefaults();
void ReadDefaultPathSection(SettingsReader& r);
void WriteDefaultPathSection(SettingsWriter& w);
void ClearRecentFiles();
void ReadRecentFilesSection(SettingsReader& r);
void WriteRecentFilesSection(SettingsWriter& w);

// Coordinates, the zero points and C-Axis.
void SetCoordinatesDefaults();
void SetZeroPointDefaults();
void ReadCoordinatesSection(SettingsReader& r);
void WriteCoordinatesSection(SettingsWriter& w);
void WriteCAxisSection(SettingsWriter& w);

// Administrator.
void SetAdministratorDefaults();
void ReadAdministratorSection(SettingsReader& r);
void WriteAdministratorSection(SettingsWriter& w);

// Colors, Printing and Simulation.
void SetColorsPrintingSimulationDefaults();
void ReadColorsSection(SettingsReader& r);
void WriteColorsSection(SettingsWriter& w);
void ReadPrintingSection(SettingsReader& r);
void WritePrintingSection(SettingsWriter& w);
void ReadSimulationSection(SettingsReader& r);
void WriteSimulationSection(SettingsWriter& w);

// Miscellaneous (both files).
void SetMiscellaneousDefaults();
void ReadMiscellaneousSection(SettingsReader& r);
void WriteMiscellaneousSection(SettingsWriter& w);

// Advanced (drive parameters) and MachiningUnits.
void SetAdvancedDefaults();
void ReadAdvancedSection(SettingsReader& r);
void WriteAdvancedSection(SettingsWriter& w);
void SetMachiningUnitsDefaults();
void ReadMachiningUnitsSection(SettingsReader& r);
void WriteMachiningUnitsSection(SettingsWriter& w);

// ToolChanger, Turning, Labels and Operating Times.
void SetToolChangerDefaults();
void SetChangerPositionDefaults();
void ReadToolChangerSection(SettingsReader& r);
void WriteToolChangerSection(SettingsWriter& w);
void ReadTurningSection(SettingsReader& r);
void WriteTurningSection(SettingsWriter& w);
void ReadLabelsSection(SettingsReader& r);
void WriteLabelsSection(SettingsWriter& w);
void WriteOperatingTimesSection(SettingsWriter& w);
