// STM8 instructions: creation and validation, mnemonics and line layout, equality and
// cloning, sizes and spans with their range tests, how branches and library calls are
// written, and control flow, register use and memory access by class.
#include "compiler_core/stm8/model/TaInstr.h"

#include "compiler_core/lowlevel/EbkLabel.h"

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaLibfunBase.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tests/compiler_core/stm8/model/TaModelFixtures.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Instr = std::unique_ptr<TaInstr>;

const TaOp kA = Reg(TaReg::kA), kX = Reg(TaReg::kX), kY = Reg(TaReg::kY), kSp = Reg(TaReg::kSP);

// Records what an instruction writes.
class RecordingSink final : public TaLineSink {
public:
  // Text and size are joined in one string, so a single comparison checks both: a two byte JRA is
  // recorded as its line followed by " /2".
  void EmitLine(const std::string& text, uint32_t bytes) override { lines.push_back(text + " /" + std::to_string(bytes)); }
  void SetMode(int32_t mode) override { lines.push_back("mode " + std::to_string(mode)); }
  // A label definition is recorded in sequence with the lines, which lets a test check that a
  // local label stands after the jump it skips.
  void DefineLabel(OgAsmLabelConcrete& label) override { lines.push_back(label.OutputName() + ":"); }
  // Only the fact that a block was written is kept; its text is dropped.
  void EmitInlineAsm(const BeSourceMappedText&) override { lines.push_back("inline block"); }
  // All four callbacks append here in call order, so comparing the whole vector also checks the
  // order of the output.
  std::vector<std::string> lines;
};

// A minimal library routine for the call tests. Its only variable property is the number of inline
// data bits, which decides whether CreateLibcall needs a data operand: 32 asks for one, 0 goes
// with an empty operand.
class LongCall final : public TaLibfun::Base {
public:
  explicit LongCall(EbkLabel* label, uint32_t dataBits) : label_(label), dataBits_(dataBits) {}
  std::string RoutineName() const override { return "target"; }
  // Ignores its argument and gives the same 16 bit label target each time, so a difference between
  // two library calls in these tests cannot come from here.
  TaOp Target(bool) const override { return TaOp::MakeInd(0, TaOp::LabelImm(16, label_, 0), false); }
  uint32_t InlineDataBits() const override { return dataBits_; }
  int32_t StackDelta() const override { return 0; }
  bool UseDef(SmallBitSet&, SmallBitSet&) const override { return true; }
  bool Apply(EctInputContext&, EctOutputContext&, const TaOp&) const override { return false; }

private:
  // Borrowed, not owned: the label has to outlive the routine and the instructions made from it.
  EbkLabel* label_;
  uint32_t dataBits_;
};

// Gives each test an output with an open module and a named label. Instructions reach the output
// through the one connected with TaOutput::Connect, which is shared state outside the fixture, so
// it must be set up and cleared around every test.
class TaInstrTest : public testing::Test {
protected:
  // The module is opened first, then the model is connected, and the label gets its symbol last.
  // The name given here is what the expected lines show as L:target.
  TaInstrTest() {
    output.BeginModule(nullptr);
    TaOutput::Connect(&model);
    target.EnsureSymbol("target", output);
  }
  // Disconnects before the members are destroyed, so no pointer to a dead model stays behind. This
  // also clears an output that a test connected itself.
  ~TaInstrTest() override { TaOutput::Connect(nullptr); }

  // Builds a new operand on each call, always for the same label, so two instructions made from it
  // have equal targets without sharing an operand object.
  TaOp Near() { return Ind(TaOp::LabelImm(16, &target, 0)); }

  // Declaration order matters from here on: members are constructed top to bottom, and settings,
  // output and model each take something declared above them.
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgOutputConcrete output{settings, OgCompilerObjectWriters()};
  TaOgOutput model{output, nullptr};
  EbkLabel target{0};
};

// Creation can refuse in two ways. An opcode that does not belong to the factory gives null, while
// operands that do not suit the opcode stop with a message.
TEST_F(TaInstrTest, MnemonicsAndCreation) {
  // Numbers without a mnemonic, even a negative one, give a row of stars, so the lookup can be
  // called with any of these values.
  EXPECT_STREQ(TaInstr::Mnemonic(36), "*****");
  EXPECT_STREQ(TaInstr::Mnemonic(86), "*****");
  EXPECT_STREQ(TaInstr::Mnemonic(-1), "*****");
  EXPECT_STREQ(TaInstr::Mnemonic(kRrwa), "RRWA");
  // Create returns null for these opcodes although an operand is given. Calls and conditional
  // branches have factories of their own, which take the register sets or the condition they need.
  for (int32_t opcode : {kCall, kJrcc, kJrccFar, kPseudo}) EXPECT_EQ(TaInstr::Create(opcode, kA), nullptr) << opcode;
  EXPECT_FALSE(Instr(TaInstr::Create(kRlwa, kX, kA))->Operand1().IsEmpty());
  // RLC takes one operand, so the surplus X is dropped without a stop. RLWA in the line above
  // keeps its second operand.
  EXPECT_TRUE(Instr(TaInstr::Create(kRlc, kA, kX))->Operand1().IsEmpty());
  // StopReport runs the lambda and hands back the text of the stop, so these checks depend on the
  // wording of the messages.
  EXPECT_NE(StopReport([] { TaInstr::Create(kLd, kX, kY); }).find("Malformed instruction."), std::string::npos);
  EXPECT_NE(StopReport([] { TaInstr::Create(kJp, kX); }).find("JP/JPF target must be Ind."), std::string::npos);
  EXPECT_NE(StopReport([] { TaInstr::CreateCall(kCall, kX, {}, {}); }).find("Call target must be Ind."),
            std::string::npos);
  EXPECT_EQ(TaInstr::CreateCall(kRet, Ind(kX), {}, {}), nullptr);
}

// Operands start at column ten: LD is followed by eight blanks and BTJT by six. An instruction
// without operands gets no trailing blanks, as NOP shows.
TEST_F(TaInstrTest, LineLayout) {
  EXPECT_EQ(Instr(TaInstr::Create(kLd, kA, Ind(kX)))->Text(), "LD        A, (X)");
  EXPECT_EQ(Instr(TaInstr::Create(kNop))->Text(), "NOP");
  EXPECT_EQ(Instr(TaInstr::Create(kBtjt, Direct(8, 0x10), TaOp::MakeImm(8, 3), Near()))->Text(),
            "BTJT      S:0x10, #0x3, L:target");
  EXPECT_EQ(Instr(TaInstr::CreateBranch(kJrcc, TaCondition::kEq, Near()))->Text(), "JREQ      L:target");
  // A long mnemonic gets exactly one blank.
  LongCall routine(&target, 0);
  // A library call is shown as the machine instruction it becomes, CALLF, and not under the name
  // of its own opcode.
  EXPECT_EQ(Instr(TaInstr::CreateLibcall(kLibcallf, &routine, {}))->Text(), "CALLF     L:target");
  EXPECT_EQ(TaInstr::Mnemonic(kLibjumpf) + std::string(" x"), "P_LIBJUMPF x");
}

TEST_F(TaInstrTest, EqualityAndClones) {
  const Instr nop(TaInstr::Create(kNop)), nop2(TaInstr::Create(kNop)), halt(TaInstr::Create(kHalt));
  EXPECT_TRUE(nop->Equals(*nop2));
  EXPECT_FALSE(nop->Equals(*halt));
  // Opcode and target are the same, so only the class tells them apart. Both directions are asked,
  // because Equals runs on the left object and has to be symmetric.
  const Instr jump(TaInstr::Create(kJp, Near())), call(TaInstr::CreateCall(kJp, Near(), {}, {}));
  EXPECT_FALSE(jump->Equals(*call)) << "one opcode, two classes";
  EXPECT_FALSE(call->Equals(*jump));
  const Instr cross(TaInstr::CreateCrossCall(kJp, Near()));
  EXPECT_FALSE(call->Equals(*cross));
  EXPECT_TRUE(cross->Equals(*Instr(TaInstr::CreateCrossCall(kJp, Near()))));
  SmallBitSet used;
  used.Insert(TaReg::kA);
  // The register sets passed to a call belong to its identity: with A in one set and nothing in
  // the other, calls to the same target differ.
  EXPECT_FALSE(Instr(TaInstr::CreateCall(kCall, Near(), used, {}))->Equals(*Instr(TaInstr::CreateCall(kCall, Near(), {}, {}))));
  LongCall routine(&target, 32);
  const Instr libcall(TaInstr::CreateLibcall(kLibcall, &routine, TaOp::MakeImm(32, 7)));
  // Clone returns the base type and a new object that the caller owns, hence the cast and the
  // Instr around it. The original carries a data operand, so the copy has to preserve that as
  // well.
  const Instr clone(static_cast<TaInstr*>(libcall->Clone()));
  EXPECT_TRUE(clone->Equals(*libcall));
  const Instr shift(TaInstr::Create(kRlwa, kX, kA)), shiftY(TaInstr::Create(kRlwa, kY, kA));
  EXPECT_FALSE(shift->Equals(*shiftY));
  // The ordering has to follow the opcode numbers. Comparing with kRlwa < kNop keeps the check
  // valid whichever of the two is smaller.
  EXPECT_TRUE(shift->LessThan(*nop) == (kRlwa < kNop));
  // The routine wants 32 bits of inline data and gets an empty operand, so creation stops instead
  // of making a call without its data.
  EXPECT_NE(StopReport([&] { TaInstr::CreateLibcall(kLibcall, &routine, {}); }).find("DC op - libfun mismatch."),
            std::string::npos);
}

// Code sharing compares only instructions of one key: equal ones must share it, and operands
// that differ in a register, an offset, a width, a volatile access or a label keep apart.
TEST_F(TaInstrTest, EqualInstructionsShareTheirKeyAndDifferentOperandsMostlyNot) {
  // Built with the same number as the fixture's label but given another symbol, so the label row
  // fails if labels are told apart by that number alone.
  EbkLabel other(0);
  other.EnsureSymbol("other", output);
  const auto frame = [](int64_t offset) { return Ind(Indexed(8, offset, kSp)); };
  const auto address = [](EbkLabel* label) { return TaOp::LabelImm(16, label, 0); };
  // The rows hold functions and not instructions, so both sides are built separately and equality
  // cannot come from comparing an object with itself. The flag is the expected answer for Equals
  // and for the keys alike.
  struct KeyCase {
    const char* what;
    std::function<TaInstr*()> a, b;
    bool equal;
  };
  // Each unequal row changes one property only, for example frame offset 0x12 against 0x13, or the
  // same address 0x10 held in 8 and in 16 bits. A failure then points at the property that the
  // comparison or the key leaves out.
  const KeyCase cases[] = {
      {"frame byte", [&] { return TaInstr::Create(kLd, kA, frame(0x12)); },
       [&] { return TaInstr::Create(kLd, kA, frame(0x12)); }, true},
      {"label address", [&] { return TaInstr::Create(kLdw, kX, address(&target)); },
       [&] { return TaInstr::Create(kLdw, kX, address(&target)); }, true},
      {"call", [&] { return TaInstr::CreateCall(kCall, Near(), {}, {}); },
       [&] { return TaInstr::CreateCall(kCall, Near(), {}, {}); }, true},
      {"no operands", [] { return TaInstr::Create(kRet); }, [] { return TaInstr::Create(kRet); }, true},
      {"frame offset", [&] { return TaInstr::Create(kLd, kA, frame(0x12)); },
       [&] { return TaInstr::Create(kLd, kA, frame(0x13)); }, false},
      {"index register", [] { return TaInstr::Create(kLd, kA, Ind(kX)); },
       [] { return TaInstr::Create(kLd, kA, Ind(kY)); }, false},
      {"address width", [] { return TaInstr::Create(kLd, kA, Direct(8, 0x10)); },
       [] { return TaInstr::Create(kLd, kA, Direct(16, 0x10)); }, false},
      {"volatile access", [] { return TaInstr::Create(kLd, kA, Direct(16, 0x10)); },
       [] { return TaInstr::Create(kLd, kA, TaOp::MakeInd(0, TaOp::MakeImm(16, 0x10), true)); }, false},
      {"label", [&] { return TaInstr::Create(kLdw, kX, address(&target)); },
       [&] { return TaInstr::Create(kLdw, kX, address(&other)); }, false},
      {"opcode", [] { return TaInstr::Create(kInc, kA); }, [] { return TaInstr::Create(kDec, kA); }, false},
  };
  for (const KeyCase& test : cases) {
    const Instr a(test.a()), b(test.b());
    EXPECT_EQ(a->Equals(*b), test.equal) << test.what;
    // Equal instructions with different keys would never be compared, and sharing would be missed.
    // Different keys for the unequal rows are not needed for correctness, since Equals still
    // decides, but they keep pointless comparisons down.
    EXPECT_EQ(a->EqualityKey() == b->EqualityKey(), test.equal) << test.what;
  }
}

// The instruction is built only when the loop calls make, and the loop owns the result. The text
// serves the failure message alone and is not compared with the instruction.
struct SizeCase {
  const char* text;
  std::function<TaInstr*()> make;
  uint32_t size;
};

// Forms with Y often cost one byte more, but the position counts: LDW X,Y takes 1 byte and LDW Y,X
// takes 2. A short address does not always give a short form either: MOV d8,d8 takes 3 bytes,
// while one 16 bit address on either side already makes it 5.
TEST_F(TaInstrTest, SizesOfTheForms) {
  // The first argument is the width, and the width selects the form, not the value. Both
  // immediates are 1, yet k16 finds no form where k8 does.
  const TaOp d8 = Direct(8, 0x10), d16 = Direct(16, 0x1000), k8 = TaOp::MakeImm(8, 1), k16 = TaOp::MakeImm(16, 1);
  const SizeCase cases[] = {
      {"LD A,XH", [] { return TaInstr::Create(kLd, kA, Reg(TaReg::kXH)); }, 1},
      {"LD A,YH", [] { return TaInstr::Create(kLd, kA, Reg(TaReg::kYH)); }, 2},
      {"LD A,(d16,Y)", [] { return TaInstr::Create(kLd, kA, Ind(Indexed(16, 0x100, kY))); }, 4},
      {"LDW X,Y", [] { return TaInstr::Create(kLdw, kX, kY); }, 1},
      {"LDW Y,X", [] { return TaInstr::Create(kLdw, kY, kX); }, 2},
      {"LDW (X),Y", [] { return TaInstr::Create(kLdw, Ind(kX), kY); }, 1},
      {"LDW (Y),X", [] { return TaInstr::Create(kLdw, Ind(kY), kX); }, 2},
      {"ADDW X,d8", [&] { return TaInstr::Create(kAddw, kX, d8); }, 4},
      {"ADD SP,#k8", [&] { return TaInstr::Create(kAdd, kSp, k8); }, 2},
      {"MOV d8,#k8", [&] { return TaInstr::Create(kMov, d8, k8); }, 4},
      {"MOV d8,d8", [&] { return TaInstr::Create(kMov, d8, d8); }, 3},
      {"MOV d16,d8", [&] { return TaInstr::Create(kMov, d16, d8); }, 5},
      {"MOV d8,d16", [&] { return TaInstr::Create(kMov, d8, d16); }, 5},
      {"MOV d16,d16", [&] { return TaInstr::Create(kMov, d16, d16); }, 5},
      {"EXG A,d8", [&] { return TaInstr::Create(kExg, kA, d8); }, 3},
      {"PUSH #k8", [&] { return TaInstr::Create(kPush, k8); }, 2},
      {"PUSH d8", [&] { return TaInstr::Create(kPush, d8); }, 3},
      {"JP (Y)", [] { return TaInstr::Create(kJp, Ind(kY)); }, 2},
      {"JPF [d16]", [] { return TaInstr::Create(kJpf, Ind(Direct(16, 0x4000, 24))); }, 4},
      {"WFE", [] { return TaInstr::Create(kWfe); }, 2},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(Instr(c.make())->ByteSize(), c.size) << c.text;
  // Forms without an encoding.
  EXPECT_EQ(TaInstr::SizeOf(kLd, kA, Ind(TaOp::MakePlus(16, 24, Direct(16, 0x4000, 16), kY))), 0u) << "LD A,([d16],Y)";
  // SizeOf answers 0 for operands that have no encoding and does not stop, so it can be used to
  // try a combination before creating it.
  EXPECT_EQ(TaInstr::SizeOf(kLd, kA, k16), 0u);
  EXPECT_EQ(TaInstr::SizeOf(kLdw, kY, Ind(kX)), 0u);
  EXPECT_EQ(TaInstr::SizeOf(kAdd, kSp, k16), 0u);
  // Operand order is part of the form: the exchange is written with A first, and the swapped order
  // has no size.
  EXPECT_EQ(TaInstr::SizeOf(kExg, Reg(TaReg::kXL), kA), 0u);
  EXPECT_EQ(TaInstr::SizeOf(kPush, kX), 0u);
  EXPECT_EQ(TaInstr::SizeOf(kJp, Ind(TaOp::MakePlus(16, 24, Direct(16, 0x4000, 16), kY))), 0u) << "JP ([d16],Y)";
  EXPECT_EQ(TaInstr::SizeOf(kAdd, kA, kSp), 0u) << "a register where a table is asked has no form";
}

// A span is the number of bytes a branch takes as finally written. The shortest assumes the target
// is near, the longest that the jump has to be written in its long form.
TEST_F(TaInstrTest, SpansAndRanges) {
  const Instr jrnh(TaInstr::CreateBranch(kJrcc, TaCondition::kNh, Near()));
  EXPECT_EQ(jrnh->ShortestSpan(), 3u);
  EXPECT_EQ(jrnh->LongestSpan(), 6u);
  const Instr jreqFar(TaInstr::CreateBranch(kJrccFar, TaCondition::kEq, Near()));
  EXPECT_EQ(jreqFar->ShortestSpan(), 2u);
  EXPECT_EQ(jreqFar->LongestSpan(), 6u);
  const Instr jreq(TaInstr::CreateBranch(kJrcc, TaCondition::kEq, Near()));
  // The distance counts from the start of the branch, while the processor adds its signed byte to
  // the address after it. With 2 bytes, -126 becomes -128, which just fits, and -127 becomes -129,
  // which does not.
  EXPECT_FALSE(jreq->IsOutOfRange(-126, 2));
  EXPECT_TRUE(jreq->IsOutOfRange(-127, 2));
  EXPECT_TRUE(jreq->IsOutOfRange(128, 2));
  // At 5 bytes the branch is no longer in its short form, so a distance of -1000 is accepted.
  EXPECT_FALSE(jreq->IsOutOfRange(-1000, 5));
  // The longer instruction moves the limit: 3 bytes leave room for -125, since -125 - 3 is -128.
  EXPECT_FALSE(jrnh->IsOutOfRange(-125, 3));
  EXPECT_TRUE(jrnh->IsOutOfRange(-126, 3));
  const Instr btjt(TaInstr::Create(kBtjt, Direct(8, 0x10), TaOp::MakeImm(8, 1), Near()));
  // The same sum for a 5 byte branch: -123 - 5 is -128, and one byte further is too far.
  EXPECT_FALSE(btjt->IsOutOfRange(-123, 5));
  EXPECT_TRUE(btjt->IsOutOfRange(-124, 5));
  const Instr computed(TaInstr::Create(kJp, Ind(kX)));
  EXPECT_EQ(computed->ShortestSpan(), 1u);
  // A jump through X has no label to be far from, so no distance is out of range.
  EXPECT_FALSE(computed->IsOutOfRange(1000, 1));
  EXPECT_FALSE(computed->IsUnconditionalJump()) << "a computed jump";
  const Instr jump(TaInstr::Create(kJp, Near()));
  EXPECT_EQ(jump->ShortestSpan(), 2u);
  // At 2 bytes the jump is relative and the limit applies. At 3 bytes it holds the full address,
  // and the same distance is fine.
  EXPECT_TRUE(jump->IsOutOfRange(-127, 2));
  EXPECT_FALSE(jump->IsOutOfRange(-127, 3));
  // A JP to a label cannot be written in 5 bytes, so the query stops instead of answering for a
  // size that does not occur.
  EXPECT_NE(StopReport([&] { jump->IsOutOfRange(0, 5); }).find("Unexpected size 5"), std::string::npos);
}

// The caller passes the span it has settled on, and GenerateAt picks the matching form. The sizes
// of the lines written for a branch must add up to that span, or addresses after it would shift.
TEST_F(TaInstrTest, BranchesAtTheirSpans) {
  RecordingSink sink;
  Instr(TaInstr::Create(kJp, Near()))->GenerateAt(sink, 2);
  Instr(TaInstr::Create(kJp, Near()))->GenerateAt(sink, 3);
  Instr(TaInstr::CreateBranch(kJrcc, TaCondition::kEq, Near()))->GenerateAt(sink, 2);
  // The far form inverts the condition and skips a long jump: JRNE takes 2 bytes, JPF takes 4,
  // together 6. The local label after the JPF is where execution goes on when the original
  // condition does not hold.
  Instr(TaInstr::CreateBranch(kJrccFar, TaCondition::kEq, Near()))->GenerateAt(sink, 6);
  // Here the bit test is inverted, so BTJF becomes BTJT over a JPF, 5 + 4 = 9 bytes. The local
  // labels are numbered as they are made, so the expected names depend on the order of these
  // calls.
  Instr(TaInstr::Create(kBtjff, Direct(8, 0x10), TaOp::MakeImm(8, 1), Near()))->GenerateAt(sink, 9);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{
                            "JRA       L:target /2", "JP        L:target /3", "JREQ      L:target /2",
                            "JRNE      ??lb_0 /2", "JPF       L:target /4", "??lb_0:",
                            "BTJT      S:0x10, #0x1, ??lb_1 /5", "JPF       L:target /4", "??lb_1:"}));
  EXPECT_NE(StopReport([] { RecordingSink other;
                            Instr(TaInstr::Create(kJp, Ind(kX)))->Assemble(other); }).find("Bad call."),
            std::string::npos);
  // The same answers are expected when the branch sits in a code node with its span already set.
  EbkCodeNode node(TaInstr::CreateBranch(kJrcc, TaCondition::kT, Near()));
  node.SetSpan(2);
  EXPECT_FALSE(node.Instruction()->FallsThrough());
  EXPECT_TRUE(node.Instruction()->IsUnconditionalJump());
}

TEST_F(TaInstrTest, InversionAndDestinations) {
  const Instr jreq(TaInstr::CreateBranch(kJrcc, TaCondition::kEq, Near()));
  // The inverted branch is returned as the base type and belongs to the caller, so it is cast and
  // wrapped at once.
  const Instr jrne(static_cast<TaInstr*>(jreq->InvertCondition()));
  EXPECT_EQ(jrne->Text(), "JRNE      L:target");
  // The source branch is a temporary that dies at the end of this statement, so the result must
  // not lean on it. The far opcode stays far: kBtjtf turns into kBtjff.
  const Instr btjf(static_cast<TaInstr*>(Instr(TaInstr::Create(kBtjtf, Direct(8, 1), TaOp::MakeImm(8, 1), Near()))->InvertCondition()));
  EXPECT_EQ(btjf->GetOpcode(), kBtjff);
  // An instruction without a condition gives null. A computed jump is a branch with nothing to
  // invert, and there the request stops.
  EXPECT_EQ(Instr(TaInstr::Create(kNop))->InvertCondition(), nullptr);
  EXPECT_NE(StopReport([] { Instr(TaInstr::Create(kJp, Ind(kX)))->InvertCondition(); }).find("Can't invert"),
            std::string::npos);
  EXPECT_EQ(jreq->Destination(), &target);
  EbkLabel other(1);
  // Only the label is replaced. The new target keeps the 16 bit width of the old one, so
  // redirecting a branch does not change its address form.
  jreq->SetDestination(nullptr, nullptr, &other);
  EXPECT_EQ(jreq->Destination(), &other);
  EXPECT_EQ(jreq->Operand1().Child().SizeInBits(), 16u) << "as wide as the old target";
  // The target of a call through X is known only at run time, so there is no label to report and
  // none to replace; trying to set one stops.
  const Instr call(TaInstr::CreateCall(kCall, Ind(kX), {}, {}));
  EXPECT_EQ(call->Destination(), nullptr);
  EXPECT_TRUE(call->Callee().IsEmpty());
  EXPECT_NE(StopReport([&] { call->SetDestination(nullptr, nullptr, &other); }).find("Illegal call to SetDestination"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { call->GetFlow(1); }).find("unexpected flow"), std::string::npos);
}

// A library call can carry data that is placed in the code right behind it. The data counts
// towards the size, so 3 bytes of CALL and 4 bytes of DC32 make 7.
TEST_F(TaInstrTest, LibraryCallsAndInlineAssembly) {
  LongCall routine(&target, 32);
  const Instr libcall(TaInstr::CreateLibcall(kLibcall, &routine, TaOp::MakeImm(32, 0x12345678)));
  EXPECT_EQ(libcall->ByteSize(), 7u);
  EXPECT_EQ(libcall->Text(), "CALL      L:target, DC32 #0x12345678");
  RecordingSink sink;
  libcall->GenerateAt(sink, 7);
  // Text shows call and data on one line, but the sink gets them separately. The mode is switched
  // before the data and switched back after it, so the code that follows is not written in the
  // data's mode.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"CALL      L:target /3", "mode 9", "DC32      0x12345678 /4", "mode 1"}));
  LongCall jump(&target, 0);
  // With no inline data the empty operand is accepted. The jump variant ends the flow and leaves
  // the function, unlike a library call that returns.
  const Instr libjump(TaInstr::CreateLibcall(kLibjumpf, &jump, {}));
  EXPECT_EQ(libjump->ByteSize(), 4u);
  EXPECT_FALSE(libjump->FallsThrough());
  EXPECT_TRUE(libjump->MayExitFunction());
  EXPECT_NE(StopReport([&] { libjump->Assemble(sink); }).find("Bad call."), std::string::npos);

  // An output that measures inline assembly by the length of its text, which makes the size
  // predictable: "NOP" gives 3. The remaining overrides only satisfy the interface.
  struct Measured final : TaOutput {
    std::string ModuleLabelName(const std::string& name) override { return name; }
    OgAsmLabelConcrete* ModuleLabel(const std::string&) override { return nullptr; }
    std::string SymbolLabelName(const PaSymbol&) override { return {}; }
    OgAsmLabelConcrete* NewLocalLabel(const std::string&) override { return nullptr; }
    uint32_t InlineAsmTextSize(const std::string& text) override { return uint32_t(text.size()); }
    uint32_t InlineAsmSourceSize(const BeSourceMappedText&) override { return 0; }
  } measured;
  // Replaces the fixture's model as the connected output. It has to happen before the size is
  // asked, and the fixture's destructor disconnects it after the test.
  TaOutput::Connect(&measured);
  const Instr inlineAsm(TaInstr::CreateInlineAsm("NOP", nullptr));
  EXPECT_EQ(inlineAsm->ByteSize(), 3u);
  RecordingSink lines;
  // The span passed in, 1, differs on purpose from the measured 3, so the recorded line shows
  // which of the two is used.
  inlineAsm->GenerateAt(lines, 1);
  EXPECT_EQ(lines.lines, std::vector<std::string>{"NOP /1"}) << "the span the node chose";
  // No volatile bit is set here: inline assembly counts as having a side effect by itself.
  EXPECT_TRUE(inlineAsm->HasSideEffect());
}

}  // namespace
