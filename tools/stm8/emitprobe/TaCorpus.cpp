// The corpus: every opcode of the general maker over every pair of sample operands (the
// registers and one operand of each addressing mode, plus the forms the compiler leans on:
// virtual registers, pointers in them, labels), kept where the form has a size; then the
// calls, the conditional branches of both opcodes and the bit-test branches.
#include "tools/stm8/emitprobe/TaCorpus.h"

#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

TaOp Reg(uint32_t number) { return TaOp::MakeRealRegister(number); }
TaOp Ind(const TaOp& base) { return TaOp::MakeInd(0, base, false); }
TaOp Direct(uint32_t bits, int64_t address, uint32_t size = 0) {
  return TaOp::MakeInd(size, TaOp::MakeImm(bits, address), false);
}
TaOp Offset(uint32_t bits, int64_t offset, uint32_t index) {
  return Ind(TaOp::MakePlus(bits == 24 ? 24 : 16, 24, TaOp::MakeImm(bits, offset), Reg(index)));
}
TaOp Indexed(uint32_t pointerBits, const TaOp& place, uint32_t index) {
  return Ind(TaOp::MakePlus(pointerBits, 24, place, Reg(index)));
}

// Pointers of 24 bits serve the far loads and jumps, 16-bit ones the others: the size
// tables give one size to both widths at a long address, which only one of them encodes.
std::vector<TaOp> SampleOperands(TaLineReader& reader, bool farPointers) {
  const TaOp w0 = TaOp::MakeVirtualRegister(32), w1 = TaOp::MakeVirtualRegister(33), e0 = TaOp::MakeVirtualRegister(40);
  std::vector<TaOp> samples = {
      TaOp::MakeImm(8, 0x12),
      TaOp::MakeImm(16, 0x1234),
      TaOp::MakeVirtualRegister(13),
      TaOp::MakeVirtualRegister(32),
      Direct(8, 0x12),
      Direct(16, 0x1234),
      Direct(24, 0x12345),
      Ind(Reg(TaReg::kX)),
      Ind(Reg(TaReg::kY)),
      Offset(8, 0x12, TaReg::kX),
      Offset(16, 0x1234, TaReg::kX),
      Offset(24, 0x12345, TaReg::kX),
      Offset(8, 0x12, TaReg::kY),
      Offset(16, 0x1234, TaReg::kY),
      Offset(24, 0x12345, TaReg::kY),
      Offset(8, 0x12, TaReg::kSP),
      Ind(TaOp::LabelImm(16, reader.Label("data"), 0)),
      Ind(TaOp::MakePlus(24, 24, TaOp::LabelImm(24, reader.Label("table"), 0), Reg(TaReg::kX))),
  };
  if (!farPointers) {
    samples.push_back(Ind(w0));
    samples.push_back(Ind(Direct(8, 0x40, 16)));
    samples.push_back(Ind(Direct(16, 0x4000, 16)));
    samples.push_back(Indexed(16, w1, TaReg::kX));
    samples.push_back(Indexed(16, w1, TaReg::kY));
    samples.push_back(Indexed(16, Direct(16, 0x4000, 16), TaReg::kX));
  } else {
    samples.push_back(Ind(e0));
    samples.push_back(Ind(Direct(16, 0x4000, 24)));
    samples.push_back(Indexed(24, w0, TaReg::kX));
    samples.push_back(Indexed(24, Direct(16, 0x4000, 24), TaReg::kX));
    samples.push_back(Indexed(24, Direct(16, 0x4000, 24), TaReg::kY));
  }
  for (uint32_t reg : {TaReg::kA, TaReg::kX, TaReg::kY, TaReg::kXL, TaReg::kXH, TaReg::kYL, TaReg::kYH, TaReg::kSP,
                       TaReg::kCC})
    samples.push_back(Reg(reg));
  return samples;
}

bool HasNoOperands(int32_t opcode) {
  switch (opcode) {
    case kCcf: case kRcf: case kRim: case kRvf: case kScf: case kSim: case kHalt: case kNop: case kTrap:
    case kWfe: case kWfi: case kIret: case kRet: case kRetf:
      return true;
    default:
      return false;
  }
}

bool TakesTwo(int32_t opcode) {
  switch (opcode) {
    case kAdc: case kAdd: case kAddw: case kCp: case kCpw: case kSbc: case kSub: case kSubw: case kAnd:
    case kBcp: case kOr: case kXor: case kDiv: case kDivw:
    case kMul: case kExg: case kExgw: case kLd: case kLdf: case kLdw: case kMov: case kRlwa: case kRrwa:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<std::unique_ptr<TaInstr>> TaCorpus(TaLineReader& reader) {
  std::vector<std::unique_ptr<TaInstr>> corpus;
  const auto keep = [&corpus](TaInstr* instruction) { corpus.emplace_back(instruction); };
  const std::vector<TaOp> nearSamples = SampleOperands(reader, false), farSamples = SampleOperands(reader, true);
  const TaOp bit = TaOp::MakeImm(8, 3);
  const TaOp nearTarget = Ind(TaOp::LabelImm(16, reader.Label("near"), 0));
  const TaOp farTarget = Ind(TaOp::LabelImm(24, reader.Label("far"), 0));
  for (int32_t opcode = 0; opcode <= kXor; ++opcode) {
    const std::vector<TaOp>& samples = opcode == kLdf || opcode == kJpf ? farSamples : nearSamples;
    if (opcode == kCall || opcode == kCallf || opcode == kCallr || opcode == kJrcc || opcode == kJrccFar) continue;
    if (HasNoOperands(opcode)) {
      keep(TaInstr::Create(opcode));
      continue;
    }
    if (opcode == kBccm || opcode == kBcpl || opcode == kBres || opcode == kBset) {
      for (const TaOp& memory : samples)
        if (TaInstr::SizeOf(opcode, memory, bit)) keep(TaInstr::Create(opcode, memory, bit));
      continue;
    }
    if (opcode >= kBtjf && opcode <= kBtjtf) {
      for (const TaOp& memory : samples)
        if (TaInstr::SizeOf(kBset, memory, bit)) keep(TaInstr::Create(opcode, memory, bit, nearTarget));
      continue;
    }
    if (opcode == kJp || opcode == kJpf) {
      for (const TaOp& target : {nearTarget, farTarget})
        if (TaInstr::SizeOf(opcode, target)) keep(TaInstr::Create(opcode, target));
    }
    for (const TaOp& first : samples) {
      if (!TakesTwo(opcode)) {
        if ((opcode != kJp && opcode != kJpf) || first.IsInd())
          if (TaInstr::SizeOf(opcode, first)) keep(TaInstr::Create(opcode, first));
        continue;
      }
      for (const TaOp& second : samples)
        if (TaInstr::SizeOf(opcode, first, second)) keep(TaInstr::Create(opcode, first, second));
    }
  }
  for (int32_t opcode : {kCall, kCallf})
    for (const TaOp& target : opcode == kCall ? nearSamples : farSamples)
      if (target.IsInd() && TaInstr::SizeOf(opcode == kCall ? kJp : kJpf, target))
        keep(TaInstr::CreateCall(opcode, target, {}, {}));
  for (int32_t opcode : {kCall, kCallf})
    keep(TaInstr::CreateCall(opcode, opcode == kCall ? nearTarget : farTarget, {}, {}));
  for (int32_t opcode : {kJrcc, kJrccFar})
    for (int32_t condition = 0; condition <= TaCondition::kIh; ++condition)
      keep(TaInstr::CreateBranch(opcode, condition, nearTarget));
  return corpus;
}
