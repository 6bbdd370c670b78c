// Candidates of the calls that receive the address of one small local object: expanded
// together, they leave the object's address unused, so it can live in registers. A callee
// takes part when it only dereferences its pointer parameter or passes it on to callees that
// do the same.
#include "compiler_core/optimizer/inliner/GoInliningPhase.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/parser/tqf_specific/objects/PaStructFields.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <utility>

namespace {

constexpr int32_t kKindAggregate = 128;
constexpr uint64_t kMaxAggregateElements = 8;
constexpr uint32_t kMaxAggregateFields = 4;
constexpr uint64_t kSmallAggregateBytes = 4;

bool IsScalar(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  return plain && (plain->AsInteger() || plain->AsFloat() || plain->AsPointer() || GoIsBoolType(plain));
}

bool SmallAggregate(PaType* type) {
  PaType* plain = type ? type->Unqualified() : nullptr;
  if (!plain) return false;
  if (IsScalar(plain)) return true;
  if (PaArrayType* array = plain->AsArray()) return array->ElementCount() <= kMaxAggregateElements && IsScalar(plain->ElementType());
  if (plain->AsStruct()) return plain->Fields()->Count() <= kMaxAggregateFields || plain->Size() <= kSmallAggregateBytes;
  return false;
}

bool IsVariadicCallee(const GoFunctionImpl& function) {
  PaType* type = function.Symbol() ? function.Symbol()->Type() : nullptr;
  return type && type->IsVariadic();
}

GoExprCvm* FirstLeafOfRoot(GoRootCvm* root) {
  return root->Op1() ? const_cast<GoExprCvm*>(std::as_const(*root->Op1()).FirstLeaf()) : nullptr;
}

}  // namespace

GoInliningPhase::PointerUse GoInliningPhase::FollowPointer(GoExprCvm* node) {
  // Only conversions and offset additions, expressions both, are climbed.
  for (GoCvm* parent = node->Parent();; node = static_cast<GoExprCvm*>(parent), parent = node->Parent()) {
    if (!parent) FatalGeneralError("No expression parent???");
    const int32_t kind = parent->Kind();
    if (kind == go_return_value) return {PointerUse::returned};
    if (kind == go_convert) continue;
    if (kind == go_addr_add) {
      if (parent->Op2() == node || !parent->Op2() || parent->Op2()->Kind() != go_const) property_ = false;
      continue;
    }
    if (kind == go_arg) {
      // Argument links and calls are expressions.
      uint32_t position = 1;
      auto* link = static_cast<GoExprCvm*>(parent);
      while (link->Parent() && link->Parent()->Kind() == go_arg) {
        link = static_cast<GoExprCvm*>(link->Parent());
        ++position;
      }
      GoCvm* call = link->Parent();
      if (parent->Op2() != node || !call || call->Kind() != go_fcall) return {PointerUse::other};
      auto* callNode = static_cast<GoExprCvm*>(call)->AsCall(go_any_kind);
      const GoInlineCallRecord* record = LiveRecord(callNode->CreationNumber());
      if (!record || IsVariadicCallee(*record->callee)) return {PointerUse::other};
      const GoCvm* above = callNode->Parent();
      const bool stored = above && above->Kind() == go_store;
      return {PointerUse::passed, callNode, position, stored};
    }
    if (kind == go_volatile_use) return {PointerUse::kept};
    if (const GoIndExprCvm* access = parent->AsIndExpr(go_any_kind);
        access && access->Op1() == node && !parent->AsCall(go_any_kind))
      return {PointerUse::dereferenced};
    return {PointerUse::other};
  }
}

void GoInliningPhase::CheckPointerParameters(GoFunctionObject& start, bool startMode) {
  // Callees first, with an explicit stack; a function is marked when it is entered, so a
  // recursive visit sees its sets as they are.
  struct Visit {
    GoFunctionObject* object;
    bool mode;
    bool scanned;
  };
  std::vector<Visit> stack{{&start, startMode, false}};
  while (!stack.empty()) {
    Visit visit = stack.back();
    stack.pop_back();
    GoFunctionObject& object = *visit.object;
    Facts& facts = FactsOf(object);
    if (!visit.scanned) {
      if (!(object.flags & kGoInlinePointersPending)) continue;
      object.flags &= uint8_t(~kGoInlinePointersPending);
      ScanPointerParameters(object, visit.mode);
      stack.push_back({&object, visit.mode, true});
      for (const PendingPass& pass : facts.pendingPasses)
        if (ObjectOf(*pass.callee).flags & kGoInlinePointersPending) stack.push_back({&ObjectOf(*pass.callee), pass.mode, false});
      continue;
    }
    for (const PendingPass& pass : facts.pendingPasses) {
      if (!object.wellBehavedParams.Contains(pass.parameter)) continue;
      GoFunctionObject& callee = ObjectOf(*pass.callee);
      if (callee.flags & kGoInlinePointersPending) FatalGeneralError("Function not checked yet");
      if (!callee.wellBehavedParams.Contains(pass.position)) {
        object.wellBehavedParams.Erase(pass.parameter);
        object.paramProperty.Erase(pass.parameter);
        continue;
      }
      Facts& calleeFacts = FactsOf(callee);
      std::vector<uint64_t>& uses = facts.pointerParamUses[pass.parameter];
      const std::vector<uint64_t>& passedOn = calleeFacts.pointerParamUses[pass.position];
      uses.insert(uses.end(), passedOn.begin(), passedOn.end());
      uses.push_back(pass.call);
      if (!callee.paramProperty.Contains(pass.position)) object.paramProperty.Erase(pass.parameter);
      facts.derefCounts[pass.parameter] += calleeFacts.derefCounts[pass.position];
    }
    facts.pendingPasses.clear();
    if (object.wellBehavedParams.Empty()) {
      facts.pointerParamUses.clear();
      facts.derefCounts.clear();
    }
  }
}

void GoInliningPhase::ScanPointerParameters(GoFunctionObject& object, bool mode) {
  GoFunctionImpl& function = *object.Function();
  Facts& facts = FactsOf(object);
  object.wellBehavedParams.Clear();
  object.paramProperty.Clear();
  std::map<const GoVar*, uint32_t> numbers;
  const std::vector<GoVar*>& parameters = function.Parameters();
  for (size_t i = 0; i < parameters.size(); ++i) {
    const GoVar* parameter = parameters[i];
    PaType* type = parameter ? parameter->Type() : nullptr;
    if (!type || !type->Unqualified()->AsPointer() || parameter->TestFlag()) continue;
    numbers[parameter] = uint32_t(i + 1);
    object.wellBehavedParams.Insert(uint32_t(i + 1));
    object.paramProperty.Insert(uint32_t(i + 1));
  }
  for (GoBasicBlock* block = function.Blocks().First(); block && !object.wellBehavedParams.Empty();
       block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      for (GoExprCvm* node = FirstLeafOfRoot(root); node; node = node->PostOrderNext()) {
        const GoIndExprCvm* load = node->Kind() == go_load ? node->AsIndExpr(go_load) : nullptr;
        auto found = load && load->IsWholeVariable() ? numbers.find(load->Variable()) : numbers.end();
        if (found == numbers.end() || !object.wellBehavedParams.Contains(found->second)) continue;
        const uint32_t parameter = found->second;
        property_ = true;
        const PointerUse use = FollowPointer(node);
        if (!property_) object.paramProperty.Erase(parameter);
        switch (use.how) {
        case PointerUse::dereferenced: ++facts.derefCounts[parameter]; break;
        case PointerUse::returned:
          if (mode) object.wellBehavedParams.Erase(parameter);
          break;
        case PointerUse::passed:
          facts.pendingPasses.push_back(
              {parameter, use.call->CreationNumber(), LiveRecord(use.call->CreationNumber())->callee, use.position,
               use.stored});
          break;
        case PointerUse::kept:
        case PointerUse::other: object.wellBehavedParams.Erase(parameter); break;
        }
      }
}

void GoInliningPhase::AggregateCandidates() {
  for (const auto& each : program_.CodeObjects()) {
    if (!each->Function()) continue;
    auto& object = static_cast<GoFunctionObject&>(*each);
    if (!(object.flags & kGoInlinePassesVariableAddress)) continue;
    GoFunctionImpl& function = *object.Function();
    // Variables in number order: the calls of each, its total of dereferences, and whether
    // every access lies at a constant offset.
    std::map<int32_t, std::vector<uint64_t>> callsByVariable;
    std::map<int32_t, int64_t> derefTotals;
    std::set<int32_t> open, propertyVars;
    GoVarTab& variables = function.VarTab();
    for (int32_t i = 0; i < variables.LiveCount(); ++i) {
      GoVar* variable = variables.At(i);
      if (!variable || !variable->IsLocal() || !variable->TestFlag() || !variable->AsReal()) continue;
      if (!SmallAggregate(variable->DeclaredType())) continue;
      open.insert(variable->Number());
      propertyVars.insert(variable->Number());
    }
    struct Pass {
      int32_t variable;
      GoCallCvm* call;
      uint32_t position;
      bool mode;
    };
    std::vector<Pass> passes;
    for (GoBasicBlock* block = function.Blocks().First(); block && !open.empty(); block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root && !open.empty(); root = block->NextRoot(root)) {
        if (root->AsSync()) continue;
        for (GoExprCvm* node = FirstLeafOfRoot(root); node && !open.empty(); node = node->PostOrderNext()) {
          const GoVarAddrCvm* address = node->AsVarAddr();
          const int32_t number = address && address->Variable() ? address->Variable()->Number() : -1;
          if (!open.count(number)) continue;
          property_ = true;
          const PointerUse use = FollowPointer(node);
          if (!property_) propertyVars.erase(number);
          if (use.how == PointerUse::passed)
            passes.push_back({number, use.call, use.position, use.stored});
          else if (use.how != PointerUse::dereferenced && use.how != PointerUse::kept)
            open.erase(number);
        }
      }
    for (const Pass& pass : passes) {
      if (open.empty()) break;
      if (!open.count(pass.variable)) continue;
      const GoInlineCallRecord* record = LiveRecord(pass.call->CreationNumber());
      if (!record) {
        open.erase(pass.variable);
        propertyVars.erase(pass.variable);
        continue;
      }
      GoFunctionObject& callee = ObjectOf(*record->callee);
      CheckPointerParameters(callee, pass.mode);
      if (!callee.wellBehavedParams.Contains(pass.position)) {
        open.erase(pass.variable);
        propertyVars.erase(pass.variable);
        continue;
      }
      std::vector<uint64_t>& calls = callsByVariable[pass.variable];
      const std::vector<uint64_t>& passedOn = FactsOf(callee).pointerParamUses[pass.position];
      calls.insert(calls.end(), passedOn.begin(), passedOn.end());
      calls.push_back(pass.call->CreationNumber());
      if (!callee.paramProperty.Contains(pass.position)) propertyVars.erase(pass.variable);
      derefTotals[pass.variable] += FactsOf(callee).derefCounts[pass.position];
    }
    for (auto& [variable, calls] : callsByVariable)
      Push(calls, derefTotals[variable] * (propertyVars.count(variable) ? 3 : 2), 0, kKindAggregate);
  }
}
