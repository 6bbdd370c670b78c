// Making and destroying graphs: the function graph with its entry label, option flags and
// registry entry, the subroutine graph split off another, graph links, call records and the
// end of selection.
#include "compiler_core/lowlevel/EbkGraph.h"

#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/output/setup/OgOutput.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Only looked up, never walked.
std::unordered_map<const PaSymbol*, EbkLabel*>& EntryLabels() {
  static std::unordered_map<const PaSymbol*, EbkLabel*> labels;
  return labels;
}

}  // namespace

EbkGraph::EbkGraph(EbkHandler* owner, EbkFunctionGraphSetup setup)
    : EbkNodeContainerOld(owner), kind_(kFunction), functionData_(std::move(setup.targetData)),
      functionInfo_(setup.functionInfo), functionSymbol_(setup.functionSymbol), ownerFunction_(setup.functionSymbol),
      rootPlacement_(setup.rootPlacement), emptyBody_(setup.emptyBody), frame_(setup.frame), segment_(setup.segment),
      primaryEntry_(setup.primaryEntry), extraSymbol_(setup.extraSymbol), creationFlags_(setup.creationFlags),
      ownStackUsage_(std::move(setup.stackUsage)), stackUsage_(ownStackUsage_.get()),
      debugContext_(std::make_unique<EbkGraphDebugContext>()) {
  if (!functionSymbol_) MsConsole::Instance().InternalError("new EbkGraph", "No func symbol");
  if (owner) entryRow_ = owner->Backtrace().RowTable().CreateEntry(frame_, functionSymbol_);
  name_ = functionSymbol_->Name();
  if (segment_) segmentAlignment_ = segment_->Alignment();
  entryLabel_ = std::make_unique<EbkLabel>(0);
  entryLabel_->SetEntryOf(this);
  if (HasOutputGenerator()) entryLabel_->SetSymbol(GetOutputGenerator().LabelForSymbol(*functionSymbol_));
  EntryLabels()[functionSymbol_] = entryLabel_.get();
  // The call-frame analysis makes the graph's record from the context and registers it;
  // until it is there, the graph has none.
  optionFlags_ = EbkOptimizationHandler::Flags();
  if (owner && owner->Optimization()) owner->Optimization()->SetGraphFlags(*this);
  optionFlags_ = EbkOptimizationHandler::ImpliedFlags(optionFlags_);
  options_ = setup.options;
  ApplyOptions(options_);
  if (setup.functionClass >= 0 && setup.functionClass <= 3) functionClass_ = setup.functionClass;
  current_ = this;
}

EbkGraph::EbkGraph(EbkGraph& from, int32_t kind, BtBacktraceContext*)
    : EbkNodeContainerOld(from.Owner()), name_("?Subroutine" + std::to_string(subroutines_++)), kind_(kind),
      optionFlags_(from.optionFlags_), ownerFunction_(from.ownerFunction_), frame_(from.frame_),
      segment_(from.segment_), segmentAlignment_(from.segmentAlignment_), extraSymbol_(from.extraSymbol_),
      creationFlags_(from.creationFlags_), stackUsage_(from.stackUsage_),
      debugContext_(std::make_unique<EbkGraphDebugContext>()) {
  if (Owner()) entryRow_ = Owner()->Backtrace().RowTable().CreateEntry(frame_, ownerFunction_);
}

EbkGraph::~EbkGraph() noexcept(false) {
  keepFlowsDepth_ = 0;
  for (EbkNode* node = First(); node;) {
    EbkNode* next = node->Next();
    if (!node->AsLabelNode()) RemoveNode(node);
    node = next;
  }
  while (First()) RemoveNode(First());
  if (functionSymbol_) {
    auto entry = EntryLabels().find(functionSymbol_);
    if (entry != EntryLabels().end() && entry->second == entryLabel_.get()) EntryLabels().erase(entry);
  }
  if (current_ == this) current_ = nullptr;
  if (NodeCount() != 0) MsConsole::Instance().InternalError("~EbkGraph", "node count should be 0");
}

EbkObjectNode* EbkGraph::FirstObjectNode() const {
  EbkNode* first = First();
  return !first ? nullptr : first->AsObjectNode() ? first->AsObjectNode() : first->NextObjectNode();
}

EbkObjectNode* EbkGraph::LastObjectNode() const {
  EbkNode* last = Last();
  return !last ? nullptr : last->AsObjectNode() ? last->AsObjectNode() : last->PreviousObjectNode();
}

EbkLabel* EbkGraph::EntryLabelOf(const PaSymbol* function) {
  auto entry = EntryLabels().find(function);
  return entry == EntryLabels().end() ? nullptr : entry->second;
}

void EbkGraph::ApplyOptions(const EbkFunctionOptions& options) {
  if (kind_ != kFunction) return;
  if (options.noCrossJump) optionFlags_ &= ~kCrossJumpFlag;
  if (options.noCrossCall) optionFlags_ &= ~kCrossCallFlag;
  if (options.noRelays) optionFlags_ &= ~kRelayFlag;
}

void EbkGraph::AddGraphLink(EbkGraph* graph) {
  if (graph != this) graphLinks_.push_back(graph);
}

void EbkGraph::UnlinkFallThrough(EbkGraph* graph) {
  auto found = std::find(graphLinks_.begin(), graphLinks_.end(), graph);
  if (found != graphLinks_.end()) graphLinks_.erase(found);
}

void EbkGraph::ReplaceGraphLink(EbkGraph* old, EbkGraph* replacement) {
  auto found = std::find(graphLinks_.begin(), graphLinks_.end(), old);
  if (found == graphLinks_.end()) return;
  graphLinks_.erase(found);
  if (replacement) AddGraphLink(replacement);
}

void EbkGraph::CopyGraphLinks(const EbkGraph& other) {
  const std::vector<EbkGraph*> links = other.graphLinks_;
  for (EbkGraph* graph : links) AddGraphLink(graph);
}

void EbkGraph::AddCallRecord(const PaSymbol* callee, const BeStackUsage* usage) {
  auto record = std::make_unique<EbkCallRecord>();
  record->callee = callee;
  if (stackUsage_) record->depths = stackUsage_->Current();
  if (usage) record->givenDepths = usage->Current();
  callRecords_.push_back(std::move(record));
}

void EbkGraph::SetDone(bool skipHandler) {
  done_ = true;
  BuildFlow(true);
  EbkHandler* owner = Owner();
  if (kind_ == kFunction && !skipHandler && owner && owner->Optimization()) {
    owner->Optimization()->SetGraphFlags(*this);
    ApplyOptions(options_);
  }
  current_ = nullptr;
}
