// The output-readiness rule of the verifier.
#include "tools/goir/GoIrOutputCheck.h"

#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/output/GoOutput.h"
#include "tools/goir/GoIrKinds.h"

// Walks the expression trees of a function's roots and returns one line for each node the output
// cannot take as it stands. An empty result means nothing was found, which is also the answer for
// an empty root list.
std::vector<std::string> GoIrOutputFindings(const GoFunctionImpl& function) {
  std::vector<std::string> findings;
  const bool reversedAllowed = GoFlagTest(function.TargetSettings().Flags(), 23);
  const GoRootCvm* head = function.RootList().First();
  // NextOrNull(head) ends the walk after one round of the list. Inside, each tree is walked from
  // its first leaf up to top, the last node in post order.
  for (const GoRootCvm* root = head; root; root = root->NextOrNull(head))
    for (const GoExprCvm* top : {root->Op1(), root->Op2()})
      for (const GoExprCvm* node = top ? top->FirstLeaf() : nullptr; node;
           node = node == top ? nullptr : node->PostOrderNext()) {
        // A kind without a tree is tested ahead of a reversed compare, so a node yields at most
        // one finding.
        const char* finding = !GoOutputMapsExpressionKind(node->Kind())                       ? "no tree for "
                              : GoIsReversedFloatingCompare(*node) && !reversedAllowed ? "reversed floating compare "
                                                                                       : nullptr;
        if (finding)
          findings.push_back(std::string("output: ") + finding + GoIrKindName(node->Kind()) + " node " +
                             std::to_string(node->CreationNumber()) + " in " + GoIrKindName(root->Kind()) + " node " +
                             std::to_string(root->CreationNumber()));
      }
  return findings;
}
