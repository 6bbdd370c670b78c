// A text of the def-use chains of a tracker's reachable blocks, so that chains kept through
// changes compare with chains built afresh: per block its phis with their operands, per node
// the definers of the chains it reads, the chain live at the block's end; the dead-code marks
// (but those of the entry's chains) as a set; and a check that every use is a reference of its
// chain and the other way round.
#pragma once

#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"

#include <set>
#include <string>

inline std::string NodeName(const EctBlockNode& node) {
  uint32_t index = 0;
  for (const EctBlockNode* at = node.Block()->First(); at != &node; at = at->Next()) ++index;
  return std::to_string(node.Block()->Number()) + "." + std::to_string(index);
}

inline std::string ChainName(const EctDUChain* chain) {
  if (!chain) return "-";
  return (const_cast<EctDUChain*>(chain)->AsPhi() ? "phi" : "") + NodeName(*chain->Definer());
}

inline std::string ChainPicture(EctTracker& tracker, bool marks) {
  EctDataFlowAnalyzer& dataFlow = *tracker.DataFlow();
  EctDUChainAnalyzer& chains = *dataFlow.Chains();
  const uint32_t count = chains.ResourceCount();
  std::string text;
  for (const EctBasicBlock* block = tracker.FlowGraph().FirstInLayout(); block; block = block->NextInLayout()) {
    if (tracker.IsUnreachable(*block)) continue;
    text += "B" + std::to_string(block->Number()) + ":";
    for (uint32_t r = 0; r < count; ++r)
      if (const EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(*block, r)) {
        std::set<std::string> operands;
        for (const EctDUChain* operand : phi->Operands()) operands.insert(ChainName(operand));
        text += " phi" + std::to_string(r) + "{";
        for (const std::string& operand : operands) text += operand + ",";
        text += "}";
        if (marks) text += phi->DeadMark() ? "d" : "l";
      }
    for (const EctBlockNode* node = block->First(); node; node = node->Next()) {
      const EctDataFlowNode* data = node->DataFlow();
      if (!data || node->IsLabel()) continue;
      text += " " + NodeName(*node) + "(";
      for (uint32_t r : data->UseSet()) text += std::to_string(r) + "=" + ChainName(data->UseChain(r)) + ",";
      text += ")";
      // The entry's chains are marked once, when the marks are made, and never again.
      if (marks && node->NodeKind() != EctBlockNode::kEntry) {
        text += data->Removable() ? "R" : "";
        for (uint32_t r : data->DefSet())
          if (data->DefChain(r) && data->DefChain(r)->DeadMark()) text += "d" + std::to_string(r);
      }
    }
    text += " end(";
    for (uint32_t r = 0; r < count; ++r) text += ChainName(block->DataFlow()->ReachingChain(r)) + ",";
    text += ")\n";
  }
  return text;
}

// Empty when every use of a reachable node is a reference of its chain and every reference
// of a chain defined there reads it.
inline std::string ChainConsistency(EctTracker& tracker) {
  const uint32_t count = tracker.DataFlow()->Chains()->ResourceCount();
  std::string faults;
  for (const EctBasicBlock* block = tracker.FlowGraph().FirstInLayout(); block; block = block->NextInLayout()) {
    if (tracker.IsUnreachable(*block)) continue;
    for (EctBlockNode* node = block->First(); node; node = node->Next()) {
      EctDataFlowNode* data = node->DataFlow();
      if (!data) continue;
      for (uint32_t r : data->UseSet())
        if (!data->UseChain(r) || !data->UseChain(r)->HasReference(*node))
          faults += NodeName(*node) + " reads " + std::to_string(r) + " unlinked; ";
      for (uint32_t r = 0; r < count; ++r) {
        EctDUChain* chain = data->DefChain(r);
        if (!chain) continue;
        for (EctBlockNode* reference : chain->References()) {
          const EctPhiNode* phi = EctDUChainAnalyzer::PhiOf(*reference->Block(), r);
          const bool reads = reference->IsLabel()
                                 ? phi && phi->HasOperand(*chain)
                                 : reference->DataFlow() && reference->DataFlow()->UseChain(r) == chain;
          if (!reads) faults += ChainName(chain) + "/" + std::to_string(r) + " lists " + NodeName(*reference) + "; ";
        }
      }
    }
  }
  return faults;
}

// Every removable node ("R" and its name) and every dead-marked chain ("d", its name and
// resource) of the reachable blocks.
inline std::set<std::string> DeadMarks(EctTracker& tracker) {
  const uint32_t count = tracker.DataFlow()->Chains()->ResourceCount();
  std::set<std::string> marks;
  for (const EctBasicBlock* block = tracker.FlowGraph().FirstInLayout(); block; block = block->NextInLayout()) {
    if (tracker.IsUnreachable(*block)) continue;
    for (const EctBlockNode* node = block->First(); node; node = node->Next()) {
      const EctDataFlowNode* data = node->DataFlow();
      if (!data || node->NodeKind() == EctBlockNode::kEntry) continue;
      if (data->Removable()) marks.insert("R" + NodeName(*node));
      for (uint32_t r = 0; r < count; ++r)
        if (data->DefChain(r) && data->DefChain(r)->DeadMark())
          marks.insert("d" + ChainName(data->DefChain(r)) + "/" + std::to_string(r));
    }
  }
  return marks;
}

// The picture after building the chains again from the code.
inline std::string FreshChainPicture(EctTracker& tracker, bool marks) {
  const int32_t level = tracker.Complexity();
  tracker.SetComplexity(1);
  tracker.SetComplexity(level);
  return ChainPicture(tracker, marks);
}
