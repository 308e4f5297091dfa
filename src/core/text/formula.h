// Formula texts typed by the user: normalising and evaluating.
//
// The evaluator rewrites the text: it finds the part that binds most tightly,
// computes it in 64-bit, writes the value back as number text (15 significant
// digits) and repeats until one number is left. A formula that cannot be
// evaluated gives 0 and gets the error mark "%" put in front of the caller's
// text; nothing is shown.
//
// Precedence, tightest first: the constants PI and e, parentheses, the
// functions, "!", sign folding, "^" (left to right: 2^3^2 is 64), "*" "/" "\"
// "MOD", "+" "-", "=" ">" "<" (true is -1), "AND", "OR". A sign in front of a
// number binds more tightly than "^" (-3^2 is 9).
#pragma once
#include <cstdint>
#include <string>

// The error mark the evaluator puts in front of a formula it cannot evaluate.
inline constexpr char kFormulaErrorMark = '%';

// Parentheses nest at most this deep; a deeper formula fails.
inline constexpr int kMaxFormulaNesting = 200;

// The text prepared for evaluation: blanks dropped, the letters a to d and f
// to z in upper case; an "e" followed by "X" or a digit becomes the exponent
// letter "E" (so exp becomes EXP and 2e3 becomes 2E3), any other "e" stays as
// Euler's number.
std::string NormalizeFormulaText(const std::string& text);

// Each variable X replaced by the single-precision number text of x, with a
// blank in front when x is not negative; the X of EXP stays.
std::string SubstituteFormulaX(const std::string& formula, float x);

// The formula's value. On failure 0, and "%" is put in front of the text.
double EvaluateFormula(std::string& formula);

// EvaluateFormula as a single: a non-zero magnitude below 1.401298E-45
// becomes 1.401298E-45 and one above 3.402823E+38 becomes 3.402823E+38, each
// with the value's sign. The error mark is passed on.
float EvaluateFormulaSingle(std::string& formula);

// True when the text carries the error mark of a failed evaluation.
bool HasFormulaErrorMark(const std::string& formula);

// The count of "(" minus the count of ")".
int16_t FormulaParenBalance(const std::string& text);
// Non-overlapping occurrences of the pattern, left to right; 0 when either
// text is empty or the pattern is longer than the text.
int32_t CountSubstring(const std::string& text, const std::string& pattern);
// Position (from 1) of the ")" that closes the text's first "(", counting
// nesting depth; 0 when there is none.
int32_t FindClosingParen(const std::string& text);
// The text without the characters whose code is 32 or less.
std::string StripFormulaBlanks(const std::string& text);
// The code of the first character, -1 for an empty text.
int FirstCharCode(const std::string& text);
// n! as a double, 1 for n = 0.
double Factorial(int16_t n);
