// The module's call-frame analysis: it gives each function graph its bt thread and spreads
// the code's transfer lists over it, prepares one analyzer per thread once the graphs are
// final, and, as each graph is written, tells the graph's call-frame rows and its stack usage
// at every call and for the whole function to the graph's output block.
#pragma once

#include "compiler_core/debuginfo/BtStackUsageBuilder.h"
#include "compiler_core/debuginfo/BtThreadMerger.h"
#include "compiler_core/debuginfo/EbkBtThread.h"
#include "compiler_core/debuginfo/analysis/BtThreadAnalyzer.h"
#include "compiler_core/lowlevel/BtBacktraceHandler.h"
#include "compiler_core/lowlevel/EbkBacktraceRow.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

class BtCallingConvention;
class BtCellPool;
class EbkHandler;
class OgAsmLabelConcrete;

class BtModuleBacktraceHandler final : public BtBacktraceHandler {
public:
  // The convention of a function graph's code; null when the target knows none for it (the
  // graph then gets no call-frame records).
  using ConventionOf = std::function<BtCallingConvention*(const EbkGraph&)>;
  struct Settings {
    // Whether a thread that reports itself invalid gets invalid records instead of valid ones.
    bool allowInvalid = false;
  };

  BtModuleBacktraceHandler(EbkHandler& owner, BtCellPool& pool, ConventionOf conventionOf, Settings settings);
  ~BtModuleBacktraceHandler() override;

  // Analyses every graph of the module in module order.
  void Prepare();
  // After the graph's last byte went into `block`.
  void HandleGraph(EbkGraph& graph, OgSegmentPart& block);
  // Null for a graph that was never annotated.
  const EbkBtThread* ThreadOf(const EbkGraph& graph) const;
  // The passes that share code between functions make the threads that run through it here.
  EbkBtThreadRegistry& Threads() { return threads_; }

  void AnnotateGraph(EbkGraph& graph) override;
  void FinishModule() override { Prepare(); }
  void RecordGraph(EbkGraph& graph, OgSegmentPart& block, void*, uint8_t) override { HandleGraph(graph, block); }
  void RefreshGraph(EbkGraph& graph) override;
  void RefreshGroup(const EbkGraphGroup& group) override;
  void RefreshModule(const EbkGraphOrder& order) override;
  EbkAttachedSet MergeAttachedSets(const EbkAttachedSet& a, const EbkAttachedSet& b) override;
  EbkBacktraceRowTable& RowTable() override { return rows_; }
  void PassReturnPoint(const EbkLabelNode& label, const EbkNode& point) override;
  void ShareCode(EbkLabel& entry, const EbkGraph& from) override;
  void EnteredByCalls(EbkGraph& subroutine) override;

private:
  struct Holder {
    BtCallingConvention* convention = nullptr;
    // None when the thread's code is empty.
    std::optional<BtThreadAnalyzer> analyzer;
  };
  // An outline thread's analyzer stores rows under the derived convention; its rows are told
  // against its own.
  struct OutlineHolder {
    BtCallingConvention* own = nullptr;
    std::unique_ptr<BtCallingConvention> derived;
    std::optional<BtThreadAnalyzer> analyzer;
  };
  // The threads of one kind that share a graph's code, merged from the first label naming one.
  struct MergedThreads {
    BtThreadMerger merger;
    const EbkLabelNode* reference = nullptr;
    BtCallingConvention* first = nullptr;
  };

  void HandleSingleThread(EbkGraph& graph, const EbkBtThread& thread, OgSegmentPart& block);
  void HandleLabelThread(EbkGraph& graph, const EbkLabelNode& label, const EbkBtThread& thread,
                         OgSegmentPart& block);
  // Code that threads share: one record of the merged rows of each kind.
  void HandleSharedGraph(EbkGraph& graph, OgSegmentPart& block);
  void FinishMerged(EbkGraph& graph, MergedThreads& merged, bool outline, OgSegmentPart& block);
  void PrepareOutlines(EbkGraph& graph);
  // The thread's rows from the node to the end of its graph.
  void HandleThread(const EbkNode& node, const EbkBtThread& thread, BtTableBuilder& builder,
                    BtStackUsageBuilder* stack);
  // The thread's own holder, else its root's; null when neither has an analyzer.
  Holder* HolderOf(const EbkBtThread& thread);
  OutlineHolder* OutlineHolderOf(const EbkBtThread& thread);
  // The convention the thread's rows are told against; null when it has no analyzer.
  BtCallingConvention* ConventionOfThread(const EbkBtThread& thread);
  // The entry label of the function the thread's root runs through; null for none.
  OgAsmLabelConcrete* FunctionOf(const EbkBtThread& thread) const;
  bool ValidFlag(const EbkBtThread& thread) const;
  // A function's thread.
  const EbkBtThread* OwnThread(const EbkGraph& graph);
  // What a subroutine that code calls uses of each frame beyond its caller's, found through the
  // call's destination; null for other code.
  std::function<const MaxStackUsageBuilder*(const EbkCodeNode&)> CalledUsage();
  const MaxStackUsageBuilder* UsageOfSubroutine(const EbkGraph& graph);

  EbkHandler& owner_;
  BtCellPool& pool_;
  ConventionOf conventionOf_;
  Settings settings_;
  EbkBtThreadRegistry threads_;
  // Looked up by graph, never walked: its order reaches no output.
  std::map<const EbkGraph*, const EbkBtThread*> graphThreads_;
  std::map<const EbkBtThread*, const EbkGraph*, EbkBtThreadLess> threadGraphs_;
  std::map<const EbkBtThread*, Holder, EbkBtThreadLess> analyzers_;
  std::map<const EbkBtThread*, OutlineHolder, EbkBtThreadLess> outlines_;
  // Looked up, never walked.
  std::set<const EbkGraph*> called_;
  // Looked up, never walked.
  std::map<const EbkGraph*, MaxStackUsageBuilder> calledUsage_;
  EbkBacktraceRowTable rows_;
};
