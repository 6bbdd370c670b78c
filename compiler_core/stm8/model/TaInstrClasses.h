// The 21 STM8 instruction classes behind TaInstr, private to the model: Base holds the
// opcode, the flag word and up to three operands in the places each class gives them, and
// answers what most classes share; each class overrides what is its own.
#pragma once

#include "compiler_core/stm8/model/TaInstr.h"

#include <optional>

namespace ta_instr {

class Base : public TaInstr {
public:
  static constexpr uint32_t kVolatile = 1, kNoReturn = 2, kNoStackParams = 4;

  // EbkInstruction.
  bool Equals(const EbkInstruction& other) const override;
  bool LessThan(const EbkInstruction& other) const override;
  bool HasOrder() const override { return true; }
  uint64_t EqualityKey() const override;
  uint32_t ShortestSpan() const override { return ByteSize(); }
  uint32_t NextSpan(uint32_t) const override { return ByteSize(); }
  uint32_t LongestSpan() const override { return ByteSize(); }
  bool IsOutOfRange(int32_t, uint32_t) const override { return false; }
  bool IsSameKindOfBranch(const EbkInstruction&) const override { return false; }
  bool IsCall() const override { return opcode_ >= kCall && opcode_ <= kCallr; }
  bool HasSideEffect() const override { return HasTargetSideEffect(); }
  bool FallsThrough() const override { return DoFallsThrough(); }
  EbkLabel* Destination() const override { return nullptr; }
  void Generate(OgSegmentPart& output, EbkGraph* graph, EbkCodeNode& node) const override;
  EbkInstruction* InvertCondition() const override { return DoInvertCondition(); }
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel*) override {}
  void Print(std::ostream& out) const override;

  // TaInstr.
  int32_t GetOpcode() const override { return opcode_; }
  bool HasOpcode(int32_t opcode) const override { return opcode_ == opcode; }
  TaOp Operand0() const override { return ops_[0]; }
  TaOp Operand1() const override { return ops_[1]; }
  TaOp Operand2() const override { return ops_[2]; }
  bool IsVolatile() const override;
  bool IsNoReturn() const override { return flags_ & kNoReturn; }
  bool HasNoStackParams() const override { return flags_ & kNoStackParams; }
  TaInstr* SetVolatile(bool on) override { return SetFlag(kVolatile, on); }
  TaInstr* SetNoReturn(bool on) override { return SetFlag(kNoReturn, on); }
  TaInstr* SetNoStackParams(bool on) override { return SetFlag(kNoStackParams, on); }
  void CopyFlags(const TaInstr& other) override;
  TaInstr* DoInvertCondition() const override { return nullptr; }
  std::string Text() const override;
  void Assemble(TaLineSink& sink) const override;
  bool NeedsDivWorkaround() const override { return false; }
  bool DoFallsThrough() const override { return true; }
  bool MayExitFunction() const override { return false; }
  int32_t BranchFlowCount() const override { return IsConditionalBranch() || IsUnconditionalJump() ? 1 : 0; }
  EbkLabel* GetFlow(int32_t index) const override;
  bool HasTargetSideEffect() const override { return IsVolatile(); }
  bool WritesMemory() const override { return false; }
  bool ReadsMemory() const override { return false; }
  bool UseDef(SmallBitSet&, SmallBitSet&) const override { return false; }
  bool Apply(EctInputContext&, EctOutputContext&) const override { return false; }
  uint32_t Validate() const override;
  bool IsPseudo() const override { return false; }
  const TaPseudo::Base* Pseudo() const override;
  bool IsLibcall() const override { return false; }
  bool HasDataOperand() const override { return false; }
  bool IsCrossCall() const override { return false; }
  const TaLibfun::Base* Libfun() const override;
  void GenerateAt(TaLineSink& sink, uint32_t) const override { Assemble(sink); }
  TaCycles Cycles() const override;
  EctValueNumberRef Callee() const override { return {}; }
  const TaExceptionSite* ExceptionSite() const override { return nullptr; }
  void SetExceptionSite(std::shared_ptr<const TaExceptionSite> site, EbkLabel* landing) override;

  // The class-specific comparison, by double dispatch: each class answers for its own kind.
  virtual bool DispatchEquals(const Base& other) const = 0;
#define TA_INSTR_KIND(kind) \
  virtual bool Equals##kind(const Base&) const { return false; }
#include "compiler_core/stm8/model/TaInstrKinds.def"

  // The line for a mnemonic and an operand text: blanks up to column 10 between them.
  static std::string Layout(const std::string& mnemonic, const std::string& operands);
  // The operands' instruction texts joined by ", ".
  static std::string OperandText(std::initializer_list<const TaOp*> operands);

protected:
  Base(int32_t opcode, TaOp first = {}, TaOp second = {}, TaOp third = {})
      : opcode_(opcode), ops_{std::move(first), std::move(second), std::move(third)} {}
  Base(const Base& other) = default;

  // The value the instruction's own volatile bit asks for in memory accesses.
  bool VolatileFlag() const { return flags_ & kVolatile; }
  bool Is(std::initializer_list<int32_t> opcodes) const;
  // The width the instruction reads and writes a memory or virtual-register operand at: 16 for
  // the word forms, else 8.
  uint32_t AccessBits() const;
  const TaOp& Op(int index) const { return ops_[index]; }
  // A target made direct to the label, as wide as the old target's child.
  void ReplaceTarget(int index, EbkLabel* label);
  EbkLabel* DirectDestination(int index) const;

  int32_t opcode_;
  uint32_t flags_ = 0;
  TaOp ops_[3];

private:
  TaInstr* SetFlag(uint32_t bit, bool on) {
    flags_ = on ? flags_ | bit : flags_ & ~bit;
    return this;
  }
};

// The classes declared with what they override; Equals<Kind> compares two of one kind.
#define TA_INSTR_COMMON(Class, kind)                                                 \
  EbkInstruction* Clone() const override { return new Class(*this); }                \
  bool DispatchEquals(const Base& other) const override { return other.Equals##kind(*this); } \
  bool Equals##kind(const Base& other) const override;

class I_ADDSUB final : public Base {
public:
  I_ADDSUB(int32_t opcode, TaOp dst, TaOp src) : Base(opcode, std::move(dst), std::move(src)) {}
  TA_INSTR_COMMON(I_ADDSUB, AddSub)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_LOGIC final : public Base {
public:
  I_LOGIC(int32_t opcode, TaOp dst, TaOp src) : Base(opcode, std::move(dst), std::move(src)) {}
  TA_INSTR_COMMON(I_LOGIC, Logic)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_BIT final : public Base {
public:
  I_BIT(int32_t opcode, TaOp memory, TaOp bit) : Base(opcode, std::move(memory), std::move(bit)) {}
  TA_INSTR_COMMON(I_BIT, Bit)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override;
  bool WritesMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_BITJR final : public Base {
public:
  I_BITJR(int32_t opcode, TaOp memory, TaOp bit, TaOp target);
  TA_INSTR_COMMON(I_BITJR, BitJr)
  uint32_t ByteSize() const override;
  uint32_t ShortestSpan() const override { return 5; }
  uint32_t NextSpan(uint32_t) const override { return LongestSpan(); }
  uint32_t LongestSpan() const override;
  bool IsOutOfRange(int32_t distance, uint32_t span) const override;
  bool IsConditionalBranch() const override { return true; }
  bool HasSideEffect() const override { return false; }
  EbkLabel* Destination() const override { return DirectDestination(2); }
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override { ReplaceTarget(2, label); }
  TaInstr* DoInvertCondition() const override;
  void Assemble(TaLineSink& sink) const override;
  void GenerateAt(TaLineSink& sink, uint32_t span) const override;
  bool ReadsMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;

  // BTJF for BTJF and BTJFF, BTJT for BTJT and BTJTF.
  const char* ActualMnemonic() const;
  static int32_t InvertedOpcode(int32_t opcode);
};

class I_CALL : public Base {
public:
  I_CALL(int32_t opcode, TaOp target, const SmallBitSet& used, const SmallBitSet& defined);
  TA_INSTR_COMMON(I_CALL, Call)
  uint32_t ByteSize() const override;
  bool IsCall() const override { return true; }
  bool EndsFlowHere(const EbkNode*, bool) const override { return !DoFallsThrough(); }
  EbkLabel* Destination() const override;
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override;
  std::string Text() const override { return Layout(Mnemonic(opcode_), OperandText({&ops_[0]})); }
  bool NeedsDivWorkaround() const override { return true; }
  bool DoFallsThrough() const override;
  bool MayExitFunction() const override { return !DoFallsThrough(); }
  bool HasTargetSideEffect() const override { return true; }
  bool WritesMemory() const override { return true; }
  bool ReadsMemory() const override { return true; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
  EctValueNumberRef Callee() const override;
  const TaExceptionSite* ExceptionSite() const override { return site_.get(); }
  void SetExceptionSite(std::shared_ptr<const TaExceptionSite> site, EbkLabel* landing) override;
  bool HasExceptionDestination() const override { return landing_ != nullptr; }
  EbkLabel* ExceptionDestination() const override { return landing_; }
  void SetExceptionDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override { landing_ = label; }

protected:
  SmallBitSet used_;
  SmallBitSet defined_;
  std::shared_ptr<const TaExceptionSite> site_;
  EbkLabel* landing_ = nullptr;
};

class I_CROSSCALL final : public I_CALL {
public:
  I_CROSSCALL(int32_t opcode, TaOp target) : I_CALL(opcode, std::move(target), {}, {}) {}
  EbkInstruction* Clone() const override { return new I_CROSSCALL(*this); }
  bool DispatchEquals(const Base& other) const override { return other.EqualsCrossCall(*this); }
  bool EqualsCrossCall(const Base& other) const override;
  bool EqualsCall(const Base&) const override { return false; }
  bool IsCall() const override { return false; }
  bool EndsFlowHere(const EbkNode*, bool) const override { return false; }
  bool IsCrossCall() const override { return true; }
};

class I_FLAGS final : public Base {
public:
  explicit I_FLAGS(int32_t opcode) : Base(opcode) {}
  TA_INSTR_COMMON(I_FLAGS, Flags)
  uint32_t ByteSize() const override { return 1; }
  bool HasTargetSideEffect() const override { return Is({kRim, kSim}); }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

// One operand read and written in place: the unary, increment and nibble-swap classes.
class I_UNARY final : public Base {
public:
  I_UNARY(int32_t opcode, TaOp operand) : Base(opcode, std::move(operand)) {}
  TA_INSTR_COMMON(I_UNARY, Unary)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override;
  bool WritesMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_INCDEC final : public Base {
public:
  I_INCDEC(int32_t opcode, TaOp operand) : Base(opcode, std::move(operand)) {}
  TA_INSTR_COMMON(I_INCDEC, IncDec)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override { return Op(0).ReadsFromMemory(false, AccessBits()); }
  bool WritesMemory() const override { return Op(0).WritesToMemoryAsDst(AccessBits()); }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_SWAP final : public Base {
public:
  I_SWAP(int32_t opcode, TaOp operand) : Base(opcode, std::move(operand)) {}
  TA_INSTR_COMMON(I_SWAP, Swap)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override { return Op(0).ReadsFromMemory(false, AccessBits()); }
  bool WritesMemory() const override { return Op(0).WritesToMemoryAsDst(AccessBits()); }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_DIVMUL final : public Base {
public:
  I_DIVMUL(int32_t opcode, TaOp first, TaOp second) : Base(opcode, std::move(first), std::move(second)) {}
  TA_INSTR_COMMON(I_DIVMUL, DivMul)
  uint32_t ByteSize() const override;
  bool NeedsDivWorkaround() const override { return true; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_MOV final : public Base {
public:
  I_MOV(int32_t opcode, TaOp dst, TaOp src) : Base(opcode, std::move(dst), std::move(src)) {}
  TA_INSTR_COMMON(I_MOV, Mov)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override;
  bool WritesMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_MISC final : public Base {
public:
  explicit I_MISC(int32_t opcode) : Base(opcode) {}
  TA_INSTR_COMMON(I_MISC, Misc)
  uint32_t ByteSize() const override { return opcode_ == kWfe ? 2 : 1; }
  bool HasTargetSideEffect() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_RET final : public Base {
public:
  explicit I_RET(int32_t opcode) : Base(opcode) {}
  TA_INSTR_COMMON(I_RET, Ret)
  uint32_t ByteSize() const override { return 1; }
  bool EndsFlowHere(const EbkNode*, bool) const override { return true; }
  bool DoFallsThrough() const override { return false; }
  bool MayExitFunction() const override { return true; }
  bool HasTargetSideEffect() const override { return true; }
  bool ReadsMemory() const override { return true; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext&, EctOutputContext&) const override { return true; }
};

class I_JP final : public Base {
public:
  I_JP(int32_t opcode, TaOp target);
  TA_INSTR_COMMON(I_JP, Jp)
  uint32_t ByteSize() const override;
  uint32_t ShortestSpan() const override;
  bool IsOutOfRange(int32_t distance, uint32_t span) const override;
  bool IsUnconditionalJump() const override;
  bool HasSideEffect() const override { return false; }
  EbkLabel* Destination() const override { return DirectDestination(0); }
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override { ReplaceTarget(0, label); }
  TaInstr* DoInvertCondition() const override;
  void Assemble(TaLineSink& sink) const override;
  void GenerateAt(TaLineSink& sink, uint32_t span) const override;
  bool DoFallsThrough() const override { return false; }
  bool ReadsMemory() const override { return Op(0).ReadsFromMemory(false, AccessBits()); }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext&, EctOutputContext&) const override { return true; }
};

class I_JRcc final : public Base {
public:
  I_JRcc(int32_t opcode, int32_t condition, TaOp target);
  TA_INSTR_COMMON(I_JRcc, Jrcc)
  uint32_t ByteSize() const override;
  uint32_t ShortestSpan() const override;
  uint32_t NextSpan(uint32_t) const override { return LongestSpan(); }
  uint32_t LongestSpan() const override;
  bool IsOutOfRange(int32_t distance, uint32_t span) const override;
  bool IsConditionalBranch() const override { return condition_ != 0; }
  bool IsUnconditionalJump() const override { return condition_ == 0; }
  bool HasSideEffect() const override { return false; }
  EbkLabel* Destination() const override { return DirectDestination(1); }
  void SetDestination(EbkGraph*, EbkGraph*, EbkLabel* label) override { ReplaceTarget(1, label); }
  TaInstr* DoInvertCondition() const override;
  std::string Text() const override;
  void Assemble(TaLineSink& sink) const override;
  void GenerateAt(TaLineSink& sink, uint32_t span) const override;
  bool DoFallsThrough() const override { return condition_ != 0; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext&, EctOutputContext&) const override { return true; }
  int32_t Condition() const { return condition_; }

private:
  int32_t condition_;
};

class I_PUSHPOP final : public Base {
public:
  I_PUSHPOP(int32_t opcode, TaOp operand) : Base(opcode, std::move(operand)) {}
  TA_INSTR_COMMON(I_PUSHPOP, PushPop)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override;
  bool WritesMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_SHIFT final : public Base {
public:
  I_SHIFT(int32_t opcode, TaOp operand, TaOp second) : Base(opcode, std::move(operand), std::move(second)) {}
  TA_INSTR_COMMON(I_SHIFT, Shift)
  uint32_t ByteSize() const override;
  bool ReadsMemory() const override { return Op(0).ReadsFromMemory(false, AccessBits()); }
  bool WritesMemory() const override { return Op(0).WritesToMemoryAsDst(AccessBits()); }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
};

class I_PSEUDO final : public Base {
public:
  I_PSEUDO(const TaPseudo::Base* pseudo, TaOp first, TaOp second)
      : Base(kPseudo, std::move(first), std::move(second)), pseudo_(pseudo) {}
  TA_INSTR_COMMON(I_PSEUDO, Pseudo)
  uint32_t ByteSize() const override;
  std::string Text() const override;
  void Assemble(TaLineSink& sink) const override;
  bool HasTargetSideEffect() const override;
  bool ReadsMemory() const override;
  bool WritesMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
  bool IsPseudo() const override { return true; }
  const TaPseudo::Base* Pseudo() const override { return pseudo_; }

private:
  const TaPseudo::Base* pseudo_;
  mutable std::optional<uint32_t> size_;
};

class I_InlineAsm final : public Base {
public:
  I_InlineAsm(std::string text, std::shared_ptr<const BeSourceMappedText> source)
      : Base(kInline), text_(std::move(text)), source_(std::move(source)) {}
  TA_INSTR_COMMON(I_InlineAsm, InlineAsm)
  uint32_t ByteSize() const override { return size_; }
  std::string Text() const override { return text_; }
  void Assemble(TaLineSink& sink) const override;
  void GenerateAt(TaLineSink& sink, uint32_t span) const override;
  bool HasTargetSideEffect() const override { return true; }
  // The user's text may read and change any register but SP and any memory: the trackers know
  // nothing of what it computes and must keep what it may read.
  bool ReadsMemory() const override { return true; }
  bool WritesMemory() const override { return true; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext&, EctOutputContext&) const override { return false; }
  void SetSize(uint32_t size) { size_ = size; }

private:
  std::string text_;
  std::shared_ptr<const BeSourceMappedText> source_;
  uint32_t size_ = 0;
};

class I_LIBCALL final : public Base {
public:
  I_LIBCALL(int32_t opcode, const TaLibfun::Base* expansion, TaOp data)
      : Base(opcode, std::move(data)), expansion_(expansion) {}
  TA_INSTR_COMMON(I_LIBCALL, Libcall)
  uint32_t ByteSize() const override;
  bool IsCall() const override { return true; }
  bool EndsFlowHere(const EbkNode*, bool) const override { return !DoFallsThrough(); }
  std::string Text() const override;
  void Assemble(TaLineSink& sink) const override;
  void GenerateAt(TaLineSink& sink, uint32_t span) const override;
  bool NeedsDivWorkaround() const override;
  bool DoFallsThrough() const override { return Is({kLibcall, kLibcallf}); }
  bool MayExitFunction() const override { return !DoFallsThrough(); }
  bool HasTargetSideEffect() const override;
  bool ReadsMemory() const override;
  bool WritesMemory() const override;
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override;
  bool Apply(EctInputContext& input, EctOutputContext& output) const override;
  bool IsLibcall() const override { return true; }
  bool HasDataOperand() const override { return !Op(0).IsEmpty(); }
  const TaLibfun::Base* Libfun() const override { return expansion_; }
  uint32_t StackDepthWhileRunning() const override;

  // CALL, CALLF, JP or JPF.
  const char* CallMnemonic() const;
  bool IsFar() const { return Is({kLibcallf, kLibjumpf}); }

private:
  // ", DC8 " to ", DC32 " by the data's width, without the separator when asked.
  std::string DataDirective() const;

  const TaLibfun::Base* expansion_;
};

#undef TA_INSTR_COMMON

}  // namespace ta_instr
