// Jump threading at the end of a value-numbering run: what the numbers and the dominating
// tests say decides conditional jumps whose outcome is fixed, and a jump into a block that only
// tests (after at most two harmless stores) goes straight to the side the test takes on that
// path. Decisions are collected as transformers with their outcome and applied together after
// the walk; nothing here decides a test that reads volatile memory or calls.
#pragma once

#include "compiler_core/optimizer/valuenumber/GoJumpTransformers.h"

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class GoBasicBlock;
class GoCmpCvm;
class GoConstCvm;
class GoExprCvm;
class GoJumpCvm;
class GoLoop;
struct GoLoopTestRecord;
class GoRootCvm;
class GoSwitchCvm;
class GoValueNumberImpl;
class PaType;

// The redirections applied so far in one set of value-numbering rounds.
using GoThreadedJumps = std::set<std::pair<uint64_t, uint64_t>>;

class GoJumpThreading {
public:
  GoJumpThreading(GoValueNumberImpl& pass, GoThreadedJumps* threaded);
  ~GoJumpThreading();
  GoJumpThreading(const GoJumpThreading&) = delete;
  GoJumpThreading& operator=(const GoJumpThreading&) = delete;

  // Decides and applies; answers whether the run is to report a change (no change when a
  // redirection repeats one made in an earlier round). `changed` says whether the walk changed
  // the IR.
  bool Run(bool changed);

  void ThreadBlock(GoBasicBlock* block);
  // if (c) y = a; else y = b; after if (c) x = a; else x = b; with x unchanged: y = x, no
  // second branch. Answers whether it rewrote.
  bool MergeStoreDiamond(GoBasicBlock* block);
  // For the speed goal: moves the switch of a state machine to the head of its loop, with a
  // copy of the path from the header to it for every case; answers whether it rewrote one.
  bool ThreadSwitchLoops();
  // For the speed goal: copies the test of each loop whose header is its only exit to the
  // loop's latch; answers whether it copied one.
  bool CopyLoopTests();
  // Queues the decision when one is found; answers whether it did.
  bool DecideCompare(GoBasicBlock* block, uint32_t first, PaType* type, uint32_t second, int32_t kind,
                     GoValueNumberJumpTransformer* transformer);

  // Queues a decided transformer (which the lists then own) unless a redirector expects the
  // other outcome; answers whether it queued.
  bool Queue(GoValueNumberJumpTransformer* transformer, int32_t outcome, bool switchCase = false);
  GoValueNumberImpl& Pass() { return pass_; }

private:
  using Copies = std::vector<const GoRootCvm*>;
  void FollowJump(GoJumpCvm* jump, GoRootCvm* label, Copies copies, std::set<uint64_t>& visited);
  void FollowTest(GoJumpCvm* jump, const GoRootCvm* test, const GoRootCvm* closing, const Copies& copies,
                  std::set<uint64_t>& visited);
  void FollowSwitch(GoJumpCvm* jump, const GoSwitchCvm& selector, const Copies& copies);
  void FollowConvergingTest(GoJumpCvm* jump, GoRootCvm* first, GoRootCvm* second, const Copies& copies,
                            std::set<uint64_t>& visited);
  // Whether the block may be entered by the walk; marks its label visited.
  bool Enter(const GoRootCvm* label, std::set<uint64_t>& visited) const;
  // The operand's number at the end of the source jump's block; 0 when it is not known there.
  uint32_t NumberAtSource(const GoExprCvm* operand, const GoJumpCvm* source) const;
  // The passed-over statements, cloned, when each is harmless for the tree `tested`.
  bool CloneHarmless(const Copies& copies, const GoExprCvm* tested, std::vector<GoRootCvm*>& clones);
  bool DecideByDominators(GoBasicBlock* block, uint32_t first, PaType* type, uint32_t second, int32_t kind,
                          GoValueNumberJumpTransformer* transformer);
  bool DecideByValueSet(uint32_t first, PaType* type, uint32_t second, int32_t kind,
                        GoValueNumberJumpTransformer* transformer);
  // The constants the number may stand for: itself when it is one, the values its variable
  // came in with when it is an entry value; empty otherwise.
  std::vector<const GoConstCvm*> Candidates(uint32_t number, PaType* type) const;
  bool ThreadSwitchLoop(GoBasicBlock* block);
  // Threads the ways back that bring a state the path leaves the loop on; true when that
  // changed the function.
  bool ThreadLeavingWays(const std::vector<GoBasicBlock*>& path, const GoIndExprCvm& state);
  // Behind the switch's block, one copy of the path per target, whose switch is a jump to
  // the target; the switch then goes to the copies.
  void CopyPathPerTarget(const std::vector<GoBasicBlock*>& path, const std::vector<GoRootCvm*>& targets);
  bool LoopTest(const GoLoop& loop, GoLoopTestRecord& record);
  void ApplyLoopTest(GoLoopTestRecord& record);
  // Applies a list; answers whether an out pair was non-null and whether one repeated.
  void Apply(std::vector<std::pair<GoValueNumberJumpTransformer*, int32_t>>& list, bool& redirected, bool& repeated);

  GoValueNumberImpl& pass_;
  GoThreadedJumps* threaded_;
  // Redirections to a switch case, and every other decision.
  std::vector<std::pair<GoValueNumberJumpTransformer*, int32_t>> cases_;
  std::vector<std::pair<GoValueNumberJumpTransformer*, int32_t>> decided_;
  bool applied_ = false;
  // Threading ahead of a switch-loop rewrite undid an earlier redirection.
  bool reversed_ = false;
};
