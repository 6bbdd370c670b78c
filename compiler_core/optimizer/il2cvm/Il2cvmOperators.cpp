// The operator tables of the expression conversion.
#include "compiler_core/optimizer/il2cvm/Il2cvmOperators.h"

#include <array>
#include <cstddef>

namespace {

using C = Il2cvmOperatorClass;

// Evaluated at compile time, so an index beyond the table stops the build instead of writing out
// of bounds.
constexpr std::array<C, il2cvm_operator_kinds> MakeClasses() {
  std::array<C, il2cvm_operator_kinds> classes{};
  // Filled first so that the gaps between the ranges below, such as 37 to 42 or 57 and 58, are
  // refused as not lowered.
  classes.fill(C::not_lowered);
  for (uint8_t op : {0, 5, 20}) classes[op] = C::conversion;
  classes[3] = C::indirection;
  for (uint8_t op : {6, 13, 14, 15, 16, 17, 19, 79, 83}) classes[op] = C::unsupported;
  classes[8] = C::lvalue_cast;
  classes[9] = C::retype;
  for (uint8_t op : {24, 26, 27, 28, 29, 30, 31}) classes[op] = C::unary;
  for (uint8_t op = 32; op <= 36; ++op) classes[op] = C::binary;
  for (uint8_t op = 43; op <= 56; ++op) classes[op] = C::binary;
  for (uint8_t op = 59; op <= 72; ++op) classes[op] = C::binary;
  classes[73] = classes[74] = C::logical;
  classes[75] = C::comma;
  classes[76] = C::subscript;
  classes[77] = classes[78] = C::field;
  classes[84] = C::conditional;
  classes[85] = C::call;
  return classes;
}

constexpr std::array<C, il2cvm_operator_kinds> kClasses = MakeClasses();

struct CodeRow {
  uint8_t op;
  int32_t code;
};

constexpr CodeRow kUnaryCodes[] = {{3, 3}, {24, 2}, {26, 4}, {27, 5}, {28, 7}, {29, 9}, {30, 6}, {31, 8}};

// The codes do not follow operator order (44 gives 33 but 45 gives 36), so no fixed offset could
// replace the table. Every operator classed as binary or logical needs a row, and so does 75,
// because an assignment of a zero-sized type is turned into a comma before its code is looked up.
constexpr CodeRow kBinaryCodes[] = {
    {32, 1},  {33, 2},  {34, 3},  {35, 4},  {36, 5},  {43, 32}, {44, 33}, {45, 36}, {46, 21}, {47, 22},
    {48, 7},  {49, 8},  {50, 6},  {51, 25}, {52, 26}, {53, 12}, {54, 11}, {55, 28}, {56, 27}, {59, 9},
    {60, 13}, {61, 14}, {62, 15}, {63, 16}, {64, 17}, {65, 23}, {66, 24}, {67, 19}, {68, 20}, {69, 18},
    {70, 34}, {71, 35}, {72, 10}, {73, 29}, {74, 30}, {75, 31}, {76, 37},
};

template <std::size_t N>
int32_t Lookup(const CodeRow (&rows)[N], uint8_t op, int32_t missing) {
  for (const CodeRow& row : rows)
    if (row.op == op) return row.code;
  return missing;
}

}  // namespace

// The bound is checked before indexing, so an operator past the table counts as not lowered.
Il2cvmOperatorClass Il2cvmClassOf(uint8_t op) { return op < il2cvm_operator_kinds ? kClasses[op] : C::not_lowered; }

// The fallback 10 lies outside the table's codes, 2 to 9.
int32_t Il2cvmUnaryCode(uint8_t op) { return Lookup(kUnaryCodes, op, 10); }

// The fallback 0 matches no row, since the codes start at 1.
int32_t Il2cvmBinaryCode(uint8_t op) { return Lookup(kBinaryCodes, op, 0); }
