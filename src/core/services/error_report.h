// The end of every failure road: runtime errors, full stores and machine errors
// reach the user in a box and, while the production-server status link is on,
// the server.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

// Shows the text of runtime error n (from "RUNTIME.ERR" in the program folder,
// else a standard description) in a box titled "talvo75 Fehler".
void ReportRuntimeError(int16_t n);
// Shows a runtime error whose text the caller built (a resource text naming
// a file, say) in the same box, and tells the server as any runtime error.
void ReportRuntimeErrorText(const std::string& text);
// Names the first full store or table in a box; nothing when none is full.
void ShowStoreFullMessage();
// True while a drawing load keeps a full store's message for its end.
bool StoreFullDeferred();
// Shows the text of machine error code (from the controller error file; for
// 181 the switch states) after draining the controller input; 0, -32768 and
// -32767 (an emergency stop, whose alert has spoken already) show nothing.
void ReportControllerError(int16_t code);
// The same with the place of the error named under its text.
void ReportControllerError(int16_t code, const std::string& where);
// The same with what to change said below the place.
void ReportControllerError(int16_t code, const std::string& where, const std::string& remedy);
// The text of machine error code: line code of "talvo75.err" in the program
// folder, "|" read as a line break; "" for 0. On a lathe the axis codes 1 and
// 4, 8 and 11 swap.
std::string GetControllerErrorText(int16_t code);
// The same box for an error of a file operation that has nothing to do with
// the controller (a short symbol file, a full disk): the controller's input
// is left alone. 0 and negative codes (whose message was shown already) show
// nothing.
void ReportFileError(int16_t code);

// The standard description of a runtime error number, "" when it has none.
std::string StandardErrorDescription(int16_t n);

// Status-link message kinds.
constexpr int16_t kStatusError = 5;
// How the status link sends a message. The link installs its sender when it
// starts; while none is installed nothing is sent.
using ProductionServerSender = std::function<void(int16_t kind, const std::string& text)>;
void SetProductionServerSender(ProductionServerSender sender);
void SendProductionServerStatus(int16_t kind, const std::string& text);
