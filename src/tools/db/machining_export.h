// The machining data as a plain text file: one block of labelled lines per
// record that is not private, in the export order of the database.
#pragma once
#include <string>
#include <vector>

#include "platform/machining_db.h"

inline constexpr const char* kMachiningExportFileName = "BerarbeitungsDaten.txt";

// The blocks of the records in their order, UTF-8, lines ended by CR LF.
std::string MachiningExportText(const std::vector<MachiningRecord>& records);
// The export file in the per-user data folder.
std::string MachiningExportPath();
// Writes the export of db to path in Windows-1252; false, with the reason in
// error, when the file cannot be written.
bool ExportMachiningDataText(MachiningDb& db, const std::string& path, std::string& error);
