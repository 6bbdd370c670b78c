// Call-site expansion. The caller's block is split at the call's statement: what precedes it
// jumps to the copy of the callee, whose end leaves to the new exit label that heads the rest.
#include "compiler_core/optimizer/inliner/GoInlineCall.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoInlineCloner.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/program/GoPhaseDriver.h"
#include "compiler_core/parser/tqf_specific/debug/DiInlineMapper.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

bool IsVoid(PaType* type) { return !type || type->AsVoid(); }

// An inlined call of the callee whose code is all gone: from its begin to its continuation the
// block holds only steps. Its last statement, or null for any other statement.
GoRootCvm* EmptyInlinedCallEnd(GoBasicBlock* block, GoRootCvm* root) {
  const GoSyncInlineCallCvm* begin = root->AsSyncInlineCall();
  const GoSyncCvm* continuation = begin ? begin->Continuation() : nullptr;
  if (!continuation) return nullptr;
  for (GoRootCvm* next = block->NextRoot(root); next && next->AsSync(); next = block->NextRoot(next))
    if (next == continuation) return next;
  return nullptr;
}

// The roots of `block` from `first` on, taken out of it in their order.
std::vector<GoRootCvm*> TakeRootsFrom(GoBasicBlock* block, GoRootCvm* first) {
  std::vector<GoRootCvm*> taken;
  for (GoRootCvm* root = first; root; root = block->NextRoot(root)) taken.push_back(root);
  for (GoRootCvm* root : taken) root->Unlink();
  return taken;
}

}  // namespace

GoCallCvm* GoDirectCallOf(GoRootCvm* root) {
  if (!root || (root->Kind() != go_root_expr && root->Kind() != go_call_with_exit)) return nullptr;
  GoCallCvm* call = GoStatementCall(root);
  if (!call || call->Kind() == go_vcall) return nullptr;
  return call->Op1() && call->Op1()->AsFuncAddr() ? call : nullptr;
}

bool GoInlineCall(GoFunctionImpl& callee, GoFunctionImpl& caller, GoCallCvm* call, GoPhaseDriver& driver) {
  GoInlineCallSite site(callee, caller, call, driver);
  site.Expand();
  return true;
}

GoInlineCallSite::GoInlineCallSite(GoFunctionImpl& callee, GoFunctionImpl& caller, GoCallCvm* call,
                                   GoPhaseDriver& driver)
    : callee_(callee), caller_(caller), call_(call), driver_(driver) {}

GoInlineCallSite::~GoInlineCallSite() {
  cloner_.reset();
  delete resultAddress_;
}

void GoInlineCallSite::Append(GoRootCvm* root) {
  if (!root) return;
  if (chainTail_)
    root->LinkAfter(chainTail_);
  else
    chainHead_ = root;
  chainTail_ = root;
}

void GoInlineCallSite::Expand() {
  GoSimpleMaker& maker = caller_.SimpleMaker();
  GoRootCvm* statement = call_->RootOfOrNull();
  GoBasicBlock* block = statement ? statement->Block() : nullptr;
  GoBasicBlock* calleeFirst = callee_.Blocks().First();
  GoRootCvm* enter = calleeFirst ? calleeFirst->Roots().First() : nullptr;
  if (!enter || enter->Kind() != go_enter) FatalGeneralError("Unknown inlined scope");
  if (!block) FatalGeneralError("GoInlineCallSite::Expand: the call is in no block");

  labelBase_ = caller_.NewLabelNumber(callee_.LabelCount());
  labelCount_ = caller_.LabelCount();
  exitLabel_ = maker.MakeLabel(0);
  PaType* resultType = call_->Type();
  const bool resultWanted = !IsVoid(resultType) && statement->Op1() != call_;
  if (resultWanted) resultAddress_ = maker.MakeTemporaryAddress(resultType, 0, 0);
  const bool thunk = call_->Kind() == go_thunk_call;
  if (!thunk && call_->CallPoint())
    mapper_.reset(DiInlineMapper::ForCall(call_->CallPoint(), static_cast<uint32_t>(labelBase_), callee_.Symbol()));
  std::vector<uint32_t> instances;
  for (int32_t i = 0; i <= callee_.LabelCount(); ++i) instances.push_back(static_cast<uint32_t>(labelBase_ + i));
  // The copy is the kind of code the call was: normal code, or code only exceptions reach.
  cloner_ = GoInlineCloner::New(resultAddress_, {exitLabel_, nullptr, exitLabel_}, resultType, nullptr, mapper_.get(),
                                thunk ? 0 : 1, &caller_, instances, LabelFlag(block) ? 1 : 0);
  for (GoRootCvm* root = block->PrevRoot(statement); root && !step_; root = block->PrevRoot(root))
    if (const GoSyncCvm* sync = root->AsSync()) step_ = sync->Step();

  // The rest of the block goes after the copy, behind the exit label.
  std::vector<GoRootCvm*> rest = TakeRootsFrom(block, statement);
  GoLabelCvm* start = maker.MakeLabel(0);
  maker.MakeJump(start)->InsertAfter(block->LastRoot());
  Append(start);
  for (GoBasicBlock* copied = calleeFirst; copied; copied = copied->NextBlock())
    for (GoRootCvm* root = copied->Roots().First(); root; root = copied->NextRoot(root)) {
      if (root == enter) {
        CopyEntry(enter);
      } else if (GoRootCvm* end = EmptyInlinedCallEnd(copied, root)) {
        root = end;
      } else {
        CopyStatement(root);
      }
    }

  Append(exitLabel_);
  if (mapper_ && mapper_->Continuation() && contexts_)
    Append(maker.MakeOwnedSync(mapper_->Continuation(), contexts_->Innermost()));
  cloner_->SetInlineCall(nullptr);
  for (GoRootCvm* root : rest) Append(root);
  caller_.Blocks().InsertBlocksBefore(chainHead_, block->NextBlock());
  PlaceResult(statement);
  caller_.MarkChangedAll();
}

void GoInlineCallSite::CopyEntry(GoRootCvm* enter) {
  GoSimpleMaker& maker = caller_.SimpleMaker();
  std::vector<GoExprCvm*> links;
  for (GoExprCvm* link = call_->Op2(); link && link->Kind() == go_arg; link = link->Op1()) links.push_back(link);
  for (size_t position = links.size(); position-- > 0;) AssignArguments(links[position], position);
  if (mapper_ && mapper_->InlinedCallStatement()) {
    GoSyncInlineCallCvm* begin = maker.MakeInlineCallSync(mapper_->InlinedCallStatement(), call_->InlineOwner());
    begin->SetInstance(static_cast<uint32_t>(labelBase_), static_cast<uint32_t>(labelCount_));
    Append(begin);
    contexts_.emplace(*cloner_, begin);
  }
  GoLabelCvm* body = maker.MakeLabel(0);
  Append(maker.MakeJump(body));
  Append(body);
  if (GoSyncConcreteCvm* sync = enter->AsEnter()->EntrySync(); sync && mapper_) CopyStatement(sync);
}

void GoInlineCallSite::AssignArguments(GoExprCvm* link, size_t position) {
  GoSimpleMaker& maker = caller_.SimpleMaker();
  GoExprCvm* value = link->Op2()->Clone(maker);
  const std::vector<GoVar*>& parameters = callee_.Parameters();
  if (position >= parameters.size()) {
    Append(maker.MakeRootExpr(value));
    return;
  }
  GoVar* parameter = parameters[position];
  PaType* type = parameter->Type();
  // The callee's own address of the parameter, copied as the body's accesses are copied.
  std::unique_ptr<GoVarAddrCvm> own(callee_.SimpleMaker().MakeVarAddr(parameter, type->PointerToAsIs()));
  GoExprCvm* address = own->Clone(*cloner_);
  // The checks let only arithmetic arguments differ from their parameters' types.
  if (!GoSameType(value->Type(), type)) value = maker.MakeUnary(value, type, 1);
  Append(maker.MakeRootExpr(maker.MakeStore(type, address, value, nullptr)));
}

// The copied returns leave the callee's scopes, which the caller does not have: a leave by the
// return exit (2) jumps to its copied target, the copied end to the exit label.
GoRootCvm* GoInlineCallSite::PlainTransfer(GoRootCvm* copy) {
  const GoLeaveCvm* leave = copy->AsLeave(go_any_leave);
  if (!leave) return copy;
  GoRootCvm* target = nullptr;
  if (leave->LeaveKind() == 2 && leave->ExitCount() == 1) target = leave->ExitTarget(2);
  if (leave->LeaveKind() == 1) {
    target = exitLabel_;
    for (const auto& [exit, link] : leave->Exits())
      if (leave->ExitTarget(exit) != exitLabel_) target = nullptr;
  }
  if (!target) return copy;
  GoRootCvm* jump = caller_.SimpleMaker().MakeJump(target);
  delete copy;
  return jump;
}

void GoInlineCallSite::CopyStatement(GoRootCvm* source) {
  GoRootCvm* copy = source->Clone(*cloner_);
  if (!copy) return;
  copy = PlainTransfer(copy);
  GoSyncInlineCallCvm* begin = copy->AsSyncInlineCall();
  if (contexts_)
    contexts_->Copied(source, copy);
  else if (begin)
    contexts_.emplace(*cloner_, begin);
  if (const GoSyncCvm* sync = copy->AsSync()) step_ = sync->Step();
  Append(copy);
  ReportCall(copy, GoDirectCallOf(source));
}

void GoInlineCallSite::ReportCall(GoRootCvm* copy, GoCallCvm* origin) {
  GoCallCvm* call = origin ? GoDirectCallOf(copy) : nullptr;
  if (call) driver_.AddCallSite(caller_, call->Op1()->AsFuncAddr()->Function(), call, step_, origin);
}

// A wanted result is read from the temporary the copied returns stored into; otherwise the
// call's statement goes.
void GoInlineCallSite::PlaceResult(GoRootCvm* statement) {
  if (!resultAddress_) {
    statement->Unlink();
    delete statement;
    return;
  }
  GoSimpleMaker& maker = caller_.SimpleMaker();
  GoExprCvm* load = maker.MakeLoad(call_->Type(), resultAddress_->Clone(maker), nullptr);
  delete call_->ReplaceWith(load);
}
