// Value numbering of one function: every expression gets a number (two nodes with one number
// compute one value) while the walk tracks what each variable holds, and what it learns
// rewrites the IR on the way: constant folding, loads of known constants, stores of the
// value already held, and the identities on equal operands. Volatile accesses are never
// replaced, merged, moved or removed.
#pragma once

#include "compiler_core/optimizer/valuenumber/GoVariableContentTable.h"
#include "compiler_core/optimizer/valuenumber/ValueNumberDictionary.h"

#include <cstdint>
#include <deque>
#include <set>
#include <utility>

class GoConstCvm;
class GoCvm;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoTargetControlAdvanced;

class GoValueNumbering {
public:
  // Mode 0 folds constants only; 1 to 3 also replace loads and apply the identities, and 1
  // and 3 remove stores of the value already held; mode 3 at the high level threads jumps
  // (flag 20), entering each redirection in `threaded`, which the caller keeps across its
  // rounds. Answers whether the IR changed, and no change when a redirection repeats one of an
  // earlier round.
  static bool Run(GoFunction& function, int32_t mode, std::set<std::pair<uint64_t, uint64_t>>* threaded = nullptr);
};

class GoValueNumberImpl {
public:
  GoValueNumberImpl(GoFunction& function, int32_t mode,
                    std::set<std::pair<uint64_t, uint64_t>>* threaded = nullptr);
  ~GoValueNumberImpl();
  GoValueNumberImpl(const GoValueNumberImpl&) = delete;
  GoValueNumberImpl& operator=(const GoValueNumberImpl&) = delete;

  bool Run();
  // Reads in blocks apart take the values they inherit from dominating blocks (global CSE's
  // numbering; see GoVariableContentTable::SetInheritance).
  void InheritAcrossBlocks() { contents_.SetInheritance(true); }
  // Numbers the statement's expression; false when the statement is to go.
  bool ProcessRoot(GoRootCvm* root);
  // Numbers a tree bottom-up, rewriting it on the way: the node now in its place, or null
  // when the statement that holds it is to go (a store of the value already held).
  GoExprCvm* ComputeValueNumber(GoExprCvm* tree);
  // The identities on operands with known numbers; the node now in its place.
  GoExprCvm* SimplifyByValueNumbers(GoExprCvm* node);
  // Replaces by 0 the terms with one number on both sides of an integer sum, difference or
  // (in)equality that cancel there; answers whether it replaced any.
  bool CancelCommonComponents(GoExprCvm* node);

  const ValueNumberDictionary& Dictionary() const { return dictionary_; }

  // What jump threading works with after the walk.
  GoFunction& Function() { return function_; }
  GoSimpleMaker& Maker() { return maker_; }
  ValueNumberDictionary& Numbers() { return dictionary_; }
  const GoVariableContentTable& Contents() const { return contents_; }
  // Keeps a node taken out of the IR (or made for the dictionary's records) until the run ends.
  void Discard(GoCvm* node) { discarded_.push_back(node); }
  // Puts the constant where the condition stands and numbers it.
  void ReplaceCondition(GoExprCvm* condition, GoExprCvm* constant) { Replace(condition, constant); }

private:
  GoExprCvm* Visit(GoExprCvm* node, bool inner);
  GoExprCvm* VisitOperator(GoExprCvm* node);
  GoExprCvm* VisitLoad(GoIndExprCvm* load);
  GoExprCvm* VisitStore(GoIndExprCvm* store, bool inner);
  // Puts `replacement` (a new node) where `node` stands, numbers it and keeps `node` until
  // the run ends.
  GoExprCvm* Replace(GoExprCvm* node, GoExprCvm* replacement);
  // Puts `operand`, numbered already and somewhere below `node`, where `node` stands.
  GoExprCvm* ReplaceByOperand(GoExprCvm* node, GoExprCvm* operand);
  GoExprCvm* FoldConstants(GoExprCvm* node);
  // The rules of an integer operator whose second operand is a constant of the node's type.
  GoExprCvm* SimplifyWithConstant(GoExprCvm* node, const GoConstCvm& constant);
  // Puts 0 where `moved` stands (and where `dropped` stands, when given) and makes the node's
  // first operand (first kind moved * factor).
  void MoveTerm(GoExprCvm* node, GoExprCvm* moved, GoExprCvm* dropped, uint64_t factor, int32_t kind);
  // Folds or numbers again the nodes between each zero (null for none) and `top`.
  void RenumberAbove(GoExprCvm* top, GoExprCvm* const (&zeros)[2]);
  // x & (x & y), x & (x | y), ~a & ~b and the same for or; null when nothing applies.
  GoExprCvm* SimplifyNestedLogic(GoExprCvm* node);
  // a*b + a*c as a*(b + c), the same for a difference, for and, or and exclusive or over one
  // another and for shifts by one count; null when nothing applies.
  // Also (u ± a*b) ± a*c as u ± a*(b ± c).
  GoExprCvm* SimplifyCommonFactor(GoExprCvm* node);
  // `left kind right` with an operand common to the two, factored out, in the place of
  // `place` (the node, or `left` under a sum); null when nothing applies.
  GoExprCvm* FactorOut(GoExprCvm* place, int32_t kind, GoExprCvm* left, GoExprCvm* right);
  // (T)a != 0, -a == 0 and x % 2^k == 0 (and !=) rewritten in place: a != 0, a == 0,
  // (x << (w - k)) == 0;
  // answers whether it rewrote the compare.
  bool SimplifyZeroCompare(GoExprCvm* node);
  // ~a == y and, in the test of a jump closed by a jump, ~a != y on bools rewritten in place:
  // a != y, the second with the two jumps' targets exchanged; answers whether it rewrote.
  bool SimplifyBoolComplement(GoExprCvm* node);
  // (a + c1) + c2 as a + (c1 + c2), for integers and addresses; null when nothing applies.
  GoExprCvm* SimplifyConstantSteps(GoExprCvm* node);
  // ge and lt with a constant at the edge of the other operand's type: decided, or an
  // equality; null when nothing applies.
  GoExprCvm* SimplifyRangeCompare(GoExprCvm* node);
  // The constant in the place of an and whose value the bits it keeps make known; null when
  // they are not known.
  GoExprCvm* MaskedConstant(GoExprCvm* node);
  // The bits of `mask` of the node's value, when the node's constant operations and the
  // numbers of the loads below them make them known (other bits of `value` are 0).
  bool MaskedValue(const GoExprCvm* node, uint64_t mask, uint64_t& value) const;
  // The truth constant in the compare's place (every block's facts may change).
  GoExprCvm* Decided(GoExprCvm* compare, bool holds);
  // `operand kind bound`, with the compare's type and flag, in the compare's place.
  GoExprCvm* Bounded(GoExprCvm* compare, int32_t kind, GoExprCvm* operand, int64_t bound);
  // `operand` (detached) shifted by the constant `count` in the type of `like`.
  GoExprCvm* Shifted(int32_t kind, GoExprCvm* operand, int count, const GoExprCvm* like);
  // x % 2^k of a signed x as x - ((x / 2^k) << k), the division simplified again; x is a
  // plain load, which the copy reads again.
  GoExprCvm* RemainderByShifts(GoExprCvm* node, int exponent);
  // x / 2^k of a signed plain load x as shifts of x biased toward zero, negated for a
  // divisor of -(2^k).
  GoExprCvm* DivisionByShifts(GoExprCvm* node, int exponent, bool negative);
  // Puts x, no plain load, into a new temporary by a store before the statement and a load of
  // the temporary in x's place, so that the shifts read it twice for one evaluation; answers
  // the load, or null where x cannot move ahead of the statement.
  GoExprCvm* DividendInTemporary(GoExprCvm* x);
  // A copy of a numbered tree whose nodes carry the original's numbers.
  GoExprCvm* NumberedCopy(const GoExprCvm* original);
  GoExprCvm* Numbered(GoExprCvm* node);
  // Puts the negation of `operand`, somewhere below `node`, where `node` stands.
  GoExprCvm* Negated(GoExprCvm* node, GoExprCvm* operand);
  GoExprCvm* Constant(int64_t value, GoExprCvm* like);
  // strcmp of two arguments whose characters are known, up to where they differ: the
  // constant in the call's place; null when the call stays.
  GoExprCvm* FoldStringCompare(GoExprCvm* call);
  // After strcpy or memcpy of read-only string data into an array variable: the characters
  // the destination then holds.
  void RecordStringCopy(const GoExprCvm* call);
  void RemoveStatement(GoRootCvm* root);
  // Whether the run ends with jump threading: mode 3, the high level, flag 20.
  bool Threads() const;

  GoFunction& function_;
  GoSimpleMaker& maker_;
  GoTargetControlAdvanced& target_;
  int32_t mode_;
  // The statement being numbered, and whether its tree has effects below its top.
  GoRootCvm* root_ = nullptr;
  bool innerEffects_ = false;
  std::set<std::pair<uint64_t, uint64_t>>* threaded_;
  bool changed_ = false;
  ValueNumberDictionary dictionary_;
  GoVariableContentTable contents_;
  std::deque<GoCvm*> discarded_;
};

// Whether evaluating the tree changes nothing and reads nothing volatile.
bool GoVnIsPure(const GoExprCvm* tree);
// A non-volatile load of a variable through an address that reads nothing else.
bool GoVnIsPlainLoad(const GoExprCvm* node);
// A constant of value 0, whatever its type (a null pointer among them).
bool GoVnIsZeroConstant(const GoExprCvm* node);
