// The bit-field pass over functions of the IR text form, with a target control whose answers
// each case sets: bits of memory words read through shifts and masks, one-bit tests, fields
// written with their own value, and the single-use temporaries it forwards.
#include "compiler_core/optimizer/bitfield/GoBitfield.h"
#include "compiler_core/optimizer/bitfield/GoBitfieldImpl.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace go_bitfield_test {

// What the target answers: whether it reads bit-fields directly, which extract intrinsic it has.
struct Answers {
  bool readsDirectly = false;
  int32_t extract = 0;
  int32_t questions = 0;
};

class AnsweringControl final : public GoTargetControlAdvanced {
public:
  AnsweringControl(GoTargetControl& control, Answers& answers)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answers_(answers) {}
  bool ReadsBitFieldDirectly(int32_t, GoCvmAdapter, PaType*, PaType*) override {
    ++answers_.questions;
    return answers_.readsDirectly;
  }
  bool ExtractIntrinsic(int32_t* number, GoCvmAdapter, int32_t, int32_t) override {
    ++answers_.questions;
    *number = answers_.extract;
    return answers_.extract != 0;
  }

private:
  Answers& answers_;
};

class AnsweringTarget final : public GoTargetControl {
public:
  explicit AnsweringTarget(Answers& answers) : answers_(answers) {}
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol*, int32_t, int32_t, bool) override {
    return new AnsweringControl(*this, answers_);
  }

private:
  Answers& answers_;
};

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
  // Runs the pass over the text's function; answers what it printed.
  std::string Run(const std::string& text) {
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
    GoFunction::SetCurrent(&Shared());
    GoBitfield(Shared()).Run();
    GoFunction::SetCurrent(nullptr);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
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
  GoMain::Instance().TargetSettings().DisableFlag(12);
  EXPECT_EQ(Run(threeBits), Unchanged(threeBits));
  GoMain::Instance().TargetSettings().EnableFlag(12);
  answers.readsDirectly = false;
  answers.questions = 0;
  EXPECT_EQ(Run(oneBit), Unchanged(oneBit));
  EXPECT_GT(answers.questions, 0);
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
  GoMain::Instance().TargetSettings().DisableFlag(12);
  const std::string text = ir_text::kEnter +
                           StoreV3("(shl int (or int (and int " + Int(kPointed) + " (const int 16)) " + ir_text::Load(4) +
                                   ") (const uchar 3))") +
                           kEnd;
  const std::string spread =
      "(or int (shl int " + Int(Bit(4, kV2Address)) + " (const uchar 7)) (shl int " + ir_text::Load(4) + " (const uchar 3)))";
  EXPECT_EQ(Run(text), Unchanged(ir_text::kEnter + StoreV3(spread) + kEnd));
  GoMain::Instance().TargetSettings().EnableFlag(12);
}

TEST_F(Bitfield, AFunctionWithoutMemoryBitsKeepsItsCode) {
  const std::string product = "(mul int " + ir_text::Load(3) + " " + ir_text::Load(4) + ")";
  const std::string text = ir_text::kEnter + StoreV3("(and int (shr int " + product + " (const uchar 3)) (const int 1))") + kEnd;
  answers.readsDirectly = true;
  EXPECT_EQ(Run(text), Unchanged(text));
}

}  // namespace go_bitfield_test
