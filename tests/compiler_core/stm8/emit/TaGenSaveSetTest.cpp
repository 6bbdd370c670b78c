// The saving of a prologue's register set and its restoring: machine registers whole, virtual
// registers by the widest registers they fill, and the end through a library epilogue when the
// first registers saved and the function's return allow it.
#include "compiler_core/stm8/emit/TaGen.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "tests/compiler_core/stm8/emit/TaEmitFixture.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

SmallBitSet Set(std::initializer_list<uint32_t> registers) {
  SmallBitSet set(TaReg::kCount);
  for (uint32_t reg : registers) set.Insert(reg);
  return set;
}

SmallBitSet Bytes(uint32_t first, uint32_t last) {
  SmallBitSet set(TaReg::kCount);
  for (uint32_t b = first; b <= last; ++b) set.Insert(TaReg::kB0 + b);
  return set;
}

struct SaveSetCase {
  const char* what;
  SmallBitSet registers;
  TaFunctionTraits traits;
  int32_t codeModel;
  bool allowLibrary;
  std::vector<uint32_t> saved;
  Lines code;
  bool endedByLibrary;
};

class TaGenSaveSetTest : public TaEmitFixture {
protected:
  ~TaGenSaveSetTest() override { TaSetCodeModel(1); }
};

TEST_F(TaGenSaveSetTest, SavesTheWidestRegistersAndEndsThroughTheLibraryWhenItMay) {
  constexpr uint32_t kW4 = TaReg::kW0 + 4, kW5 = TaReg::kW0 + 5, kW6 = TaReg::kW0 + 6;
  constexpr uint32_t kL2 = TaReg::kL0 + 2, kL3 = TaReg::kL0 + 3, kB14 = TaReg::kB0 + 14;
  const SaveSetCase cases[] = {
      {"XH alone pushes X", Set({TaReg::kXH, TaReg::kA, TaReg::kCC}), {}, 0, true,
       {TaReg::kCC, TaReg::kA, TaReg::kX}, {"PUSH CC", "PUSH A", "PUSHW X", "POPW X", "POP A", "POP CC"}, false},
      {"both bytes of Y, once", Set({TaReg::kYL, TaReg::kYH, TaReg::kB0 + 8, TaReg::kB0 + 9}), {}, 0, true,
       {TaReg::kY, kW4}, {"PUSHW Y", "CALL L:?push_w4", "CALL L:?pop_w4", "POPW Y"}, false},
      {"four bytes are ?l2", Bytes(8, 11), {}, 0, true, {kL2}, {"CALL L:?push_l2", "JP L:?epilogue_l2"}, true},
      {"two bytes are ?w4", Bytes(8, 9), {}, 0, true, {kW4}, {"CALL L:?push_w4", "JP L:?epilogue_w4"}, true},
      {"?l2 and ?l3 end in one jump", Bytes(8, 15), {}, 0, true, {kL2, kL3},
       {"CALL L:?push_l2", "CALL L:?push_l3", "JP L:?epilogue_l2_l3"}, true},
      {"?b8 to ?b14", Bytes(8, 14), {}, 0, true, {kL2, kW6, kB14},
       {"CALL L:?push_l2", "CALL L:?push_w6", "PUSH S:?b14", "POP S:?b14", "JP L:?epilogue_l2_w6"}, true},
      {"?w5 first pops itself", Bytes(10, 13), {}, 0, true, {kW5, kW6},
       {"CALL L:?push_w5", "CALL L:?push_w6", "CALL L:?pop_w6", "CALL L:?pop_w5"}, false},
      {"no library epilogue allowed", Bytes(8, 15), {}, 0, false, {kL2, kL3},
       {"CALL L:?push_l2", "CALL L:?push_l3", "CALL L:?pop_l3", "CALL L:?pop_l2"}, false},
      // A run has one code model, and a routine's target is made once per flavour: the
      // far flavours below are asked for first under the model of their case.
      {"far function of the small model", Bytes(8, 11), {.far = true}, 0, true, {kL2},
       {"CALLF ?push_l2_f", "JPF ?epilogue_l2_f"}, true},
      {"near function of the medium model", Bytes(12, 15), {}, 1, true, {kL3}, {"CALLF ?push_l3", "CALLF ?pop_l3"},
       false},
      {"far function of the medium model", Bytes(8, 9), {.far = true}, 1, true, {kW4},
       {"CALLF ?push_w4", "JPF ?epilogue_w4"}, true},
  };
  for (const SaveSetCase& c : cases) {
    TaSetCodeModel(c.codeModel);
    sink.nodes.clear();
    sink.transfers.clear();
    TaTargetSettings& function = Function(c.traits);
    TaGen::SaveRegisterSet(c.registers, 2);
    EXPECT_EQ(function.SavedRegisters(), c.saved) << c.what;
    EXPECT_EQ(TaGen::RestoreSavedRegisters(c.allowLibrary), c.endedByLibrary) << c.what;
    EXPECT_EQ(ExpandedLines(sink), c.code) << c.what;
    settings.reset();
    TaTargetSettings::Uninstall();
  }
}

TEST_F(TaGenSaveSetTest, TheSaveCellsRunDownFromTheBytesAtEntry) {
  TaSetCodeModel(0);
  TaTargetSettings& function = Function();
  TaGen::SaveRegisterSet(Set({TaReg::kA, TaReg::kB0 + 3}), 3);
  // The tracker starts at 1 - 3; A goes in the cell below, then ?b3.
  ASSERT_EQ(sink.transfers.size(), 2u);
  EXPECT_EQ(sink.transfers[0].Text(), "[A->[-3]:8, fsize += 1]");
  EXPECT_EQ(sink.transfers[1].Text(), "[?b3->[-4]:8, fsize += 1]");
  EXPECT_EQ(function.SavedFrameOffset(), -4);
  TaGen::RestoreSavedRegisters(true);
  EXPECT_EQ(sink.transfers[3].Text(), "[[-3]:8->A, fsize += -1]");
}

}  // namespace
