// What an expression of its loads computes, for the tests that check a rewrite by its
// meaning: the value at one input in the IR interpreter's arithmetic, and a proof with Z3
// that two expressions agree on every input. In the one-variable forms the variable is every
// load in the expression; in the others each loaded variable is an input of its own.
// Constants, conversions, the arithmetic and bitwise operators, shifts, compares,
// conditionals, sign extension and pointer arithmetic are understood.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

class GoExprCvm;
class GoVar;

// The bits of the expression's value when the variable holds `x`.
uint64_t ValueAt(const GoExprCvm* expression, uint64_t x);
// The width in bits of the variable the expression loads; 0 when it loads none.
uint32_t VariableWidth(const GoExprCvm* expression);
// An input on which the two expressions differ, or none when Z3 proves they never do; with
// `nonZero`, an input other than 0 (where dividing by the variable is undefined).
std::optional<uint64_t> Counterexample(const GoExprCvm* a, const GoExprCvm* b, bool nonZero = false);

// The value when each load reads what `input` gives for its variable.
using LoadInput = std::function<uint64_t(const GoVar* variable)>;
uint64_t ValueWith(const GoExprCvm* expression, const LoadInput& input);
// Whether Z3 proves that the two expressions agree on the bits of `mask` for every value of
// every variable they load.
bool AgreeOnMask(const GoExprCvm* a, const GoExprCvm* b, uint64_t mask);
