// The inlining phase's analyses of a callee (what constant parameters make constant inside
// it, whether it returns a known value) and the candidates of whole functions and loops.
#include "compiler_core/optimizer/inliner/GoInliningPhase.h"

#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/inliner/GoInlineCall.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace {

constexpr int64_t kFunctionCandidateBenefit = 4;
constexpr int32_t kKindFunction = 8, kKindLoop = 16;
constexpr int32_t kMaxLoopBenefitDepth = 10;

bool IsUnary(int32_t kind) {
  return kind == go_negate || kind == go_complement || kind == go_convert || kind == go_sign_extend;
}

bool IsBinary(int32_t kind) {
  return (kind >= go_add && kind <= go_rem) || kind == go_shr || kind == go_shl || (kind >= go_and && kind <= go_xor);
}

bool IsCompareKind(int32_t kind) { return kind >= go_gt && kind <= go_ne; }

void AddGain(std::map<uint32_t, std::pair<int64_t, int64_t>>& table, uint32_t mask, int64_t amount) {
  auto& entry = table[mask];
  entry.first += amount;
  entry.second += amount;
}

// The direct or thunk call a call jump or expression statement holds, directly or as the
// stored value.
GoCallCvm* HeldCall(GoRootCvm* root) {
  GoExprCvm* value = root->Op1();
  if (value && value->Kind() == go_store) value = value->Op2();
  if (!value || (value->Kind() != go_fcall && value->Kind() != go_thunk_call && value->Kind() != go_vcall))
    return nullptr;
  return value->AsCall(go_any_kind);
}

GoExprCvm* FirstLeafOfStatement(GoRootCvm* root) {
  return root->Op1() ? const_cast<GoExprCvm*>(std::as_const(*root->Op1()).FirstLeaf()) : nullptr;
}

// The block's first statement after its label and sync nodes.
GoRootCvm* FirstStatement(const GoBasicBlock* block) {
  for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
    if (!root->AsLabel() && !root->AsSync()) return root;
  return nullptr;
}

std::vector<GoBasicBlock*> PredecessorsOf(const GoBasicBlock* block) {
  std::vector<GoBasicBlock*> blocks;
  for (GoPredecessorIterator it = GoPredecessorIterator::Begin(block); it.Current(); it.Next())
    blocks.push_back(it.Current());
  return blocks;
}

// The block has one predecessor and one successor and ends with a store of a constant into the
// whole variable and a jump to `join`.
bool StoresConstantThenJumps(const GoBasicBlock* block, const GoVar* variable, const GoBasicBlock* join) {
  if (PredecessorsOf(block).size() != 1 || GoBasicBlock::Successors(block) != 1) return false;
  GoRootCvm* last = block->LastRoot();
  GoRootCvm* before = last ? block->PrevRoot(last) : nullptr;
  while (before && before->AsSync()) before = block->PrevRoot(before);
  const GoJumpCvm* jump = last ? last->AsJump(go_jump) : nullptr;
  if (!jump || !jump->Target() || jump->Target()->Block() != join || !before) return false;
  GoExprCvm* store = before->Kind() == go_root_expr ? before->Op1() : nullptr;
  if (!store || store->Kind() != go_store || !store->Op2() || store->Op2()->Kind() != go_const) return false;
  const GoIndExprCvm* access = store->AsIndExpr(go_store);
  return access->Variable() == variable && access->IsWholeVariable();
}

}  // namespace

void GoInliningPhase::AnalyzeReturnValue(GoFunctionObject& object) {
  if (!(object.flags2 & kGoInlineReturnPending)) return;
  object.flags2 &= uint8_t(~kGoInlineReturnPending);
  GoFunctionImpl& function = *object.Function();
  const GoBasicBlock* exit = function.ControlFlow() ? function.ControlFlow()->ExitBlock() : nullptr;
  if (!exit) return;
  const std::vector<GoBasicBlock*> returns = PredecessorsOf(exit);
  auto setKnown = [&](bool known) { object.flags2 = uint8_t(known ? object.flags2 | kGoInlineKnownResult : object.flags2 & ~kGoInlineKnownResult); };
  if (returns.size() == 1) {
    GoBasicBlock* block = returns.front();
    GoRootCvm* statement = FirstStatement(block);
    if (!statement || statement->Kind() != go_return_value) return;
    const GoExprCvm* value = statement->Op1();
    while (value && value->Kind() == go_convert) value = value->Op1();
    if (value && value->Kind() == go_const) return setKnown(true);
    const GoIndExprCvm* load = value && value->Kind() == go_load ? const_cast<GoExprCvm*>(value)->AsIndExpr(go_load) : nullptr;
    const std::vector<GoBasicBlock*> arms = PredecessorsOf(block);
    if (load && load->IsWholeVariable() && arms.size() == 2) {
      for (const GoBasicBlock* arm : arms)
        if (!StoresConstantThenJumps(arm, load->Variable(), block)) return;
      return setKnown(PredecessorsOf(arms[0]).front() == PredecessorsOf(arms[1]).front());
    }
    return setKnown(false);
  }
  bool some = false;
  for (const GoBasicBlock* block : returns) {
    GoRootCvm* last = block->LastRoot();
    const GoLeaveCvm* leave = last ? last->AsLeave(go_any_leave) : nullptr;
    if (!leave || leave->LeaveKind() != 8) continue;
    GoRootCvm* before = block->PrevRoot(last);
    if (!before || before->Kind() != go_return_value || !before->Op1() || before->Op1()->Kind() != go_const) return;
    some = true;
  }
  setKnown(some);
}

GoInliningPhase::Dependence GoInliningPhase::ParameterDependence(GoExprCvm* node, GoFunctionObject& object,
                                                                const std::map<const GoVar*, uint32_t>& bits,
                                                                std::map<const GoExprCvm*, Dependence>& known) {
  Facts& facts = FactsOf(object);
  auto of = [&](const GoExprCvm* operand) {
    auto found = operand ? known.find(operand) : known.end();
    return found == known.end() ? Dependence{} : found->second;
  };
  const int32_t kind = node->Kind();
  if (kind == go_const) return {true, 0};
  if (kind == go_load) {
    const GoIndExprCvm* load = node->AsIndExpr(go_load);
    auto found = load->IsWholeVariable() ? bits.find(load->Variable()) : bits.end();
    return found == bits.end() ? Dependence{} : Dependence{true, found->second};
  }
  if (IsUnary(kind)) {
    const Dependence operand = of(node->Op1());
    if (operand.qualifies) AddGain(facts.paramBenefits, operand.mask, 1);
    return operand;
  }
  if (IsBinary(kind) || IsCompareKind(kind)) {
    const Dependence a = of(node->Op1()), b = of(node->Op2());
    if (!a.qualifies || !b.qualifies) return {};
    const Dependence both{true, a.mask | b.mask};
    AddGain(facts.paramBenefits, both.mask, IsCompareKind(kind) ? 2 : 1);
    return both;
  }
  if (kind == go_addr_add) {
    const Dependence offset = of(node->Op2());
    if (offset.qualifies) AddGain(facts.paramBenefits, offset.mask, 1);
    return offset;
  }
  if (kind == go_fcall) PassedOn(node->AsCall(go_any_kind), object, known);
  // Anything else (calls, stores, addresses, assembler) does not fold to a constant.
  return {};
}

void GoInliningPhase::PassedOn(GoCallCvm* call, GoFunctionObject& object,
                               const std::map<const GoExprCvm*, Dependence>& known) {
  const GoInlineCallRecord* record = LiveRecord(call->CreationNumber());
  if (!record) return;
  // Which argument positions depend on the caller's parameters only, and on which.
  std::vector<std::pair<uint32_t, uint32_t>> passed;  // argument bit, caller mask
  uint32_t position = 0, argumentMask = 0;
  for (const GoExprCvm* link = call->Op2(); link && link->Kind() == go_arg; link = link->Op1(), ++position) {
    auto found = known.find(link->Op2());
    if (found == known.end() || !found->second.qualifies) continue;
    passed.emplace_back(1u << (position % 32), found->second.mask);
    argumentMask |= 1u << (position % 32);
  }
  if (passed.empty()) return;
  GoFunctionObject& callee = ObjectOf(*record->callee);
  AnalyzeParameters(callee);
  Facts& facts = FactsOf(object);
  for (const auto& [mask, gain] : FactsOf(callee).paramBenefits) {
    if ((mask & ~argumentMask) != 0) continue;
    uint32_t callerMask = 0;
    for (auto [bit, dependence] : passed)
      if (mask & bit) callerMask |= dependence;
    auto [entry, fresh] = facts.callBenefits.emplace(callerMask, gain);
    if (!fresh && __int128(gain.first) * entry->second.second > __int128(entry->second.first) * gain.second)
      entry->second = gain;
  }
  facts.passedCalls.emplace_back(call->CreationNumber(), argumentMask);
}

void GoInliningPhase::AnalyzeParameters(GoFunctionObject& start) {
  // Callees first, with an explicit stack; a function is marked when it is entered, so a
  // recursive visit sees its tables as they are.
  struct Visit {
    GoFunctionObject* object;
    bool expanded;
  };
  std::vector<Visit> stack{{&start, false}};
  while (!stack.empty()) {
    Visit visit = stack.back();
    stack.pop_back();
    GoFunctionObject& object = *visit.object;
    GoFunctionImpl& function = *object.Function();
    if (!visit.expanded) {
      if (!(object.flags & kGoInlineParametersPending)) continue;
      object.flags &= uint8_t(~kGoInlineParametersPending);
      stack.push_back({&object, true});
      for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
        for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
          for (GoExprCvm* node = FirstLeafOfStatement(root); node; node = node->PostOrderNext())
            if (node->Kind() == go_fcall)
              if (const GoInlineCallRecord* record = LiveRecord(node->CreationNumber()))
                if (GoFunctionObject& callee = ObjectOf(*record->callee); callee.flags & kGoInlineParametersPending)
                  stack.push_back({&callee, false});
      continue;
    }
    std::map<const GoVar*, uint32_t> bits;
    const std::vector<GoVar*>& parameters = function.Parameters();
    for (size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i] && !parameters[i]->AsSub() && !parameters[i]->TestFlag()) bits[parameters[i]] = 1u << (i % 32);
    std::map<const GoExprCvm*, Dependence> known;
    for (GoBasicBlock* block = function.Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        for (GoExprCvm* node = FirstLeafOfStatement(root); node; node = node->PostOrderNext())
          known[node] = ParameterDependence(node, object, bits, known);
  }
}

bool GoInliningPhase::CollectLoopGroups(GoFunctionObject& object, const std::vector<GoBasicBlock*>& blocks,
                                        std::vector<uint64_t>& calls, bool& unrecorded) {
  bool qualifies = true;
  for (GoBasicBlock* block : blocks) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      switch (root->Kind()) {
      case go_call_with_exit:
      case go_root_expr: break;
      case go_label:
      case go_jump:
      case go_jump_if_false:
      case go_jump_if_true:
      case go_switch:
      case go_enter:
      case go_leave:
      case go_return_value:
      case go_sync:
      case go_exception_switch: continue;
      default: FatalGeneralError("cvm not handled");
      }
      if (root->Op1() && root->Op1()->Kind() == go_volatile_use) continue;
      GoCallCvm* call = HeldCall(root);
      if (!call) continue;
      if (call->Kind() == go_vcall || !LiveRecord(call->CreationNumber())) {
        qualifies = false;
        unrecorded = true;
        continue;
      }
      for (const GoExprCvm* link = call->Op2(); link && link->Kind() == go_arg; link = link->Op1()) {
        if (link->Op2() && link->Op2()->Kind() == go_var_addr) object.flags |= kGoInlinePassesVariableAddress;
        if (link->Op2() && link->Op2()->Kind() == go_func_addr) object.flags |= kGoInlinePassesFunctionAddress;
      }
      const GoFuncAddrCvm* address = call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
      GoFunctionObject* callee = address ? program_.FunctionObject(address->Function()) : nullptr;
      if (callee && !(callee->flags & kGoInlineNotLeaf))
        calls.push_back(call->CreationNumber());
      else
        qualifies = false;
    }
  }
  return qualifies;
}

void GoInliningPhase::FunctionAndLoopCandidates() {
  for (const auto& each : program_.CodeObjects()) {
    GoFunctionImpl* function = each->Function();
    if (!function || !function->ControlFlow() || !function->ControlFlow()->LoopTree()) continue;
    auto& object = static_cast<GoFunctionObject&>(*each);
    GoLoop* root = function->ControlFlow()->LoopTree();
    // Children before their parents: each loop's calls are those of its own blocks and of
    // its inner loops.
    std::map<const GoLoop*, std::pair<bool, std::vector<uint64_t>>> groups;
    // Looked up by loop, never walked.
    std::unordered_map<const GoLoop*, std::vector<GoBasicBlock*>> blocksOf;
    for (GoBasicBlock* block = function->Blocks().First(); block; block = block->NextBlock())
      blocksOf[block->Loop() ? block->Loop() : root].push_back(block);
    // The function's candidate takes every call it holds, each with a record; the callers'
    // own calls do not matter there.
    std::vector<uint64_t> everyCall;
    bool unrecorded = false;
    for (BlockTree* node : GoPostorder(root)) {
      auto* loop = static_cast<GoLoop*>(node);
      std::vector<uint64_t> calls;
      bool qualifies = true;
      for (GoLoop* child = loop->FirstChild(); child; child = child->NextSibling()) {
        auto& [childQualifies, childCalls] = groups[child];
        qualifies = qualifies && childQualifies;
        calls.insert(calls.end(), childCalls.begin(), childCalls.end());
      }
      std::vector<uint64_t> own;
      qualifies = CollectLoopGroups(object, blocksOf[loop], own, unrecorded) && qualifies;
      calls.insert(calls.end(), own.begin(), own.end());
      everyCall.insert(everyCall.end(), own.begin(), own.end());
      std::sort(calls.begin(), calls.end());
      if (loop != root && qualifies && !calls.empty()) {
        int32_t depth = 1;
        for (const GoLoop* outer = loop->Parent(); outer; outer = outer->Parent()) ++depth;
        int64_t benefit = 1;
        for (int32_t i = 0; i < std::min(depth, kMaxLoopBenefitDepth); ++i) benefit *= 4;
        Push(calls, benefit, 0, kKindLoop);
      }
      groups[loop] = {qualifies, std::move(calls)};
    }
    std::sort(everyCall.begin(), everyCall.end());
    if (!unrecorded && !everyCall.empty()) Push(everyCall, kFunctionCandidateBenefit, 0, kKindFunction);
  }
}
