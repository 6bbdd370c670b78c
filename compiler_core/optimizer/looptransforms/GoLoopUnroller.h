// Unrolling of one loop: its shape and exit test recognised, the target's unroll controller
// asked how far to go, a #pragma unroll factor honoured, and the body replicated; the loop
// with a constant trip count is unrolled fully or by a factor dividing its trip count, one
// with a count known only at run time gets a remainder loop in front of a main loop of 2 or 4
// bodies, and a loop known to run at most once loses its back edges.
#pragma once

#include "compiler_core/optimizer/looptransforms/UnrollCopier.h"
#include "compiler_core/optimizer/makers/GoUnrollMaker.h"

#include <cstdint>
#include <memory>
#include <vector>

class GoBasicBlock;
class GoExprCvm;
class GoJumpCvm;
class GoLoop;
class GoLoopInfo;
class GoLoopOptimizerState;
class GoRootCvm;
class GoUnrollController;
class GoVar;
class GoVarAddrCvm;

class GoLoopUnroller {
public:
  GoLoopUnroller(GoLoopOptimizerState& state, GoLoop* loop, GoLoopInfo& info);
  ~GoLoopUnroller();

  void Run();
  // Answers true when done (a copy made, or nothing needed).
  bool Replicate(GoBasicBlock* header, int32_t copies, bool topTested, uint64_t trips, bool split);
  // Copies the first iteration, exit test and all, in front of a recognised loop without a
  // constant trip count whose body weighs at most `budget` and that the unroll controller
  // would unroll by more than one copy; answers whether it did.
  bool PeelFirst(int32_t budget);

protected:
  enum class Shape { abandoned, unrecognised, unentered, recognised };
  // Finds the exit test and the back edge. An abandoned shape ends the attempt; an
  // unrecognised one is not unrolled but may still run at most once; an unentered one has
  // its exit test and back edge found but may not run its first trip.
  Shape RecogniseShape(bool* topTested);
  // Unrolls a recognised loop by its trip count; true ends the attempt (unrolled, or given up
  // under the size goal).
  bool UnrollCounted(bool topTested);
  // The factor 2^k for a trip count known at run time, and the unrolling; true when done.
  // `onlyReadingAhead` declines a loop without a load to read ahead (a constant count takes
  // this form only for them).
  bool UnrollRuntime(const GoExprCvm* count, bool topTested, bool onlyReadingAhead = false);
  // The factor from the controller, the pragma and the trip bound, and the unrolling; true when
  // done. The loads to read ahead are found already.
  bool UnrollCountedRounds(const GoExprCvm* count, bool topTested);
  // Counts the trip count down in temporaries: count mod 2^k single bodies, then rounds of 2^k.
  // A bottom-tested loop not known to go on after its first body passes the test that decides it.
  void UnrollWithRemainder(GoExprCvm* count, GoJumpCvm* entry, int32_t k, bool topTested, GoExprCvm* entryTest);
  // A loop whose trip bound says that it takes no back edge (bound 0), or none after its
  // first run when the header's first statement is the exit test (bound 1): each back edge
  // goes to the exit, and the exit test gets a constant where its outcome is known.
  void RemoveBackEdges();
  // 1: the header's first statement is the exit test (the body runs at most once with a bound
  // of 1); 0 and 2: the loop runs to its exit test once with a bound of 0; -1: no exit that
  // the trip bound speaks of. Sets the exit test and the exit jump.
  int32_t ClassifyExit();
  // Whether every jump to the header from inside the loop is a collected back edge.
  bool BackEdgesComplete() const;
  void RemoveBackEdge(bool keep, GoJumpCvm* jump);
  // Exchanges the targets of the exit test and the jump after it, negating its compare, when
  // the final jump is the one that leaves.
  void Normalise();
  bool CollectBlocks();
  bool AcceptBody();
  bool AcceptBlock(GoBasicBlock* block);
  bool AccountExpression(const GoExprCvm* node);
  // A test v >> w/2 == 0 on the way out tracks v; stores of narrow values to it are counted.
  void NoteShiftTest(const GoExprCvm* condition, GoBasicBlock* block);
  bool IsNarrowValue(const GoExprCvm* e) const;
  // The number of copies for a pragma factor; the split is set when one iteration goes in front.
  int32_t PragmaCopies(uint32_t factor, uint64_t trips, bool topTested, bool* split);
  // The weight of the body's blocks; one of only tests and jumps weighs 0.
  int32_t BodyWeight() const;
  // Copies of the body without its exit test, with fresh per-iteration variables.
  UnrollCopyArgs BodyCopyArgs();
  // The plain jump into the loop at the header's label, or null.
  GoJumpCvm* EntryJump(GoBasicBlock* header) const;
  // One body copy behind the entry's block, entered in the header's place and going on to
  // the header.
  void CopyInFront(UnrollCopier& copier, GoJumpCvm* entry, bool keepExitTest);
  bool InLoop(const GoBasicBlock* block) const;
  GoBasicBlock* BackEdgeBlock() const;

  // A load read a round ahead: its temporary holds what the next round's load reads.
  struct Promotion {
    // The body's load; once promoted, the detached original that each read ahead copies.
    GoExprCvm* load = nullptr;
    // The step p = p + c of the pointer the load reads through, which moves along with the
    // read ahead; null when the step stays in the body.
    GoRootCvm* step = nullptr;
    GoVarAddrCvm* temporary = nullptr;
  };
  // The loads of a top-tested loop of one straight body block that may be read a round ahead,
  // as many as the controller allows.
  void FindPromotions(bool topTested);
  // Pairs the step of the pointer a load reads through when nothing else in the body reads it.
  void PairStep(Promotion& promotion, const std::vector<GoRootCvm*>& statements) const;
  // Each load of the body reads its temporary; the paired steps leave the body.
  void PromoteLoads();
  // Reads each promoted location into its temporary, and steps its pointer, before `before`.
  void EmitPromotionCopies(GoRootCvm* before);

  GoLoopOptimizerState& state_;
  GoFunction& function_;
  GoLoop* loop_;
  GoLoopInfo& info_;
  std::unique_ptr<GoUnrollController> controller_;
  GoJumpCvm* backEdge_ = nullptr;
  // The conditional jump that leaves (once normalised); the one return to the header.
  GoJumpCvm* exitTest_ = nullptr;
  // The jump that leaves the loop: the exit test, or the final jump after it.
  GoJumpCvm* exitJump_ = nullptr;
  // The exit test's pair still has the final jump leaving; exchanged before the first change.
  bool normalise_ = false;
  std::vector<GoBasicBlock*> blocks_;
  std::vector<GoRootCvm*> exitLabels_;
  std::vector<GoJumpCvm*> backEdges_;
  bool pragma_ = false;
  const GoVar* shiftVariable_ = nullptr;
  int32_t shiftStores_ = 0;
  int32_t branches_ = 0;
  uint32_t shiftWidth_ = 0;
  GoVariableMap variables_;
  std::vector<Promotion> promotions_;
};

// A store of an addition of a constant to a load of the address it stores to.
bool GoUnrollerInductionUpdate(const GoExprCvm* store);

// The per-loop entry of the unrolling pass.
void GoUnrollLoop(GoLoop* loop, GoLoopInfo& info, GoLoopOptimizerState& state);
