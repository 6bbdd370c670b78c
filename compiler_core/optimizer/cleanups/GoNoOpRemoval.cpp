// Every node of every statement, blocks in list order, each tree in post-order: a removed node's
// operand has been visited already, so the walk goes on after it.
#include "compiler_core/optimizer/cleanups/GoNoOpRemoval.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <cstdint>

namespace {


// 0 for what has no size of its own (void, a function).
uint64_t PointedSize(PaType* pointer) {
  PaType* pointed = pointer->PointedToType();
  return !pointed || pointed->AsVoid() || pointed->AsFunction() ? 0 : pointed->Size();
}

// An access reads and writes as many bytes as its address points to: a pointer that stands for
// another must point to as many.
bool PointsAsFar(PaType* a, PaType* b) {
  return !PaIsPointer(a) || !PaIsPointer(b) || PointedSize(a) == PointedSize(b);
}

}  // namespace

GoExprCvm* GoNoOpRemoval::Rewrite(GoExprCvm* node) {
  GoExprCvm* operand = node->Op1();
  if (!operand || !operand->Type() || !node->Type()) return nullptr;
  if (node->Kind() == go_convert) {
    if (!node->ConversionFlag() || !GoSameType(operand->Type(), node->Type())) return nullptr;
    if (!PointsAsFar(node->Type(), operand->Type())) return nullptr;
    if (GoAddsVolatilePointee(node->Type(), operand->Type())) return nullptr;
  } else if (node->Kind() == go_addr_add) {
    if (!GoIsConstantOf(node->Op2(), 0)) return nullptr;
    if (PaIsPointer(node->Type()) && PaIsPointer(operand->Type()) && !GoSameType(node->Type(), operand->Type()))
      return nullptr;
    if (!PointsAsFar(node->Type(), operand->Type())) return nullptr;
    if (GoAddsVolatilePointee(node->Type(), operand->Type())) {
      // The volatile pointer type goes to the operand; an operand that cannot take it (a leaf,
      // an address held as an integer) keeps the addition, since the access above would lose
      // what it says.
      GoBinaryExprCvm* binary = operand->AsBinaryExpr(go_any_kind);
      PaType* volatilePointer =
          binary && PaIsPointer(operand->Type()) ? operand->Type()->PointedToType()->AddVolatile()->PointerToAsIs() : nullptr;
      if (!volatilePointer) return nullptr;
      binary->SetType(volatilePointer);
    }
  } else {
    return nullptr;
  }
  delete node->ReplaceWith(operand->Detach());
  return operand;
}

bool GoNoOpRemoval::Run(GoBlockList& blocks) {
  bool changed = false;
  for (GoBasicBlock* block = blocks.First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext())
        if (GoExprCvm* replacement = Rewrite(node)) {
          node = replacement;
          changed = true;
        }
  return changed;
}
