// Induction-variable elimination of one loop: expressions that move in step with a loop
// counter (array addresses, scaled counters) become variables set once before the loop and
// advanced in the latch, and the exit test may become a test of a down counter. The
// preparing step in the middle of the loop optimizer replaces only symbolic candidates of
// innermost loops; the final step replaces all of them and the exit test.
#pragma once

#include "compiler_core/optimizer/loops/GoLinearForm.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

class GoBasicBlock;
class GoCanonicalize;
class GoCmpCvm;
class GoExprCvm;
class GoFunction;
class GoIndExprCvm;
class GoJumpCvm;
class GoLoop;
class GoLoopCounter;
class GoLoopInfo;
class GoLoopOptimizerState;
class GoMakerBase;
class GoRootCvm;
class GoVarAddrCvm;
class PaType;

struct GoInductionCandidate {
  GoExprCvm* subject = nullptr;
  // The value at loop entry, shifted by the request's offset; owned until materialised.
  GoExprCvm* start = nullptr;
  GoInductionCandidate* left = nullptr;
  GoInductionCandidate* right = nullptr;
  GoLinearForm form;
  uint32_t number = 0;
  // The start reads a counter whose phi lies in this very loop.
  bool flag = false;
};

struct GoInductionRequest {
  GoLoopCounter* counter = nullptr;
  int64_t factor = 1;
  const GoExprCvm* symbolicFactor = nullptr;
  const uint32_t* key = nullptr;
  int64_t offset = 0;
  GoInductionCandidate* candidate = nullptr;
};

// The order of the requests: by counter, factor, symbolic factor, step key, offset (zero
// first; for pointers the larger element first, then smaller offsets), candidate number.
struct GoInductionRequestLess {
  bool operator()(const GoInductionRequest& a, const GoInductionRequest& b) const;
};

// Whether an expression is worth a variable of its own.
bool GoInductionWorthwhile(const GoExprCvm* expression);

// While either step runs: counter-form questions accept invariant multipliers.
extern uint8_t GoInductionEliminationRunning;

// Where the deciding exit test lies against the increments, set with the exit counter: 0
// unknown, 1 before them (the variables have advanced trip-count times when the loop
// leaves), 2 after them (once more). Without exit compares, which alone read it, every test
// off the header counts as after them.
extern uint32_t GoInductionExitMode;

// Flag 15: exit tests may compare an induction variable with its value at the exit.
inline constexpr int32_t go_flag_exit_compare = 15;

bool GoPrepareInductions(GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker, GoFunction& function,
                         GoLoopOptimizerState& state);
bool GoEliminateInductions(GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker, GoFunction& function,
                           GoLoopOptimizerState& state);

class GoInductionElimination {
public:
  GoInductionElimination(GoLoop* loop, GoLoopInfo& info, GoMakerBase& maker, GoFunction& function,
                         GoLoopOptimizerState& state);
  ~GoInductionElimination();
  GoInductionElimination(const GoInductionElimination&) = delete;
  GoInductionElimination& operator=(const GoInductionElimination&) = delete;

  // The loop's blocks, its own first; false for a second latch or an unusable latch.
  bool CollectBlocks();
  bool HasLatchStatement() const { return latchStatement_ != nullptr; }
  void ChooseExitCounter();
  bool HasExitCounter() const { return exitCounter_ != nullptr; }
  void ScanBlocks();
  // The root before which initialisations go, from the entry predecessor's closing root.
  GoRootCvm* InsertionPoint(GoRootCvm* entry) const;
  void PlanReplacements(bool symbolicOnly);
  void Materialize(GoRootCvm* before);
  void ReplaceExitTest(GoRootCvm* before);
  // Puts the exit test of a loop with a run-time count in front of it as well, through
  // `entryJump`, and marks the loop entered.
  void GuardLoop(GoJumpCvm* entryJump);
  // Gives a loop whose one back jump comes out of an inner loop a latch block of its own.
  void SeparateLatch();

  // For tests.
  size_t CandidateCount() const { return candidates_.size(); }
  size_t RootCount() const { return roots_.size(); }
  size_t UpdateCount() const { return updates_.size(); }
  const std::set<GoInductionRequest, GoInductionRequestLess>& Requests() const { return requests_; }
  // The start value of a composite candidate, its constant part in `offset`.
  GoExprCvm* BuildStart(GoInductionCandidate* candidate, const uint32_t*& key, int64_t& offset);

private:
  struct ByNumber {
    bool operator()(const GoInductionCandidate* a, const GoInductionCandidate* b) const {
      return a->number < b->number;
    }
  };
  using CandidateSet = std::set<GoInductionCandidate*, ByNumber>;

  GoInductionCandidate* ScanExpr(GoExprCvm* expression, bool& blocked, PaType* indexType);
  void ScanStore(GoExprCvm* store, GoRootCvm* root);
  void MarkUpdateNodes(const GoInductionCandidate* candidate);
  void AddRoot(GoInductionCandidate* candidate);
  void DropCandidate(GoInductionCandidate* candidate);
  bool InsideUpdate(const GoInductionCandidate* candidate) const;
  bool InThisLoopDirectly(const GoBasicBlock* block) const;
  GoBasicBlock* FindExitBlock() const;
  GoLoopCounter* FindExitCounter(const GoBasicBlock* block);

  // Start values.
  const uint32_t* InternStep(int32_t kind, uint32_t word, const uint32_t* previous);
  GoExprCvm* HoistableCopy(const GoExprCvm* expression);
  GoExprCvm* ResolvedLoad(const GoExprCvm* load, bool& failed);
  GoExprCvm* BuildLinearStart(GoInductionCandidate* candidate, int64_t& offset);
  GoExprCvm* BuildChildStart(GoInductionCandidate* child, const uint32_t*& key, int64_t& offset);
  GoExprCvm* StartWithRightOnly(GoInductionCandidate* candidate, GoExprCvm* right, const uint32_t*& key,
                                int64_t& offset, int64_t rightOffset);
  GoExprCvm* StartWithLeftOnly(GoInductionCandidate* candidate, GoExprCvm* left, const uint32_t*& key,
                               int64_t& offset, int64_t leftOffset);
  GoExprCvm* Canonical(GoExprCvm* expression);
  // The attribute word of an invariant operand, or a number for its shape when it has none.
  uint32_t WordOf(const GoExprCvm* expression);
  static constexpr uint32_t kShapeWord = 0x80000000u;

  // Rewriting.
  // Null when no variable serves the group of `members` requests led by `first`, also when
  // an inner loop's own variable takes its place.
  GoVarAddrCvm* MakeVariable(GoInductionCandidate* candidate, PaType* type, const GoInductionRequest& first,
                             size_t members, GoRootCvm* before);
  // The constant number of times the increments have run when the counted exit test leaves,
  // with the test before (mode 1) or after (mode 2) them; null without one.
  GoExprCvm* StepsAtExit(uint32_t mode);
  // Under exit compares, for a constant trip count: the value `variable` has when the exit
  // test leaves, given to the loop information with a load of the variable as the exit
  // test's replacement. Its variable is made only when the exit test takes it.
  void MakeExitValue(GoVarAddrCvm* variable, const GoExprCvm& advance);
  // The store setting the one variable of the only inner loop that stores `value`, with the
  // inner loop's advance of it over a whole run; null unless that loop runs to its counted
  // end in every pass over this loop's increments.
  GoIndExprCvm* InnerVariableStore(const GoExprCvm* value, PaType* type, uint64_t& advance) const;
  void InsertBefore(GoRootCvm* statement, GoRootCvm* before);
  void InsertAfter(GoRootCvm* statement, GoRootCvm* after);
  bool MakeDownCounter(GoBasicBlock* update, GoJumpCvm* jump, GoExprCvm* tripCount, GoRootCvm* before,
                       GoExprCvm*& counter, GoExprCvm*& exitValue);
  GoRootCvm* BeforeClosingJumps(GoBasicBlock* block) const;
  // The header's leading exit test of a counter against an invariant, when a guard can repeat it.
  GoJumpCvm* GuardedExitTest() const;
  // A step right before the header's exit test that the guard can repeat and the latch take over.
  bool GuardMovableStep(const GoRootCvm* statement) const;
  // The tested counter's one definition in front of the loop stores a constant.
  bool GuardStartsAtConstant() const;
  // What a loop without a trip count may be guarded by: its continue test (the header's
  // `compare` read as `kind`) with a count of limit minus counter (upward) or counter minus
  // limit (downward), its inequality against a constant without a count (exact), or nothing.
  enum class GuardShape { none, exact, upward, downward };
  GuardShape UncountedGuardShape(const GoCmpCvm& compare, int32_t kind, int& counterSide);
  // The count of a guarded continue test in the unsigned type of its counter.
  GoExprCvm* UncountedTrips(const GoExprCvm& compare, int counterSide, bool upward);

  std::map<std::tuple<int32_t, uint32_t, const uint32_t*>, std::unique_ptr<uint32_t>> stepKeys_;
  std::vector<std::unique_ptr<GoInductionCandidate>> owned_;
  CandidateSet candidates_;
  CandidateSet roots_;
  std::map<GoInductionCandidate*, GoRootCvm*, ByNumber> updates_;
  std::set<const GoExprCvm*> updateNodes_;
  std::set<GoInductionRequest, GoInductionRequestLess> requests_;
  std::vector<GoBasicBlock*> blocks_;
  // The blocks the candidate search reads: the loop's own and those of inner loops where a
  // load is a form over one of its counters.
  std::vector<GoBasicBlock*> scannedBlocks_;
  // Copies of the hoisted operands numbered by shape.
  std::vector<GoExprCvm*> shapes_;
  GoRootCvm* latchStatement_ = nullptr;
  GoLoopCounter* exitCounter_ = nullptr;
  // The block whose exit test the exit mode describes.
  GoBasicBlock* exitTestBlock_ = nullptr;
  // The exit mode as the increments run, exit compares or not: what an inner loop's advance
  // is counted by.
  uint32_t exitSteps_ = 0;
  GoCanonicalize* canonicalizer_;
  GoMakerBase& maker_;
  GoLoop* loop_;
  GoFunction& function_;
  GoLoopInfo& info_;
  GoLoopOptimizerState& state_;
  GoRootCvm* currentRoot_ = nullptr;
  // The addresses of the new variables, by the attribute word of their first subject.
  std::map<uint32_t, GoVarAddrCvm*> variables_;
  std::vector<GoVarAddrCvm*> addresses_;
};
