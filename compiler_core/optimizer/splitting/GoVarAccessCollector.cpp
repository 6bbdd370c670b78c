// The access walk of one refinement step, the use summary it gives each variable and the
// bookkeeping of the copies a replacement makes and removes.
#include "compiler_core/optimizer/splitting/GoVarAccessCollector.h"

#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/splitting/GoAggregateReplacement.h"
#include "compiler_core/optimizer/splitting/GoPointerTargets.h"
#include "compiler_core/optimizer/splitting/GoSubVariableSplit.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The real variable whose flags stand for the variable: parts answer with what they are part of.
const GoVar::Common* CollectorOutermost(const GoVar& variable) {
  const GoVar::Common* outer = variable.CommonPart();
  while (const GoVar::Common* up = outer->EnclosingVariable()) outer = up;
  return outer;
}

// The first node above an address that is neither a conversion nor an addition to it as a
// base (null at a detached top), and the operand through which the address reaches it.
struct CollectorBase {
  const GoCvm* user;
  const GoCvm* operand;
};

CollectorBase CollectorBaseUser(const GoVarAddrCvm& address) {
  const GoCvm* child = &address;
  const GoCvm* parent = address.Parent();
  while (parent && (parent->Kind() == go_convert || (parent->Kind() == go_addr_add && parent->Op1() == child))) {
    child = parent;
    parent = static_cast<const GoExprCvm*>(parent)->Parent();
  }
  return {parent, child};
}

bool WritesPartOnly(const GoIndExprCvm& store, const GoVar& variable) {
  PaType* type = variable.Type();
  return (store.Op1() && store.Op1()->Kind() == go_addr_add) || store.Type()->Size() < type->Size() || type->AsArray();
}

}  // namespace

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
  const auto [parent, child] = CollectorBaseUser(address);
  if (!parent) return false;
  if (parent->AsRootExpr(go_root_expr)) return true;
  if (const GoAsmArgCvm* argument = parent->AsAsmArg()) return argument->IsOutput() && argument->Op2() == child;
  const GoIndExprCvm* access = parent->AsIndExpr(go_any_kind);
  return access && !access->AsCall(go_any_kind) && access->Op1() == child;
}

GoVarAccessCollector::GoVarAccessCollector(GoFunction& function, GoMakerBase& maker)
    : function_(function), maker_(maker) {}

GoVarAccessInfo& GoVarAccessCollector::Info(const GoVar& variable) { return accesses_[variable.CommonPart()]; }

GoVarAccessInfo* GoVarAccessCollector::Find(const GoVar& variable) {
  auto found = accesses_.find(variable.CommonPart());
  return found == accesses_.end() ? nullptr : &found->second;
}

void GoVarAccessCollector::Collect(GoBasicBlock* first, bool high) {
  for (GoBasicBlock* block = first; block; block = block->NextBlock())
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (const GoExprCvm* visited = root->FirstLeaf(); visited; visited = visited->PostOrderNext()) {
        // The records keep the nodes a replacement rewrites later in the step.
        GoExprCvm* node = const_cast<GoExprCvm*>(visited);
        if (node->Kind() == go_convert) VisitConversion(*node);
        if (const GoVarAddrCvm* address = node->AsVarAddr()) {
          if (address->Variable()) VisitAddress(*address);
        } else if (const GoAsmArgCvm* argument = node->AsAsmArg()) {
          // What an assembly output writes is no interval of the variable's.
          if (const GoVar* variable = argument->IsOutput() ? GoAddressedVariable(argument->Op2()) : nullptr)
            Info(*variable).MarkOpaque();
        } else if (GoIndExprCvm* access = node->AsIndExpr(go_any_kind)) {
          if (!access->AsCall(go_any_kind) && access->Variable()) VisitAccess(block, *access);
        }
      }
  if (!high) return;
  for (auto& [variable, info] : accesses_) {
    PaType* type = variable->Type();
    if (type && type->AsArray() && info.HasAddressUses() && variable->IsLocal() && !GoHasStaticStorage(*variable))
      GoResolvePointerTargets(*variable, info, *this);
  }
}

void GoVarAccessCollector::VisitConversion(const GoExprCvm& conversion) {
  if (!typeSafe_ || conversion.ConversionFlag()) return;
  PaType* from = conversion.Op1() ? conversion.Op1()->Type() : nullptr;
  PaType* to = conversion.Type();
  if (from && to && from->AsPointer() && to->AsPointer() && !GoIsTypeSafePointerCast(from, to)) typeSafe_ = false;
}

void GoVarAccessCollector::VisitAddress(const GoVarAddrCvm& address) {
  const GoVar& variable = *address.Variable();
  GoVarAccessInfo& info = Info(variable);
  if (address.ParentVar()) Info(*address.ParentVar());
  if (GoIsAccessBase(address)) {
    // An access through the address that names another variable is none of this one's.
    const GoIndExprCvm* access = CollectorBaseUser(address).user->AsIndExpr(go_any_kind);
    const GoVar* named = access ? access->Variable() : nullptr;
    if (access && (!named || CollectorOutermost(*named) != CollectorOutermost(variable))) info.MarkOpaque();
    return;
  }
  // An address handed to any call escapes, whatever the callee is called: the callee may keep
  // or return it. A part's escape is also its whole's.
  info.RecordAddressUse(address);
  const GoVar::Common* outer = CollectorOutermost(variable);
  if (outer != variable.CommonPart()) Info(*outer).RecordAddressUse(address);
}

void GoVarAccessCollector::VisitAccess(const GoBasicBlock* block, GoIndExprCvm& access) {
  const GoVar& variable = *access.Variable();
  GoVarAccessInfo& info = Info(variable);
  const bool tracked = GoIsTrackedVariable(variable);
  switch (access.Kind()) {
    case go_load:
      info.RecordRead(block, access, tracked);
      // A memory operand of assembly must stay in the variable's memory.
      if (access.Parent() && access.Parent()->Kind() == go_asm_arg) info.MarkOpaque();
      return;
    case go_store:
      if (WritesPartOnly(access, variable)) info.RecordRead(block, access, tracked);
      info.RecordWrite(block, access, tracked);
      return;
    case go_volatile_use: info.RecordWrite(block, access, tracked); return;
    default:
      // Increments, compound assignments, bit-field and dependent accesses read and write
      // what they name in ways the intervals do not describe.
      info.RecordRead(block, access, tracked);
      info.RecordWrite(block, access, tracked);
      info.MarkOpaque();
  }
}

bool GoVarAccessCollector::Summarize(GoVar::Common& variable, bool split) {
  GoVarAccessInfo* info = Find(variable);
  // Static objects keep the flags their symbols give: other units may hold their address.
  const bool ownFlags = !variable.EnclosingVariable() && !variable.IsIndirectMemory() && !GoHasStaticStorage(variable);
  // The accesses of a whole and of its parts are recorded apart: neither record alone tells
  // in how many blocks their shared memory is used.
  const bool shared = variable.EnclosingVariable() || variable.HasSubVariables();
  if (!info) {
    variable.SetSingleBlock(!shared);
    if (ownFlags) variable.SetUseFlags(false, false);
    return false;
  }
  if (ownFlags) variable.SetUseFlags(info->HasAddressUses(), info->AddressTaken());
  variable.SetSingleBlock(!variable.Symbol() && info->FirstWriteBlock() && info->WrittenOnce() &&
                          info->ReadInFirstWriteBlock());
  const bool changed = split && !info->Opaque() && GoSplitVariable(variable, *info, *this);
  if (shared || variable.HasSubVariables()) variable.SetSingleBlock(false);
  return changed;
}

bool GoVarAccessCollector::WasRewritten(const GoCvm& node) const {
  return rewritten_.count(node.CreationNumber()) != 0;
}

void GoVarAccessCollector::NoteRewritten(const GoCvm& node) { rewritten_.insert(node.CreationNumber()); }

std::vector<GoVar::Sub*> GoVarAccessCollector::PartsOf(const GoVar::Common& variable) const {
  std::vector<GoVar::Sub*> parts;
  const GoVarTab& table = function_.VarTab();
  const SmallBitSet numbers = variable.SubVariableNumbers();
  for (uint32_t n = numbers.NextAtOrAfter(0); n < numbers.UpperBound(); n = numbers.NextAtOrAfter(n + 1))
    if (GoVar::Sub* part = int32_t(n) < table.LiveCount() ? table.At(int32_t(n))->AsSub() : nullptr)
      parts.push_back(part);
  return parts;
}

void GoVarAccessCollector::DissolveSubVariable(GoVar::Sub& part) {
  GoVar::Common& whole = *part.EnclosingVariable();
  if (GoVarAccessInfo* info = Find(part)) {
    for (GoIndExprCvm* node : info->Accesses()) {
      if (node->Variable() != &part) continue;
      if (node->HasOffset())
        node->SetVariableAndOffset(&whole, part.Offset() + node->Offset());
      else
        node->SetVariable(&whole);
    }
    info->ForgetAccesses();
  }
  whole.RemoveSubVariable(&part);
}

void GoVarAccessCollector::MoveToPart(GoIndExprCvm& node, GoVar::Sub& part) {
  node.SetVariableAndOffset(&part, 0);
  GoVarAccessInfo& info = Info(part);
  if (node.Kind() == go_load)
    info.RecordRead(node.Block(), node, true);
  else
    info.RecordWrite(node.Block(), node, true);
}

void GoVarAccessCollector::RegisterCopy(GoIndExprCvm& store) {
  GoIndExprCvm* load = store.Op2() ? store.Op2()->AsIndExpr(go_any_kind) : nullptr;
  if (store.Kind() != go_store || !load || load->Kind() != go_load)
    GoInternalError("GoVarAccessCollector::RegisterCopy", "Should not happen!");
  const GoBasicBlock* block = store.Block();
  if (const GoVar* source = load->Variable()) Info(*source).RecordRead(block, *load, GoIsTrackedVariable(*source));
  if (const GoVar* target = store.Variable()) {
    GoVarAccessInfo& info = Info(*target);
    if (WritesPartOnly(store, *target)) info.RecordRead(block, store, GoIsTrackedVariable(*target));
    info.RecordWrite(block, store, GoIsTrackedVariable(*target));
  }
}

void GoVarAccessCollector::UnregisterCopy(GoIndExprCvm& store) {
  GoIndExprCvm* load = store.Op2() ? store.Op2()->AsIndExpr(go_any_kind) : nullptr;
  if (store.Kind() != go_store || !load || load->Kind() != go_load)
    GoInternalError("GoVarAccessCollector::UnregisterCopy", "Should not happen!");
  for (GoIndExprCvm* node : {&store, load})
    if (GoVarAccessInfo* info = node->Variable() ? Find(*node->Variable()) : nullptr) info->RemoveAccess(*node);
}
