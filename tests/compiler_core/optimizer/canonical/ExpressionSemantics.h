// What an expression of one variable computes, for the tests that check a rewrite by its
// meaning: the value at one input in the IR interpreter's arithmetic, and a proof with Z3
// that two expressions agree on every input of the variable's width. The variable is every
// load in the expression; constants, conversions, the arithmetic and bitwise operators,
// shifts, compares, conditionals, sign extension and pointer arithmetic are understood.
#pragma once

#include <cstdint>
#include <optional>

class GoExprCvm;

// The bits of the expression's value when the variable holds `x`.
uint64_t ValueAt(const GoExprCvm* expression, uint64_t x);
// The width in bits of the variable the expression loads; 0 when it loads none.
uint32_t VariableWidth(const GoExprCvm* expression);
// An input on which the two expressions differ, or none when Z3 proves they never do.
std::optional<uint64_t> Counterexample(const GoExprCvm* a, const GoExprCvm* b);
