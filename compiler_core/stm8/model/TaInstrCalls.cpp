// The instructions that are not plain machine instructions with operands: calls and jumps to
// functions with their register sets, cross-calls to shared subroutines, library calls that
// ask their routine, pseudo instructions that expand, and inline assembly.
#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/EbkByteCountingCodeTransceiver.h"
#include "compiler_core/stm8/model/TaInstrSizes.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaPseudoBase.h"
#include "compiler_core/stm8/model/TaReport.h"

#include <memory>

namespace ta_instr {

I_CALL::I_CALL(int32_t opcode, TaOp target, const SmallBitSet& used, const SmallBitSet& defined)
    : Base(opcode, std::move(target)), used_(used), defined_(defined) {
  if (!Op(0).IsInd()) TaInternalError("I_CALL::I_CALL", "Call target must be Ind.");
}

uint32_t I_CALL::ByteSize() const {
  if (Is({kCall, kJp})) return JpSize(Op(0));
  return Is({kCallf, kJpf}) ? JpfSize(Op(0)) : 0;
}

// A jump to a function, or a call that never comes back, leaves the function.
bool I_CALL::DoFallsThrough() const { return !Is({kJp, kJpf}) && !IsNoReturn(); }

EctValueNumberRef I_CALL::Callee() const {
  if (!Is({kCall, kCallf, kJp, kJpf}) || !Op(0).Child().IsImm()) return {};
  EctValueNumberRef value = Op(0).Child().Value(false);
  return value.IsLocation() ? value : EctValueNumberRef();
}

EbkLabel* I_CALL::Destination() const { return TaLocationLabel(Callee()); }

void I_CALL::SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) {
  if (!Op(0).Child().IsImm()) TaInternalError("I_CALL::SetDestination", "Illegal call to SetDestination");
  ReplaceTarget(0, label);
}

// Two calls an exception may pass are never one: each has its own place in the tables.
bool I_CALL::EqualsCall(const Base& other) const {
  const auto& call = static_cast<const I_CALL&>(other);
  return !Op(0).IsEmpty() && Op(0) == call.Op(0) && used_ == call.used_ && defined_ == call.defined_ && !site_ &&
         !call.site_;
}

void I_CALL::SetExceptionSite(std::shared_ptr<const TaExceptionSite> site, EbkLabel* landing) {
  site_ = std::move(site);
  landing_ = landing;
}

bool I_CROSSCALL::EqualsCrossCall(const Base& other) const {
  const auto& call = static_cast<const I_CROSSCALL&>(other);
  return !Op(0).IsEmpty() && Op(0) == call.Op(0) && used_ == call.used_ && defined_ == call.defined_;
}

const char* I_LIBCALL::CallMnemonic() const {
  switch (opcode_) {
    case kLibcall: return "CALL";
    case kLibcallf: return "CALLF";
    case kLibjump: return "JP";
    case kLibjumpf: return "JPF";
    default: TaInternalError("I_LIBCALL::Mnemonic", "Unexpected opcode in libcall.");
  }
}

uint32_t I_LIBCALL::ByteSize() const {
  const uint32_t data = Op(0).IsEmpty() ? 0 : Op(0).SizeInBits() / 8;
  if (Is({kLibcall, kLibjump})) return 3 + data;
  return Is({kLibcallf, kLibjumpf}) ? 4 + data : 0;
}

std::string I_LIBCALL::DataDirective() const { return "DC" + std::to_string(Op(0).SizeInBits()); }

std::string I_LIBCALL::Text() const {
  std::string operands = expansion_->Target(IsFar()).ToText(TaOp::kInstructionText);
  if (HasDataOperand()) operands += ", " + DataDirective() + " " + Op(0).ToText(TaOp::kInstructionText);
  return Layout(CallMnemonic(), operands);
}

void I_LIBCALL::Assemble(TaLineSink&) const { TaInternalError("I_LIBCALL::Assemble", "Bad call."); }

void I_LIBCALL::GenerateAt(TaLineSink& sink, uint32_t) const {
  sink.EmitLine(Layout(CallMnemonic(), expansion_->Target(IsFar()).ToText(TaOp::kInstructionText)), IsFar() ? 4 : 3);
  if (!HasDataOperand()) return;
  // The data after the call is data to the assembler, not code.
  sink.SetMode(9);
  sink.EmitLine(Layout(DataDirective(), Op(0).ToText()), Op(0).SizeInBits() / 8);
  sink.SetMode(1);
}

// A jump to the routine pushes no return address: the routine returns for its caller's caller.
uint32_t I_LIBCALL::StackDepthWhileRunning() const {
  const uint32_t depth = expansion_->StackDepth(IsFar());
  if (depth == TaLibfun::Base::kUnknownDepth) return kUnknownStackDepth;
  const uint32_t returnAddress = DoFallsThrough() ? 0 : IsFar() ? 3 : 2;
  return depth > returnAddress ? depth - returnAddress : 0;
}

bool I_LIBCALL::NeedsDivWorkaround() const { return expansion_->NeedsDivWorkaround(); }
bool I_LIBCALL::HasTargetSideEffect() const { return IsVolatile() || expansion_->HasSideEffect(); }
bool I_LIBCALL::ReadsMemory() const { return expansion_->ReadsMemory(); }
bool I_LIBCALL::WritesMemory() const { return expansion_->WritesMemory(); }
bool I_LIBCALL::UseDef(SmallBitSet& used, SmallBitSet& defined) const { return expansion_->UseDef(used, defined); }

bool I_LIBCALL::Apply(EctInputContext& input, EctOutputContext& output) const {
  // The models read and write memory as plain memory; volatile memory gets the tracker's
  // conservative effect instead.
  if (IsVolatile() && (expansion_->ReadsMemory() || expansion_->WritesMemory())) return false;
  return expansion_->Apply(input, output, Op(0));
}

bool I_LIBCALL::EqualsLibcall(const Base& other) const {
  return other.Libfun() == expansion_ && Op(0) == other.Operand0();
}

namespace {

// Writes each real instruction of a pseudo instruction's expansion as its own line.
class AssemblingTransceiver final : public EbkTransceiver {
public:
  explicit AssemblingTransceiver(TaLineSink& sink) : sink_(sink) {}
  EbkCodeNode* EmitInstruction(EbkInstruction* instruction) override {
    std::unique_ptr<EbkInstruction> owned(instruction);
    static_cast<TaInstr&>(*owned).Assemble(sink_);
    return nullptr;
  }

private:
  TaLineSink& sink_;
};

}  // namespace

// The object and the operands never change, so the expansion is measured once.
uint32_t I_PSEUDO::ByteSize() const {
  if (!size_) {
    EbkByteCountingCodeTransceiver counting;
    pseudo_->Expand(*this, counting);
    size_ = counting.ByteCount();
  }
  return *size_;
}

std::string I_PSEUDO::Text() const { return Layout(pseudo_->Name(), OperandText({&Op(0), &Op(1)})); }

void I_PSEUDO::Assemble(TaLineSink& sink) const {
  AssemblingTransceiver assembling(sink);
  pseudo_->Expand(*this, assembling);
}

bool I_PSEUDO::HasTargetSideEffect() const { return IsVolatile() || pseudo_->HasSideEffect(*this); }
bool I_PSEUDO::ReadsMemory() const { return pseudo_->ReadsMemory(*this); }
bool I_PSEUDO::WritesMemory() const { return pseudo_->WritesMemory(*this); }
bool I_PSEUDO::UseDef(SmallBitSet& used, SmallBitSet& defined) const { return pseudo_->UseDef(*this, used, defined); }
bool I_PSEUDO::Apply(EctInputContext& input, EctOutputContext& output) const {
  return pseudo_->Apply(*this, input, output);
}

bool I_PSEUDO::EqualsPseudo(const Base& other) const {
  return other.Pseudo() == pseudo_ && Op(0) == other.Operand0() && Op(1) == other.Operand1();
}

void I_InlineAsm::Assemble(TaLineSink&) const { TaInternalError("I_InlineAsm::Assemble", "Bad call."); }

void I_InlineAsm::GenerateAt(TaLineSink& sink, uint32_t span) const {
  if (source_) return sink.EmitInlineAsm(*source_);
  sink.EmitLine(text_, span);
}

bool I_InlineAsm::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  for (uint32_t reg = TaReg::kA; reg <= TaReg::kB15; ++reg) {
    if (reg == TaReg::kSP) continue;
    used.Insert(reg);
    defined.Insert(reg);
  }
  return true;
}

bool I_InlineAsm::EqualsInlineAsm(const Base& other) const {
  const auto& inline_asm = static_cast<const I_InlineAsm&>(other);
  return inline_asm.source_ == source_ && inline_asm.text_ == text_ && inline_asm.size_ == size_;
}

}  // namespace ta_instr
