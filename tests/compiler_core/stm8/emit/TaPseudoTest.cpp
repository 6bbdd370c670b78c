// The pseudo instructions and the code sinks: what each variant expands to, what it reads,
// writes and computes, its size kept with the instruction, expansion by kind, and the sinks
// that count, assemble or keep nothing.
#include "compiler_core/stm8/emit/TaPseudo.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaCallFrameNames.h"
#include "compiler_core/stm8/model/EbkByteCountingCodeTransceiver.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"
#include "tests/compiler_core/stm8/model/TaTestContexts.h"

#include <gtest/gtest.h>

namespace {

using F = TaInstrFactory;
using Lines = std::vector<std::string>;

// ?w1 covers ?b2, its high byte, and ?b3, its low byte.
const uint32_t kW1 = TaReg::kW0 + 1;

// Keeps code model 0 for each test and sets 1 afterwards, since the call kind of a library move
// depends on the model when the instruction is made.
class TaPseudoTest : public TaEmitFixture {
protected:
  TaPseudoTest() { TaSetCodeModel(0); }
  ~TaPseudoTest() override { TaSetCodeModel(1); }

  // The instruction made apart from the fixture's sink.
  static std::unique_ptr<TaInstr> Made(const std::function<TaInstr*()>& make) {
    // The sink must exist before the scope that makes it current, and the unique_ptr takes over
    // the instruction the sink leaves to its caller.
    TaTransceiver::Leaking leaking;
    const TaTransceiver::Scope scope(&leaking);
    return std::unique_ptr<TaInstr>(make());
  }
  static Lines Expansion(const std::function<TaInstr*()>& make) { return ExpandedLines(*Made(make)); }
  // Lists the registers in the set's own order, each followed by a space, so expected texts end in
  // a space and an empty set gives an empty text.
  static std::string Names(const SmallBitSet& set) {
    std::string names;
    for (uint32_t reg : set) names += TaReg(reg).Name() + " ";
    return names;
  }
};

TEST_F(TaPseudoTest, TransfersMoveByTheKindTheRegistersAllow) {
  const TaOp w0 = R(TaReg::kW0), w1 = R(kW1), b0 = R(TaReg::kB0);
  EXPECT_EQ(Expansion([&] { return F::P_TFR(kX, kY); }), (Lines{"LDW X, Y"}));
  EXPECT_EQ(Expansion([&] { return F::P_TFR(kA, b0); }), (Lines{"LD A, S:?b0"}));
  // The speed form copies byte by byte starting with the low byte: ?b3 to ?b1, then ?b2 to ?b0.
  EXPECT_EQ(Expansion([&] { return F::P_TFR_SPEED(w0, w1); }), (Lines{"MOV S:?b1, S:?b3", "MOV S:?b0, S:?b2"}));
  EXPECT_EQ(Expansion([&] { return F::P_TFR_SPEED(R(TaReg::kL0), R(TaReg::kL0 + 1)); }),
            (Lines{"MOV S:?b3, S:?b7", "MOV S:?b2, S:?b6", "MOV S:?b1, S:?b5", "MOV S:?b0, S:?b4"}));
  // A 24-bit register is the lower three bytes of its long register, so ?b0 and ?b4 are not
  // touched.
  EXPECT_EQ(Expansion([&] { return F::P_TFR_SPEED(R(TaReg::kE0), R(TaReg::kE0 + 1)); }),
            (Lines{"MOV S:?b3, S:?b7", "MOV S:?b2, S:?b6", "MOV S:?b1, S:?b5"}));
  // A and the other byte of X keep their values.
  EXPECT_EQ(Expansion([&] { return F::P_TFR(R(TaReg::kXH), b0); }), (Lines{"RLWA X, A", "LD A, S:?b0", "RRWA X, A"}));
  EXPECT_EQ(Expansion([&] { return F::P_TFR(b0, R(TaReg::kYL)); }), (Lines{"EXG A, YL", "LD S:?b0, A", "EXG A, YL"}));
  // Between the bytes of one word the low byte goes through A: rotating the high byte into A
  // would move the low byte as well.
  EXPECT_EQ(Expansion([&] { return F::P_TFR(R(TaReg::kXL), R(TaReg::kXH)); }),
            (Lines{"EXG A, XL", "LD A, XH", "EXG A, XL"}));
  EXPECT_EQ(Expansion([&] { return F::P_TFR_SPEED(R(TaReg::kYL), R(TaReg::kYH)); }),
            (Lines{"EXG A, YL", "LD A, YH", "EXG A, YL"}));
  // Here the exchange brings XL into A, the load copies it to XH, and the second exchange returns
  // XL and A to their places.
  EXPECT_EQ(Expansion([&] { return F::P_TFR(R(TaReg::kXH), R(TaReg::kXL)); }),
            (Lines{"EXG A, XL", "LD XH, A", "EXG A, XL"}));
  // A move onto itself is no known transfer kind. The stop already comes while the instruction is
  // made, because its expansion is measured then.
  EXPECT_STOP(Made([&] { return F::P_TFR(kX, kX); }), "`anonymous-namespace'::Move: Unexpected transfer kind.");
}

TEST_F(TaPseudoTest, WideVirtualRegistersMoveByTheLibraryAtTheCallKind) {
  const TaOp w0 = R(TaReg::kW0), w1 = R(kW1);
  EXPECT_EQ(Expansion([&] { return F::P_TFR(w0, w1); }), (Lines{"CALL L:?mov_w0_w1"}));
  EXPECT_EQ(Expansion([&] { return F::P_TFRF(w0, w1); }), (Lines{"CALLF ?mov_w0_w1_f"}));
  // From here on even the near maker P_TFR gives a far call, and the routine loses its _f suffix.
  TaSetCodeModel(1);
  const std::unique_ptr<TaInstr> medium = Made([&] { return F::P_TFR(w1, w0); });
  EXPECT_EQ(ExpandedLines(*medium), (Lines{"CALLF ?mov_w1_w0"}));
  TaRecordingTransceiver expansion;
  // Expands one level only, so the library call is still visible as a pseudo instruction before it
  // becomes CALLF.
  ASSERT_TRUE(TaPseudo::ExpandPseudo(*medium, expansion, TaPseudo::kTransfer));
  EXPECT_TRUE(expansion.At(0).HasOpcode(kLibcallf));
  // One opcode byte and a 24-bit address.
  EXPECT_EQ(medium->ByteSize(), 4u);
}

TEST_F(TaPseudoTest, StackAdjustmentsGoInStepsOfAtMost255Bytes) {
  struct Case {
    int64_t n;
    Lines lines;
    uint32_t bytes;
  };
  // Each step is a two-byte instruction and full steps come first: 600 is 255 + 255 + 90 (0x5a),
  // which makes 6 bytes. A step of 255 prints as -0x1, being an 8-bit value. Zero still yields one
  // instruction, a NOP.
  const Case cases[] = {
      {0, {"NOP"}, 1},
      {255, {"ADD SP, #-0x1"}, 2},
      {256, {"ADD SP, #-0x1", "ADD SP, #0x1"}, 4},
      {600, {"ADD SP, #-0x1", "ADD SP, #-0x1", "ADD SP, #0x5a"}, 6},
      {-1, {"SUB SP, #0x1"}, 2},
      {-510, {"SUB SP, #-0x1", "SUB SP, #-0x1"}, 4},
  };
  for (const Case& c : cases) {
    const std::unique_ptr<TaInstr> adjust = Made([&] { return F::P_ADJUST_SP(kSp, Imm16(c.n)); });
    EXPECT_EQ(ExpandedLines(*adjust), c.lines) << c.n;
    EXPECT_EQ(adjust->ByteSize(), c.bytes) << c.n;
  }
  // Each step records its own move.
  const std::unique_ptr<TaInstr> adjust = Made([&] { return F::P_ADJUST_SP(kSp, Imm16(-600)); });
  TaRecordingTransceiver steps;
  adjust->Pseudo()->Expand(*adjust, steps);
  const OgCfiFrameRef frame = TaCallFrameNames::Instance().StackFrame();
  EXPECT_EQ(steps.FrameChangeAt(0, frame) + steps.FrameChangeAt(1, frame) + steps.FrameChangeAt(2, frame), 600);

  TaTestState before;
  before.registers[TaReg::kSP] = 0x17FF;
  // Applied as a whole the pseudo instruction gives the same result as its steps: 0x17FF - 600 =
  // 0x15A7.
  EXPECT_EQ(ApplyTo(*adjust, before).registers.at(TaReg::kSP), 0x17FFu - 600);
}

TEST_F(TaPseudoTest, TheDivisionWorkaroundClearsBitSixOfCc) {
  const std::unique_ptr<TaInstr> workaround = Made([] { return F::P_DIV_WORKAROUND(); });
  // The mask -0x41 is 0xBF, every bit except bit 6 (0x40). CC can only be changed by way of the
  // stack and A, so A is lost.
  EXPECT_EQ(ExpandedLines(*workaround), (Lines{"PUSH CC", "POP A", "AND A, #-0x41", "PUSH A", "POP CC"}));
  EXPECT_EQ(workaround->ByteSize(), 6u);
  SmallBitSet used, defined;
  EXPECT_TRUE(workaround->UseDef(used, defined));
  EXPECT_EQ(Names(used), "CC ");
  // A is only written: its old value is overwritten by the pop before anything reads it.
  EXPECT_EQ(Names(defined), "A CC ");
  EXPECT_TRUE(workaround->HasTargetSideEffect());
  // Bit 6 has no flag of its own, so the value is read whole.
  struct Cc final : EctOutputContext {
    // Answers 0xFF for every resource, so a bit that the instruction clears stands out in the
    // result.
    EctValueNumberRef GetValue(uint32_t) override { return EctValueNumberRef::FromConstant(int32_t(0xFF)); }
    void SetValue(uint32_t resource, const EctValueNumberRef& value) override { written[resource] = value; }
    EctMemoryInterface* Memory(uint32_t) override { return nullptr; }
    std::map<uint32_t, EctValueNumberRef> written;
  };
  struct In final : EctInputContext {
    EctValueNumberRef GetValue(uint32_t) override { return EctValueNumberRef::FromConstant(int32_t(0xFF)); }
    void SetValue(uint32_t, const EctValueNumberRef&) override {}
    EctMemoryInterface* Memory(uint32_t) override { return nullptr; }
  } in;
  Cc out;
  EXPECT_TRUE(workaround->Apply(in, out));
  // Only CC gets a computed value, 0xFF & 0xBF = 0xBF. A is listed as defined above, but no value
  // is given for it.
  ASSERT_EQ(out.written.size(), 1u);
  EXPECT_EQ(out.written.at(TaReg::kCC).GetValue64(8, false), 0xBFu);
}

TEST_F(TaPseudoTest, RegisterUseAndValuesOfTransfersAndConstantLoads) {
  const TaOp w0 = R(TaReg::kW0);
  struct Case {
    std::function<TaInstr*()> make;
    const char* used;
    const char* defined;
  };
  // P_LDC_AX lists A and X as defined besides its destination, so a caller must not keep values in
  // them across it. The plain P_LDC leaves both out.
  const Case cases[] = {
      // The flags are those the machine code sets: LDW X, Y keeps them, LD A, ?b0 sets N and Z.
      {[&] { return F::P_TFR(kX, kY); }, "Y ", "X "},
      {[&] { return F::P_TFR(kA, R(TaReg::kB0)); }, "?b0 ", "A CC.Z CC.N "},
      {[&] { return F::P_LDC(w0, Imm16(7)); }, "", "CC.Z CC.N ?w0 "},
      {[&] { return F::P_LDC_AX(w0, Imm16(7)); }, "", "A CC.Z CC.N X ?w0 "},
      {[&] { return F::P_ADJUST_SP(kSp, Imm16(3)); }, "SP ", "SP "},
  };
  // Transfers, constant loads and adjustments report no side effect and no memory access, in
  // contrast to the division workaround.
  for (const Case& c : cases) {
    const std::unique_ptr<TaInstr> instruction = Made(c.make);
    SmallBitSet used, defined;
    EXPECT_TRUE(instruction->UseDef(used, defined));
    EXPECT_EQ(Names(used), c.used) << instruction->Text();
    EXPECT_EQ(Names(defined), c.defined) << instruction->Text();
    EXPECT_FALSE(instruction->HasTargetSideEffect() || instruction->ReadsMemory() || instruction->WritesMemory());
  }
  TaTestState before;
  // The two halves differ, so a transfer that swapped them would be noticed.
  before.registers[TaReg::kYL] = 0x34;
  before.registers[TaReg::kYH] = 0x12;
  const TaTestState moved = ApplyTo(*Made([&] { return F::P_TFR(kX, kY); }), before);
  EXPECT_EQ(moved.registers.at(TaReg::kXL), 0x34u);
  EXPECT_EQ(moved.registers.at(TaReg::kXH), 0x12u);
  const TaTestState loaded = ApplyTo(*Made([&] { return F::P_LDC(w0, Imm16(0xABCD)); }), before);
  // The high byte goes to the lower-numbered register: 0xABCD puts 0xAB in ?b0 and 0xCD in ?b1.
  EXPECT_EQ(loaded.registers.at(TaReg::kB0), 0xABu);
  EXPECT_EQ(loaded.registers.at(TaReg::kB0 + 1), 0xCDu);
}

TEST_F(TaPseudoTest, ExpansionIsByKind) {
  const std::unique_ptr<TaInstr> transfer = Made([] { return F::P_TFR(kX, kY); });
  // A kind outside the mask gives false and writes nothing; so does an ordinary instruction, even
  // with every bit of the mask set.
  EXPECT_FALSE(TaPseudo::ExpandPseudo(*transfer, sink, TaPseudo::kAdjustSp));
  EXPECT_FALSE(TaPseudo::ExpandPseudo(*Made([] { return F::NOP(); }), sink, ~0u));
  EXPECT_TRUE(sink.nodes.empty());
  // The mask may hold several kinds, and one match is enough.
  EXPECT_TRUE(TaPseudo::ExpandPseudo(*transfer, sink, TaPseudo::kTransfer | TaPseudo::kLoadConstant));
  EXPECT_EQ(sink.nodes.size(), 1u);
  // Each kind is a bit of its own, so they can be combined in a mask.
  const struct {
    const TaPseudo::Base& pseudo;
    uint32_t kind;
  } kinds[] = {{TaPseudo::Transfer(true, true), 1},
               {TaPseudo::LoadConstant(true, false), 2},
               {TaPseudo::AdjustSp(), 4},
               {TaPseudo::DivWorkaround(), 8}};
  for (const auto& k : kinds) {
    EXPECT_TRUE(k.pseudo.IsKind(k.kind)) << k.pseudo.Name();
    // Tests the other three bits together: for kind 1 the mask is 0xE.
    EXPECT_FALSE(k.pseudo.IsKind(~k.kind & 0xF)) << k.pseudo.Name();
  }
  EXPECT_EQ(TaPseudo::Transfer(true, true).Name(), "P_TFRF_SPEED");
  EXPECT_EQ(TaPseudo::LoadConstant(true, false).Name(), "P_LDC_A");
}

// Counts how often an instruction of it is expanded.
class Counted final : public TaPseudo::Base {
public:
  std::string Name() const override { return "P_COUNTED"; }
  bool IsKind(uint32_t) const override { return false; }
  void Expand(const TaInstr&, EbkTransceiver& expansion) const override {
    ++expansions;
    // The factory writes into the current sink, so the sink passed in has to be made current while
    // the expansion is built.
    const TaTransceiver::Scope scope(&expansion);
    F::NOP();
    F::LDW(kX, Imm16(1));
  }
  // Mutable because Expand is const and still has to count.
  mutable int expansions = 0;
};

TEST_F(TaPseudoTest, APseudoInstructionIsMeasuredOnceAndWrittenAsItsExpansion) {
  // Declared before the instruction, which is created with its address and uses it again when
  // assembled.
  const Counted counted;
  const std::unique_ptr<TaInstr> instruction(TaInstr::CreatePseudo(&counted, {}, {}));
  EXPECT_EQ(instruction->ByteSize(), 4u);
  // The clone takes the measured size with it: asking for 4 bytes, 1 for NOP and 3 for LDW, causes
  // no further expansion.
  const std::unique_ptr<EbkInstruction> copy(instruction->Clone());
  EXPECT_EQ(copy->ByteSize(), 4u);
  EXPECT_EQ(counted.expansions, 1) << "measured when made, for validation, and kept";

  // Keeps each line with its byte count. The text is stored as it arrives, with its column
  // spacing, unlike the closed-up form that Line gives.
  struct Written final : TaLineSink {
    void EmitLine(const std::string& text, uint32_t bytes) override { lines.push_back(text + " /" + std::to_string(bytes)); }
    void SetMode(int32_t) override {}
    void DefineLabel(OgAsmLabelConcrete&) override {}
    void EmitInlineAsm(const BeSourceMappedText&) override {}
    Lines lines;
  } written;
  instruction->Assemble(written);
  EXPECT_EQ(written.lines, (Lines{"NOP /1", "LDW       X, #0x1 /3"}));
  // Writing needs the real instructions, so assembly expands once more after the first
  // measurement.
  EXPECT_EQ(counted.expansions, 2);
}

TEST_F(TaPseudoTest, TheCountingSinkCountsAndTheBareInterfaceDisposes) {
  EbkByteCountingCodeTransceiver counting;
  EXPECT_EQ(counting.ByteCount(), 0u);
  // Expands straight into the counting sink, which adds up 1 + 1 + 2 + 1 + 1 bytes.
  TaPseudo::DivWorkaround().Expand(*Made([] { return F::P_DIV_WORKAROUND(); }), counting);
  EXPECT_EQ(counting.ByteCount(), 6u);
  EbkLabel label(0);
  {
    const TaTransceiver::Scope scope(&counting);
    // A label takes no space and has no node here, so the count below stays at 6.
    EXPECT_EQ(F::Label(&label), nullptr);
  }
  EXPECT_EQ(counting.ByteCount(), 6u);
  // The address sanitizer sees the instruction go.
  EbkTransceiver bare;
  const TaTransceiver::Scope scope(&bare);
  // The pointer is only compared with null: the bare sink has already disposed of the instruction,
  // so it must not be dereferenced.
  EXPECT_NE(F::NOP(), nullptr);
  EXPECT_EQ(bare.EmitLabel(&label), nullptr);
  EXPECT_EQ(bare.Current(), nullptr);
}

}  // namespace
