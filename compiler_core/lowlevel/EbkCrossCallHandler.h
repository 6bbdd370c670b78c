// The target's answers to the code-sharing passes (cross call, cross jump, hoisting, the
// fall-through joining and the sizing of branches), with the generic answers a target that
// says nothing gets, and the bodies of the passes that live in this handler: branch sizing,
// hoisting, joining graphs by fall-through and filling empty graphs, the branch clean-up and
// its outline return-point pruning.
#pragma once

#include "compiler_core/lowlevel/EbkHandlerInterface.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class BtCallingConvention;
class EbkCodeNode;
class EbkGraph;
class EbkInstruction;
class EbkInterproceduralCrossJumpHelper;
class EbkLabel;
class EbkNode;
class EbkOutline;
class EbkOutlineReturnPointSyncNode;
class EbkSwitchNode;
class EbkTransceiver;
struct EbkGraphGroup;

class EbkCrossCallHandler : public EbkHandlerInterface {
public:
  // The kind of the subroutine graphs cross-calling makes; code calls them.
  static constexpr int32_t kSubroutineKind = 3;
  using Outlines = std::vector<EbkOutline*>;
  // The graph each graph continues into, for the pruning that follows a graph's end.
  using ContinuationMap = std::unordered_map<const EbkGraph*, EbkGraph*>;

  virtual uint32_t MaxJumpSize();
  virtual void NoteIntraMerge(EbkNode* a1, EbkNode* a2, EbkNode* b1, EbkNode* b2);
  virtual uint32_t MinCrossJumpCandidateSize() { return 7; }
  virtual uint32_t MinCrossJumpMatchSize() { return 5; }
  virtual EbkNode* PickMedian(const std::vector<EbkNode*>& nodes);
  virtual void NoteTailGraphCreated(EbkNode* a1, EbkNode* a2, EbkNode* b1, EbkNode* b2);
  virtual void NoteTailRedirected(EbkNode* movedStart, EbkNode* movedEnd, EbkNode* tailStart, EbkNode* tailEnd);
  virtual bool TailEndsIncludeJumpsOut() { return true; }
  virtual void NoteTailGraphPlaced(EbkGraph*, const std::vector<EbkGraph*>&, const std::vector<EbkGraph*>&) {}
  // False: function graphs without code are filled whatever their bodies.
  virtual bool RestrictEmptyFill() { return true; }
  // True refuses to hoist `first` above the conditional branch.
  virtual bool VetoHoisting(EbkCodeNode* branch, EbkCodeNode* first);
  virtual void NotifyHoisted(EbkNode* a1, EbkNode* a2, EbkNode* b1, EbkNode* b2);
  // -1: no limit.
  virtual int32_t MaxCrossCallRounds() { return -1; }
  virtual bool MayOutlineInstruction(const EbkInstruction&) { return false; }
  virtual bool MayOutline(EbkCodeNode& node);
  virtual EbkCodeNode* EmitLocalReturn(EbkTransceiver& transceiver);
  virtual EbkInstruction* MakeLocalReturn(EbkTransceiver& transceiver);
  virtual bool UseTailSearch() { return false; }
  virtual uint32_t LocalCallSize(EbkGraph& graph);
  virtual EbkCodeNode* EmitLocalCall(EbkTransceiver& transceiver, EbkGraph* graph, EbkLabel* label);
  virtual EbkInstruction* MakeLocalCall(EbkTransceiver& transceiver, EbkGraph* graph, EbkLabel* label);
  virtual void AfterLocalCall(EbkCodeNode*, EbkGraph*) {}
  virtual bool IsOutlinable(EbkCodeNode& node, bool flag, std::vector<EbkCodeNode*>& extra);
  virtual bool IsOutlinableInstruction(EbkCodeNode&, bool) { return false; }
  virtual uint32_t MinCrossCallProfit() { return 1; }
  virtual uint32_t LocalReturnSize() { return 1; }
  virtual BtCallingConvention* Picker(EbkGraph* graph);
  virtual bool KeepCallsIntoSubroutine(EbkNode*, EbkNode*, bool) { return false; }
  virtual EbkGraph* ChooseSubroutineGraph(const std::vector<EbkGraph*>& graphs);
  virtual void SubroutineCreated(EbkGraph*, EbkGraph*) {}
  virtual EbkInstruction* FcnJumpToSwitchTable(EbkGraph* graph, EbkSwitchNode* node);
  virtual bool IgnoreThreadingSizes() { return false; }
  virtual bool SwitchToJump(EbkSwitchNode*, uint32_t, EbkLabel*) { return false; }
  virtual bool MakeTailJump(EbkGraph* graph, EbkCodeNode* call, EbkCodeNode* ret);
  virtual bool MakeTailJumpInstruction(EbkCodeNode*, EbkCodeNode*) { return false; }
  virtual bool SizeNotSmaller(const EbkNode& a, const EbkNode& b);
  virtual bool MayFallIntoNextGraph(EbkCodeNode*, EbkGraph*) { return true; }
  virtual bool RemoveBranchesFully(EbkGraph& graph);
  virtual void RangeHook(EbkNode*, EbkNode*) {}
  virtual bool InstrEquals(EbkGraph* graphA, EbkGraph* graphB, EbkCodeNode* nodeA, EbkCodeNode* nodeB,
                           const EbkInstruction& a, const EbkInstruction& b);
  virtual bool InstrLessThan(const EbkCodeNode& a, const EbkCodeNode& b);
  // Shared by any two instructions InstrEquals accepts: a handler that widens InstrEquals
  // widens this with it.
  virtual uint64_t InstrEqualityKey(const EbkCodeNode& node);
  virtual bool AttachedSetsEqual(const EbkCodeNode& a, const EbkCodeNode& b);
  virtual bool MayChopUp(uint32_t, EbkNode*) { return true; }
  virtual int32_t ExtraQuery(uint32_t, uint32_t, uint32_t) { return 0; }

  bool CrossJumpRan() const { return crossJumpRan_; }
  void SetCrossJumpRan() { crossJumpRan_ = true; }
  bool ModulePassesRan() const { return modulePassesRan_; }
  void SetModulePassesRan() { modulePassesRan_ = true; }

  // Branch sizing of one graph: spans start short and grow until every branch reaches.
  void CalcRealJumps(EbkGraph& graph);
  // Follows a chain of label nodes, each with one successor; null at the graph's end.
  EbkNode* SkipLabels(EbkNode* node);
  // Where hoisting may begin behind one successor of a branch; null when it may not.
  EbkNode* HoistingStart(EbkNode* node);
  // Moves what both successors of a conditional branch begin with in front of it.
  bool Hoisting(EbkGraph& graph);
  // Equal tails that run into one label or end in equal flow ends: all but one become jumps
  // to the one left.
  bool IntraCrossJump(EbkGraph& graph);
  // Tails that functions of one group share move into graphs of their own, which every copy
  // jumps to; from then on the per-function passes that must come first refuse to run.
  bool ModuleCrossJump(EbkInterproceduralCrossJumpHelper& plugin);
  // Sequences that occur at several places of a group's functions move into subroutines that
  // every place calls, round after round until a round shares nothing.
  bool ModuleCrossCall();
  bool CrossCallGroup(const std::vector<EbkGraph*>& layout);
  // The rounds of cross-calling that shared something, over the run.
  uint32_t CrossCallRounds() const { return rounds_; }
  // The call and the return after it become one jump, placed in front of the sync nodes.
  bool TailJumpAt(EbkCodeNode* call, EbkCodeNode* ret);

  // A graph whose last instruction only continues into the next graph falls into it instead.
  bool JoinFallThrough(EbkGraphGroup& group);
  bool JoinAllFallThrough();
  void FillEmptyGraphs(EbkGraphGroup& group);
  void FillAllEmptyGraphs();
  // The outline `outline` no longer returns through the return points the outlines of
  // `listed` reach from `destination`.
  void DropOutlineReturn(EbkOutlineReturnPointSyncNode& returnPoint, EbkOutline* outline, const Outlines& listed,
                         EbkLabel* destination);
  void DropOutlineReturnDeep(EbkOutline* outline, const Outlines& listed, EbkLabel* destination,
                             const ContinuationMap& continuations);

  // The branch clean-up's passes; they answer whether they changed anything. Each sets its
  // pass-done bit when it leaves the graph as the last flow build made it, and then does
  // nothing until the graph changes.
  bool RemoveUnreachableCode(EbkGraph& graph, bool forced);
  bool ForceRemoveLabels(EbkGraph& graph);
  bool RemoveUnneededBranches(EbkGraph& graph);
  bool RemoveJumpsToNext(EbkGraph& graph);
  // Subroutine pieces nobody can enter by name leave the module order; links to them go on to
  // the graph that followed them.
  bool DropDeadGraphPieces(EbkGraphGroup& group);
  void DropDeadGraphPiecesInModule();
  // When the call and the return after it become a tail jump: the outline sync nodes between
  // them move to where their outline goes on (or go, when it goes on nowhere), and the outline
  // points around the pair are paired and pruned from the called code.
  void MoveOutlineSyncNodesForTailCall(EbkCodeNode& call, EbkCodeNode& ret, const std::vector<EbkGraph*>& graphs);
  void MoveOutlinePointsForTailCall(EbkCodeNode& call, EbkCodeNode& ret);
  // The call-frame records of the pair: a call inside the graph takes the return's set after
  // its own; the code a call into another graph enters stops returning through the caller's
  // backtrace return point and returns where the caller returns.
  void MergeTailCallBacktrace(EbkCodeNode& ret, EbkCodeNode& call, const std::vector<EbkGraph*>& graphs);
  // The per-graph clean-up loop: jumps to the next label, then the branch rewriting, until
  // the rewriting changes nothing.
  bool ProcessGraph(EbkGraph& graph);

private:
  bool crossJumpRan_ = false;
  bool modulePassesRan_ = false;
  uint32_t rounds_ = 0;
};
