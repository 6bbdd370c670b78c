// Calls with their register sets, and what the entry and exit of a function need: the bytes
// the entry leaves on the stack, the registers the prologue saves, the returns and the jump
// that ends a thunk.
#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/frame/BeFrameLayout.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/debuginfo/BtTransferList.h"
#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/stm8/data/TaDriverOptions.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TBeCallingConvention.h"
#include "compiler_core/stm8/function/TaFrameTransfers.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaExceptionSite.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <functional>
#include <memory>

namespace {

constexpr uint16_t kNearFunctionPointer = 9;

bool IsNearTarget(const BeCvm& node) { return node.Op1() && node.Op1()->Parst() == kNearFunctionPointer; }

TaTargetSettings& Function(const char* routine) {
  TaTargetSettings* function = TaTargetSettings::Instance();
  if (!function) FatalGeneralError((std::string(routine) + ": no function").c_str());
  return *function;
}

// The argument links of a call, last pushed first, up to the begin-call node.
template <class Visit>
bool ForEachArgument(const BeCvm& call, Visit visit) {
  for (const BeCvm* link = call.Op2(); link && link->Kind() != 2; link = link->Op1())
    if (!visit(*link)) return false;
  return true;
}

bool ArgumentRegister(const BeCvm& link, int32_t& reg) {
  const BeFunctionArgument* argument = link.Kind() == 44 ? link.FunctionArgument() : nullptr;
  return argument && argument->InRegister(reg);
}

// What the call may reach, for the stack usage at the call: the debug records' list, else the
// function the call names, else an unknown callee.
DiCall* CalleesOf(const BeCvm& node) {
  if (DiCall* callees = node.Callees()) return callees;
  const auto* location = dynamic_cast<const CgLocation*>(node.Location());
  PaSymbol* callee = location ? location->Symbol() : nullptr;
  return callee ? DiCall::NewToFunction(callee, nullptr) : DiCall::NewUnknown(nullptr);
}

}  // namespace

namespace TaAction {

void CallRegisterSets(const BeCvm& node, SmallBitSet& used, SmallBitSet& defined) {
  ForEachArgument(node, [&](const BeCvm& link) {
    int32_t reg = -1;
    if (ArgumentRegister(link, reg)) used.Insert(TaReg::FromCgNumber(reg).Number());
    return true;
  });
  PaType* callee = node.FunctionType();
  const TBeCallingConvention& convention = TBeCallingConvention::For(callee);
  // The call must destroy exactly what the allocator kept nothing live in: a larger set makes
  // the values it kept across the call look dead.
  if (CallClobbers())
    defined.UnionWith(CallClobbers()(node));
  else
    defined.UnionWith(callee ? convention.ScratchRegisters(callee) : TBeCallingConvention::ScratchSet(false, false));
  if (callee) {
    const TaReg result = convention.ResultRegister(callee);
    if (!result.IsNone()) defined.Insert(result.Number());
  }
}

bool FunctionHasNoStackParams(const BeCvm& call) {
  if (call.Kind() != 3 && call.Kind() != 5)
    FatalGeneralError("TaAction::`anonymous-namespace'::FunctionHasNoStackParams: expected call or thunk call");
  return ForEachArgument(call, [](const BeCvm& link) {
    int32_t reg = -1;
    return ArgumentRegister(link, reg);
  });
}

std::shared_ptr<const TaExceptionSite> ExceptionSiteHere() {
  TaTargetSettings& function = Function("TaAction::ExceptionSiteHere");
  auto frame = std::make_shared<TaExceptionFrame>();
  uint32_t savedRegisterBytes = 0;
  for (uint32_t number : function.SavedRegisters()) {
    const TaReg reg(number);
    savedRegisterBytes += reg.SizeInBytes();
    if (!reg.IsVirtual()) {
      frame->savedCells.insert(frame->savedCells.end(), reg.SizeInBytes(), TaExceptionFrame::kNotRestored);
      continue;
    }
    for (TaReg byte : TaPushOrder(reg)) frame->savedCells.push_back(uint8_t(byte.Number() - TaReg::kB0));
  }
  frame->returnBytes = uint8_t(EntryBytes());
  const uint32_t body = EntryBytes() + savedRegisterBytes + function.SavedBytes() + function.FrameSize();
  const uint32_t depth = body + function.FrameMarkOffset() - 1;
  if (depth > 0xFFFF) FatalGeneralError("TaAction::ExceptionSiteHere: a frame past 64 KiB");
  frame->bodyDepth = uint16_t(body);
  auto site = std::make_shared<TaExceptionSite>();
  site->frame = std::move(frame);
  site->depth = uint16_t(depth);
  return site;
}

void Call(const BeCvm& node, const TaOp& target) {
  SmallBitSet used, defined;
  CallRegisterSets(node, used, defined);
  TaInstrFactory::CallPointSync(node.CallPoint());
  const TaOp operand = TaOp::MakeInd(0, target, false);
  TaInstr* call = IsNearTarget(node) ? TaInstrFactory::CALL(operand, used, defined)
                                     : TaInstrFactory::CALLF(operand, used, defined);
  BtTransferList calls;
  calls.SetCalls(CalleesOf(node));
  TaInstrFactory::AttachTransfer(calls, 0);
  if (call && node.HasExceptionEdge()) {
    std::shared_ptr<const TaExceptionSite> site = ExceptionSiteHere();
    call->SetExceptionSite(site, node.ExceptionLabel());
    // The landing (the flow after the fall-through) starts with the body's frame: what the
    // call's arguments and the expression around it pushed is gone.
    BtTransferList landing;
    TaStackTransfer(landing, int32_t(site->depth - site->frame->bodyDepth));
    TaInstrFactory::AttachTransfer(landing, 1);
  }
  TaInstrFactory::ReturnPointSync(node.ReturnPoint());
  if (call) call->SetNoStackParams(FunctionHasNoStackParams(node));
  TaGen::CloseArgumentBlock();
}

uint32_t EntryBytes() {
  const TaTargetSettings& function = Function("TaAction::EntryBytes");
  if (function.IsInterrupt()) return 9;
  if (function.HasDoubleReturnArea()) return function.IsFar() ? 6 : 4;
  return function.IsFar() ? 3 : 2;
}

SmallBitSet RegistersToSave(const SmallBitSet& defined) {
  const TaTargetSettings& function = Function("TaAction::RegistersToSave");
  SmallBitSet leaves(defined);
  TaReg::ReduceToLeaves(leaves);
  SmallBitSet save;
  // An interrupt may stop any code, so whatever it or its callees destroy is saved, but for
  // what the hardware stacks on entry.
  const SmallBitSet scratch =
      function.IsInterrupt()
          ? SmallBitSet()
          : TBeCallingConvention::ScratchSet(false, function.IsTask());
  for (uint32_t reg = leaves.NextAtOrAfter(0); reg != SmallBitSet::kNoMember; reg = leaves.NextAtOrAfter(reg + 1)) {
    const bool hardware = reg == TaReg::kA || reg == TaReg::kXL || reg == TaReg::kXH || reg == TaReg::kYL ||
                          reg == TaReg::kYH || reg == TaReg::kCC || (reg >= TaReg::kFlagC && reg <= TaReg::kFlagV);
    if (reg == TaReg::kSP || (function.IsInterrupt() && hardware)) continue;
    if (!function.IsInterrupt() && scratch.Contains(reg)) continue;
    save.Insert(reg);
  }
  if (function.IsMonitor()) save.Insert(TaReg::kCC);
  return save;
}

void Prologue(const BeCvm& entry, const SmallBitSet& used) {
  TaTargetSettings& function = Function("TaAction::Prologue");
  if (function.IsInterrupt() && !TaDivIsrWorkaroundOff()) TaInstrFactory::P_DIV_WORKAROUND();
  CgFunctionInfo* info = entry.FunctionInfo();
  if (!info) FatalGeneralError("TaAction::Prologue: the entry has no function information");
  // A function of kind 3 first calls the code its information names, which may change what any
  // callee may.
  if (function.EntryKind() == 3) {
    const BeCvm* named = info->KindLabel();
    if (!named || !named->Label()) FatalGeneralError("TaAction::Prologue: a kind-3 function without its entry label");
    const TaOp target = TaOp::MakeInd(0, TaOp::LabelImm(function.IsFar() ? 24 : 16, named->Label(), 0), false);
    const SmallBitSet destroyed = TBeCallingConvention::ScratchSet(false, false);
    function.IsFar() ? TaInstrFactory::CALLF(target, SmallBitSet(), destroyed)
                     : TaInstrFactory::CALL(target, SmallBitSet(), destroyed);
  }
  // The frame grows downwards from the byte above the return address; the CFA, the SP the
  // caller had before its call, lies one byte lower.
  std::unique_ptr<BeFrameLayout> layout(info->CreateFrameLayout(false, 0, false, nullptr));
  layout->SetCfaAt(-1);
  const int32_t bytesAtEntry = int32_t(EntryBytes());

  // What the function's own callers may lose is reported for its callers' register sets.
  SmallBitSet scratchDefined(used);
  scratchDefined.IntersectWith(TBeCallingConvention::ScratchSet(function.IsInterrupt(), function.IsTask()));
  if (ScratchReporter() && info->FunctionSymbol()) ScratchReporter()(info->FunctionSymbol(), scratchDefined);
  const SmallBitSet save = RegistersToSave(used);
  TaGen::SaveRegisterSet(save, bytesAtEntry);
  layout->Adjust(bytesAtEntry + int32_t(save.Count()));
  if (function.IsMonitor()) TaInstrFactory::SIM();

  // A parameter that arrives in a register but lives in the frame is pushed where the layout
  // places it, below the saved registers.
  for (BeParameterCursor cursor; layout->NextFrameParameter(cursor);) {
    if (cursor.ParameterSize() != cursor.PartnerSize()) FatalGeneralError("TaAction::Prologue: unexpected promotion");
    const int32_t arrival = info->VariableTable().ParameterAt(cursor.next - 1).registerIndex;
    const TaReg reg = TaReg::FromCgNumber(arrival);
    if (arrival < 0 || reg.IsNone() || reg.SizeInBytes() != cursor.ParameterSize())
      FatalGeneralError("TaAction::Prologue: a frame parameter without its register");
    layout->Place(cursor.partner, uint32_t(cursor.ParameterSize()), 0);
    Push(TaOp::FromRegisterIndex(reg.Number()), false);
    TaGen::AddSavedBytes(reg.Number());
  }

  TaGen::ReserveFrame(layout->LayoutAutos(1, 0));
  layout->SetFramePointerHere();
  layout->ComputeOffsets();
}

void Prologue(const BeCvm& entry) {
  // The allocator answers "used" for every register that overlaps what it handed out, so a
  // wide register counts when one byte of it was used: ask about the bytes alone (every
  // byte has its own allocator number).
  SmallBitSet used;
  for (uint32_t reg = 0; reg < TaReg::kCount; ++reg) {
    const int32_t regal = TaReg(reg).RegalNumber();
    if (regal >= 0 && TaReg(reg).SizeInBits() == 8 && register_used_C01(regal)) used.Insert(reg);
  }
  Prologue(entry, used);
}

std::function<void(PaSymbol*, const SmallBitSet&)>& ScratchReporter() {
  static std::function<void(PaSymbol*, const SmallBitSet&)> reporter;
  return reporter;
}

std::function<SmallBitSet(const BeCvm&)>& CallClobbers() {
  static std::function<SmallBitSet(const BeCvm&)> clobbers;
  return clobbers;
}

void Epilogue(const BeCvm& node, const TaOp& thunkTarget) {
  const int32_t kind = node.Kind();
  if (kind != 11 && kind != 5) FatalGeneralError("TaAction::Epilogue: Unexpected CVM.");
  if (kind == 11 && !thunkTarget.IsEmpty()) FatalGeneralError("TaAction::Epilogue: Unexpected thunk target.");
  if (kind == 5 && thunkTarget.IsEmpty()) FatalGeneralError("TaAction::Epilogue: Expected thunk target.");
  const TaTargetSettings& function = Function("TaAction::Epilogue");
  TaGen::ReleaseFrame();
  // An interrupt must return with IRET, and a thunk must still jump: neither may end in the
  // library epilogue, nor may speed, which trades its call for inline pops.
  const bool libraryEpilogue = !function.IsInterrupt() && !function.IsCompiledForSpeed() && kind != 5;
  if (TaGen::RestoreSavedRegisters(libraryEpilogue)) return;
  if (kind == 11) {
    if (function.IsInterrupt()) TaInstrFactory::IRET();
    else if (function.IsFar()) TaInstrFactory::RETF();
    else TaInstrFactory::RET();
    return;
  }
  SmallBitSet used, defined;
  CallRegisterSets(node, used, defined);
  const TaOp operand = TaOp::MakeInd(0, thunkTarget, false);
  TaInstr* jump = IsNearTarget(node) ? TaInstrFactory::JP(operand, used, defined)
                                     : TaInstrFactory::JPF(operand, used, defined);
  if (jump) jump->SetNoStackParams(FunctionHasNoStackParams(node));
}

}  // namespace TaAction
