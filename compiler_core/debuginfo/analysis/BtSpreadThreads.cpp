// Spreading the default transfer entries of a graph's code over the threads that run through it.
#include "compiler_core/debuginfo/analysis/BtSpreadThreads.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"

void BtSpreadThreads(EbkGraph& graph, const EbkBtThread& thread) { BtSpreadThreads(graph, {&thread}); }

void BtSpreadThreads(EbkGraph& graph, const BtTransferTable::ThreadSet& threads) {
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    EbkCodeNode* code = node->AsCodeNode();
    if (!code || !code->AttachedSets()) continue;
    for (uint32_t index = 0; index < code->AttachedSets()->size(); ++index) {
      EbkAttachedSet set = (*code->AttachedSets())[index];
      if (!set.Transfers().HasDefault()) continue;
      set.EditTransfers().SpreadDefault(threads);
      code->AttachSet(set, index);
    }
  }
}
