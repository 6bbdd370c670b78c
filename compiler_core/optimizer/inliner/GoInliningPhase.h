// The budgeted inlining phase: every function measured, the calls worth expanding gathered as
// candidates (one call, all calls of a function, all calls of a loop), ordered by benefit per
// cost and expanded while the unit's growth budget lasts; a function whose last call went and
// that nothing else needs is deleted. Calls and their statements are named by creation number,
// so a node address reused by a later call never revives an old record.
#pragma once

#include "compiler_core/optimizer/inliner/GoInlineChecks.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class GoExprCvm;
class GoBasicBlock;
class GoPhaseDriver;
class GoVar;
class PaType;

// The bits of a function object's flags the phase reads and sets: 0 changed since measured,
// 1 calls through a pointer or was the caller of a candidate (2 goes with it), 3 some call
// passes a variable's address, 4 some call passes a function's address, 5 the pointer-parameter
// check is pending, 6 the parameter analysis is pending, 7 scheduled for deletion; of flags2: 0 the return analysis is pending,
// 1 the function returns a known value.
inline constexpr uint8_t kGoInlineChanged = 0x01, kGoInlineCallsUnknown = 0x02, kGoInlineNotLeaf = 0x06,
                         kGoInlinePassesVariableAddress = 0x08, kGoInlinePassesFunctionAddress = 0x10,
                         kGoInlinePointersPending = 0x20, kGoInlineParametersPending = 0x40,
                         kGoInlineDeleting = 0x80;
inline constexpr uint8_t kGoInlineReturnPending = 0x01, kGoInlineKnownResult = 0x02;

// What constant arguments gain a call: in the callee itself, and through the calls by which
// it passes its parameters on (each with the mask of the parameters it passes).
struct GoParamBonus {
  int64_t benefit = 0;
  int64_t costSaving = 0;
  int64_t callBenefit = 0;
  int64_t callCost = 0;
  std::vector<std::pair<uint64_t, uint32_t>> calls;
};

// The evaluation of one candidate call.
struct GoInlineCallRecord {
  GoCallCvm* call = nullptr;
  // The statement the call was recorded in, by creation number.
  uint64_t root = 0;
  GoFunctionImpl* caller = nullptr;
  GoFunctionImpl* callee = nullptr;
  int64_t calleeSize = 0;
  // What a recursive call made by an expansion adds to the callee's size.
  int64_t penalty = 0;
  int64_t cost = 0;
  int64_t benefit = 0;
  bool expanded = false;
  std::unique_ptr<GoParamBonus> paramBonus;

  // Benefit and cost of expanding the call.
  void Evaluate();
};

struct GoInlineCandidate {
  // The calls the candidate expands, by creation number, in order.
  std::vector<uint64_t> calls;
  int64_t baseBenefit = 0;
  int64_t baseCost = 0;
  int64_t benefit = 0;
  int64_t cost = 0;
  int32_t kind = 0;
  uint32_t id = 0;
};

// True when `y` has the higher benefit per cost (exactly, by cross products), or the same and
// is the older.
bool GoInlineCandidateLess(const GoInlineCandidate& x, const GoInlineCandidate& y);

// The call's value is stored into a variable that the next statement's conditional jump
// compares.
bool GoCallReturnsResult(const GoCallCvm& call);
// Bit i for each argument i that is a constant (the bits wrap after 32 arguments).
uint32_t GoConstantArguments(const GoCallCvm& call);
// A structure of two fields or more, or of one field larger than a pointer.
bool GoIsBigReturnType(PaType* type);

// Minimum benefit per cost (as a fraction), growth percent and extra growth of a goal.
struct GoInlineBudgetRule {
  int64_t minimumNumerator;
  int64_t minimumDenominator;
  int64_t growthPercent;
  int64_t extraGrowth;
};
GoInlineBudgetRule GoInlineBudgetRuleFor(int32_t goal, bool noSizeConstraints);

class GoInliningPhase final : public GoInliningCandidates {
public:
  explicit GoInliningPhase(GoPhaseDriver& driver);
  ~GoInliningPhase() override;

  // The measurement and the phase, as the phase driver runs them.
  void Run();
  // The sum of all function sizes (0 when the program-wide flag 5 is clear).
  int64_t MeasureInlineCandidates();
  void Inline(int64_t totalSize);

  // A call found in a pasted body: a single-call candidate when it may be expanded.
  void Add(GoFunctionImpl& caller, GoFunctionObject& callee, GoCallCvm* call, const DiStatement* step,
           GoCallCvm* originCall) override;
  void Forget(const GoCallCvm* call) override;

private:
  struct PendingPass {
    uint32_t parameter;
    uint64_t call;
    GoFunctionImpl* callee;
    uint32_t position;
    bool mode;
  };
  // Where a pointer value goes: dereferenced, returned, passed to a call of the unit as the
  // argument at `position` (from 1; `stored` when the call's value is stored), kept by a
  // volatile use, or anywhere else.
  struct PointerUse {
    enum How { dereferenced, returned, passed, kept, other } how;
    GoCallCvm* call = nullptr;
    uint32_t position = 0;
    bool stored = false;
  };
  // What the parameter analyses learn of one function.
  struct Facts {
    int64_t size = 0;
    // Mask of constant parameters -> (benefit, cost).
    std::map<uint32_t, std::pair<int64_t, int64_t>> paramBenefits;
    std::map<uint32_t, std::pair<int64_t, int64_t>> callBenefits;
    // Calls that pass parameters on, by creation number, with the mask they pass.
    std::vector<std::pair<uint64_t, uint32_t>> passedCalls;
    // Per pointer parameter (numbered from 1): the calls through which it is passed on, by
    // creation number, and how often it is dereferenced there and below.
    std::map<uint32_t, std::vector<uint64_t>> pointerParamUses;
    std::map<uint32_t, int64_t> derefCounts;
    // The calls a pointer parameter is passed to, checked once the callees are.
    std::vector<PendingPass> pendingPasses;
  };
  // One expression's dependence on the assigned parameters.
  struct Dependence {
    bool qualifies = false;
    uint32_t mask = 0;
  };

  Facts& FactsOf(const GoFunctionObject& object) { return facts_[object.Serial()]; }
  GoFunctionObject& ObjectOf(const GoFunctionImpl& function) const;
  // The record of a call still live in the statement it was recorded in; null otherwise.
  GoInlineCallRecord* LiveRecord(uint64_t call);
  void SingleCallCandidates();
  // How a call found in a pasted body inherits constant arguments: `found` for such a call,
  // with the mask its original passes on when the expanded call's bonus lists it.
  struct PassedMask {
    bool found = false;
    std::optional<uint32_t> mask;
  };
  // Makes, evaluates and enters the record of one call and pushes its candidate.
  void Consider(GoFunctionImpl& caller, GoFunctionObject& callee, GoCallCvm* call, int64_t penalty,
                const PassedMask& passed);
  void FunctionAndLoopCandidates();
  // The calls of a loop's own blocks that have records and whose callees call nothing
  // unknown; false when some call does not. `unrecorded` learns of a call without record.
  bool CollectLoopGroups(GoFunctionObject& object, const std::vector<GoBasicBlock*>& blocks,
                         std::vector<uint64_t>& calls, bool& unrecorded);
  void Push(std::vector<uint64_t> calls, int64_t baseBenefit, int64_t baseCost, int32_t kind);
  void Rescore(GoInlineCandidate& candidate);
  // Brings the sizes of changed callees up to date; true when one was refreshed.
  bool RefreshCallees(const GoInlineCandidate& candidate);
  void Expand(const GoInlineCandidate& candidate, int64_t& growth);
  void Remeasure(GoFunctionObject& object);

  // The parameter analyses.
  void AnalyzeParameters(GoFunctionObject& object);
  Dependence ParameterDependence(GoExprCvm* node, GoFunctionObject& object, const std::map<const GoVar*, uint32_t>& bits,
                                 std::map<const GoExprCvm*, Dependence>& known);
  void PassedOn(GoCallCvm* call, GoFunctionObject& object, const std::map<const GoExprCvm*, Dependence>& known);
  void AnalyzeReturnValue(GoFunctionObject& object);
  // The pointer analyses: which pointer parameters are only dereferenced or passed on to
  // callees that do the same (the wellBehavedParams of the object), and the candidates of the
  // calls that receive the address of one small local object.
  void CheckPointerParameters(GoFunctionObject& object, bool mode);
  void ScanPointerParameters(GoFunctionObject& object, bool mode);
  // Follows a pointer value up through conversions and constant offsets; clears `property_`
  // when an offset is not constant.
  PointerUse FollowPointer(GoExprCvm* node);
  void AggregateCandidates();
  // The kind of a single-call candidate: 0, 32, 64 or 96.
  int32_t ParameterBonus(GoFunctionObject& callee, uint32_t constantArgs, GoInlineCallRecord& record);

  GoPhaseDriver& driver_;
  GoCallGraphObjects& program_;
  GoInlineChecker checker_;
  // Keyed by the code objects' serials.
  std::map<uint32_t, Facts> facts_;
  // Keyed by the calls' creation numbers.
  std::map<uint64_t, GoInlineCallRecord> records_;
  std::vector<std::unique_ptr<GoInlineCandidate>> queue_;
  uint32_t nextId_ = 0;
  // The callee whose body is being pasted and the call it replaces.
  GoFunctionImpl* pastedFunction_ = nullptr;
  GoInlineCallRecord* inliningCall_ = nullptr;
  bool property_ = true;
  // Scheduled for deletion, in the order scheduled.
  std::vector<GoFunctionObject*> toDelete_;
  std::set<const PaSymbol*> extraReferenced_;
};

// Makes GoPhaseDriver run this phase.
void GoInstallInliningPhase();
