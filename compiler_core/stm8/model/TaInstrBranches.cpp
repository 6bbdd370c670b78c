// The three branch classes (jumps, conditional relative branches, bit-test branches): their
// spans and range tests, how each is written at the span the sizing chose, inversion and the
// flags they read.
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaInstrClasses.h"
#include "compiler_core/stm8/model/TaInstrSizes.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/output/generator/OgAsmLabel.h"

namespace ta_instr {

namespace {

// A direct target names its label through an immediate; anything else is computed.
bool IsDirect(const TaOp& target) { return target.IsInd() && target.Child().IsImm(); }

void CheckTarget(const TaOp& target, const char* where, const char* text) {
  if (!target.IsInd()) TaInternalError(where, "%s", text);
}

// In range at the shortest span S when S - 128 <= distance <= 127; a longer span always is.
bool OutOfShortRange(int32_t distance, uint32_t span, uint32_t shortest) {
  if (span > shortest) return false;
  return distance < int32_t(shortest) - 128 || distance > 127;
}

// A branch too far for its short form: the inverted short branch skips a jump to the
// target over a new label.
void WriteLong(TaLineSink& sink, const std::string& invertedMnemonic, const std::string& operands,
               uint32_t shortSpan, const char* jump, const TaOp& target, uint32_t span) {
  OgAsmLabelConcrete* label = TaOutput::Current().NewLocalLabel("lb");
  const std::string name = label->OutputName();
  sink.EmitLine(Base::Layout(invertedMnemonic, operands.empty() ? name : operands + ", " + name), shortSpan);
  sink.EmitLine(Base::Layout(jump, target.ToText(TaOp::kInstructionText)), span - shortSpan);
  sink.DefineLabel(*label);
}

}  // namespace

I_JP::I_JP(int32_t opcode, TaOp target) : Base(opcode, std::move(target)) {
  CheckTarget(Op(0), "I_JP::I_JP", "JP/JPF target must be Ind.");
}

uint32_t I_JP::ShortestSpan() const { return IsDirect(Op(0)) ? 2 : ByteSize(); }

bool I_JP::IsOutOfRange(int32_t distance, uint32_t span) const {
  if (!IsDirect(Op(0))) return false;
  if (span == 2) return distance < -126 || distance > 127;
  if (span == 3 || span == 4) return false;
  TaInternalError("I_JP::IsOutOfRange", "Unexpected size %d", int(span));
}

bool I_JP::IsUnconditionalJump() const { return IsDirect(Op(0)); }

TaInstr* I_JP::DoInvertCondition() const {
  TaInternalError("I_JP::DoInvertCondition", "Can't invert condition on JP/JPF");
}

void I_JP::Assemble(TaLineSink&) const { TaInternalError("I_JP::Assemble", "Bad call."); }

void I_JP::GenerateAt(TaLineSink& sink, uint32_t span) const {
  const bool relative = IsDirect(Op(0)) && span < 3;
  sink.EmitLine(Layout(relative ? "JRA" : Mnemonic(opcode_), Op(0).ToText(TaOp::kInstructionText)), span);
}

bool I_JP::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  Op(0).UseDefAsSrc(used, defined, AccessBits());
  return true;
}

I_JRcc::I_JRcc(int32_t opcode, int32_t condition, TaOp target)
    : Base(opcode, {}, std::move(target)), condition_(condition) {
  CheckTarget(Op(1), "I_JRcc::I_JRcc", "JRcc/JRccF target must be Ind.");
}

// The conditions on H and the interrupt bits need a prefix byte.
uint32_t I_JRcc::ShortestSpan() const { return condition_ >= TaCondition::kNh ? 3 : 2; }

uint32_t I_JRcc::LongestSpan() const {
  if (ByteSize() == 0) TaInternalError("I_JRcc::LongestSpan", "Malformed instruction");
  return ByteSize();
}

bool I_JRcc::IsOutOfRange(int32_t distance, uint32_t span) const {
  return OutOfShortRange(distance, span, ShortestSpan());
}

TaInstr* I_JRcc::DoInvertCondition() const {
  return new I_JRcc(opcode_, TaCondition::Invert(condition_), Op(1));
}

std::string I_JRcc::Text() const {
  return Layout(std::string("JR") + TaCondition::Name(condition_), Op(1).ToText(TaOp::kInstructionText));
}

void I_JRcc::Assemble(TaLineSink&) const { TaInternalError("I_JRcc::Assemble", "Bad call."); }

void I_JRcc::GenerateAt(TaLineSink& sink, uint32_t span) const {
  const uint32_t shortest = ShortestSpan();
  if (span <= shortest) return sink.EmitLine(Text(), span);
  WriteLong(sink, std::string("JR") + TaCondition::Name(TaCondition::Invert(condition_)), "", shortest,
            opcode_ == kJrcc ? "JP" : "JPF", Op(1), span);
}

bool I_JRcc::UseDef(SmallBitSet& used, SmallBitSet&) const {
  TaCondition::UseDefAsSrc(condition_, used);
  return true;
}

I_BITJR::I_BITJR(int32_t opcode, TaOp memory, TaOp bit, TaOp target)
    : Base(opcode, std::move(memory), std::move(bit), std::move(target)) {
  CheckTarget(Op(2), "I_BITJR::I_BITJR", "BTJF/BTJT target must be Ind.");
}

uint32_t I_BITJR::LongestSpan() const {
  if (ByteSize() == 0) TaInternalError("I_BITJR::LongestSpan", "Malformed instruction");
  return ByteSize();
}

bool I_BITJR::IsOutOfRange(int32_t distance, uint32_t span) const { return OutOfShortRange(distance, span, 5); }

const char* I_BITJR::ActualMnemonic() const {
  if (Is({kBtjf, kBtjff})) return "BTJF";
  if (Is({kBtjt, kBtjtf})) return "BTJT";
  TaInternalError("I_BITJR::ActualMnemonic", "bad opcode");
}

int32_t I_BITJR::InvertedOpcode(int32_t opcode) {
  switch (opcode) {
    case kBtjf: return kBtjt;
    case kBtjt: return kBtjf;
    case kBtjff: return kBtjtf;
    case kBtjtf: return kBtjff;
    default: TaInternalError("I_BITJR::InvertedOpcode", "bad opcode");
  }
}

TaInstr* I_BITJR::DoInvertCondition() const { return new I_BITJR(InvertedOpcode(opcode_), Op(0), Op(1), Op(2)); }

void I_BITJR::Assemble(TaLineSink&) const { TaInternalError("I_BITJR::Assemble", "Bad call."); }

void I_BITJR::GenerateAt(TaLineSink& sink, uint32_t span) const {
  if (span <= 5) return sink.EmitLine(Layout(ActualMnemonic(), OperandText({&Op(0), &Op(1), &Op(2)})), 5);
  const I_BITJR inverted(InvertedOpcode(opcode_), Op(0), Op(1), Op(2));
  WriteLong(sink, inverted.ActualMnemonic(), OperandText({&Op(0), &Op(1)}), 5, Is({kBtjff, kBtjtf}) ? "JPF" : "JP",
            Op(2), span);
}

bool I_BITJR::ReadsMemory() const { return Op(0).ReadsFromMemory(false, AccessBits()); }

bool I_BITJR::UseDef(SmallBitSet& used, SmallBitSet& defined) const {
  for (int i = 0; i < 3; ++i) Op(i).UseDefAsSrc(used, defined, AccessBits());
  defined.Insert(TaReg::kFlagC);
  return true;
}

}  // namespace ta_instr
