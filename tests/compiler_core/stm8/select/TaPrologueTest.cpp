// The function prologue: which registers it saves for each kind of function, the monitor's
// SIM after the saves, and the frame it lays out: autos get offsets from the frame pointer and
// the CFA that count the entry bytes and the saved registers, and their bytes are reserved;
// register parameters kept in the frame and the entry call of a kind-3 function.
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/frame/CgFrameLayout.h"
#include "compiler_core/codegen/frame/CgFrameStorageAllocator.h"
#include "compiler_core/stm8/cgen/TCgInterface.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "tests/compiler_core/stm8/select/TaActionFixture.h"

#include <gtest/gtest.h>

namespace {

class TaPrologueTest : public TaActionFixture {
protected:
  TaPrologueTest() {
    frameTable->AddAllocator(new CgFrameStorageAllocator(1, target));
    CgFunctionInfo::Fields fields;
    fields.table = frameTable;
    fields.forceNewLayout = true;
    fields.frameLayoutMaker = CgMakeFrameLayout;
    info = std::make_unique<CgFunctionInfo>(std::move(fields));
    entry = std::make_unique<CgEnterCvm>(info.get(), 0);
  }
  ~TaPrologueTest() override {
    uses.clear();
    frameMaker.reset();
  }
  // An auto of `size` bytes with one use, so that it takes its bytes.
  CgVariableLocation* Auto(uint32_t size) {
    CgVariableLocation* location = frameTable->TemporaryLocation(size, 1);
    location->SetAllocator(frameTable->GetDefaultFrameAllocator());
    uses.emplace_back(frameMaker->MakeQuitExpr(location->Type(), frameMaker->MakeLoadOf(*location)));
    return location;
  }
  static SmallBitSet Set(std::initializer_list<uint32_t> registers) {
    SmallBitSet set;
    for (uint32_t reg : registers) set.Insert(reg);
    return set;
  }

  TCgInterface target{nullptr};
  CgVariableTab* frameTable = new CgVariableTab(0, true, false, 3);  // the information owns it
  std::unique_ptr<CgFunctionInfo> info;
  std::unique_ptr<CgCvmMaker> frameMaker = std::make_unique<CgCvmMaker>(nullptr, *frameTable, 5);
  std::unique_ptr<CgEnterCvm> entry;
  std::vector<std::unique_ptr<CgCvm>> uses;
};

TEST_F(TaPrologueTest, SavesWhatTheFunctionsCallersKeepAndNothingElse) {
  struct Case {
    const char* name;
    TaFunctionTraits traits;
    SmallBitSet used;
    std::vector<std::string> lines;
  };
  TaFunctionTraits monitor, interrupt;
  monitor.monitor = true;
  interrupt.interrupt = true;
  const Case cases[] = {
      // A, X and the low virtual bytes are the callers' to lose.
      {"scratch only", {}, Set({TaReg::kA, TaReg::kXL, TaReg::kXH, TaReg::kB0}), {}},
      {"monitor", monitor, Set({TaReg::kA}), {"PUSH CC", "SIM"}},
      // The division workaround comes first; the hardware stacked A, X, Y and CC, and the rest
      // goes on the stack, ?b0 included.
      {"interrupt",
       interrupt,
       Set({TaReg::kA, TaReg::kYL, TaReg::kB0}),
       {"PUSH CC", "POP A", "AND A, #-0x41", "PUSH A", "POP CC", "PUSH S:?b0"}},
  };
  for (const Case& c : cases) {
    Function(c.traits);
    Forget();
    TaAction::Prologue(*entry, c.used);
    EXPECT_EQ(Emitted(), c.lines) << c.name;
  }
}

TEST_F(TaPrologueTest, AutosLieBelowTheEntryBytesAndTheSavedRegisters) {
  CgVariableLocation* word = Auto(2);
  Function();
  Forget();
  // ?b8 and ?b9 are saved below the 2-byte return address; the word then lies at (1,SP), five
  // bytes below the SP the caller had before its CALL.
  TaAction::Prologue(*entry, Set({TaReg::kB0 + 8, TaReg::kB0 + 9}));
  int32_t fromFramePointer = INT32_MIN, fromCfa = INT32_MIN;
  ASSERT_TRUE(word->FramePointerOffset(fromFramePointer));
  ASSERT_TRUE(word->CfaOffset(fromCfa));
  EXPECT_EQ(fromFramePointer, 0);
  EXPECT_EQ(fromCfa, -5);
  EXPECT_EQ(settings->FrameSize(), 2u);
  const std::vector<std::string> lines = Emitted();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "SUB SP, #0x2");
}

// Prologues of functions whose information each test builds itself.
class TaPrologueInfoTest : public TaActionFixture {
protected:
  // The information's fields over the test's table, its frame allocator added.
  CgFunctionInfo::Fields Fields() {
    table->AddAllocator(new CgFrameStorageAllocator(1, target));
    CgFunctionInfo::Fields fields;
    fields.table = table;
    fields.forceNewLayout = true;
    fields.frameLayoutMaker = CgMakeFrameLayout;
    return fields;
  }

  TCgInterface target{nullptr};
  CgVariableTab* table = new CgVariableTab(1, true, false, 3);  // the information owns it
};

// A word parameter that arrives in X but lives in the frame: pushed right after the saves, and
// its frame slot is where the push put it.
TEST_F(TaPrologueInfoTest, ARegisterParameterKeptInTheFrameIsPushedWhereItLives) {
  CgFunctionInfo::Fields fields = Fields();
  CgFunctionArgument argument(Int());
  argument.SetRegister(TaReg(TaReg::kX).CgNumber());
  table->ParameterLocation(Int(), nullptr, 0, argument, 0);
  CgVariableLocation* slot = table->NewLocation(Int(), nullptr, 0, 1);
  slot->SetAllocator(table->GetDefaultFrameAllocator());
  table->ParameterAt(0).partner = slot;
  fields.parametersByTarget = true;
  CgFunctionInfo info(std::move(fields));
  CgEnterCvm entry(&info, 0);
  Function();
  Forget();
  TaAction::Prologue(entry, SmallBitSet());
  EXPECT_EQ(Emitted(), (std::vector<std::string>{"PUSHW X"}));
  int32_t fromCfa = INT32_MIN;
  ASSERT_TRUE(slot->CfaOffset(fromCfa));
  EXPECT_EQ(fromCfa, -3) << "X's high byte lies three below the caller's SP";
}

// A function of kind 3 calls the code its information names before anything else but the
// division workaround: CALL in a near function, CALLF in a far one.
TEST_F(TaPrologueInfoTest, AKindThreeFunctionFirstCallsItsEntryCode) {
  auto* named = static_cast<CgLabelCvm*>(Keep(maker.MakeLabel(0)));
  named->Label()->EnsureSymbol("entry_code", output);
  CgFunctionInfo::Fields fields = Fields();
  fields.kindLabel = named;
  CgFunctionInfo info(std::move(fields));
  CgEnterCvm entry(&info, 0);
  for (bool far : {false, true}) {
    TaFunctionTraits traits;
    traits.entryKind = 3;
    traits.far = far;
    Function(traits);
    Forget();
    TaAction::Prologue(entry, SmallBitSet());
    const std::vector<std::string> lines = Emitted();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), far ? "CALLF entry_code" : "CALL L:entry_code");
  }
}

}  // namespace
