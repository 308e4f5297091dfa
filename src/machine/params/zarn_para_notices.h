// The texts of the two notices around the machine parameter dialog: the
// safety notice before editing and the notice after a parameter file was
// taken over.
#pragma once
#include <string>

std::string WarningEditCaption();
std::string WarningEditText();
std::string HinweisLoadParamsCaption();
// commonIniPath: where the taken-over parameters are now saved.
std::string HinweisLoadParamsText(const std::string& commonIniPath);
