// The bit-field pass over functions of the IR text form, with a target control whose answers
// each case sets: bits of memory words read through shifts and masks, one-bit tests, fields
// written with their own value, and the single-use temporaries it forwards.
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/bitfield/GoBitMasks.h"
#include "compiler_core/optimizer/bitfield/GoBitfield.h"
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/canonical/GoCanonicalizeImpl.h"
#include "compiler_core/optimizer/entry/GoBitFieldController.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoAnyNode.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace go_bitfield_test {

// What a bit-field controller was shown, and whether it accepts.
struct Judgement {
  bool present = false;
  bool accept = false;
  int32_t questions = 0;
  int32_t statements = 0;
};

class JudgingController final : public GoBitFieldController {
public:
  explicit JudgingController(Judgement& judgement) : judgement_(judgement) {}
  void Begin() override { ++judgement_.questions; }
  void SetStore(GoCvmAdapter) override {}
  void AddStatement(GoCvmAdapter) override { ++judgement_.statements; }
  bool Accept() override { return judgement_.accept; }
  int32_t InsertIntrinsic() override { return 0; }
  int32_t ExtractIntrinsic() override { return 0; }

private:
  Judgement& judgement_;
};

// What the target answers: whether it reads and writes bit-fields directly, which extract and
// insert intrinsics it has.
struct Answers {
  Judgement controller;
  bool readsDirectly = false;
  bool writes = false;
  // Field writes only where a bit instruction names the byte: a byte-wide store, "&=" or "|="
  // at a constant or a static's address of one or two bytes, never through a pointer. This is
  // the STM8 target's rule but for its refusal of EEPROM bytes: the IR text has no EEPROM
  // pointer type to ask about.
  bool writesAtFixedAddressesOnly = false;
  int32_t extract = 0;
  int32_t insert = 0;
  int32_t questions = 0;
  // Bit-field reads refused before the answer above holds.
  int32_t readsRefusedFirst = 0;
};

// The operator of a bit-field write in the target's questions.
constexpr int32_t kBitFieldWrite = 41;

bool WritesByteAtFixedAddress(GoCvmAdapter node) {
  constexpr int32_t kAndAssign = 31, kOrAssign = 32;
  const int32_t op = node.Operator();
  if ((op != kAndAssign && op != kOrAssign && op != go_op_store) || GoBitWidthOf(node.Type()) != 8 || !node.HasOp1())
    return false;
  const GoCvmAdapter address = node.Op1(false);
  if (address.Operator() != go_op_const && address.Operator() != go_op_var_addr) return false;
  const int32_t bits = GoBitsOf(address.Type());
  return bits == 8 || bits == 16;
}

class AnsweringControl final : public GoTargetControlAdvanced {
public:
  AnsweringControl(GoTargetControl& control, Answers& answers)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answers_(answers) {}
  bool ReadsBitFieldDirectly(int32_t, GoCvmAdapter, PaType*, PaType*) override {
    ++answers_.questions;
    if (answers_.readsRefusedFirst > 0) return --answers_.readsRefusedFirst, false;
    return answers_.readsDirectly;
  }
  bool ExtractIntrinsic(int32_t* number, GoCvmAdapter, int32_t, int32_t) override {
    ++answers_.questions;
    *number = answers_.extract;
    return answers_.extract != 0;
  }
  bool AllowsUpdateAccess(int32_t op, GoCvmAdapter node) override {
    if (op != kBitFieldWrite) return GoTargetControlAdvanced::AllowsUpdateAccess(op, node);
    ++answers_.questions;
    if (answers_.writesAtFixedAddressesOnly) return WritesByteAtFixedAddress(node);
    return answers_.writes;
  }
  GoBitFieldController* BitFieldController() override {
    return answers_.controller.present ? new JudgingController(answers_.controller) : nullptr;
  }
  bool InsertIntrinsic(int32_t* number, GoCvmAdapter, int32_t, int32_t) override {
    ++answers_.questions;
    *number = answers_.insert;
    return answers_.insert != 0;
  }

private:
  Answers& answers_;
};

using AnsweringTarget = GoAnsweringTarget<AnsweringControl, Answers>;

// v1 an unsigned char, v2 a pointer to one, v3 and v4 ints, v5 and v6 int temporaries of the
// kind canonicalisation makes.
class Bitfield : public DataFlowFixture {
protected:
  // The universe's function keeps the settings it was made with: only their control changes.
  Bitfield() {
    GoMain::Instance().TargetSettings().SetTargetControl(new AnsweringTarget(answers));
    GoVarTab& table = Shared().VarTab();
    const char* const types[] = {"uchar", "uchar*", "int", "int"};
    for (const char* type : types)
      if (table.ByCreation().size() < 6) table.NewTemporary(Universe().TypeNamed(type));
    while (table.ByCreation().size() < 6) table.NewTemporary(Universe().TypeNamed("int"), false, 2);
    PaSetShiftCountType(Universe().TypeNamed("uchar"));
  }
  ~Bitfield() override {
    Shared().AdoptDataFlow(nullptr);
    PaSetShiftCountType(nullptr);
    GoMain::Instance().TargetSettings().SetTargetControl(new GoTargetControl);
  }
  // Runs the pass over the text's function, after `prepare` on the function read; answers what
  // it printed.
  std::string Run(const std::string& text, const std::function<void()>& prepare = {}) {
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    Compute(text);
    if (prepare) prepare();
    Shared().AdoptDataFlow(flow.release());
    GoFunction::SetCurrent(&Shared());
    GoBitfield(Shared()).Run();
    GoFunction::SetCurrent(nullptr);
    return BlocksWithoutMemoryVariables();
  }
  // The text after the pass over `out`, which the pass leaves alone.
  std::string Unchanged(const std::string& out) {
    Answers none;
    Answers kept = answers;
    answers = none;
    const std::string text = Run(out);
    answers = kept;
    return text;
  }

  // The operand of the first expression statement.
  static GoExprCvm* FirstExpression() {
    for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        if (root->Kind() == go_root_expr) return root->Op1();
    return nullptr;
  }
  // Every node enters the pass with the attribute word kNumbered.
  static void NumberNodes() {
    for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
        if (root->Op1()) GoEachNode(root->Op1(), [](GoExprCvm& node) { node.SetAttributes(kNumbered); });
  }
  // The text form has no volatile types: the access's variable address is made to point to a
  // volatile object.
  static void MakeAccessVolatile(GoExprCvm& access) {
    GoVarAddrCvm* address = access.Op1()->AsVarAddr();
    PaType* pointed = address->Type()->PointedToType()->AddVolatile();
    delete address->ReplaceWith(Universe().Maker().MakeVarAddr(address->Variable(), pointed->PointerToAsIs()));
  }

  static constexpr uint32_t kNumbered = 7;
  Answers answers;
};

const std::string kByte = "(load uchar var=v1 off=0 (varaddr uchar* v1))";
const std::string kPointed = "(load uchar (load uchar* var=v2 off=0 (varaddr uchar** v2)))";
std::string Int(const std::string& byte) { return "(conv int " + byte + ")"; }
std::string StoreV3(const std::string& value) { return "expr (store int var=v3 off=0 (varaddr int* v3) " + value + ")\n"; }
std::string Bit(int offset, const std::string& address) {
  return "(bitload uchar bit=" + std::to_string(offset) + " width=1 " + address + ")";
}
const std::string kV2Address = "(load uchar* var=v2 off=0 (varaddr uchar** v2))";
const std::string kEnd = ir_text::Return(ir_text::Load(3)) + ir_text::kLeave;

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST_F(Bitfield, BitsOfAMemoryByteBecomeBitFieldReadsWhereTheTargetReadsThem) {
  answers.readsDirectly = true;
  const Case cases[] = {
      {"(x >> 3) & 1",
       ir_text::kEnter + StoreV3("(and int (shr int " + Int(kPointed) + " (const uchar 3)) (const int 1))") + kEnd,
       ir_text::kEnter + StoreV3(Int(Bit(3, kV2Address))) + kEnd},
      {"(x & 8) == 8", ir_text::kEnter + "jumpt L1 (eq int (and int " + Int(kPointed) + " (const int 8)) (const int 8))\n" +
                           "label L1\n" + kEnd,
       ir_text::kEnter + "jumpt L1 (eq int " + Int(Bit(3, kV2Address)) + " (const int 1))\nlabel L1\n" + kEnd},
      {"(x & 8) != 0", ir_text::kEnter + "jumpt L1 (ne int (and int " + Int(kPointed) + " (const int 8)) (const int 0))\n" +
                           "label L1\n" + kEnd,
       ir_text::kEnter + "jumpt L1 (ne int " + Int(Bit(3, kV2Address)) + " (const int 0))\nlabel L1\n" + kEnd},
  };
  for (const Case& c : cases) {
    const std::string expected = Unchanged(c.out);
    EXPECT_EQ(Run(c.in), expected) << c.what;
  }
}

// A field of three bits needs the multi-bit option (target flag 12); a target that neither reads
// bit-fields nor has an extract intrinsic keeps everything, though it was asked.
TEST_F(Bitfield, WhatTheTargetOrTheOptionsRefuseStays) {
  const std::string threeBits =
      ir_text::kEnter + StoreV3("(and int (shr int " + Int(kPointed) + " (const uchar 3)) (const int 7))") + kEnd;
  const std::string oneBit =
      ir_text::kEnter + StoreV3("(and int (shr int " + Int(kPointed) + " (const uchar 3)) (const int 1))") + kEnd;
  answers.readsDirectly = true;
  EXPECT_EQ(Run(threeBits),
            Unchanged(ir_text::kEnter + StoreV3(Int("(bitload uchar bit=3 width=3 " + kV2Address + ")")) + kEnd));
  {
    const ScopedTargetFlag multiBit(12, false);
    EXPECT_EQ(Run(threeBits), Unchanged(threeBits));
  }
  answers.readsDirectly = false;
  answers.questions = 0;
  EXPECT_EQ(Run(oneBit), Unchanged(oneBit));
  EXPECT_GT(answers.questions, 0);
}

// The target refuses the bit of ((x >> 3) & 1) & -1 and then reads the bit of (x >> 3) & 1:
// the read takes the attribute word of the node it replaced only where no extraction the
// target refused in this statement lies above it.
TEST_F(Bitfield, ARefusedExtractionIsRememberedForTheStatement) {
  answers.readsDirectly = true;
  const std::string bit = "(and int (shr int " + Int(kPointed) + " (const uchar 3)) (const int 1))";
  const std::string read =
      "(bitload uchar bit=3 width=1 (load uchar* var=v2 off=0 attr=7 (varaddr uchar** v2 attr=7)))";
  const struct {
    const char* what;
    std::string outer;
    int32_t refused;
    std::string after;
  } cases[] = {
      {"under the refused extraction", "(and int " + bit + " (const int -1))", 1,
       "(and int (conv int " + read + ") (const int -1 attr=7))"},
      {"under an addition, no extraction", "(add int " + bit + " " + ir_text::Load(4) + ")", 0,
       "(add int (conv int attr=7 " + read + ") (load int var=v4"},
  };
  for (const auto& c : cases) {
    answers.readsRefusedFirst = c.refused;
    EXPECT_THAT(Run(ir_text::kEnter + StoreV3(c.outer) + kEnd, NumberNodes), testing::HasSubstr(c.after)) << c.what;
  }
}

TEST_F(Bitfield, AFieldWrittenWithItsOwnValueGoesAtTheEndOfItsBlock) {
  const std::string field = "(bitload uchar bit=2 width=3 " + kV2Address + ")";
  const std::string write = "expr (bitstore uchar bit=2 width=3 " + kV2Address + " " + field + ")\n";
  const std::string other = "expr (bitstore uchar bit=3 width=3 " + kV2Address + " " + field + ")\n";
  EXPECT_EQ(Run(ir_text::kEnter + write + other + kEnd), Unchanged(ir_text::kEnter + other + kEnd));
}

// t = v3 + v4; v3 = t * 2, with t read once and dead after: t goes, unless it is read twice,
// read after, or something between writes what its value reads.
TEST_F(Bitfield, ATemporaryReadOnceSoonAfterIsForwarded) {
  const std::string t = "(load int var=v5 off=0 (varaddr int* v5))";
  const std::string defineT = "expr (store int var=v5 off=0 (varaddr int* v5) (add int " + ir_text::Load(3) + " " +
                              ir_text::Load(4) + "))\n";
  const Case cases[] = {
      {"read once", ir_text::kEnter + defineT + StoreV3("(mul int " + t + " (const int 2))") + kEnd,
       ir_text::kEnter + StoreV3("(mul int (add int " + ir_text::Load(3) + " " + ir_text::Load(4) + ") (const int 2))") +
           kEnd},
      {"read twice", ir_text::kEnter + defineT + StoreV3("(mul int " + t + " " + t + ")") + kEnd,
       ir_text::kEnter + defineT + StoreV3("(mul int " + t + " " + t + ")") + kEnd},
      {"read after", ir_text::kEnter + defineT + StoreV3("(mul int " + t + " (const int 2))") + ir_text::Return(t) +
           ir_text::kLeave,
       ir_text::kEnter + defineT + StoreV3("(mul int " + t + " (const int 2))") + ir_text::Return(t) + ir_text::kLeave},
      {"what it reads is written between",
       ir_text::kEnter + defineT + ir_text::Store(4, "(const int 1)") + StoreV3("(mul int " + t + " (const int 2))") +
           kEnd,
       ir_text::kEnter + defineT + ir_text::Store(4, "(const int 1)") + StoreV3("(mul int " + t + " (const int 2))") +
           kEnd},
  };
  for (const Case& c : cases) {
    const std::string expected = Unchanged(c.out);
    EXPECT_EQ(Run(c.in), expected) << c.what;
  }
}

// Without the multi-bit option a bit under a shift is read at its place and shifted back; the
// shift above the or it sits in is then spread over both sides and simplified.
TEST_F(Bitfield, AShiftOverTheLogicExtractionMadeIsSpread) {
  answers.readsDirectly = true;
  const ScopedTargetFlag multiBit(12, false);
  const std::string text = ir_text::kEnter +
                           StoreV3("(shl int (or int (and int " + Int(kPointed) + " (const int 16)) " + ir_text::Load(4) +
                                   ") (const uchar 3))") +
                           kEnd;
  const std::string spread =
      "(or int (shl int " + Int(Bit(4, kV2Address)) + " (const uchar 7)) (shl int " + ir_text::Load(4) + " (const uchar 3)))";
  EXPECT_EQ(Run(text), Unchanged(ir_text::kEnter + StoreV3(spread) + kEnd));
}

TEST_F(Bitfield, AFunctionWithoutMemoryBitsKeepsItsCode) {
  const std::string product = "(mul int " + ir_text::Load(3) + " " + ir_text::Load(4) + ")";
  const std::string text = ir_text::kEnter + StoreV3("(and int (shr int " + product + " (const uchar 3)) (const int 1))") + kEnd;
  answers.readsDirectly = true;
  EXPECT_EQ(Run(text), Unchanged(text));
}

const std::string kV1 = "(load uchar var=v1 off=0 (varaddr uchar* v1))";
std::string StoreV1(const std::string& value) {
  return "expr (store uchar var=v1 off=0 (varaddr uchar* v1) " + value + ")\n";
}
std::string WriteV1(int offset, int width, const std::string& value) {
  return "expr (bitstore uchar var=v1 off=0 bit=" + std::to_string(offset) + " width=" + std::to_string(width) +
         " (varaddr uchar* v1) " + value + ")\n";
}
std::string Masked(const std::string& value, int mask) {
  return "(and uchar " + value + " (const uchar " + std::to_string(mask) + "))";
}
std::string Or(const std::string& a, const std::string& b) { return "(or uchar " + a + " " + b + ")"; }
std::string Byte(int value) { return "(const uchar " + std::to_string(value) + ")"; }
const std::string kV3Byte = "(conv uchar " + ir_text::Load(3) + ")";
// p->f = (p->f & 0xF7) | 0x08 through the pointer v2.
const std::string kSetThroughPointer = ir_text::kEnter + "expr (store uchar " + kV2Address + " " +
                                       Or(Masked(kPointed, 247), Byte(8)) + ")\n" + kEnd;
const std::string kFourBits = ir_text::kEnter + StoreV1(Or(Masked(kV1, 240), Byte(5))) + kEnd;
const std::string kClearOneSetAnother = ir_text::kEnter + StoreV1(Or(Masked(kV1, 247), Byte(16))) + kEnd;

// v1's field written with its own value goes, and stays when the write or the read is volatile.
TEST_F(Bitfield, AFieldWrittenWithItsOwnValueStaysWhenAnAccessIsVolatile) {
  const std::string own =
      ir_text::kEnter + WriteV1(2, 3, "(bitload uchar var=v1 off=0 bit=2 width=3 (varaddr uchar* v1))") + kEnd;
  EXPECT_EQ(Run(own), Unchanged(ir_text::kEnter + kEnd));
  const std::function<void()> volatiles[] = {[] { MakeAccessVolatile(*FirstExpression()); },
                                             [] { MakeAccessVolatile(*FirstExpression()->Op2()); },
                                             [] {
                                               MakeAccessVolatile(*FirstExpression());
                                               MakeAccessVolatile(*FirstExpression()->Op2());
                                             }};
  for (const auto& prepare : volatiles) {
    EXPECT_THAT(Run(own, prepare), testing::HasSubstr("expr (bitstore uchar var=v1 off=0 bit=2 width=3"));
    GoExprCvm* write = FirstExpression();
    ASSERT_TRUE(write && write->Op2());
    EXPECT_TRUE(write->AsIndExpr(go_any_kind)->IsVolatileAccess() ||
                write->Op2()->AsIndExpr(go_any_kind)->IsVolatileAccess());
  }
}

// A volatile store of a whole word is rebuilt only when the target allows volatile locations
// (its option flag 31): v3 |= 8 written as (v3 & ~8) | 8.
TEST_F(Bitfield, AVolatileStoreStaysUnlessTheTargetAllowsIt) {
  answers.writes = true;
  ScopedTargetFlag volatileLocations(31, false);
  const std::string setBit =
      ir_text::kEnter + StoreV3("(or int (and int " + ir_text::Load(3) + " (const int -9)) (const int 8))") + kEnd;
  const std::string write = "expr (bitstore int var=v3 off=0 bit=3 width=1 (varaddr int* v3) (const int 1))";
  // The store and the load of (load & mask) | constant.
  auto volatileLocation = [] {
    GoExprCvm* store = FirstExpression();
    MakeAccessVolatile(*store->Op2()->Op1()->Op1());
    MakeAccessVolatile(*store);
  };
  EXPECT_THAT(Run(setBit), testing::HasSubstr(write));
  const std::string kept = Run(setBit, volatileLocation);
  EXPECT_THAT(kept, testing::Not(testing::HasSubstr("bitstore"))) << kept;
  EXPECT_THAT(kept, testing::HasSubstr("(const int -9)")) << kept;
  volatileLocations.Set(true);
  EXPECT_THAT(Run(setBit, volatileLocation), testing::HasSubstr(write));
}

// Without option flag 31 a volatile access passes when its width word is 1: v1 |= 8 on a
// volatile byte becomes the one-bit write when the store and the load it reads both say so,
// and stays when the load does not (its bits are then of no known source).
TEST_F(Bitfield, AVolatileAccessOfWidthWordOnePassesWithoutTheOption) {
  answers.writes = true;
  const ScopedTargetFlag volatileLocations(31, false);
  auto volatileLocation = [] {
    GoExprCvm* store = FirstExpression();
    MakeAccessVolatile(*store->Op2()->Op1()->Op1());
    MakeAccessVolatile(*store);
  };
  auto setBit3 = [](const std::string& load) {
    return ir_text::kEnter + "expr (store uchar var=v1 off=0 width=1 (varaddr uchar* v1) " +
           Or(Masked(load, 247), Byte(8)) + ")\n" + kEnd;
  };
  const std::string widthOne = setBit3("(load uchar var=v1 off=0 width=1 (varaddr uchar* v1))");
  const std::string written = Run(widthOne, volatileLocation);
  GoExprCvm* write = FirstExpression();
  ASSERT_TRUE(write && write->Kind() == go_bit_store) << written;
  EXPECT_TRUE(write->AsIndExpr(go_any_kind)->IsVolatileAccess());
  EXPECT_EQ(written, Unchanged(ir_text::kEnter + WriteV1(3, 1, Byte(1)) + kEnd));
  const std::string plainLoad = setBit3(kV1);
  const std::string kept = Run(plainLoad, volatileLocation);
  EXPECT_THAT(kept, testing::HasSubstr("(const uchar 247)")) << kept;
  EXPECT_THAT(kept, testing::Not(testing::HasSubstr("bitstore"))) << kept;
}

TEST_F(Bitfield, ReadModifyWriteStoresBecomeFieldWritesWhereTheTargetWritesThem) {
  answers.writes = true;
  const std::string t = "(load int var=v5 off=0 (varaddr int* v5))";
  const Case cases[] = {
      {"p->f = (p->f & 0xF7) | 0x08", kSetThroughPointer,
       ir_text::kEnter + "expr (bitstore uchar bit=3 width=1 " + kV2Address + " " + Byte(1) + ")\n" + kEnd},
      {"a bit from a value", ir_text::kEnter + StoreV1(Or(Masked(kV1, 247), "(shl uchar " + Masked(kV3Byte, 1) + " (const uchar 3))")) + kEnd,
       ir_text::kEnter + WriteV1(3, 1, kV3Byte) + kEnd},
      {"four bits of a constant", kFourBits, ir_text::kEnter + WriteV1(0, 4, Byte(5)) + kEnd},
      {"the kept bits second", ir_text::kEnter + StoreV1(Or(Masked(kV3Byte, 7), Masked(kV1, 248))) + kEnd,
       ir_text::kEnter + WriteV1(0, 3, kV3Byte) + kEnd},
      {"the location read through a temporary, read twice",
       ir_text::kEnter + ir_text::Store(5, ir_text::Load(3)) +
           StoreV3("(or int (and int " + t + " (const int -9)) (and int (shr int " + t + " (const uchar 5)) (const int 8)))") +
           kEnd,
       ir_text::kEnter + "expr (bitstore int var=v3 off=0 bit=3 width=1 (varaddr int* v3) (shr int " + ir_text::Load(3) +
           " (const uchar 8)))\n" + kEnd},
      {"a bit cleared and another set", kClearOneSetAnother,
       ir_text::kEnter + StoreV1(Masked(kV1, 247)) + StoreV1(Or(kV1, Byte(16))) + kEnd},
  };
  for (const Case& c : cases) {
    const std::string expected = Unchanged(c.out);
    EXPECT_EQ(Run(c.in), expected) << c.what;
  }
}

// A target that writes fields only at fixed addresses rebuilds p->f = (p->f & 0xF7) | 0x08 for
// a static's byte or a register at a constant address, and leaves it alone through a pointer.
TEST_F(Bitfield, AFieldWriteAtAFixedAddressOnlyWhereTheTargetNamesTheByte) {
  answers.writesAtFixedAddressesOnly = true;
  const std::string staticByte = "(varaddr uchar* v1 flag=0)";
  const std::string port = "(const uchar* 20485)";
  auto setBit3 = [](const std::string& address, const std::string& access) {
    return ir_text::kEnter + "expr (store uchar " + access + address + " " +
           Or(Masked("(load uchar " + access + address + ")", 247), Byte(8)) + ")\n" + kEnd;
  };
  auto writeBit3 = [](const std::string& address, const std::string& access) {
    return ir_text::kEnter + "expr (bitstore uchar " + access + "bit=3 width=1 " + address + " " + Byte(1) + ")\n" +
           kEnd;
  };
  const Case cases[] = {
      {"a static's byte", setBit3(staticByte, "var=v1 off=0 "), writeBit3(staticByte, "var=v1 off=0 ")},
      {"a register at a constant address", setBit3(port, ""), writeBit3(port, "")},
      {"through a pointer", kSetThroughPointer, kSetThroughPointer},
  };
  for (const Case& c : cases) {
    answers.questions = 0;
    const std::string expected = Unchanged(c.out);
    EXPECT_EQ(Run(c.in), expected) << c.what;
    EXPECT_GT(answers.questions, 0) << c.what;
  }
}

// A target without bit-field writes may have an insert intrinsic; one with neither keeps the
// store, though it was asked; without multi-bit fields only one-bit writes are made.
TEST_F(Bitfield, StoresTheTargetOrTheOptionsRefuseStay) {
  EXPECT_EQ(Run(kSetThroughPointer), Unchanged(kSetThroughPointer));
  EXPECT_GT(answers.questions, 0);
  answers.insert = 9;
  // Its arguments: width, offset, the field's value and the location's old value.
  EXPECT_THAT(Run(kSetThroughPointer),
              testing::HasSubstr("\nexpr (store uchar " + kV2Address +
                                 " (icall uchar n=9 name=(BitFieldInsert) (arg uchar (arg uchar (arg uchar (arg uchar "
                                 "(argend void) " +
                                 kPointed + ") " + Byte(1) + ") " + Byte(3) + ") " + Byte(1) + ")))\n"));
  answers.insert = 0;
  answers.writes = true;
  GoMain::Instance().TargetSettings().DisableFlag(12);
  EXPECT_EQ(Run(kFourBits), Unchanged(kFourBits));
  EXPECT_EQ(Run(kClearOneSetAnother), Unchanged(kClearOneSetAnother));
  GoMain::Instance().TargetSettings().EnableFlag(12);
}

const std::string kBitFromValue =
    ir_text::kEnter + StoreV1(Or(Masked(kV1, 247), "(shl uchar " + Masked(kV3Byte, 1) + " (const uchar 3))")) + kEnd;

// With a controller, a store is rebuilt from where its bits come from, and only when the
// controller accepts the sequence; bit tests take the rules of the other targets.
TEST_F(Bitfield, AControllerJudgesTheSequenceThatRebuildsAStore) {
  answers.controller.present = true;
  answers.readsDirectly = true;
  const std::string test = "jumpt L1 (eq int (and int " + Int(kPointed) + " (const int 8)) (const int 8))\nlabel L1\n";
  const std::string text = ir_text::kEnter + StoreV1(Or(Masked(kV1, 247), "(shl uchar " + Masked(kV3Byte, 1) +
                                                            " (const uchar 3))")) + test + kEnd;
  // The store stays a store; the bit it reads of v3 is read as one.
  const std::string bitOfV3 = "(conv uchar (bitload uint var=v3 off=0 bit=0 width=1 (varaddr int* v3)))";
  EXPECT_EQ(Run(text), Unchanged(ir_text::kEnter + StoreV1(Or(Masked(kV1, 247), "(shl uchar " + bitOfV3 +
                                                                  " (const uchar 3))")) +
                                 "jumpt L1 (eq int " + Int(Bit(3, kV2Address)) + " (const int 1))\nlabel L1\n" + kEnd));
  EXPECT_EQ(answers.controller.questions, 1);
  EXPECT_EQ(answers.controller.statements, 1);
  answers.controller.accept = true;
  EXPECT_EQ(Run(kBitFromValue), Unchanged(ir_text::kEnter + WriteV1(3, 1, kV3Byte) + kEnd));
}

TEST_F(Bitfield, WithAControllerAStoreOfTheLocationsOwnBitsGoesAndAnUnknownBitKeepsTheStore) {
  answers.controller.present = true;
  answers.controller.accept = true;
  const std::string own = ir_text::kEnter + StoreV1(Or(Masked(kV1, 240), Masked(kV1, 15))) + kEnd;
  EXPECT_EQ(Run(own), Unchanged(ir_text::kEnter + kEnd));
  EXPECT_EQ(answers.controller.questions, 1);
  EXPECT_EQ(answers.controller.statements, 0);
  // The top four bits of a signed byte shifted right are copies of its sign.
  const std::string unknown =
      ir_text::kEnter +
      StoreV1(Or(Masked(kV1, 240), "(conv uchar (shr schar (conv schar " + ir_text::Load(3) + ") (const uchar 4)))")) +
      kEnd;
  answers.controller.questions = 0;
  EXPECT_EQ(Run(unknown), Unchanged(unknown));
  EXPECT_EQ(answers.controller.questions, 0);
}

}  // namespace go_bitfield_test
