// The low-level graph of one function, or of a subroutine split off one: its kind and name,
// segment, option flags, entry label, stack-usage record and call records, the control flow
// between its nodes, their byte positions, node removal that keeps flows right, and the
// replacement of alignment pads by real padding. Selection emits into it through its
// transceiver; it is the current graph while it is filled.
#pragma once

#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/lowlevel/EbkNodeContainer.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class BeFunctionInfo;
class BeSegment;
class BtBacktraceContext;
class BtBacktraceRecord;
class BtFrameDescription;
class EbkBacktraceRow;
class EbkInstructionHandler;
class OgAsmLabelConcrete;
class OgSegmentPart;
class PaSymbol;

// The target's own data of a function, owned by its graph.
class EbkFunctionInfo {
public:
  virtual ~EbkFunctionInfo() = default;
};

// The per-function options that switch passes off for one function.
struct EbkFunctionOptions {
  bool noCrossJump = false;
  bool noCrossCall = false;
  bool noRelays = false;
};

// What a function graph is made from.
struct EbkFunctionGraphSetup {
  const PaSymbol* functionSymbol = nullptr;
  // The function information, for the optimisation handler's answers.
  const BeFunctionInfo* functionInfo = nullptr;
  // The function symbol answers the entry query: the graph gets a group and a block of its own.
  bool primaryEntry = false;
  // 0 to 3; other values leave 0.
  int32_t functionClass = 0;
  EbkFunctionOptions options;
  std::unique_ptr<EbkFunctionInfo> targetData;
  const BeSegment* segment = nullptr;
  BtBacktraceContext* backtraceContext = nullptr;
  OgAsmLabelConcrete* extraSymbol = nullptr;
  std::unique_ptr<BeStackUsage> stackUsage;
  std::array<bool, 3> creationFlags = {false, false, false};
  // The function symbol answers the placement query: its block is a root of the link.
  bool rootPlacement = false;
  // The function symbol and its type pass the empty-body test: an empty graph of it is filled.
  bool emptyBody = false;
  // The call-frame description of the function's frame, for its entry row.
  const BtFrameDescription* frame = nullptr;
};

// A call the function makes: the callee and the depths of the stacks at the call.
struct EbkCallRecord {
  const PaSymbol* callee = nullptr;
  GeIndexMap depths;
  GeIndexMap givenDepths;
};

struct EbkLayoutCounts {
  uint64_t flowBuilds = 0;
  uint64_t layouts = 0;
};

class EbkGraph final : public EbkNodeContainerOld {
public:
  static constexpr int32_t kFunction = 0;
  // Option flags of the module passes the per-function options switch off.
  static constexpr uint32_t kCrossCallFlag = 0x2;
  static constexpr uint32_t kCrossJumpFlag = 0x4;
  static constexpr uint32_t kRelayFlag = 0x8000;

  // A function graph; it becomes the current graph. With an owner it gets its entry row.
  EbkGraph(EbkHandler* owner, EbkFunctionGraphSetup setup);
  // A subroutine graph of kind 2 or 3 split off `from`.
  EbkGraph(EbkGraph& from, int32_t kind, BtBacktraceContext* backtraceContext);
  ~EbkGraph() noexcept(false) override;

  const EbkGraph* AsGraph() const override { return this; }
  EbkGraph* AsGraph() override { return this; }
  void AddGraphLink(EbkGraph* graph) override;
  void AddCallRecord(const PaSymbol* callee, const BeStackUsage* usage) override;
  void ApplyOptions(const EbkFunctionOptions& options);

  // The graph being filled or emitted; null between graphs.
  static EbkGraph* CurrentGraph() { return current_; }
  static void SetCurrentGraph(EbkGraph* graph) { current_ = graph; }
  // The entry label of the function's graph; null for a function without one.
  static EbkLabel* EntryLabelOf(const PaSymbol* function);

  // Counts of the flow builds and layouts that did work, over the run.
  static const EbkLayoutCounts& Counts() { return counts_; }

  const std::string& Name() const { return name_; }
  int32_t Kind() const { return kind_; }
  bool IsPrimaryEntry() const { return kind_ == kFunction && primaryEntry_; }
  uint32_t OptionFlags() const { return optionFlags_; }
  void SetOptionFlags(uint32_t flags) { optionFlags_ = flags; }
  EbkFunctionInfo* FunctionData() const { return functionData_.get(); }
  const BeFunctionInfo* FunctionInformation() const { return functionInfo_; }
  const PaSymbol* FunctionSymbol() const { return functionSymbol_; }
  // The function the graph's code comes from: its own, or that of the graph it was split off.
  const PaSymbol* OwnerFunction() const { return ownerFunction_; }
  bool RootPlacement() const { return rootPlacement_; }
  bool EmptyBody() const { return emptyBody_; }
  const BtFrameDescription* Frame() const { return frame_; }
  // Null for a graph made without a module handler.
  EbkBacktraceRow* EntryRow() const { return entryRow_; }
  EbkLabel* EntryLabel() const { return entryLabel_.get(); }
  const BeSegment* Segment() const { return segment_; }
  uint16_t SegmentAlignment() const { return segmentAlignment_; }
  OgAsmLabelConcrete* ExtraSymbol() const { return extraSymbol_; }
  const std::array<bool, 3>& CreationFlags() const { return creationFlags_; }
  void SetCreationFlag(int index) { creationFlags_[index] = true; }
  BeStackUsage* StackUsage() const { return stackUsage_; }
  int32_t FunctionClass() const { return functionClass_; }
  const std::vector<EbkGraph*>& GraphLinks() const { return graphLinks_; }
  const std::vector<std::unique_ptr<EbkCallRecord>>& CallRecords() const { return callRecords_; }
  BtBacktraceRecord* BacktraceRecord() const { return backtraceRecord_; }
  const EbkGraphDebugContext& DebugContext() const { return *debugContext_; }
  bool FallsIntoNext() const { return fallsIntoNext_; }
  void SetFallsIntoNext(bool falls) { fallsIntoNext_ = falls; }
  // What the padding removal found of the graph's end, for emission.
  bool FallThroughKnown() const { return fallThroughKnown_; }
  bool FallsThroughCached() const { return fallsThrough_; }
  void CacheFallThrough(bool falls) {
    fallThroughKnown_ = true;
    fallsThrough_ = falls;
  }
  // A branch of another graph of the group reaches over this one.
  bool Crossed() const { return crossed_; }
  void SetCrossed() { crossed_ = true; }
  bool HasOutsideTable() const { return hasOutsideTable_; }
  void SetHasOutsideTable() { hasOutsideTable_ = true; }
  // The block the graph was last written into; null before.
  OgSegmentPart* OutputBlock() const { return outputBlock_; }
  bool KeepCallMark() const { return keepCallMark_; }
  void SetKeepCallMark(bool mark) { keepCallMark_ = mark; }
  const EbkAttachedSet& TailSet() const { return tailSet_; }
  void SetTailSet(const EbkAttachedSet& set) { tailSet_ = set; }
  bool IsDone() const { return done_; }
  // Null for a graph without object nodes.
  EbkObjectNode* FirstObjectNode() const;
  EbkObjectNode* LastObjectNode() const;
  int32_t StartPosition() const { return startPosition_; }
  int32_t EndPosition() const { return endPosition_; }

  // Selection has finished the graph: flows are built and the current graph cleared.
  void SetDone(bool skipHandler);
  void BuildFlow(bool keepPositions);
  void ComputePositions(int32_t start);
  int32_t EndPosition(int32_t start);
  // Whichever of the two comes first in the layout.
  EbkNode* EarliestPosition(EbkNode* a, EbkNode* b);
  // Removes a node; while flows are kept they are repaired around it.
  void RemoveNode(EbkNode* node);
  void RemoveNodeAndFlows(EbkNode* node);
  // Takes every flow of the graph's nodes away at both ends, for a pass that changes many places
  // and builds the flows once when it is done.
  void DropFlows();
  // Makes real padding for pads and aligned labels and tables; whether any was made.
  bool RemovePaddings(EbkInstructionHandler& handler);

  // Writes the graph into a new output block; answers its end position.
  int32_t GenerateCode(EbkHandler& handler);
  // Removes the first link to the graph.
  void UnlinkFallThrough(EbkGraph* graph);
  void ReplaceGraphLink(EbkGraph* old, EbkGraph* replacement);
  void CopyGraphLinks(const EbkGraph& other);
  // Passes that remove nodes and need the flows right raise the depth around their work.
  void KeepFlows() { ++keepFlowsDepth_; }
  void ReleaseFlows() { --keepFlowsDepth_; }
  bool KeepsFlows() const { return keepFlowsDepth_ != 0; }

private:
  void RemoveAllFlows(EbkNode* node);
  // Positions every object node from `start` on; answers the end.
  int32_t LayOut(int32_t start);
  void MakePadding(EbkInstructionHandler& handler, EbkNode* node, uint32_t bytes);
  // The steps of GenerateCode.
  OgSegmentPart* OpenBlock(EbkHandler& handler);
  void WriteNodes(EbkHandler& handler, OgSegmentPart& block);
  void ReferLinkedGraphs(OgSegmentPart& block);
  void NoteFallThrough(EbkHandler& handler, OgSegmentPart& block);

  std::string name_;
  int32_t kind_;
  uint32_t optionFlags_ = 0;
  std::unique_ptr<EbkFunctionInfo> functionData_;
  const BeFunctionInfo* functionInfo_ = nullptr;
  std::vector<EbkGraph*> graphLinks_;
  std::vector<std::unique_ptr<EbkCallRecord>> callRecords_;
  const PaSymbol* functionSymbol_ = nullptr;
  const PaSymbol* ownerFunction_ = nullptr;
  bool rootPlacement_ = false;
  bool emptyBody_ = false;
  const BtFrameDescription* frame_ = nullptr;
  EbkBacktraceRow* entryRow_ = nullptr;
  std::unique_ptr<EbkLabel> entryLabel_;
  const BeSegment* segment_ = nullptr;
  uint16_t segmentAlignment_ = 1;
  bool primaryEntry_ = false;
  bool fallsIntoNext_ = false;
  bool fallThroughKnown_ = false;
  bool fallsThrough_ = false;
  bool crossed_ = false;
  OgSegmentPart* outputBlock_ = nullptr;
  OgAsmLabelConcrete* extraSymbol_ = nullptr;
  std::array<bool, 3> creationFlags_ = {false, false, false};
  // Owned by a function graph, borrowed by the subroutine graphs split off it.
  std::unique_ptr<BeStackUsage> ownStackUsage_;
  BeStackUsage* stackUsage_ = nullptr;
  bool done_ = false;
  int32_t endPosition_ = 0;
  int32_t startPosition_ = 0;
  bool hasOutsideTable_ = false;
  EbkAttachedSet tailSet_;
  uint16_t keepFlowsDepth_ = 0;
  BtBacktraceRecord* backtraceRecord_ = nullptr;
  std::unique_ptr<EbkGraphDebugContext> debugContext_;
  bool keepCallMark_ = false;
  int32_t functionClass_ = 0;
  // Applied again whenever the optimisation handler sets the flags anew.
  EbkFunctionOptions options_;

  static inline EbkGraph* current_ = nullptr;
  static inline EbkLayoutCounts counts_;
  static inline uint32_t subroutines_ = 0;
};
