// The module's call-frame analysis: threads for the function graphs, their analyzers, and the
// records each written graph hands to its output block.
#include "compiler_core/debuginfo/analysis/BtModuleBacktraceHandler.h"

#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/debuginfo/BtRowExporter.h"
#include "compiler_core/debuginfo/BtStackUsageBuilder.h"
#include "compiler_core/debuginfo/BtThreadMerger.h"
#include "compiler_core/debuginfo/analysis/BtOutlineConvention.h"
#include "compiler_core/debuginfo/analysis/BtSpreadThreads.h"
#include "compiler_core/lowlevel/EbkAttachedSet.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkCrossCallHandler.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkGraphOrder.h"
#include "compiler_core/lowlevel/EbkHandler.h"
#include "compiler_core/lowlevel/EbkInstruction.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/EbkSyncNodes.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgFunctionRecord.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <cstdio>
#include <cstdlib>
#include <set>

namespace {

constexpr int32_t kOneFunctionGraph = 4;
constexpr int32_t kGraphWithoutRecords = 5;

// The frame sizes of one function's thread since the last report, keyed by the frame's index
// in the names table. A frame whose size is unknown (a variable-length array moves SP by an
// amount no list records) is reported as unbounded.
class BtGraphStackUsage final : public BtStackUsageBuilder {
public:
  using CalledUsage = std::function<const MaxStackUsageBuilder*(const EbkCodeNode&)>;
  BtGraphStackUsage(OgSegmentPart& block, OgAsmLabelConcrete& function, CalledUsage calledUsage)
      : block_(block), function_(function), calledUsage_(std::move(calledUsage)) {}

  void StackFrameSize(OgCfiFrameRef frame, int32_t size) override {
    Set(frame, static_cast<uint32_t>(size));
    unknown_.erase(frame.Index());
  }
  void StackFrameUnknown(OgCfiFrameRef frame) override { unknown_.insert(frame.Index()); }
  void CallAt(uint32_t codeOffset, const DiCall* calls) override {
    for (uint32_t index : unknown_) Set(index, MaxStackUsageBuilder::kUnknown);
    // A call the pattern named no callee for is still a call: its callee is not known.
    static const DiCall* const unknownCallee = DiCall::NewUnknown(nullptr);
    block_.StackUsageAtCall(codeOffset, function_, sizes_, calls ? calls : unknownCallee);
    sizes_.clear();
    unknown_.clear();
  }
  void FunctionDone() override {
    for (uint32_t index : unknown_) Set(index, MaxStackUsageBuilder::kUnknown);
    block_.FunctionStackUsage(function_, sizes_);
    sizes_.clear();
    unknown_.clear();
  }
  const MaxStackUsageBuilder* CalledCodeUsage(const EbkCodeNode& call) override { return calledUsage_(call); }

private:
  void Set(OgCfiFrameRef frame, uint32_t size) { Set(frame.Index(), size); }
  void Set(uint32_t index, uint32_t size) {
    if (sizes_.size() <= index) sizes_.resize(index + 1, 0);
    sizes_[index] = size;
  }

  OgSegmentPart& block_;
  OgAsmLabelConcrete& function_;
  CalledUsage calledUsage_;
  OgFrameSizes sizes_;
  std::set<uint32_t> unknown_;
};

// The frame maxima of code entered by calls within the module, which reports no usage of its
// own: its callers count it.
class BtCalledCodeUsage final : public BtStackUsageBuilder {
public:
  explicit BtCalledCodeUsage(BtGraphStackUsage::CalledUsage calledUsage) : calledUsage_(std::move(calledUsage)) {}

  void StackFrameSize(OgCfiFrameRef frame, int32_t size) override { maxima.StackFrameSize(frame, size); }
  void StackFrameUnknown(OgCfiFrameRef frame) override { maxima.StackFrameUnknown(frame); }
  void CallAt(uint32_t, const DiCall*) override {}
  void FunctionDone() override {}
  const MaxStackUsageBuilder* CalledCodeUsage(const EbkCodeNode& call) override { return calledUsage_(call); }

  MaxStackUsageBuilder maxima;

private:
  BtGraphStackUsage::CalledUsage calledUsage_;
};

bool OneFunction(const EbkGraph& graph) {
  return graph.Kind() == EbkGraph::kFunction || graph.Kind() == kOneFunctionGraph;
}

// Outlined code, and code split off other graphs.
bool SharedCode(const EbkGraph& graph) { return graph.Kind() >= 1 && graph.Kind() <= 3; }

// The thread that describes the code entered at the label as code of its own.
const EbkBtThread* EntryOutlineThread(const EbkLabel& label) {
  for (const EbkBtThread* thread : label.BtThreads())
    if (thread->GetKind() == EbkBtThread::kOutline && !thread->Parent()) return thread;
  return nullptr;
}

EbkLabelNode* FirstLabelNode(const EbkGraph& graph) {
  EbkObjectNode* first = graph.FirstObjectNode();
  return first ? first->AsLabelNode() : nullptr;
}

const EbkBtThread* RootOf(const EbkBtThread& thread) {
  const EbkBtThread* root = &thread;
  while (root->Parent()) root = root->Parent();
  return root;
}

// The holder of the thread, else of its root; null when neither has an analyzer.
template <typename Holders>
typename Holders::mapped_type* OwnOrRootHolder(Holders& holders, const EbkBtThread& thread) {
  for (const EbkBtThread* candidate : {&thread, RootOf(thread)}) {
    auto holder = holders.find(candidate);
    if (holder != holders.end() && holder->second.analyzer) return &holder->second;
  }
  return nullptr;
}

// The return points a thread entered through returns pass, innermost first.
std::vector<OgAsmLabelConcrete*> ReturnSymbols(const EbkBtThread& thread) {
  std::vector<OgAsmLabelConcrete*> symbols;
  for (const EbkBtThread* at = &thread; at && at->GetKind() == EbkBtThread::kReturnPoint; at = at->Parent()) {
    const EbkBacktraceReturnPointSyncNode* point =
        at->ReturnPointNode() ? at->ReturnPointNode()->AsBacktraceReturnPointSyncNode() : nullptr;
    if (point && point->ReturnSymbol()) symbols.push_back(point->ReturnSymbol());
  }
  return symbols;
}

// The threads of the graph's labels, each once.
BtTransferTable::ThreadSet LabelThreads(const EbkGraph& graph) {
  BtTransferTable::ThreadSet threads;
  for (const EbkNode* node = graph.First(); node; node = node->Next())
    if (const EbkLabelNode* label = node->AsLabelNode())
      for (const EbkBtThread* thread : label->Label()->BtThreads()) threads.insert(thread);
  return threads;
}

}  // namespace

BtModuleBacktraceHandler::BtModuleBacktraceHandler(EbkHandler& owner, BtCellPool& pool, ConventionOf conventionOf,
                                                   Settings settings)
    : owner_(owner), pool_(pool), conventionOf_(std::move(conventionOf)), settings_(settings) {}

BtModuleBacktraceHandler::~BtModuleBacktraceHandler() = default;

const EbkBtThread* BtModuleBacktraceHandler::ThreadOf(const EbkGraph& graph) const {
  auto found = graphThreads_.find(&graph);
  return found == graphThreads_.end() ? nullptr : found->second;
}

// Code made after the first annotation (the module passes edit the code) carries default
// entries again: annotating once more gives them to the thread.
void BtModuleBacktraceHandler::AnnotateGraph(EbkGraph& graph) {
  if (OneFunction(graph)) return BtSpreadThreads(graph, *OwnThread(graph));
  if (SharedCode(graph)) BtSpreadThreads(graph, LabelThreads(graph));
}

// Made on first use: a function may share code before it is annotated.
const EbkBtThread* BtModuleBacktraceHandler::OwnThread(const EbkGraph& graph) {
  const EbkBtThread*& thread = graphThreads_[&graph];
  if (!thread) {
    thread = threads_.Make(EbkBtThread::kFunction, nullptr);
    threadGraphs_[thread] = &graph;
  }
  return thread;
}

// A subroutine holds no frame of its own beyond its return address: unwinding from it reaches
// the caller's return point, where the caller's rows say the rest. An outline thread from its
// entry describes it under the subroutines' convention, whoever calls it.
void BtModuleBacktraceHandler::EnteredByCalls(EbkGraph& subroutine) {
  EbkLabelNode* entry = FirstLabelNode(subroutine);
  if (!entry) FatalGeneralError("BtBacktraceHandler: a subroutine without an entry label");
  called_.insert(&subroutine);
  if (!EntryOutlineThread(*entry->Label()))
    entry->Label()->AddBtThread(threads_.Make(EbkBtThread::kOutline, nullptr));
}

// A thread that returned through the point goes on where the thread that went on at the point
// goes on; a function's thread returns out of the function.
void BtModuleBacktraceHandler::PassReturnPoint(const EbkLabelNode& label, const EbkNode& point) {
  for (const EbkBtThread* thread : label.Label()->BtThreads()) {
    if (thread->ReturnPointNode() != &point) continue;
    EbkBtThread* own = threads_.Edit(thread);
    if (!own) FatalGeneralError("BtBacktraceHandler: a thread of another module");
    const EbkBtThread* back = thread->ReturnThread();
    own->SetReturn(back ? back->ReturnThread() : nullptr, back ? back->ReturnPointNode() : nullptr);
  }
}

// A function's own thread, made here when the function was not annotated yet (its code is
// spread over it when it is); shared code jumping on passes its own threads on.
// An outline thread's code goes on under outline threads.
void BtModuleBacktraceHandler::ShareCode(EbkLabel& entry, const EbkGraph& from) {
  BtTransferTable::ThreadSet parents;
  if (OneFunction(from)) {
    parents.insert(OwnThread(from));
  } else if (SharedCode(from)) {
    parents = LabelThreads(from);
  }
  for (const EbkBtThread* parent : parents) {
    const bool outline = parent->GetKind() == EbkBtThread::kOutline;
    entry.AddBtThread(threads_.Make(outline ? EbkBtThread::kOutline : EbkBtThread::kFunction, parent));
  }
}

void BtModuleBacktraceHandler::Prepare() {
  for (EbkGraph* graph : owner_.GraphOrder().AllGraphs()) {
    if (SharedCode(*graph)) {
      AnnotateGraph(*graph);
      PrepareOutlines(*graph);
      continue;
    }
    if (!OneFunction(*graph)) continue;
    AnnotateGraph(*graph);
    const EbkBtThread* thread = ThreadOf(*graph);
    Holder& holder = analyzers_[thread];
    holder.convention = conventionOf_(*graph);
    if (!holder.convention) continue;
    if (!BtThreadAnalyzer::MakePosition(graph->First(), thread, 1).IsEnd())
      holder.analyzer.emplace(graph->First(), thread, 1, *holder.convention, pool_);
  }
}

// Each outline thread that starts in the graph is analysed from the first label naming it,
// under the convention its code ends in (the rows told are still its own convention's).
void BtModuleBacktraceHandler::PrepareOutlines(EbkGraph& graph) {
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    const EbkLabelNode* label = node->AsLabelNode();
    if (!label) continue;
    for (const EbkBtThread* thread : label->Label()->BtThreads()) {
      if (thread->GetKind() != EbkBtThread::kOutline || thread->Parent() || outlines_.contains(thread)) continue;
      OutlineHolder& holder = outlines_[thread];
      holder.own = owner_.CrossCall()->Picker(&graph);
      if (!holder.own) continue;
      holder.derived = BtDeriveOutlineConvention(*label, *thread, *holder.own, pool_);
      holder.analyzer.emplace(label, thread, 1, *holder.derived, pool_);
    }
  }
}

void BtModuleBacktraceHandler::HandleGraph(EbkGraph& graph, OgSegmentPart& block) {
  const int32_t kind = graph.Kind();
  if (kind > kGraphWithoutRecords) FatalGeneralError("Unknown graph type");
  if (kind == kGraphWithoutRecords) return;
  if (kind == 2 || kind == BtThreadAnalyzer::kSharedTailGraph) return HandleSharedGraph(graph, block);
  if (kind == EbkBtThread::kOutline) {
    const EbkLabelNode* entry = FirstLabelNode(graph);
    if (const EbkBtThread* thread = entry ? EntryOutlineThread(*entry->Label()) : nullptr)
      HandleLabelThread(graph, *entry, *thread, block);
    return;
  }
  if (const EbkBtThread* thread = ThreadOf(graph)) HandleSingleThread(graph, *thread, block);
}

bool BtModuleBacktraceHandler::ValidFlag(const EbkBtThread& thread) const {
  static const bool disallowed = std::getenv("BT_DISALLOW_INVALID") != nullptr;
  if (!settings_.allowInvalid || disallowed || thread.IsValid()) return true;
  // Standard output is the integrated environment's record channel.
  if (std::getenv("BT_TRAP_INVALID")) std::fprintf(stderr, "Found an invalid thread\n");
  return false;
}

// The analyzer of a function holds rows of that function's code only: it goes once the
// function's records are out.
void BtModuleBacktraceHandler::HandleSingleThread(EbkGraph& graph, const EbkBtThread& thread, OgSegmentPart& block) {
  auto holder = analyzers_.find(&thread);
  if (holder == analyzers_.end() || !holder->second.analyzer) return;
  const BtThreadAnalyzer& analyzer = *holder->second.analyzer;
  const EbkObjectNode* first = analyzer.Start().node;
  const uint32_t offset = static_cast<uint32_t>(first->NodePosition() - graph.StartPosition());
  const uint32_t codeSize = static_cast<uint32_t>(graph.EndPosition() - first->NodePosition());
  if (codeSize != 0) {
    BtCallingConvention& convention = *holder->second.convention;
    const OgCallFrameInfo::CommonRef& common = convention.Common(ValidFlag(thread));
    OgAsmLabelConcrete* function = graph.EntryLabel() ? graph.EntryLabel()->Symbol() : nullptr;
    OgCallFrameInfo::Function descriptor;
    // A subroutine is named as the code it was made of.
    descriptor.symbol = OneFunction(graph) ? graph.FunctionSymbol() : graph.OwnerFunction();
    descriptor.name = function ? function->Name() : graph.Name();
    OgCallFrameInfo information(common, codeSize, descriptor);
    BtTableExporter exporter(common->DataAlign() > 0, information);
    std::optional<BtGraphStackUsage> usage;
    if (function) usage.emplace(block, *function, CalledUsage());
    analyzer.Run(analyzer.Start(), BtPosition(), convention, exporter, usage ? &*usage : nullptr, BtTransferList(),
                 nullptr);
    block.CallFrameInfo(offset, information);
  }
  // Shared code written later still runs the function's analyzer.
  for (size_t index = 0; index < threads_.Size(); ++index)
    if (threads_.At(index)->Parent() == &thread) return;
  analyzers_.erase(holder);
}

std::function<const MaxStackUsageBuilder*(const EbkCodeNode&)> BtModuleBacktraceHandler::CalledUsage() {
  return [this](const EbkCodeNode& call) -> const MaxStackUsageBuilder* {
    const EbkLabel* entry = call.Instruction() ? call.Instruction()->Destination() : nullptr;
    return entry && entry->Node() && entry->Node()->Graph() ? UsageOfSubroutine(*entry->Node()->Graph()) : nullptr;
  };
}

// Found once, from the whole subroutine: an entry inside it reaches no deeper than its start.
const MaxStackUsageBuilder* BtModuleBacktraceHandler::UsageOfSubroutine(const EbkGraph& graph) {
  if (auto known = calledUsage_.find(&graph); known != calledUsage_.end()) return &known->second;
  if (!called_.contains(&graph)) return nullptr;
  const EbkLabelNode* entry = FirstLabelNode(graph);
  const EbkBtThread* thread = entry ? EntryOutlineThread(*entry->Label()) : nullptr;
  const OutlineHolder* holder = thread ? OutlineHolderOf(*thread) : nullptr;
  if (!holder) return nullptr;
  const BtThreadAnalyzer& analyzer = *holder->analyzer;
  BtCalledCodeUsage usage(CalledUsage());
  BtNullTableBuilder rows;
  analyzer.Run(analyzer.Start(), BtPosition(), *holder->own, rows, &usage, BtTransferList(), nullptr);
  return &calledUsage_.emplace(&graph, usage.maxima).first->second;
}

BtModuleBacktraceHandler::OutlineHolder* BtModuleBacktraceHandler::OutlineHolderOf(const EbkBtThread& thread) {
  return OwnOrRootHolder(outlines_, thread);
}

BtModuleBacktraceHandler::Holder* BtModuleBacktraceHandler::HolderOf(const EbkBtThread& thread) {
  return OwnOrRootHolder(analyzers_, thread);
}

OgAsmLabelConcrete* BtModuleBacktraceHandler::FunctionOf(const EbkBtThread& thread) const {
  auto graph = threadGraphs_.find(RootOf(thread));
  if (graph == threadGraphs_.end() || !graph->second->EntryLabel()) return nullptr;
  return graph->second->EntryLabel()->Symbol();
}

// An outline thread is told against its own convention, without stack usage: its callers
// count what it uses.
void BtModuleBacktraceHandler::HandleThread(const EbkNode& node, const EbkBtThread& thread, BtTableBuilder& builder,
                                            BtStackUsageBuilder* stack) {
  const BtPosition start = BtThreadAnalyzer::MakePosition(&node, &thread, 0);
  if (thread.GetKind() == EbkBtThread::kOutline) {
    const OutlineHolder* holder = OutlineHolderOf(thread);
    holder->analyzer->Run(start, BtPosition(), *holder->own, builder, nullptr, BtTransferList(), nullptr);
    return;
  }
  Holder* holder = HolderOf(thread);
  holder->analyzer->Run(start, BtPosition(), *holder->convention, builder, stack, BtTransferList(), nullptr);
}

BtCallingConvention* BtModuleBacktraceHandler::ConventionOfThread(const EbkBtThread& thread) {
  if (thread.GetKind() == EbkBtThread::kOutline) {
    const OutlineHolder* holder = OutlineHolderOf(thread);
    return holder ? holder->own : nullptr;
  }
  const Holder* holder = HolderOf(thread);
  return holder ? holder->convention : nullptr;
}

// One thread's own record of the code from the label on: outlined code's, or that of code
// entered through return points, named by the return points' labels.
void BtModuleBacktraceHandler::HandleLabelThread(EbkGraph& graph, const EbkLabelNode& label, const EbkBtThread& thread,
                                                 OgSegmentPart& block) {
  BtCallingConvention* convention = ConventionOfThread(thread);
  const auto codeSize = static_cast<uint32_t>(graph.EndPosition() - label.NodePosition());
  if (!convention || codeSize == 0) return;
  const OgCallFrameInfo::CommonRef& common = convention->Common(ValidFlag(thread));
  OgCallFrameInfo::Function descriptor;
  descriptor.symbol = graph.OwnerFunction();
  descriptor.name = graph.Name();
  OgCallFrameInfo information(common, codeSize, descriptor);
  BtTableExporter exporter(common->DataAlign() > 0, information);
  const bool outline = thread.GetKind() == EbkBtThread::kOutline;
  std::optional<BtGraphStackUsage> usage;
  if (OgAsmLabelConcrete* function = outline ? nullptr : FunctionOf(thread))
    usage.emplace(block, *function, CalledUsage());
  HandleThread(label, thread, exporter, usage ? &*usage : nullptr);
  const auto offset = static_cast<uint32_t>(label.NodePosition() - graph.StartPosition());
  if (outline)
    block.OutlineCallFrameInfo(offset, information);
  else
    block.ReturnPointCallFrameInfo(offset, ReturnSymbols(thread), information);
}

// Each thread that reaches the code is told from the first label that names it: threads
// entered through return points each get a record of their own; function threads, and outline
// threads, are merged, at each one's distance from the first label naming one of their kind,
// into one record for each kind.
void BtModuleBacktraceHandler::HandleSharedGraph(EbkGraph& graph, OgSegmentPart& block) {
  MergedThreads functions, outlines;
  std::set<uint32_t> met;
  for (const EbkNode* node = graph.First(); node; node = node->Next()) {
    const EbkLabelNode* label = node->AsLabelNode();
    if (!label) continue;
    for (const EbkBtThread* thread : label->Label()->BtThreads()) {
      BtCallingConvention* convention = ConventionOfThread(*thread);
      if (!convention || !met.insert(thread->Serial()).second) continue;
      if (thread->GetKind() == EbkBtThread::kReturnPoint) {
        HandleLabelThread(graph, *label, *thread, block);
        continue;
      }
      const bool outline = thread->GetKind() == EbkBtThread::kOutline;
      MergedThreads& merged = outline ? outlines : functions;
      if (!merged.reference) {
        merged.reference = label;
        merged.first = convention;
      }
      BtTableBuilder& rows =
          merged.merger.AddThread(*convention, uint32_t(label->NodePosition() - merged.reference->NodePosition()));
      std::optional<BtGraphStackUsage> usage;
      if (OgAsmLabelConcrete* function = outline ? nullptr : FunctionOf(*thread))
        usage.emplace(block, *function, CalledUsage());
      HandleThread(*label, *thread, rows, usage ? &*usage : nullptr);
    }
  }
  FinishMerged(graph, functions, false, block);
  FinishMerged(graph, outlines, true, block);
  // Its callers may be written later.
  if (called_.contains(&graph)) UsageOfSubroutine(graph);
}

void BtModuleBacktraceHandler::FinishMerged(EbkGraph& graph, MergedThreads& merged, bool outline,
                                            OgSegmentPart& block) {
  if (!merged.reference || graph.EndPosition() == merged.reference->NodePosition()) return;
  const OgCallFrameInfo::CommonRef& common = merged.first->Common(true);
  OgCallFrameInfo::Function descriptor;
  descriptor.symbol = graph.OwnerFunction();
  descriptor.name = graph.Name();
  OgCallFrameInfo information(common, uint32_t(graph.EndPosition() - merged.reference->NodePosition()), descriptor);
  BtTableExporter exporter(common->DataAlign() > 0, information);
  merged.merger.Finish(exporter);
  const auto offset = uint32_t(merged.reference->NodePosition() - graph.StartPosition());
  if (outline)
    block.OutlineCallFrameInfo(offset, information);
  else
    block.CallFrameInfo(offset, information);
}

void BtModuleBacktraceHandler::RefreshGraph(EbkGraph& graph) {
  graph.ClearCaches();
  graph.BuildFlow(true);
}

void BtModuleBacktraceHandler::RefreshGroup(const EbkGraphGroup& group) {
  for (EbkGraph* graph : group.layout) RefreshGraph(*graph);
}

void BtModuleBacktraceHandler::RefreshModule(const EbkGraphOrder& order) {
  for (EbkGraph* graph : order.AllGraphs()) RefreshGraph(*graph);
}

EbkAttachedSet BtModuleBacktraceHandler::MergeAttachedSets(const EbkAttachedSet& a, const EbkAttachedSet& b) {
  return EbkMergeCallAndReturn(a, b);
}
