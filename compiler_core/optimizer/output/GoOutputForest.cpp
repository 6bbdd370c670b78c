// The output driver of one function: the pre-passes in their order, the choice of roots, the
// function's description for the factory, its parameters, the walk over its statements and
// the calls with their debug records.
#include "compiler_core/optimizer/output/GoOutput.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/BeCvmForest.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/output/GoOutputPrePasses.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The thunk call a statement holds: as the operand of a call jump, an expression statement or
// a return, directly or as the stored value.
GoCallCvm* HeldThunkCall(GoRootCvm& root) {
  const int32_t kind = root.Kind();
  if (kind != go_call_with_exit && kind != go_root_expr && kind != go_return_value) return nullptr;
  GoExprCvm* value = root.Op1();
  if (value && value->Kind() == go_store) value = value->Op2();
  return value && value->Kind() == go_thunk_call ? value->AsCall(go_any_kind) : nullptr;
}

// Whether the statements after the thunk's statement reach a leave through gotos and labels
// only: the call is then in tail position.
bool ReachesLeave(GoRootCvm* root, const GoRootCvm* head) {
  for (int32_t steps = 0; root && steps < 10'000; ++steps) {
    if (root->Kind() == go_leave) return true;
    if (root->Kind() == go_jump) {
      root = root->AsJump(go_any_kind)->Target();
      continue;
    }
    if (root->Kind() != go_label && !root->AsSync()) return false;
    root = root->NextOrNull(head);
  }
  return false;
}

bool IsVariableLoad(const GoExprCvm* argument) {
  return argument && argument->Kind() == go_load && argument->Op1() && argument->Op1()->AsVarAddr();
}

// The callee through dependent loads and conversions that keep the representation.
PaSymbol* CalleeSymbol(const GoExprCvm* callee) {
  while (callee && (callee->Kind() == go_dependent_load ||
                    (callee->Kind() == go_convert && callee->Op1() &&
                     callee->Type()->Parst() == callee->Op1()->Type()->Parst())))
    callee = callee->Kind() == go_dependent_load ? callee->Op2() : callee->Op1();
  const GoFuncAddrCvm* address = callee ? callee->AsFuncAddr() : nullptr;
  return address ? address->Function() : nullptr;
}

// Interrupt, trap and task functions and main are entered other than by a call.
bool HasSpecialEntry(PaSymbol* symbol) {
  PaType* type = symbol ? symbol->Type() : nullptr;
  if (type && (type->IsInterrupt() || type->IsTrap() || type->IsTask())) return true;
  return symbol && symbol->IsGlobal() && !symbol->IsStatic() && symbol->Name() == "main";
}

bool IsFunctionPointer(PaType* type) {
  PaType* target = type && type->AsPointer() ? type->PointedToType() : nullptr;
  return target && target->AsFunction();
}

}  // namespace

GoOutput::GoOutput(BeCvmFactory& factory, BeInput& backEnd, bool flag8, bool flag9, bool flag34,
                   GoFunctionImpl& function, const GoOptimizeSettings& settings)
    : factory_(factory), backEnd_(backEnd), function_(function), settings_(settings), flag8_(flag8), flag9_(flag9),
      flag34_(flag34) {}

GoOutput::~GoOutput() = default;

std::vector<GoOutputForest> GoOutput::Run() {
  GoTargetSettingsImpl& target = function_.TargetSettings();
  if (target.HasKind7Feature()) GoOutputReverseFloatJumps(function_);
  GoOutputNormalizeBooleans(function_);
  if (GoTargetControlAdvanced* control = function_.TargetControl(); control && control->RunsCallRewriting())
    GoOutputCvmToCallTransformer(function_, *control, constants_, callSets_).Run();
  GoOutputThunkTails(function_);
  std::vector<GoOutputForest> forests;
  for (bool main : {true, false})
    if (BeCvmForest* forest = BuildForest(main)) {
      forests.push_back(GoOutputForest{forest, std::move(thunkTargets_), std::move(asmStatements_)});
      thunkTargets_.clear();
      asmStatements_.clear();
    }
  return forests;
}

BeCvmForest* GoOutput::BuildForest(bool main) {
  GoCvmList& roots = function_.RootList();
  GoRootCvm* head = roots.First();
  GoRootCvm* thunkRoot = nullptr;
  GoCallCvm* thunk = nullptr;
  for (GoRootCvm* root = head; root && !thunk; root = root->NextOrNull(head))
    if ((thunk = HeldThunkCall(*root))) thunkRoot = root;
  if (thunk) {
    int32_t position = 0;
    for (GoRootCvm* root = head; root != thunkRoot; root = root->NextOrNull(head))
      if (!root->AsSync() && !root->AsEnter()) ++position;
    bool plainArguments = true;
    for (const GoExprCvm* cell = thunk->Op2(); cell && cell->Kind() == go_arg; cell = cell->Op1())
      plainArguments = plainArguments && IsVariableLoad(cell->Op2());
    const bool complexEntry = position > 1 || !plainArguments;
    const bool needsContinuation = !ReachesLeave(thunkRoot->NextOrNull(head), head);
    if (!complexEntry || needsContinuation) FatalGeneralError("GoOutput::BuildForest: thunk wrappers not built yet");
  }
  if (!main) return nullptr;

  BeFunctionDescription description;
  description.function = function_.Symbol();
  if (const GoEnterCvm* entry = head ? head->AsEnter() : nullptr)
    if (entry->EntrySync() && entry->EntrySync()->Step()) description.entryAnnotations.push_back(entry->EntrySync()->Step());
  const GoOptimizeSettings& own = function_.Settings();
  description.levelClass = own.Level();
  description.goal = own.Goal();
  description.options = function_.StringList();
  description.loopLayout = own.IsEnabled(3);
  description.secondLoopLayout = own.IsEnabled(35);
  description.flag34 = flag34_;
  description.specialEntry = HasSpecialEntry(function_.Symbol());
  description.kind = thunk                    ? BeFunctionKind::kThunkFunction
                     : description.specialEntry ? BeFunctionKind::kSpecialEntryFunction
                                                : BeFunctionKind::kPlainFunction;
  description.canThrow = function_.MayThrow();
  description.canReturn = function_.MayReturn();
  BeCvmForest* forest = factory_.BeginFunction(description);
  SetUpParameters();
  stepSets_.clear();
  reachable_ = emptySet_ = nullptr;
  scopeCache_.clear();
  labels_.clear();

  for (GoRootCvm* root = head; root; root = root->NextOrNull(head)) {
    if (GoLabelCvm* label = root->AsLabel()) {
      if (label->Uses().IsEmpty()) continue;
    }
    if (GoSyncCvm* sync = root->AsSync()) {
      if (sync->Step()) factory_.Annotate(sync->Step(), StepLocations(sync->Step()));
      continue;
    }
    if (root->AsEnter()) continue;
    if (BeCvm* tree = BuildTree(*root)) factory_.AddRoot(tree, false);
    if (GoLeaveCvm* leave = root->AsLeave(go_any_leave); leave && leave->LeaveKind() != 0)
      if (GoRootCvm* exit = leave->ExitTarget(uint8_t(leave->LeaveKind())))
        factory_.AddRoot(factory_.Jump(GoKindToCvmOperator(go_jump), LabelFor(exit), nullptr), false);
  }
  factory_.FinishFunction();
  return forest;
}

void GoOutput::SetUpParameters() {
  const std::vector<GoVar*>& parameters = function_.Parameters();
  for (size_t position = 0; position < parameters.size(); ++position) {
    GoVar* variable = parameters[position];
    PaSymbol* symbol = variable ? variable->Symbol() : nullptr;
    PaType* type = variable ? variable->Type() : nullptr;
    // A parameter whose value nothing reads needs no copy into a variable of its own; without
    // a current data flow nothing says so, and each parameter keeps its variable.
    const bool keep = variable && !(flag9_ && DeadOnEntry(*variable));
    const bool candidate = flag8_ && keep && !GoIsVolatileVariable(*variable);
    BeLocation* location = factory_.ParameterVariable(type, symbol, candidate, keep, int32_t(position), false);
    if (keep && location) locations_[variable] = location;
  }
  factory_.EmitDeferredConversions();
}

BeCvm* GoOutput::BuildCall(GoCallCvm& call, BeCvm* callee, BeCvm* arguments) {
  const bool isVirtual = call.Kind() == go_vcall;
  GoExprCvm* calleeNode = isVirtual ? nullptr : call.Op1();
  PaSymbol* function = CalleeSymbol(calleeNode);
  if (call.Kind() == go_thunk_call && function) thunkTargets_.push_back(function);
  GoExprCvm* argumentList = isVirtual ? call.Op1() : call.Op2();
  if (!isVirtual) {
    DiCall* records = call.Callees();
    if (!records || !records->HasKnownTarget()) {
      const uint32_t word = calleeNode ? calleeNode->Attributes() : 0;
      if (word != 0 && word <= function_.Parameters().size())
        records = DiCall::NewThroughParameter(word - 1, records);
      else if (function)
        records = DiCall::NewToFunction(function, records);
      else
        records = DiCall::NewUnknown(records);
      uint32_t position = 0;
      for (GoExprCvm* cell = argumentList; cell && cell->Kind() == go_arg; cell = cell->Op1(), ++position) {
        GoExprCvm* argument = cell->Op2();
        if (!argument || !IsFunctionPointer(argument->Type())) continue;
        const uint32_t parameter = argument->Attributes();
        if (parameter != 0 && parameter <= function_.Parameters().size())
          records->AddParameterArgument(position, parameter - 1);
        else if (PaSymbol* passed = CalleeSymbol(argument))
          records->AddArgument(position, passed);
      }
      call.SetCallees(records);
    }
  }
  BeCallDescription description;
  description.kind = GoCvmOperatorOf(call);
  description.resultType = call.Type();
  description.callee = callee;
  description.functionType = call.CalleeType();
  description.attributeWord = calleeNode ? calleeNode->Attributes() : 0;
  description.flags = call.CallFlag();
  description.arguments = arguments;
  if (auto rewritten = callSets_.find(&call); rewritten != callSets_.end()) {
    description.sideEffects = LocationSet(rewritten->second.writes);
    description.reads = LocationSet(rewritten->second.reads);
  } else {
    description.sideEffects = ReachableLocations();
    description.reads = ReachableLocations();
  }
  description.callPoint = call.CallPoint();
  description.callPointNumber = call.Serial();
  for (DiCall* record = call.Callees(); record; record = record->Next()) description.debugCalls.push_back(record);
  description.stepLocations = StepLocations(call.CallPoint() ? call.CallPoint()->Statement() : nullptr);
  if (!isVirtual) return factory_.Call(description);
  GoVCallCvm* virtualCall = call.AsVCall();
  description.vptrOffset = virtualCall->VptrOffset();
  description.vptrType = virtualCall->VtableType();
  description.vtableIndex = virtualCall->VtableIndex();
  return factory_.VirtualCall(description);
}
