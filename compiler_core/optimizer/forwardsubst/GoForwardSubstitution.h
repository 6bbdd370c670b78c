// Forward substitution: a value stored into a variable only to be read once soon after, in the
// same block, is written straight into the reading statement and the store goes. The pass
// works block by block from each block's end, with the per-statement read and write sets of
// the root access records; it never moves a call, an inline assembly statement or a volatile
// access.
#pragma once

#include "compiler_core/optimizer/rootaccess/GoAccessSets.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/util/SmallBitSet.h"

#include <cstdint>
#include <vector>

class GoBasicBlock;
class GoCvm;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoRootCvm;
class GoSimpleMaker;
class GoVar;

class GoForwardSubstitution {
public:
  // Repetitions are capped: a variable that keeps coming back refused stops being retried.
  static constexpr int32_t kRepetitionLimit = 8;

  // One repetition over every block; needs a current data flow. Answers whether another
  // repetition may forward what this one had to refuse.
  static bool RunRepetition(GoFunction& function);
};

class GoForwardSubstitutionImpl {
public:
  explicit GoForwardSubstitutionImpl(GoFunction& function);
  ~GoForwardSubstitutionImpl();

  void RunBlock(GoBasicBlock& block);
  bool WantsRepetition() const { return wantsRepetition_; }

private:
  // The working sets of one receiving statement.
  struct Receiver {
    GoRootCvm* statement;
    GoAccessRecord* record;
    SmallBitSet candidates;
    SmallBitSet writtenSince;
    SmallBitSet readSince;
    bool changed = false;
  };

  void Receive(GoRootCvm& statement);
  void StartCandidates(Receiver& receiver);
  // Passes T when nothing was forwarded from it: the candidates lose what T reads and writes.
  void PassOver(Receiver& receiver, const GoAccessRecord& passed);
  void ZeroUndefinedReads(Receiver& receiver, const GoVar& variable);
  bool Forward(Receiver& receiver, GoRootCvm& store);
  bool Admitted(const GoVar& variable, const GoRootCvm& store, const GoRootCvm* receiver);
  bool PostIncrementGuard(const GoRootCvm& store, const GoVar& variable) const;
  bool TypesFit(const std::vector<const GoIndExprCvm*>& uses, const GoExprCvm& value) const;
  void AddCandidates(Receiver& receiver, const SmallBitSet& reads);
  bool Candidate(uint32_t number) const;
  void Delete(GoRootCvm& statement);
  // The store a root expression makes and its value, or null.
  static GoIndExprCvm* StoreOf(GoRootCvm& root);
  static const GoIndExprCvm* StoreOf(const GoRootCvm& root) { return StoreOf(const_cast<GoRootCvm&>(root)); }
  static const GoExprCvm* StoreValue(const GoRootCvm& root);
  static uint32_t NumberOf(const GoVar& variable) { return static_cast<uint32_t>(variable.Number()); }

  GoFunction& function_;
  GoDataFlowImpl& flow_;
  GoSimpleMaker& maker_;
  GoAccessSets sets_;
  uint32_t anyMemory_;
  bool highLevel_;
  SmallBitSet excluded_;
  SmallBitSet below_;
  SmallBitSet forwarded_;
  SmallBitSet crossForwarded_;
  SmallBitSet givenUp_;
  bool wantsRepetition_ = false;
  // Deleted at the end, so that no address a record is keyed by comes back.
  std::vector<GoCvm*> discarded_;
};
