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
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class GoBasicBlock;
class GoCvm;
class GoDataFlowImpl;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoLoop;
class GoPeephole;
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
  // A store at the end of a block whose value one successor alone reads: it may move on into
  // that successor, or into a block after it that every path from it reaches.
  struct Pending {
    GoRootCvm* store;
    const GoBasicBlock* target;
    // Nothing after the store in its block writes what its value reads.
    bool clean;
    const GoLoop* loop;
    friend bool operator==(const Pending&, const Pending&) = default;
  };
  struct BlockFacts {
    // By variable number.
    std::map<uint32_t, Pending> pending;
    SmallBitSet reads;
    SmallBitSet writes;
    bool singleExpression = false;
    bool done = false;
  };
  // The working sets of one receiving statement.
  struct Receiver {
    GoRootCvm* statement;
    GoAccessRecord* record;
    SmallBitSet candidates;
    SmallBitSet writtenSince;
    SmallBitSet readSince;
    bool changed = false;
  };

  // Answers whether the statement itself went (into its predecessors), and then where the
  // walk goes on.
  bool Receive(GoRootCvm& statement, GoRootCvm*& resume);
  void EnterPending(const GoBasicBlock& block);
  void OfferPending(const GoBasicBlock& block);
  void AddPendingStores(const GoBasicBlock& block, BlockFacts& facts);
  // The variable the statement copies into another, read whole and through at most one conversion.
  const GoIndExprCvm* CopiedLoad(const GoRootCvm& statement) const;
  // The store of v pending at the end of `previous` that may move to the block's one way out:
  // still in place, with a value, not through a volatile pointer, the block not touching x
  // beside it; else null.
  GoRootCvm* MovablePendingStore(const GoBasicBlock& previous, uint32_t x, uint32_t v);
  // A variable forwarded across blocks before ends the pushes of x or v: it is given up.
  bool GiveUpCrossForwarded(uint32_t x, uint32_t v);
  bool PushCopy(Receiver& receiver);
  // The load of v in x = (x & ~m) | ((v << e) & m), with e; null for any other store.
  static const GoIndExprCvm* InsertedLoad(const GoIndExprCvm& store, int32_t& bit);
  bool PushBitInsertion(Receiver& receiver);
  bool ForwardIncoming(Receiver& receiver);
  bool StillPending(const Pending& entry, uint32_t number) const;
  bool MayTrack(uint32_t number) const;
  BlockFacts* Facts(const GoBasicBlock& block);
  void StartCandidates(Receiver& receiver);
  // Passes T when nothing was forwarded from it: the candidates lose what T reads and writes.
  void PassOver(Receiver& receiver, const GoAccessRecord& passed);
  void ZeroUndefinedReads(Receiver& receiver, const GoVar& variable);
  // `crossBlock`: the store is pending from a predecessor.
  bool Forward(Receiver& receiver, GoRootCvm& store, bool crossBlock = false);
  // `resume`: where the walk goes on.
  bool ForwardThroughCopy(Receiver& receiver, GoRootCvm& copy, GoRootCvm*& resume);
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
  // Looked up only, by block number; the pending maps inside are ordered by variable.
  std::unordered_map<int32_t, BlockFacts> facts_;
  std::unordered_map<int32_t, uint32_t> forwardPosition_;
  // Made for the first statement that changed: it simplifies each changed statement again.
  std::unique_ptr<GoPeephole> peephole_;
  // Deleted at the end, so that no address a record is keyed by comes back.
  std::vector<GoCvm*> discarded_;
};
