// The optimizer's output of one function: the last rewrites of its IR, then its statements
// rebuilt as code-generator trees through the back end's tree factory, in one forest (or two,
// when a thunk call is split off into a wrapper function). The caller hands each forest to the
// back end with the thunk targets that were met while it was built.
#pragma once

#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/optimizer/output/GoOutputCallRewriting.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class BeCvm;
class BeCvmFactory;
class BeCvmForest;
class BeInput;
class BeLocation;
class BeLocationSet;
class GoAsmCvm;
class GoCallCvm;
class GoExprCvm;
class GoVarAddrCvm;
class GoFunctionImpl;
class GoIndExprCvm;
class GoLabelCvm;
class GoOptimizeSettings;
class GoRootCvm;
struct GoTailCallRecord;
class GoThunkCallCvm;
class GoVar;
class DiBlock;
class DiSourcePosition;
class DiStatement;
class PaSymbol;

// One built forest, the targets of the thunk calls it holds and the inline assembler
// statements its trees refer to (kept until the forest is generated).
struct GoOutputForest {
  BeCvmForest* forest = nullptr;
  std::vector<PaSymbol*> thunkTargets;
  std::vector<std::unique_ptr<InlineAsmStatement>> asmStatements;
};

// Whether an expression of the kind has a tree (the output stops on the others).
bool GoOutputMapsExpressionKind(int32_t kind);
// A compare whose reversed flag is still set on a floating type, which the output accepts only
// where the program allows it.
bool GoIsReversedFloatingCompare(const GoExprCvm& node);

// The variable or its symbol's type is volatile: never a register, always kept.
bool GoIsVolatileVariable(const GoVar& variable);

class GoOutput {
public:
  // The flags are the function's settings flags 8 (register variables), 9 (no debug location
  // sets, parameters only where live) and 34 (relaxed floating point).
  GoOutput(BeCvmFactory& factory, BeInput& backEnd, bool flag8, bool flag9, bool flag34, GoFunctionImpl& function,
           const GoOptimizeSettings& settings);
  ~GoOutput();
  GoOutput(const GoOutput&) = delete;
  GoOutput& operator=(const GoOutput&) = delete;

  // The pre-passes, then the forests: the function's own first, its thunk wrapper's second.
  std::vector<GoOutputForest> Run();
  // `main` false builds the thunk wrapper; null when there is nothing to build.
  BeCvmForest* BuildForest(bool main);

  // In the statement, the first thunk call (in pre-order) becomes `replacement` and is destroyed.
  static void ReplaceThunkCall(GoRootCvm& tree, GoExprCvm* replacement);

  // The tree of one statement, or null when it gives none.
  BeCvm* BuildTree(GoRootCvm& root);
  // The tree of one expression; null for a null node.
  BeCvm* BuildExpr(GoExprCvm* node);
  // The code-generator label of an optimizer label, made on first use.
  BeCvm* LabelFor(GoRootCvm* label);
  BeLocation* LocationFor(GoVar* variable);
  // The locations of the variables numbered in the set, cached per set.
  BeLocationSet* LocationSet(const SmallBitSet& numbers);
  // The set a memory access may touch.
  BeLocationSet* AccessLocations(const GoIndExprCvm& access);
  // The locations of a variable, of its parts and of the variables that enclose it.
  BeLocationSet* EnclosingLocations(const GoVar& variable);
  // The address of a variable; a part's is its whole's plus the part's offset.
  BeCvm* VariableAddress(const GoVarAddrCvm& address, int32_t op);
  // The variables visible at a debug step; empty with flag 9 or without a step.
  BeLocationSet* StepLocations(const DiStatement* step);

private:
  // The roots a forest is built from, in order: `leading`, the function's roots from `first` up
  // to `stop` (null: to the end), then `trailing`; the two are made for the forest alone.
  struct ForestRoots {
    std::unique_ptr<GoRootCvm> leading;
    GoRootCvm* first = nullptr;
    GoRootCvm* stop = nullptr;
    std::unique_ptr<GoRootCvm> trailing;
  };
  // The thunk's arguments that are not plain loads are stored into the parameters they stand
  // for, before the call, and the call passes the parameters.
  void PinThunkArguments(GoRootCvm& root, GoCallCvm& call);
  // The function's own part of a function split at its thunk call: the statements before the
  // call, then a return of the same call made to the wrapper.
  void SplitBeforeThunk(const GoTailCallRecord& thunk, ForestRoots& roots);
  // The wrapper's part: the thunk's statement and what follows; when the call is not in tail
  // position, the wrapper takes the call's result as its parameter 0 in `temporary`.
  void SplitAtThunk(const GoTailCallRecord& thunk, ForestRoots& roots, GoVar*& temporary);
  void AddStatement(GoRootCvm& root);
  BeCvm* BuildCall(GoCallCvm& call, BeCvm* callee, BeCvm* arguments);
  // The statement record and its operand chain, operand 0 at the head.
  BeCvm* BuildAsm(GoAsmCvm& node);
  void SetUpParameters();
  // Nothing reads the parameter's value, nor that of any part of it, before it is written; known
  // only from a data flow that is current.
  bool DeadOnEntry(const GoVar& parameter) const;
  // The locations of every named variable of the function that an access through an
  // unknown address, or a call, may reach.
  BeLocationSet* ReachableLocations();
  // The numbers of the variables of the block (and, for the function's block, its parameters)
  // declared before the position.
  SmallBitSet OwnVisible(const DiBlock& block, const DiSourcePosition& position) const;
  // What the enclosing blocks of an inner block contribute where it starts.
  const SmallBitSet& EnclosingVisible(const DiBlock& block);

  BeCvmFactory& factory_;
  BeInput& backEnd_;
  GoFunctionImpl& function_;
  const GoOptimizeSettings& settings_;
  bool flag8_;
  bool flag9_;
  bool flag34_;
  std::map<const GoRootCvm*, BeCvm*> labels_;
  std::map<const GoVar*, BeLocation*> locations_;
  std::map<SmallBitSet, BeLocationSet*> stepSets_;
  // Looked up by block, never walked.
  std::map<const DiBlock*, SmallBitSet> scopeCache_;
  BeLocationSet* emptySet_ = nullptr;
  BeLocationSet* reachable_ = nullptr;
  // Made for the wrapper by the function's own forest, taken by the wrapper's.
  PaSymbol* wrapper_ = nullptr;
  std::vector<PaSymbol*> thunkTargets_;
  std::vector<std::unique_ptr<InlineAsmStatement>> asmStatements_;
  // Filled by the call rewriting: the named constant objects and the calls it made.
  GoConstantMap constants_;
  GoCallSetMap callSets_;
};
