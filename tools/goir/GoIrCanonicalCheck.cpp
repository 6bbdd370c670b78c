// The canonical-form rule of the verifier.
#include "tools/goir/GoIrCanonicalCheck.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tools/goir/GoIrKinds.h"

namespace {

bool IsBuilderOnly(int32_t kind, bool conditionalsFormed) {
  if (conditionalsFormed && (kind == go_qmark || kind == go_alternatives)) return false;
  return kind == go_gt || kind == go_le || (kind >= go_bit_post_inc && kind <= go_sequence) ||
         (kind >= go_alternatives && kind <= go_logical_not) || kind == go_field_addr || kind == go_bit_of_value ||
         kind == go_stmt_expr;
}

void CheckChain(const GoRootCvm* head, bool conditionalsFormed, std::vector<std::string>& findings) {
  const GoRootCvm* root = head;
  do {
    const GoExprCvm* top = root->AsRootExpr(go_any_kind) ? root->Op1() : nullptr;
    for (const GoExprCvm* node = top ? top->FirstLeaf() : nullptr; node;
         node = node == top ? nullptr : node->PostOrderNext())
      if (IsBuilderOnly(node->Kind(), conditionalsFormed))
        findings.push_back(std::string("canonical form: ") + GoIrKindName(node->Kind()) + " node " +
                           std::to_string(node->CreationNumber()) + " in " + GoIrKindName(root->Kind()) + " node " +
                           std::to_string(root->CreationNumber()));
    root = root->Next();
  } while (root != head);
}

}  // namespace

std::vector<std::string> GoIrCanonicalFindings(const GoFunction& function, bool conditionalsFormed) {
  std::vector<std::string> findings;
  if (const GoRootCvm* first = function.RootList().First()) CheckChain(first, conditionalsFormed, findings);
  for (const GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
    if (const GoRootCvm* first = block->Roots().First()) CheckChain(first, conditionalsFormed, findings);
  return findings;
}
