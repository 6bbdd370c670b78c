// Small node, type and mask utilities the optimizer's analyses and passes share, and the
// question object through which a target asks about the routine being optimized.
#pragma once

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"

#include <cstdint>

class GoCmpCvm;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoVar;
class PaSymbol;
class PaType;
class SsValue;

// Turns a compare into its negation in place: greater/less-or-equal, less/greater-or-equal,
// equal/not-equal. An ordered floating compare's reversed mark toggles too: with a NaN operand
// its negation is not the complementary relation, so the output turns the jump around instead
// of branching on the relation the mark stands against.
void GoNegateCompare(GoCmpCvm& node);

bool GoIsBoolType(PaType* type);
// Aggregates compare unqualified; bools only match bools; other types by their type codes.
bool GoSameType(PaType* a, PaType* b);
// How b relates to a: 0 the same; integers 1 equal width, 2 (a signed) or 3 (a unsigned)
// when a is narrower, 4 when a is wider; integer a with pointer b 7 (signed) or 8, with
// floating b 5 (signed) or 6; two pointers 9; floating a with integer b 10; otherwise 11.
int32_t GoTypesCompatible(PaType* a, PaType* b);
// Whether the access touches only part of the variable. Reading the whole variable at
// offset 0 is never partial unless the variable is reached through a pointer; an address
// the access cannot tie to another variable is partial, as is an offset into the variable
// itself; through an enclosing variable, the access must cover the type (exactly, for an
// array).
bool GoIsPartialAccessOf(const GoIndExprCvm& access, const GoVar& variable);
// The variable a non-volatile access reads or writes whole through the variable's own address;
// null for any other access.
const GoVar* GoPlainWholeVariable(const GoIndExprCvm& access);
// Whether the statement is a plain store to the variable or the variable's phi; the second
// form also asks that the store or the phi's access be at the offset.
bool GoRootDefines(const GoRootCvm& root, const GoVar& variable);
bool GoRootDefinesAt(const GoRootCvm& root, const GoVar& variable, int32_t offset);
// Whether the value ends up, through negations, additions, subtractions, multiplications,
// left shifts and conversions all as wide as the type, as the offset of an address-plus-
// offset whose pointer indexes with that width: such a value can be computed in the index
// width without widening.
bool GoIsIndexWidthUse(const GoExprCvm& node, PaType* type);
// Whether a value of pointer type from, seen as pointer type to, reaches its data as volatile
// where it did not: every access through it changes kind, so such a conversion must stay.
bool GoAddsVolatilePointee(PaType* to, PaType* from);
// Both pointers, a to an array whose elements are what b points to.
bool GoPointerToArrayMatches(PaType* a, PaType* b);

// 2^w - 1, the bits of a value w bits wide; all ones from 64 on, none for 0.
constexpr uint64_t GoBitWidthMask(int32_t width) {
  return width <= 0 ? 0 : width >= 64 ? ~uint64_t{0} : (uint64_t{1} << width) - 1;
}
// k for a value 2^k-1 (1-64), 0 for any other value.
int32_t GoMaskKind(uint32_t low, uint32_t high);
// The index of the highest set bit, -1 for 0.
int32_t GoHighestBit(uint32_t low, uint32_t high);
// The smallest 2^k-1 covering every set bit of the value.
uint64_t GoMaskCover(uint64_t value);
int64_t GoValueToInt64(const SsValue& value);
// Output kinds 3, 4 and 6, and 5, as the classes 0, 1 and 2.
int32_t GoOutputKindClass(int32_t kind);

// The target's questions about the routine being optimized; the questions a phase can answer
// are answered by that phase's subclass, the others stop the compiler.
class GoCvmAdapterQuery {
public:
  explicit GoCvmAdapterQuery(const GoFunction& function) : function_(&function) {}
  virtual ~GoCvmAdapterQuery() = default;
  virtual PaSymbol* FunctionSymbol() const;
  virtual int32_t Goal() const;
  virtual int32_t Level() const;
  // Whether the node is one whose address expressions global CSE tracks.
  virtual bool IsTrackedNode(GoCvmAdapter node) const;
  // Whether the program rewrites pointer additions for CSE (program-wide flag 14).
  virtual bool IsFlag14Enabled() const;
  // About a conditional: its condition and its two values.
  virtual bool IsBooleanSelect(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                               uint8_t* invert) const;
  virtual bool IsMinimum(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse) const;
  virtual bool IsMaximum(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse) const;
  virtual bool IsAbsolute(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse, int32_t* which) const;
  virtual bool IsAbsoluteDifference(GoCvmAdapter condition, GoCvmAdapter onTrue, GoCvmAdapter onFalse,
                                    uint8_t* negated) const;
  // About a boolean value or test.
  virtual int32_t LargestShiftCount(GoCvmAdapter expression) const;

private:
  const GoFunction* function_;
};
