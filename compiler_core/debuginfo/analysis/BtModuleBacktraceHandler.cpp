// The module's call-frame analysis: threads for the function graphs, their analyzers, and the
// records each written graph hands to its output block.
#include "compiler_core/debuginfo/analysis/BtModuleBacktraceHandler.h"

#include "compiler_core/debuginfo/BtCallingConvention.h"
#include "compiler_core/debuginfo/BtRowExporter.h"
#include "compiler_core/debuginfo/BtStackUsageBuilder.h"
#include "compiler_core/debuginfo/BtThreadMerger.h"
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

[[noreturn]] void OutlinedCodeNotBuilt() {
  FatalGeneralError("BtBacktraceHandler: outlined code and return points: not built yet");
}

// The threads of the graph's labels, each once.
BtTransferTable::ThreadSet LabelThreads(const EbkGraph& graph) {
  BtTransferTable::ThreadSet threads;
  for (const EbkNode* node = graph.First(); node; node = node->Next())
    if (const EbkLabelNode* label = node->AsLabelNode())
      for (const EbkBtThread* thread : label->Label()->BtThreads()) threads.insert(thread);
  return threads;
}

// Function threads share code; outlined code and return points have threads of their own.
void CheckSharedThreads(const EbkGraph& graph) {
  for (const EbkBtThread* thread : LabelThreads(graph))
    if (thread->GetKind() != EbkBtThread::kFunction) OutlinedCodeNotBuilt();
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
  if (HasOwnThread(graph)) return BtSpreadThreads(graph, *OwnThread(graph));
  if (graph.Kind() == BtThreadAnalyzer::kSharedTailGraph) BtSpreadThreads(graph, LabelThreads(graph));
}

bool BtModuleBacktraceHandler::HasOwnThread(const EbkGraph& graph) const {
  return OneFunction(graph) || called_.contains(&graph);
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
// the caller's return point, where the caller's rows say the rest.
void BtModuleBacktraceHandler::EnteredByCalls(EbkGraph& subroutine) { called_.insert(&subroutine); }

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
void BtModuleBacktraceHandler::ShareCode(EbkLabel& entry, const EbkGraph& from) {
  BtTransferTable::ThreadSet parents;
  if (HasOwnThread(from)) {
    parents.insert(OwnThread(from));
  } else if (from.Kind() == BtThreadAnalyzer::kSharedTailGraph) {
    parents = LabelThreads(from);
  }
  for (const EbkBtThread* parent : parents) entry.AddBtThread(threads_.Make(EbkBtThread::kFunction, parent));
}

void BtModuleBacktraceHandler::Prepare() {
  for (EbkGraph* graph : owner_.GraphOrder().AllGraphs()) {
    const int32_t kind = graph->Kind();
    if (kind == BtThreadAnalyzer::kSharedTailGraph && !HasOwnThread(*graph)) {
      CheckSharedThreads(*graph);
      AnnotateGraph(*graph);
      continue;
    }
    if (kind >= 1 && kind <= 2) {
      if (graph->FirstObjectNode()) OutlinedCodeNotBuilt();
      continue;
    }
    if (!HasOwnThread(*graph)) continue;
    AnnotateGraph(*graph);
    const EbkBtThread* thread = ThreadOf(*graph);
    Holder& holder = analyzers_[thread];
    holder.convention = OneFunction(*graph) ? conventionOf_(*graph) : owner_.CrossCall()->Picker(graph);
    if (!holder.convention) continue;
    if (!BtThreadAnalyzer::MakePosition(graph->First(), thread, 1).IsEnd())
      holder.analyzer.emplace(graph->First(), thread, 1, *holder.convention, pool_);
  }
}

void BtModuleBacktraceHandler::HandleGraph(EbkGraph& graph, OgSegmentPart& block) {
  const int32_t kind = graph.Kind();
  if (kind > kGraphWithoutRecords) FatalGeneralError("Unknown graph type");
  if (kind == kGraphWithoutRecords) return;
  if (kind == BtThreadAnalyzer::kSharedTailGraph && !HasOwnThread(graph)) return HandleSharedGraph(graph, block);
  if (kind == 1 || kind == 2) {
    if (graph.FirstObjectNode()) OutlinedCodeNotBuilt();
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
  // Its callers may be written later.
  if (called_.contains(&graph)) UsageOfSubroutine(graph);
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
  auto thread = graphThreads_.find(&graph);
  if (thread == graphThreads_.end()) return nullptr;
  auto holder = analyzers_.find(thread->second);
  if (holder == analyzers_.end() || !holder->second.analyzer) return nullptr;
  const BtThreadAnalyzer& analyzer = *holder->second.analyzer;
  BtCalledCodeUsage usage(CalledUsage());
  BtNullTableBuilder rows;
  analyzer.Run(analyzer.Start(), BtPosition(), *holder->second.convention, rows, &usage, BtTransferList(), nullptr);
  return &calledUsage_.emplace(&graph, usage.maxima).first->second;
}

BtModuleBacktraceHandler::Holder* BtModuleBacktraceHandler::HolderOf(const EbkBtThread& thread) {
  const EbkBtThread* root = &thread;
  while (root->Parent()) root = root->Parent();
  for (const EbkBtThread* candidate : {&thread, root}) {
    auto holder = analyzers_.find(candidate);
    if (holder != analyzers_.end() && holder->second.analyzer) return &holder->second;
  }
  return nullptr;
}

OgAsmLabelConcrete* BtModuleBacktraceHandler::FunctionOf(const EbkBtThread& thread) const {
  const EbkBtThread* root = &thread;
  while (root->Parent()) root = root->Parent();
  auto graph = threadGraphs_.find(root);
  if (graph == threadGraphs_.end() || !graph->second->EntryLabel()) return nullptr;
  return graph->second->EntryLabel()->Symbol();
}

void BtModuleBacktraceHandler::HandleThread(const EbkNode& node, const EbkBtThread& thread, BtTableBuilder& builder,
                                            BtStackUsageBuilder* stack) {
  Holder* holder = HolderOf(thread);
  const BtThreadAnalyzer& analyzer = *holder->analyzer;
  analyzer.Run(BtThreadAnalyzer::MakePosition(&node, &thread, 0), BtPosition(), *holder->convention, builder, stack,
               BtTransferList(), nullptr);
}

// Each function thread that reaches the code is told from the first label that names it, at
// that label's distance from the first such label; the merged rows are one record.
void BtModuleBacktraceHandler::HandleSharedGraph(EbkGraph& graph, OgSegmentPart& block) {
  CheckSharedThreads(graph);
  BtThreadMerger merger;
  const EbkLabelNode* reference = nullptr;
  BtCallingConvention* first = nullptr;
  std::set<uint32_t> met;
  for (const EbkNode* node = graph.First(); node; node = node->Next()) {
    const EbkLabelNode* label = node->AsLabelNode();
    if (!label) continue;
    for (const EbkBtThread* thread : label->Label()->BtThreads()) {
      Holder* holder = HolderOf(*thread);
      if (!holder || !met.insert(thread->Serial()).second) continue;
      if (!reference) {
        reference = label;
        first = holder->convention;
      }
      BtTableBuilder& rows =
          merger.AddThread(*holder->convention, uint32_t(label->NodePosition() - reference->NodePosition()));
      std::optional<BtGraphStackUsage> usage;
      if (OgAsmLabelConcrete* function = FunctionOf(*thread)) usage.emplace(block, *function, CalledUsage());
      HandleThread(*label, *thread, rows, usage ? &*usage : nullptr);
    }
  }
  if (!reference || graph.EndPosition() == reference->NodePosition()) return;
  const OgCallFrameInfo::CommonRef& common = first->Common(true);
  OgCallFrameInfo::Function descriptor;
  descriptor.symbol = graph.OwnerFunction();
  descriptor.name = graph.Name();
  OgCallFrameInfo information(common, uint32_t(graph.EndPosition() - reference->NodePosition()), descriptor);
  BtTableExporter exporter(common->DataAlign() > 0, information);
  merger.Finish(exporter);
  block.CallFrameInfo(uint32_t(reference->NodePosition() - graph.StartPosition()), information);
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
