// The flow graph builder's steps: partitions, the exit, joined labels, blocks and arcs.
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphBuilder.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/EbkLabelNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

namespace {

struct Partition {
  EbkLabel* label = nullptr;
  EbkNode* firstHook = nullptr;
  EbkNode* lastHook = nullptr;
  EctBasicBlock* block = nullptr;
  bool mayReturn = false;
  bool fallsThrough = true;
  uint32_t flowCount = 0;
  bool exit = false;
  // In the order of the flows, each once.
  std::vector<EbkLabel*> destinations;
};

// A label that follows another with nothing between, sent to the one before it; looked up
// only, never walked.
using AliasMap = std::unordered_map<EbkLabel*, EbkLabel*>;

class Builder {
public:
  Builder(EbkGraph& graph, EctFlowRules& rules, EctFlowGraph& flow) : graph_(graph), rules_(rules), flow_(flow) {}

  void Run() {
    FindPartitions();
    FindExit();
    MergeLabelAliases();
    CreateBlocks();
    BuildGraph();
  }

private:
  static bool IsPlainComment(const EctFlowGraph& flow, const EbkNode& node) {
    return node.AsCommentNode() && !flow.IsHook(&node);
  }

  void Record(EbkLabel* label, EbkNode* first, EbkNode* last) {
    Partition partition;
    partition.label = label;
    partition.firstHook = first;
    partition.lastHook = last;
    partitions_.push_back(partition);
  }

  void FindPartitions() {
    EbkNode* openFirst = nullptr;
    EbkLabel* openLabel = nullptr;
    EbkLabel* firstLabel = nullptr;
    bool flowContinues = false;
    for (EbkNode* node = graph_.First(); node; node = node->Next()) {
      if (!openFirst) openFirst = flow_.NewHook(node, true);
      if (EbkLabelNode* labelNode = node->AsLabelNode()) {
        EbkLabel* label = labelNode->Label();
        if (firstLabel) aliases_[label] = openLabel;
        else firstLabel = label;
        if (flowContinues) {
          EbkNode* point = node;
          while (point->Previous() && point->Previous() != openFirst) {
            const EbkNode& before = *point->Previous();
            if (!IsPlainComment(flow_, before) && !(before.AsSyncNode() && !EctEbkInterface::IsSyncMarkingReturn(before)))
              break;
            point = point->Previous();
          }
          EbkNode* last = flow_.NewHook(point, true);
          Record(openLabel, openFirst, last);
          openFirst = flow_.NewHook(last, false);
        } else if (partitions_.empty()) {
          EbkNode* first = flow_.NewHook(openFirst, true);
          EbkNode* last = flow_.NewHook(openFirst, true);
          Record(nullptr, first, last);
        }
        openLabel = label;
        flowContinues = true;
        continue;
      }
      if (!node->AsCodeNode()) continue;
      firstLabel = nullptr;
      const bool mayReturn = rules_.MayExitFunction(*node);
      const bool fallsThrough = rules_.FallsThrough(*node);
      const uint32_t count = rules_.FlowCount(*node);
      if (!mayReturn && fallsThrough && count == 0) {
        flowContinues = true;
        continue;
      }
      EbkNode* end = node;
      if (EctEbkInterface::FollowingSwitch(*node)) end = EctEbkInterface::NextObjectNode(*node);
      while (end->Next() && (IsPlainComment(flow_, *end->Next()) || EctEbkInterface::IsSyncMarkingReturn(*end->Next())))
        end = end->Next();
      EbkNode* last = flow_.NewHook(end, false);
      Record(openLabel, openFirst, last);
      Partition& partition = partitions_.back();
      partition.mayReturn = mayReturn;
      partition.fallsThrough = fallsThrough;
      partition.flowCount = count;
      for (uint32_t index = 0; index < count; ++index) {
        EbkLabel* destination = rules_.GetFlow(*node, index);
        if (!destination) {
          MsConsole::Instance().InternalError("EctFlowGraphBuilderImpl::FindPartitions", "NULL-flow from node");
          continue;
        }
        if (std::find(partition.destinations.begin(), partition.destinations.end(), destination) ==
            partition.destinations.end())
          partition.destinations.push_back(destination);
      }
      node = last;
      openFirst = nullptr;
      openLabel = nullptr;
      flowContinues = false;
    }
    if (!openFirst) return;
    if (flowContinues)
      MsConsole::Instance().InternalError("EctFlowGraphBuilderImpl::FindPartitions", "Flow-of-control leaks from graph");
    flow_.RemoveHook(openFirst);
    // Statement marks behind the last branch or return hold no code, but every node lies in a
    // block: the last partition takes them.
    if (partitions_.empty() || flowContinues) return;
    Partition& last = partitions_.back();
    if (last.lastHook == graph_.Last()) return;
    flow_.RemoveHook(last.lastHook);
    last.lastHook = flow_.NewHook(graph_.Last(), false);
  }

  void FindExit() {
    bool singleReturn = false;
    bool separate = false;
    bool first = true;
    for (const Partition& partition : partitions_) {
      if (partition.mayReturn) {
        const bool pure = !first && !partition.fallsThrough && partition.flowCount == 0;
        if (pure && !singleReturn) singleReturn = true;
        else separate = true;
      }
      first = false;
    }
    separateExit_ = separate || !singleReturn;
    if (!separateExit_) return;
    EbkNode* after = graph_.Last();
    while (after && (after->AsSyncNode() || IsPlainComment(flow_, *after))) after = after->Previous();
    EbkNode* firstHook = after ? flow_.NewHook(after, false) : flow_.NewHook(nullptr, false);
    EbkNode* lastHook = flow_.NewHook(nullptr, false);
    Record(nullptr, firstHook, lastHook);
    partitions_.back().exit = true;
  }

  EbkLabel* Resolve(EbkLabel* label) const {
    for (auto found = aliases_.find(label); found != aliases_.end(); found = aliases_.find(label)) label = found->second;
    return label;
  }

  static EbkCodeNode* BranchOf(const Partition& partition) {
    for (EbkNode* node = partition.lastHook; node && node != partition.firstHook; node = node->Previous())
      if (EbkCodeNode* code = node->AsCodeNode()) return code;
    FatalGeneralErrorF("Could not find branch instruction");
  }

  void MergeLabelAliases() {
    std::map<const EbkLabel*, uint32_t> references;
    for (Partition& partition : partitions_) {
      for (EbkLabel*& destination : partition.destinations) {
        EbkLabel* target = Resolve(destination);
        if (target == destination) continue;
        EbkCodeNode* branch = BranchOf(partition);
        EbkInstruction* answer = rules_.ReplaceBranch(*branch, destination, target, false);
        if (!answer) continue;
        if (answer != branch->Instruction()) branch->SetInstruction(answer);
        destination = target;
      }
      for (EbkLabel* destination : partition.destinations) ++references[destination];
    }
    for (auto second = partitions_.begin(); second != partitions_.end();) {
      if (second == partitions_.begin()) {
        ++second;
        continue;
      }
      auto first = std::prev(second);
      EbkLabel* label = second->label;
      if (!label || !aliases_.count(label) || references.count(label) || label->Flags() != 0) {
        ++second;
        continue;
      }
      EbkLabelNode* node = label->Node();
      if (!node->Container() || !node->Container()->AsGraph()) FatalGeneralErrorF("NodeContainer should be graph.");
      aliases_.erase(label);
      second->label = first->label;
      flow_.RemoveHook(second->firstHook);
      flow_.RemoveHook(first->lastHook);
      second->firstHook = first->firstHook;
      EctEbkInterface::RemoveNode(graph_, node, false, true);
      partitions_.erase(first);
    }
  }

  void CreateBlocks() {
    for (Partition& partition : partitions_) {
      partition.block = flow_.NewBlock(partition.label, partition.firstHook, partition.lastHook);
      if (partition.exit) exit_ = partition.block;
    }
  }

  void BuildGraph() {
    EctBasicBlock* entry = nullptr;
    const Partition* previous = nullptr;
    for (Partition& partition : partitions_) {
      EctBasicBlock& block = *partition.block;
      if (!entry) entry = &block;
      if (previous && previous->fallsThrough) flow_.AddArcRaw(*previous->block, block);
      previous = &partition;
      if (partition.exit) {
        block.Insert(nullptr, nullptr, EctBlockNode::kLabel, false);
        continue;
      }
      bool labelSeen = false;
      for (EbkNode* node = partition.firstHook->Next(); node && node != partition.lastHook; node = node->Next()) {
        if (node->AsLabelNode() && !labelSeen) {
          labelSeen = true;
          block.Insert(nullptr, node, EctBlockNode::kLabel, true);
        } else if (node->AsCodeNode()) {
          block.Insert(nullptr, node, EctBlockNode::kInstruction, true);
        }
      }
      EctBlockNode* last = block.Last();
      if (!last || !last->IsInstruction()) continue;
      if (partition.mayReturn || !partition.fallsThrough || partition.flowCount > 0) last->SetEndsBlock(true);
      if (partition.mayReturn) {
        if (separateExit_) flow_.AddArcRaw(block, *exit_);
        else exit_ = &block;
      }
      for (EbkLabel* destination : partition.destinations) {
        EctBasicBlock* target = flow_.LabelBlock(destination);
        if (!target) {
          MsConsole::Instance().InternalError("EctFlowGraphBuilder::BuildGraph", "Unresolved labels in graph!");
          continue;
        }
        flow_.AddArcRaw(block, *target);
      }
    }
    flow_.Finish(entry, exit_, separateExit_);
  }

  EbkGraph& graph_;
  EctFlowRules& rules_;
  EctFlowGraph& flow_;
  std::list<Partition> partitions_;
  AliasMap aliases_;
  EctBasicBlock* exit_ = nullptr;
  bool separateExit_ = false;
};

}  // namespace

namespace EctFlowGraphBuilder {

std::unique_ptr<EctFlowGraph> Build(EbkGraph& graph, EctFlowRules& rules) {
  auto flow = std::make_unique<EctFlowGraph>(graph, rules);
  Builder(graph, rules, *flow).Run();
  return flow;
}

}  // namespace EctFlowGraphBuilder
