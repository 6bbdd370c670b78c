// The rules of canonicalisation, one value per entry-point call: statements and their forms
// (GoCanonicalRoots.cpp), expressions by kind (GoCanonicalExpr.cpp), compound assignments and
// increments (GoCanonicalAssign.cpp), temporaries and conversions (GoCanonicalTemporaries.cpp),
// the constant rules (GoCanonicalConstant.cpp), tests and conditional control flow
// (GoCanonicalTests.cpp, GoCanonicalConditionals.cpp) and bit-fields
// (GoCanonicalBitFields.cpp). Every rule takes a detached node and answers the node that
// stands in its place; nodes it replaces go to the state's disposal.
#pragma once

#include "compiler_core/optimizer/canonical/GoCanonicalState.h"

#include <cstdint>

class GoConstCvm;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoJumpCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;
class GoTargetSettingsImpl;
class GoVarAddrCvm;
class PaType;

// The two modes of the constant rules: a pointer addition of zero stays only in the first.
inline constexpr int32_t go_constant_mode_keep = 59;
inline constexpr int32_t go_constant_mode_any = 96;

class GoCanonicalizeImpl {
public:
  using State = GoCanonicalState;

  // `splitRemainder` is set only for the whole-function pass.
  GoCanonicalizeImpl(GoFunction& function, GoTargetSettingsImpl* settings, bool splitRemainder);

  // Statements.
  // Canonicalises the roots from `first` on, up to (not including) `stop`, which the walk
  // never removes.
  void Block(GoRootCvm* first, GoRootCvm* stop);
  GoRootCvm* Root(GoRootCvm* root, State& state);
  // An expression whose value is not used; null when nothing of it stays.
  GoExprCvm* Statement(GoExprCvm* e, State& state);

  // Expressions.
  GoExprCvm* Expr(GoExprCvm* e, bool used, State& state);
  GoExprCvm* CheckConstant(GoExprCvm* e, State& state, int32_t mode);

  // Tests and conditional control flow.
  GoExprCvm* Test(GoExprCvm* e, State& state);
  GoExprCvm* Comparison(GoExprCvm* test, State& state);
  GoExprCvm* NegateTest(GoExprCvm* test, State& state);
  // For x == c or x != c with c 0 or 1: the test it comes to and whether to negate it.
  bool SimplifyEquality(GoExprCvm* x, GoExprCvm* c, State& state, GoExprCvm** test, bool* negate);
  GoExprCvm* TestToValue(GoExprCvm* test, PaType* type);
  // The load of a temporary holding the value of cond ? a : b; null for void.
  GoExprCvm* Conditional(GoExprCvm* conditional, PaType* type, State& state);
  // The same with the values stored through `destination` (null: the values are statements).
  GoExprCvm* LowerConditional(GoExprCvm* conditional, PaType* type, GoExprCvm* destination,
                              const GoIndExprCvm* reference, State& state);
  GoRootCvm* SplitOrJump(GoJumpCvm* jump, State& state);
  GoRootCvm* SplitAndJump(GoJumpCvm* jump, State& state);

  // Temporaries, loads, stores and conversions shared by the rules.
  GoVarAddrCvm* NewTemporary(GoExprCvm* value, PaType* type, State& state, const GoIndExprCvm* reference,
                             uint32_t creation = 0);
  GoExprCvm* TemporaryLoad(GoExprCvm* value, PaType* type, State& state, const GoIndExprCvm* reference);
  GoVarAddrCvm* LoadToTemporary(GoExprCvm* address, PaType* type, State& state, const GoIndExprCvm* reference,
                                uint16_t width);
  GoExprCvm* StoreFromTemporary(GoExprCvm* address, GoVarAddrCvm* temporary, PaType* type, State& state,
                                const GoIndExprCvm* reference, uint16_t width);
  // A load recorded as a read, and a store recorded as a write.
  GoExprCvm* Load(PaType* type, GoExprCvm* address, const GoIndExprCvm* reference, uint16_t width, State& state);
  GoExprCvm* Store(PaType* type, GoExprCvm* address, GoExprCvm* value, const GoIndExprCvm* reference,
                   uint16_t width, State& state);
  // One conversion stripped, then a conversion to `type` when the type differs.
  GoExprCvm* ConvertTo(GoExprCvm* e, PaType* type, State& state);
  // A conversion to `type` under the constant rules.
  GoExprCvm* Convert(GoExprCvm* e, PaType* type, State& state);
  // A binary node of the kind typed by its first operand, under the constant rules in `mode`.
  GoExprCvm* Binary(int32_t kind, GoExprCvm* a, GoExprCvm* b, State& state, int32_t mode = go_constant_mode_any);
  GoConstCvm* GetIncrement(const GoExprCvm* node);
  static int32_t SimplifyOperator(int32_t kind);
  static PaType* CommonType(PaType* a, PaType* b);
  static bool NeedsConversion(PaType* a, PaType* b);

  GoSimpleMaker& Maker() const { return maker_; }
  GoTargetControlAdvanced& Target() const { return target_; }
  GoFunction& Function() const { return function_; }

private:
  // Canonicalises the operand at `position` (1 or 2) of `parent` as a used value in place.
  GoExprCvm* Operand(GoExprCvm* parent, int position, State& state);
  GoExprCvm* Call(GoExprCvm* e, bool used, State& state);
  GoExprCvm* LoadRule(GoExprCvm* e, State& state);
  GoExprCvm* StoreRule(GoExprCvm* e, bool used, State& state);
  GoExprCvm* Remainder(GoExprCvm* e, State& state);
  GoExprCvm* ShiftRight(GoExprCvm* e, State& state);
  GoExprCvm* ShiftLeft(GoExprCvm* e, State& state);
  GoExprCvm* Conversion(GoExprCvm* e, State& state);
  GoExprCvm* LogicalNot(GoExprCvm* e, State& state);
  GoExprCvm* NotBitTest(GoExprCvm* compare, GoExprCvm* replaced, State& state);
  GoExprCvm* CompoundAssignment(GoExprCvm* e, bool used, State& state);
  GoExprCvm* ShiftOrPointerAssignment(GoExprCvm* e, bool used, State& state);
  GoExprCvm* IncrementUsed(GoExprCvm* e, State& state);
  GoExprCvm* Increment(GoExprCvm* e, bool used, State& state);
  // The old value of an update through `address`: a load, or the load of a copy when the
  // object is volatile.
  GoExprCvm* OldValue(GoExprCvm* address, PaType* type, const GoIndExprCvm* reference, State& state);
  // The new value of an update stored through `address`, or kept in a temporary when used.
  GoExprCvm* FinishUpdate(GoExprCvm* address, GoExprCvm* value, PaType* type, const GoIndExprCvm* reference,
                          bool used, State& state);
  GoExprCvm* PointerMinus(GoExprCvm* e, State& state);
  GoExprCvm* Sequence(GoExprCvm* e, bool used, State& state);
  GoExprCvm* MemberAddress(GoExprCvm* e, State& state);
  GoExprCvm* StatementExpression(GoExprCvm* e, bool used, State& state);
  GoExprCvm* BitField(GoExprCvm* e, bool used, State& state);
  // The left-deep chains of plain operators, without recursion.
  GoExprCvm* OperatorChain(GoExprCvm* e, State& state);
  void StoredCallOperands(GoExprCvm* store, State& state);
  GoExprCvm* CallJumpStep(GoExprCvm* result, State& state);

  GoFunction& function_;
  GoTargetSettingsImpl* settings_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced& target_;
  bool splitRemainder_;
};

// Whether the node is an integer constant of the value.
bool GoIsConstantOf(const GoExprCvm* node, int64_t value);
// An integer constant's value read in its own type's width and signedness.
int64_t GoSignedValue(const GoConstCvm* constant);
// Bits read as a value of the type: cut to its width, sign-extended when it is signed.
int64_t GoValueInType(uint64_t bits, PaType* type);
// An integer constant's bits within its type's width.
uint64_t GoWidthBits(const GoConstCvm* constant);
bool GoIsIntegerType(PaType* type);
// The width of the type in bits.
int32_t GoBitsOf(PaType* type);
// The type of shift counts; `otherwise` where the target names none.
PaType* GoShiftCountType(PaType* otherwise);
// A variable address through which the access reaches the variable itself.
bool GoIsDirectVariableAddress(const GoExprCvm* node);
// A direct variable address of a compiler temporary.
bool GoIsTemporaryAddress(const GoExprCvm* node);
