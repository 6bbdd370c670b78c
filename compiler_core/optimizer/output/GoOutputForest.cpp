// The output driver of one function: the pre-passes in their order, the choice of roots, the
// function's description for the factory, its parameters, the walk over its statements and
// the calls with their debug records.
#include "compiler_core/optimizer/output/GoOutput.h"

#include "compiler_core/codegen/BeCvmFactory.h"
#include "compiler_core/codegen/BeCvmForest.h"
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
  GoRootCvm* head = function_.RootList().First();
  GoTailCallRecord thunk;
  function_.FindTailCall(thunk);
  if (thunk.call) PinThunkArguments(*thunk.root, *thunk.call);
  // A thunk call that ends the function after work of its own is made in place; any other is
  // split off into a wrapper of its own.
  const bool split = thunk.call && !(thunk.hasCallBeforeEnd && !thunk.notTail);
  if (!main && !split) return nullptr;
  stepSets_.clear();
  reachable_ = emptySet_ = nullptr;
  scopeCache_.clear();
  labels_.clear();

  BeFunctionDescription description;
  description.function = function_.Symbol();
  ForestRoots roots;
  roots.first = head;
  GoVar* temporary = nullptr;
  if (main && split) {
    SplitBeforeThunk(thunk, roots);
  } else if (split) {
    description.function = wrapper_;
    wrapper_ = nullptr;
    SplitAtThunk(thunk, roots, temporary);
  }
  if (const GoEnterCvm* entry = main && head ? head->AsEnter() : nullptr)
    if (entry->EntrySync() && entry->EntrySync()->Step()) description.entryAnnotations.push_back(entry->EntrySync()->Step());
  const GoOptimizeSettings& own = function_.Settings();
  description.levelClass = own.Level();
  description.goal = own.Goal();
  description.options = function_.StringList();
  description.loopLayout = own.IsEnabled(3);
  description.secondLoopLayout = own.IsEnabled(35);
  description.flag34 = flag34_;
  description.specialEntry = main && HasSpecialEntry(function_.Symbol());
  description.kind = temporary                ? BeFunctionKind::kContinuationFunction
                     : thunk.call               ? BeFunctionKind::kThunkFunction
                     : description.specialEntry ? BeFunctionKind::kSpecialEntryFunction
                                                : BeFunctionKind::kPlainFunction;
  if (temporary) {
    description.continuationTemporary = reinterpret_cast<uintptr_t>(temporary);
    description.continuationType = temporary->Type();
    if (GoRootCvm* landing = thunk.call->LinkedRoot()) description.kindLabel = LabelFor(landing);
  }
  description.canThrow = function_.MayThrow();
  description.canReturn = function_.MayReturn();
  BeCvmForest* forest = factory_.BeginFunction(description);
  if (temporary) {
    BeLocation* location = factory_.ParameterVariable(temporary->Type(), nullptr,
                                                      flag8_ && !GoIsVolatileVariable(*temporary), true, 0, false);
    if (location) locations_[temporary] = location;
    factory_.EmitDeferredConversions();
  } else {
    SetUpParameters();
  }

  if (roots.leading) AddStatement(*roots.leading);
  for (GoRootCvm* root = roots.first; root && root != roots.stop; root = root->NextOrNull(head)) AddStatement(*root);
  if (roots.trailing) AddStatement(*roots.trailing);
  factory_.FinishFunction();
  return forest;
}

void GoOutput::AddStatement(GoRootCvm& root) {
  if (GoLabelCvm* label = root.AsLabel(); label && label->Uses().IsEmpty()) return;
  if (GoSyncCvm* sync = root.AsSync()) {
    if (sync->Step()) factory_.Annotate(sync->Step(), StepLocations(sync->Step()));
    return;
  }
  if (root.AsEnter()) return;
  if (BeCvm* tree = BuildTree(root)) factory_.AddRoot(tree, false);
  if (GoLeaveCvm* leave = root.AsLeave(go_any_leave); leave && leave->LeaveKind() != 0)
    if (GoRootCvm* exit = leave->ExitTarget(uint8_t(leave->LeaveKind())))
      factory_.AddRoot(factory_.Jump(GoKindToCvmOperator(go_jump), LabelFor(exit), nullptr), false);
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
