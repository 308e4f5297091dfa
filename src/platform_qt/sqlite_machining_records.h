// The machining database file read through Qt Sql's SQLite driver, read-only,
// one prepared query with a bound record id.
#pragma once
#include <memory>
#include <string>

#include "platform/machining_records.h"

// Opens the database file at path for reading (never creates it). Null, with
// a reason in error, when the file is missing, is no SQLite database or has
// no table "Bearbeitung" with the fields the dialogs read. The lookup must be
// used and destroyed on the thread that opened it.
std::unique_ptr<MachiningRecordLookup> OpenMachiningRecords(const std::string& path, std::string& error);
