// Formula texts typed by the user: normalising and evaluating.
#pragma once
#include <string>

// The text prepared for evaluation: blanks dropped, the letters a to d and f
// to z in upper case; an "e" followed by "X" or a digit becomes the exponent
// letter "E" (so exp becomes EXP and 2e3 becomes 2E3), any other "e" stays as
// Euler's number.
std::string NormalizeFormulaText(const std::string& text);

// The formula's value (computed in 64-bit) as a single: a non-zero magnitude
// below 1.401298E-45 becomes 1.401298E-45 and one above 3.402823E+38 becomes
// 3.402823E+38, each with the value's sign; a text that cannot be evaluated
// gives 0.
float EvaluateFormulaSingle(const std::string& formula);
