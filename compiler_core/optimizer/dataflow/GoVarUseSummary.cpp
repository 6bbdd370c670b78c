// The use flags from one walk over the function's variable addresses, and on the way the
// pointer conversions that end type-based alias answers.
#include "compiler_core/optimizer/dataflow/GoVarUseSummary.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <vector>

namespace {

// Only a data symbol can have static storage here; a variable with no symbol, or with a symbol of
// another sort, answers false and so gets its flags from the walk.
bool HasStaticStorage(const GoVar& variable) {
  PaSymbol* symbol = variable.Symbol();
  const PaDataSymbol* data = symbol ? symbol->AsDataSymbol() : nullptr;
  return data && data->HasStaticStorage();
}

// The real variable whose flags stand for the variable: parts answer with what they are part of.
GoVar::Common* Outermost(GoVar* variable) {
  GoVar::Common* outer = variable->CommonPart();
  while (GoVar::Common* up = outer->EnclosingVariable()) outer = up;
  return outer;
}

}  // namespace

// Direction matters. From a 4-byte float to a 4-byte integer the last test passes, but from that
// integer to the float it fails, because the target must be an integer. A missing pointed-to type
// on either side counts as harmless.
bool GoIsTypeSafePointerCast(PaType* from, PaType* to) {
  PaType* source = from->PointedToType();
  PaType* target = to->PointedToType();
  if (!source || !target) return true;
  source = source->Unqualified();
  target = target->Unqualified();
  if (source->AsArray() && source->ElementType() && source->ElementType()->Unqualified()->IsSame(target)) return true;
  if (target->AsInteger() && target->BitWidth() == 8) return true;
  if (source->AsFunction() && target->AsFunction()) return true;
  if (source->IsSame(target) || source->AsVoid() || target->AsVoid()) return true;
  return target->AsInteger() && !source->AsPointer() && source->Size() == target->Size();
}

bool GoIsAccessBase(const GoVarAddrCvm& address) {
  const GoCvm* child = &address;
  const GoCvm* parent = address.Parent();
  // An addition is climbed only from its first operand. `child` must trail `parent` by one step,
  // since the tests below ask which operand the climb came from.
  while (parent && (parent->Kind() == go_convert || (parent->Kind() == go_addr_add && parent->Op1() == child))) {
    child = parent;
    parent = static_cast<const GoExprCvm*>(parent)->Parent();
  }
  if (!parent) return false;
  if (parent->AsRootExpr(go_root_expr)) return true;
  if (const GoAsmArgCvm* argument = parent->AsAsmArg()) return argument->IsOutput() && argument->Op2() == child;
  // For `p = &x` the store has the address of p as first operand and the address of x as second: p
  // is merely accessed, x escapes. A call is refused even for its first operand.
  const GoIndExprCvm* access = parent->AsIndExpr(go_any_kind);
  return access && !access->AsCall(go_any_kind) && access->Op1() == child;
}

bool GoSummarizeVariableUse(const GoBasicBlock* first, GoVarTab& table) {
  std::vector<bool> escapes(static_cast<size_t>(table.LiveCount()), false);
  bool typeSafe = true;
  for (const GoBasicBlock* block = first; block; block = block->NextBlock())
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (const GoExprCvm* node = root->FirstLeaf(); node; node = node->PostOrderNext()) {
        if (node->Kind() == go_convert && typeSafe && !node->ConversionFlag()) {
          PaType* from = node->Op1() ? node->Op1()->Type() : nullptr;
          PaType* to = node->Type();
          if (from && to && from->AsPointer() && to->AsPointer() && !GoIsTypeSafePointerCast(from, to))
            typeSafe = false;
        }
        const GoVarAddrCvm* address = node->AsVarAddr();
        if (!address || !address->Variable() || GoIsAccessBase(*address)) continue;
        // The address of a part is charged to the outermost variable, the one whose flags are set
        // below.
        const int32_t number = Outermost(address->Variable())->Number();
        if (number >= 0 && static_cast<size_t>(number) < escapes.size()) escapes[static_cast<size_t>(number)] = true;
      }
  for (int32_t i = 0; i < table.LiveCount(); ++i) {
    GoVar::Common* variable = table.At(i);
    if (variable->EnclosingVariable() || variable->IsIndirectMemory() || HasStaticStorage(*variable)) continue;
    // Written for variables that do not escape as well, so a flag left by an earlier computation
    // is cleared once the escaping use is gone. Parts are skipped because their escapes were
    // gathered under the outermost variable.
    variable->SetUseFlags(escapes[static_cast<size_t>(i)], escapes[static_cast<size_t>(i)]);
  }
  return typeSafe;
}
