// Every node of every statement, blocks in list order, each tree in post-order; an exchange
// leaves the node in its place, so the walk goes on from it.
#include "compiler_core/optimizer/cleanups/GoAddressConstantHoisting.h"

#include "compiler_core/optimizer/adapter/GoCvmAdapter.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoEffects.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"

namespace {

bool IsAddressAddition(const GoCvm* node) { return node && node->Kind() == go_addr_add; }

}  // namespace

bool GoAddressConstantHoisting::Hoist(GoExprCvm& node, GoTargetControlAdvanced& target) {
  if (!IsAddressAddition(&node) || IsAddressAddition(node.Parent())) return false;
  GoExprCvm* constant = node.Op2();
  if (!constant || !constant->AsConst() || !IsAddressAddition(node.Op1())) return false;
  GoExprCvm* lowest = node.Op1();
  // The lowest offset is evaluated after the offsets above it from now on: none of them may
  // have effects the order would show.
  bool effects = false;
  while (IsAddressAddition(lowest->Op1())) {
    effects |= lowest->Op2() && GoHasEffects(*lowest->Op2(), true);
    lowest = lowest->Op1();
  }
  const GoExprCvm* base = lowest->Op1();
  if (!base || !base->AsVarAddrFlagged(0) || !lowest->Op2()) return false;
  if (lowest != node.Op1() && (effects || GoHasEffects(*lowest->Op2(), true))) return false;
  if (target.KeepsConstantOutermost(GoCvmAdapter(&node))) return false;
  constant->SwapWith(lowest->Op2());
  return true;
}

bool GoAddressConstantHoisting::Run(GoBlockList& blocks, GoTargetControlAdvanced& target) {
  bool changed = false;
  for (GoBasicBlock* block = blocks.First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext())
        changed |= Hoist(*node, target);
  return changed;
}
