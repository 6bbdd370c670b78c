// Where an exception raised by a call goes. A routine decides its unwind target before its
// body: none without exceptions or for a nounwind routine, the rethrow landing for special
// entries and marked routines, else a landing that leaves the routine. Landings are labels
// followed by a leave and are emitted after the body.
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/ir/GoExceptionRecord.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/type_info_objects.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <algorithm>
#include <deque>

namespace {

bool IsCxaFinalize(const PaSymbol* symbol) { return symbol->IsExternal() && symbol->Name() == "__cxa_finalize"; }

bool PassesOnLikeARethrow(const handler_chain_entry* entry) {
  const try_record* record = entry->sub_kind == hcs_try_record ? entry->record : nullptr;
  return record && record->flags == trk_passes_on && record->enclosing_list;
}

}  // namespace

Il2cvmUnwind Il2cvm::ChooseUnwind(const Il2cvmUnwindFacts& facts, const std::function<bool()>& marked) {
  if (!facts.exceptions) return Il2cvmUnwind::none;
  if (facts.nounwind && !facts.cxaFinalize && !facts.specialEntry) return Il2cvmUnwind::none;
  // An exception must not leave these as if their caller could take it: it is thrown on.
  if (facts.cxaFinalize || facts.specialEntry || marked()) return Il2cvmUnwind::rethrow;
  return Il2cvmUnwind::leaveRoutine;
}

void Il2cvm::SetupUnwindTarget(routine_entry* routine) {
  Il2cvmUnwindFacts facts;
  facts.exceptions = pa_language_facts().exceptions;
  if (facts.exceptions) {
    facts.cxaFinalize = IsCxaFinalize(symbol_);
    facts.specialEntry = PaTargetStuff::Instance().NeedsSpecialEntry(symbol_);
    facts.nounwind = pa_routine_is_nounwind(routine);
  }
  switch (ChooseUnwind(facts, [this] { return symbol_->AsFunctionSymbol()->HasRoutineMarkA(); })) {
  case Il2cvmUnwind::none:
    routineLanding_ = nullptr;
    return;
  case Il2cvmUnwind::rethrow:
    routineLanding_ = RethrowLanding();
    unwindTarget_ = *routineLanding_;
    return;
  case Il2cvmUnwind::leaveRoutine:
    SetUnwindTarget();
    return;
  }
}

void Il2cvm::SetUnwindTarget() {
  if (!routineLanding_) routineLanding_ = LeavingLanding(kLeaveRoutine);
  unwindTarget_ = *routineLanding_;
}

GoRootCvm* Il2cvm::RoutineLevelLanding() {
  if (!routineLanding_) routineLanding_ = LeavingLanding(kLeaveRoutine);
  return *routineLanding_;
}

void Il2cvm::SetUnwindTarget(handler_list* list) {
  // A routine that unwinds nowhere has nothing to run on the way out.
  if (routineLanding_ && !*routineLanding_) return;
  // Inside a try block what was built before it waits until the handlers had the exception.
  if (!enclosingLists_.empty() && (!list || EnclosesTheTry(list))) {
    unwindTarget_ = RethrowLanding();
    return;
  }
  unwindTarget_ = list ? ListLanding(list) : RoutineLevelLanding();
}

GoRootCvm* Il2cvm::ListLanding(handler_list* list) {
  auto found = unwindMap_.find(list);
  if (found != unwindMap_.end()) return found->second;
  unwindMap_[list] = nullptr;
  GoRootCvm* next = ContinueTarget(list);
  GoRootCvm* landing = next && list->cleanup ? MakeLanding(list->cleanup, next) : next;
  unwindMap_[list] = landing;
  return landing;
}

GoRootCvm* Il2cvm::NamedListTarget(handler_list* list) {
  if (list->conditional_cleanup && !cleanupSet_.count(list)) return ContinueTarget(list);
  return ListLanding(list);
}

GoRootCvm* Il2cvm::ContinueTarget(handler_list* list) {
  if (list->next) return NamedListTarget(list->next);
  // The chain names what is passed on the way out, nearest first: a list named by its first
  // entry comes before anything else; then the routine's end, a rethrow point (the try block's
  // handlers or the handler's own cleanup, wherever the list is used) or a list ends the walk.
  // A try block that passes on what its handlers leave is such a rethrow point. Entries of other
  // kinds that name no list are points with nothing to run: they are passed.
  handler_chain_entry* first = list->first;
  if (first && first->named_list) return NamedListTarget(first->named_list);
  for (handler_chain_entry* entry = first; entry; entry = entry->next) {
    if (entry->kind == hck_routine_end || entry->kind == hck_routine_exit) return RoutineLevelLanding();
    if (entry->kind == hck_rethrow_point || PassesOnLikeARethrow(entry)) return RethrowLanding();
    if (entry->named_list) return NamedListTarget(entry->named_list);
  }
  return RoutineLevelLanding();
}

GoRootCvm* Il2cvm::MakeLanding(statement_entry* statement, GoRootCvm* next) {
  bool saved = callLanding_;
  callLanding_ = false;
  GoBuildList landing = builder_->Label(kInternalLabel);
  GoRootCvm* label = landing.roots.Head();
  if (statement) {
    // The jump follows the statement, so its if statements need their end labels.
    landing.AppendList(GenerateStatementAt(statement, true));
    landing.AppendList(builder_->Goto(next, DiSourceRange()));
  } else {
    landing.AppendList(builder_->Leave(kLeaveRoutine));
  }
  trailing_.AppendList(std::move(landing));
  callLanding_ = saved;
  return label;
}

GoRootCvm* Il2cvm::LeavingLanding(GoBuilder& builder, int32_t leaveKind, GoBuildList& into) {
  GoBuildList landing = builder.Label(kInternalLabel);
  GoRootCvm* label = landing.roots.Head();
  landing.AppendList(builder.Leave(leaveKind));
  into.AppendList(std::move(landing));
  return label;
}

GoRootCvm* Il2cvm::UnexpectedLanding() {
  if (!unexpectedLanding_) unexpectedLanding_ = LeavingLanding(kLeaveUnexpected);
  return unexpectedLanding_;
}

void Il2cvm::GuardThrowList(routine_entry* routine) {
  if (IsCxaFinalize(symbol_)) return;
  exception_spec_entry* list = f_skip_typerefs(routine->type)->routine.supplement->exception_spec;
  GoRootCvm* allowed = unwindTarget_;
  GoBuildList guard = builder_->Label(kInternalLabel);
  GoRootCvm* label = guard.roots.Head();
  GoBuildList dispatch = builder_->ExceptionSwitch(false, false, DiSourceRange(), {}, {});
  auto exceptionSwitch = static_cast<GoExceptionSwitchCvm*>(dispatch.roots.Last());
  for (exception_spec_type_entry* entry = list->types; entry; entry = entry->next) {
    type_entry* type = f_skip_typerefs(entry->type);
    bool reference = is_reference_type(type);
    if (reference) type = f_skip_typerefs(type->pointer.pointed_to_type);
    exceptionSwitch->AddHandler(VariableSymbolFor(find_typeinfo_variable(type)), reference, allowed);
  }
  exceptionSwitch->AddHandler(nullptr, 0, UnexpectedLanding());
  guard.AppendList(std::move(dispatch));
  trailing_.AppendList(std::move(guard));
  // What the body lets out is checked against the list before it goes on.
  routineLanding_ = label;
  unwindTarget_ = label;
}

GoRootCvm* Il2cvm::RethrowLanding() {
  if (rethrowInForce_) return rethrowInForce_;
  if (!rethrowLanding_) rethrowLanding_ = LeavingLanding(kLeaveRethrow);
  return rethrowLanding_;
}

bool Il2cvm::EnclosesTheTry(handler_list* list) const {
  for (handler_list* enclosing : enclosingLists_)
    for (handler_list* outer = enclosing; outer; outer = outer->next)
      if (outer == list) return true;
  return false;
}

void Il2cvm::LeaveTry(try_record* record) {
  // The mark behind a try statement finds it converted already: nothing is left there.
  auto context = std::find_if(tries_.rbegin(), tries_.rend(), [record](const TryContext& c) { return c.record == record; });
  if (context == tries_.rend()) return;
  leftTries_.push_back({unwindTarget_, rethrowInForce_, callLanding_, enclosingLists_});
  unwindTarget_ = context->outerTarget;
  rethrowInForce_ = context->outerRethrow;
  callLanding_ = context->outerCallLanding;
  enclosingLists_.resize(context->enclosingDepth);
}

GoRootCvm* Il2cvm::CallLanding(bool landing) {
  if (landing || callLanding_ || !unwindTarget_) return unwindTarget_;
  return RethrowLanding();
}

GoCallExtras Il2cvm::CallExtras(bool landing, PaSymbol* thrown) {
  GoCallExtras extras;
  extras.landing = CallLanding(landing);
  extras.exceptionRecord = CallSiteRecord(thrown);
  return extras;
}

// The front end's calls name no exception word, so every record says "none" there.
GoExceptionRecord* Il2cvm::CallSiteRecord(PaSymbol* thrown) {
  static std::deque<GoExceptionRecord> records;
  GoExceptionRecord& record = records.emplace_back();
  record.thrownType = thrown;
  return &record;
}
