// The parameter prologue's reset, classes and prune.
#include "compiler_core/codegen/forest/CgParameterPrologue.h"

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgParameterCopy.h"
#include "compiler_core/codegen/phases/CgBlockLiveness.h"

#include <algorithm>
#include <climits>

namespace {

int32_t DestinationNumber(CgRootCvm& root) {
  ParameterCopy copy;
  return CgIsParameterCopy(&root, copy) ? copy.destination->VariableLocation()->Number() : INT32_MAX;
}

// A register parameter that is read only to be copied into a variable never read on its own
// (the variable was given the parameter's storage): the copy moves nothing. Left running, it
// keeps the variable a vertex of its own, which the colouring may give up to the frame while
// every placement answer still names the parameter's register. (A stack parameter's variable
// shares the parameter's slot too, but there a converting copy is real work.)
bool CopiesOntoItself(CgRootCvm& root) {
  ParameterCopy copy;
  if (!CgIsParameterCopy(&root, copy)) return false;
  const CgVariableLocation* parameter = copy.parameter->VariableLocation();
  if (!parameter->IsInRegister() || copy.destination->VariableLocation()->Representative() != parameter) return false;
  const auto& users = parameter->Users();
  return std::all_of(users.begin(), users.end(), [&root](CgCvm* user) { return user->RawRoot() == &root; });
}

CgRootCvm* RootOf(CgCvm* node) {
  while (node && !node->AsRoot()) node = node->RawParent();
  return node ? node->AsRoot() : nullptr;
}

}  // namespace

int32_t CgParameterPrologue::ClassOf(CgRootCvm& root) {
  ParameterCopy copy;
  if (!CgIsParameterCopy(&root, copy)) return root.IsEmptied() ? 9 : 10;
  const bool source = copy.parameter->VariableLocation()->IsInRegister();
  const bool destination = copy.destination->VariableLocation()->IsInRegister();
  if (source) return destination ? 3 : 2;
  if (destination) return 5;
  return copy.value && copy.value->Kind() == 34 ? 4 : 8;
}

std::vector<CgRootCvm*> CgParameterPrologue::Roots() const {
  std::vector<CgRootCvm*> roots;
  CgBasicBlock* start = blocks_.StartBlock();
  CgRootCvm* entry = start ? start->FirstRoot() : nullptr;
  for (CgRootCvm* root = entry ? entry->NextRoot() : nullptr; root; root = root->NextRoot()) {
    const CgRootDebug* debug = root->Debug();
    if (!debug || !debug->prologue) break;
    roots.push_back(root);
  }
  return roots;
}

template <class Less>
void CgParameterPrologue::Sort(Less less) {
  std::vector<CgRootCvm*> roots = Roots();
  for (size_t end = roots.size(); end > 1; --end)
    for (size_t i = 0; i + 1 < end; ++i)
      if (less(*roots[i + 1], *roots[i])) {
        roots[i]->SwapWith(*roots[i + 1]);
        std::swap(roots[i], roots[i + 1]);
      }
}

void CgParameterPrologue::Reset() {
  for (CgRootCvm* root : Roots()) root->Restore();
  Sort([](CgRootCvm& a, CgRootCvm& b) { return DestinationNumber(a) < DestinationNumber(b); });
}

void CgParameterPrologue::Prune(CgBlockLiveness* liveness) {
  // Copies into registers reached through the parameters' own uses, for the last step.
  std::vector<CgRootCvm*> intoRegisters;
  for (uint32_t i = 0; i < table_.ParameterCount(); ++i) {
    const CgVariableLocation* parameter = table_.ParameterAt(i).location;
    if (!parameter) continue;
    for (CgCvm* user : parameter->Users()) {
      CgRootCvm* root = RootOf(user);
      if (root && ClassOf(*root) == 5 && std::find(intoRegisters.begin(), intoRegisters.end(), root) == intoRegisters.end())
        intoRegisters.push_back(root);
    }
  }
  for (CgRootCvm* root : Roots()) {
    const int32_t cls = ClassOf(*root);
    if (cls == 8) {
      root->MakeEmpty();
      continue;
    }
    const bool partner = cls == 2 && parametersByTarget_;
    if (!partner && !CopiesOntoItself(*root)) continue;
    ParameterCopy copy;
    CgIsParameterCopy(root, copy);
    CgVariableLocation* source = copy.parameter->VariableLocation();
    CgVariableLocation* destination = copy.destination->VariableLocation();
    if (partner)
      for (uint32_t i = 0; i < table_.ParameterCount(); ++i)
        if (table_.ParameterAt(i).location == source) table_.ParameterAt(i).partner = destination;
    root->MakeEmpty();
    if (liveness && blocks_.StartBlock()) {
      liveness->Forget(*blocks_.StartBlock(), uint32_t(source->Number()));
      liveness->Forget(*blocks_.StartBlock(), uint32_t(destination->Number()));
    }
  }
  Sort([](CgRootCvm& a, CgRootCvm& b) {
    if (a.IsEmptied() != b.IsEmptied()) return !a.IsEmptied();
    const int32_t ca = ClassOf(a), cb = ClassOf(b);
    return ca != cb ? ca < cb : DestinationNumber(a) < DestinationNumber(b);
  });
  for (CgRootCvm* root : intoRegisters)
    if (ClassOf(*root) == 8) root->MakeEmpty();
}
