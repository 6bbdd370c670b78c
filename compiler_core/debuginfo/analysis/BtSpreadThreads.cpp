// Spreading the default transfer entries of a graph's code over its thread.
#include "compiler_core/debuginfo/analysis/BtSpreadThreads.h"

#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkGraph.h"

void BtSpreadThreads(EbkGraph& graph, const EbkBtThread& thread) {
  const BtTransferTable::ThreadSet threads{&thread};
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
