// The makers of the settings windows, one per window; param_window.cpp lists
// them in its table by name.
#pragma once
#include <memory>

#include "machine/params/param_window.h"

std::unique_ptr<ParamWindow> MakeAdvancedParams();
std::unique_ptr<ParamWindow> MakeParameterWegmesssystem();
std::unique_ptr<ParamWindow> MakeParameterCAchse();
std::unique_ptr<ParamWindow> MakeParameterServoCAchse();
std::unique_ptr<ParamWindow> MakeParamSchnellfreqSpindel();
std::unique_ptr<ParamWindow> MakeParamDrehstromspindel();
std::unique_ptr<ParamWindow> MakeParamOsada();
std::unique_ptr<ParamWindow> MakeMachinePara();
std::unique_ptr<ParamWindow> MakeAnzeigeWahl();
std::unique_ptr<ParamWindow> MakeEditRelaisDINNames();
