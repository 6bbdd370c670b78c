// The STM8 code-generator interface: registers, spills, statement syncs and weights. The
// terminals are TaTerminal's; the evaluation order and mixed operation types are in
// TCgInterfaceOrder.cpp.
#include "compiler_core/stm8/cgen/TCgInterface.h"

#include "compiler_core/codegen/BeCvm.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgLocation.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/data/TaDriverOptions.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/lowlevel/EbkSyncInfo.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/stm8/cgen/TaCurrentFunction.h"
#include "compiler_core/stm8/cgen/TaInlineAsmControl.h"
#include "compiler_core/stm8/cgen/TaTerminals.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TBeCallingConvention.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/intrinsics/TaIntrinsic.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TCgTable_P01.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>

using ta_cgen::CurrentGoal;
using ta_cgen::IsSpeed;

namespace {

// Answers the code generator's questions about STM8 registers and carries state from one answer to
// the next. The register set a compiled function reports through the TaAction hook is stored by
// name, and later calls to that function clobber this set instead of the convention's. Each
// statement sync stores a source range, which labelling falls back on when a node brings none. A
// spill returns how it saved the value, and the matching unspill needs that answer to bring it
// back. Register numbers, allocator numbers and cg numbers are separate numberings, converted
// through TaReg.
constexpr uint32_t kNoRegister = 48;
// Virtual bytes ?b0 to ?b15 are register numbers 13 to 28.
constexpr uint32_t kLastVirtualByte = 28;
constexpr uint32_t kLastByteRegister = 4;
constexpr uint32_t kFirstVirtualByte = 13;
constexpr int32_t kStaticAddress = 40;
constexpr int32_t kPushed = 1;
constexpr int32_t kMoved = 2;

// Register numbers of the allocator's register; 48 for one without an entry.
uint32_t FromAllocator(int32_t regal) { return TaReg::FromRegalNumber(regal).Number(); }

// The function a direct call names, or null.
const PaSymbol* CalledFunction(const BeCvm& call) {
  const BeCvm* callee = call.Op1();
  // An indirect call ends here with null, so its clobbers come from the function type alone.
  if (!callee || callee->Kind() != kStaticAddress) return nullptr;
  const auto* location = dynamic_cast<const CgLocation*>(callee->Location());
  return location ? location->Symbol() : nullptr;
}

}  // namespace

TCgInterface::TCgInterface(const TaIntrinsic* intrinsics)
    : CgInterface(&TCgTable_P01::Instance(), TaCallFrameNames::Instance().Names()), intrinsics_(intrinsics) {
  // Both hooks capture this object and are shared, so a second object would take them over, and
  // destroying either one clears them for both.
  TaAction::ScratchReporter() = [this](PaSymbol* function, const SmallBitSet& registers) {
    NoteScratchRegistersDefined(function, registers);
  };
  TaAction::CallClobbers() = [this](const BeCvm& call) { return ClobberedBy(call); };
}

TCgInterface::~TCgInterface() {
  // Without this the hooks would go on calling into a destroyed object.
  TaAction::ScratchReporter() = nullptr;
  TaAction::CallClobbers() = nullptr;
}

// Tries the most exact answer first: the set noted for a directly called function, then the set
// for the call's type. A call without a type gets a general scratch set. The noted set replaces
// the convention's entirely, so the caller may keep values in registers the callee leaves alone.
SmallBitSet TCgInterface::ClobberedBy(const BeCvm& call) const {
  PaType* functionType = call.FunctionType();
  if (!functionType) return TBeCallingConvention::ScratchSet(false, false);
  // What the callee keeps holds on its return only: the runtime library's unwinder, which an
  // exception reaches the landing through, keeps no more than the convention asks.
  if (!TaNoLeafOptGiven() && !call.HasExceptionEdge())
    if (const PaSymbol* callee = CalledFunction(call)) {
      auto noted = scratchDefined_.find(callee->UniqueName());
      if (noted != scratchDefined_.end()) return noted->second;
    }
  return TBeCallingConvention::For(functionType).ScratchRegisters(functionType);
}

BeCallingConvention* TCgInterface::GetCallingConvention(int32_t) { return &TBeCallingConvention::For(nullptr); }

CgInlineAsmControl* TCgInterface::CreateInlineAsmControl() { return new TaInlineAsmControl; }

void TCgInterface::ReservedRegisters(std::vector<int32_t>& registers) {
  // Here the count serves as the number of the first register to withhold: 21 would reserve 21 to
  // 28, which are ?b8 to ?b15, while 48 reserves nothing.
  for (uint32_t reg = uint32_t(TaVirtualRegisterCount()); reg <= kLastVirtualByte; ++reg)
    registers.push_back(TaReg(reg).RegalNumber());
}

bool TCgInterface::AllowEmptyRegisterClasses() { return uint32_t(TaVirtualRegisterCount()) != kNoRegister; }

void TCgInterface::GetDynamicRegisters(std::vector<int32_t>& registers, const BeCvm& node) {
  if (node.Kind() != 3 && node.Kind() != 5) FatalGeneralError("Bad use of #dynamic.");
  const SmallBitSet clobbered = ClobberedBy(node);
  // Numbers 5 to 12 are passed over even when the clobber set contains them. The results are cg
  // numbers, unlike the allocator numbers given by ReservedRegisters.
  for (uint32_t reg = 0; reg <= kLastByteRegister; ++reg)
    if (clobbered.Contains(reg)) registers.push_back(TaReg(reg).CgNumber());
  for (uint32_t reg = kFirstVirtualByte; reg <= kLastVirtualByte; ++reg)
    if (clobbered.Contains(reg)) registers.push_back(TaReg(reg).CgNumber());
}

void TCgInterface::NoteScratchRegistersDefined(PaSymbol* function, const SmallBitSet& registers) {
  // emplace leaves an existing entry alone, so a second report for the same name is caught here
  // and stops the run instead of replacing a set that earlier calls may have relied on.
  auto [entry, added] = scratchDefined_.emplace(function->UniqueName(), registers);
  if (!added) FatalGeneralError("TCgInterface::NoteScratchRegistersDefined: Scratch registers noted twice.");
  // The object writers describe the function's calls with the same set.
  if (PaFunctionSymbol* routine = function->AsFunctionSymbol()) {
    std::vector<bool> changed(TaReg::kCount);
    for (uint32_t reg = 0; reg < TaReg::kCount; ++reg) changed[reg] = registers.Contains(reg);
    routine->SetChangedRegisters(std::move(changed));
  }
}

int32_t TCgInterface::GetDynamicRegisterClass(const BeCvm& node, int32_t n) {
  if (node.Kind() != 44) return CgInterface::GetDynamicRegisterClass(node, n);
  int32_t reg = -1;
  const CgFunctionArgument* argument = node.FunctionArgument();
  // The result is -1 both for a node without an argument record and for an argument that is not in
  // a register.
  return argument && argument->InRegister(reg) ? reg : -1;
}

int32_t TCgInterface::Terminal(BeCvm& node, const DiSourceRange& context) {
  const int32_t terminal = TaTerminal::Of(node, context.IsEmpty() ? statementRange_ : context, *this);
  // A test-only dump of the labelling to standard error: each node as it is labelled, in
  // labelling order, with its kind, type code and terminal.
  static const bool dump = std::getenv("KVCSTM8_DUMP_TERMINALS") != nullptr;
  // Advances only while the dump is on and is not reset between functions, so node numbers run on
  // through the whole process.
  static int32_t labelled = 0;
  if (dump)
    std::fprintf(stderr, "terminal: node %d kind %d type %u terminal %d\n", ++labelled, node.Kind(),
                 unsigned(node.Parst()), terminal);
  return terminal;
}

int32_t TCgInterface::RegisterClassForVariable(uint16_t typeCode, PaSymbol*, bool use, const CgVariableLocation&) {
  if (!TcType::IsValidNumber(typeCode)) return 0;
  const TcType::Entry& type = TcType::Info(typeCode);
  if (!type.isInteger && !type.isBool && !type.isFloat && !type.isPointer) return 0;
  // The terminals for 8, 16, 24 and 32 bits must stay consecutive in both series, because the size
  // is added to the base: a used 2-byte variable gets kRegisterVariable8Used + 1.
  const int32_t base = use ? TaTerminal::kRegisterVariable8Used : TaTerminal::kRegisterVariable8;
  switch (type.size) {
  case 1: return base;
  case 2: return base + 1;
  case 3: return base + 2;
  case 4: return base + 3;
  default: return 0;
  }
}

int32_t TCgInterface::SpillWay(uint32_t spilled, uint32_t scratch, uint32_t target, bool speed) {
  // Has to come before the costs, which would otherwise be asked for a move through no register.
  if (scratch == kNoRegister) return kPushed;
  // Whole round trips are compared: spilled to scratch to target against a push and a later pop. A
  // tie goes to the move, so 4 against 4 gives kMoved and 5 against 4 gives kPushed.
  const int32_t move = TaReg::TransferCost(TaReg(target), TaReg(scratch), speed) +
                       TaReg::TransferCost(TaReg(scratch), TaReg(spilled), speed);
  const int32_t stack = TaReg::PopCost(TaReg(target), speed) + TaReg::PushCost(TaReg(spilled), speed);
  return move > stack ? kPushed : kMoved;
}

// A value that must outlive its sibling's evaluation is pushed, or moved into the scratch
// register when that is cheaper.
uintptr_t TCgInterface::SpillRegister(int32_t, int32_t spilled, int32_t scratch, int32_t target, void*) {
  const uint32_t r = FromAllocator(spilled), s = FromAllocator(scratch);
  const int32_t way = SpillWay(r, s, FromAllocator(target), IsSpeed());
  if (way == kPushed)
    TaAction::Push(TaOp::FromRegisterIndex(r), true);
  else
    TaAction::Transfer(TaOp::FromRegisterIndex(s), TaOp::FromRegisterIndex(r));
  // The caller must hand this value back to UnSpillRegister as `how`; a wrong one would pop
  // something that was not pushed, or leave a pushed value on the stack.
  return uintptr_t(way);
}

// The value comes back into the target register, and the operand that named the spilled
// register names the target from here on.
void TCgInterface::UnSpillRegister(int32_t, uintptr_t how, int32_t spilled, int32_t scratch, int32_t target,
                                   void* valueWord) {
  const uint32_t r = FromAllocator(spilled), s = FromAllocator(scratch), t = FromAllocator(target);
  if (how == uintptr_t(kPushed))
    TaAction::Pop(TaOp::FromRegisterIndex(t), true);
  else
    TaAction::Transfer(TaOp::FromRegisterIndex(t), TaOp::FromRegisterIndex(s));
  auto** place = static_cast<TaOp**>(valueWord);
  // The pointer is replaced and the old operand left unaltered, so whoever else holds the old one
  // still sees the spilled register.
  if (place && *place) *place = new TaOp((*place)->ReplaceRegister(t, r));
}

void TCgInterface::EmitStatementSync(EbkSyncInfo& record) {
  const std::vector<const DiSourceStep*>& steps = record.Continuations();
  // Reset first, so that a statement without any range does not inherit the previous statement's
  // position.
  statementRange_ = DiSourceRange();
  // Searches from the end for the last step that has a range and takes that step's last one. With
  // range counts 2, 1 and 0, the middle step's only range is used. This happens before the record
  // is handed over, as it may not outlive that.
  for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
    if (!*step || (*step)->RangeCount() == 0) continue;
    statementRange_ = (*step)->Range((*step)->RangeCount() - 1);
    break;
  }
  // The sink takes the record over; without one it goes.
  if (EbkTransceiver* sink = TaTransceiver::Current())
    sink->EmitStatementSync(&record, nullptr);
  else
    delete &record;
}

// The register is the allocator's; one the table does not know occupies no resource.
void TCgInterface::RegisterTuple(std::vector<int32_t>& resources, int32_t reg) {
  const TaReg target = TaReg::FromRegalNumber(reg);
  if (target.IsNone()) return;
  // One register can occupy several resources; they are appended to what the vector already holds.
  for (const OgCfiResourceRef& resource : TaCallFrameNames::Instance().CfiResourcesOfRegister(target.Number()))
    resources.push_back(int32_t(resource.Index()));
}

bool TCgInterface::ParametersByTarget(PaType*, bool promoted) { return !promoted; }

bool TCgInterface::UseFrequencyWeights() { return CurrentGoal() != 0; }

int32_t TCgInterface::RegisterClassForUnwindControlBlock() { return TaClass::kX; }

bool TCgInterface::IntrinsicNumberOf(PaSymbol& declaration, int32_t& number) {
  // Without an intrinsics table the answer is false and `number` stays untouched.
  return intrinsics_ && intrinsics_->IntrinsicNumberOf(&declaration, &number);
}

uint32_t TCgInterface::FrequencyWeight(int32_t level) {
  static constexpr uint32_t kBalanced[] = {1, 2, 3, 4, 5, 6};
  static constexpr uint32_t kSpeed[] = {1, 4, 8, 16, 20, 25};
  // Levels outside the tables take the nearest end: level 9 uses index 5, giving 25 under goal 2
  // and 6 otherwise, and a negative level weighs 1.
  const size_t index = size_t(std::clamp(level, 0, int32_t(std::size(kBalanced)) - 1));
  return CurrentGoal() == 2 ? kSpeed[index] : kBalanced[index];
}
