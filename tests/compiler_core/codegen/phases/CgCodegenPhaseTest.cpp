// The code pass around the rules: spill and reload requests only where the spilled value, its
// reload and its replacement got different registers, with both queue entries taken either
// way; nothing for a node without spill records; the call-information check after a tree.
#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/phases/CgCodegenPhase.h"
#include "compiler_core/codegen/phases/CgRegalPhase.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/phases/AllocatorFixture.h"
#include "tests/compiler_core/codegen/t8/T8Code.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using C01::reg_node;

class CgCodegenPhaseTest : public AllocatorFixture<RecordingInterface> {
 protected:
  CgCodegenPhaseTest() : allocation(target, table), code(target, table) {}

  // Both passes over one node whose first operand holds `held` (live over the second operand);
  // `between` runs in the allocation pass while the second operand is evaluated.
  void BothPasses(reg_node* held, const std::function<void(spill_node_C01&)>& between) {
    CgCvm* node = Const(1);
    Record* first = NewRecord(held);
    allocation.BetweenOperands(*node, first);
    auto* record = static_cast<spill_node_C01*>(node->PhaseData());
    ASSERT_NE(record, nullptr);
    between(*record);
    allocation.AfterOperands(*node, first);
    release_C01(static_cast<reg_node*>(CgRegalPhase::Value(first)));
    ASSERT_EQ(assign_colors_C01(nullptr), 0);
    get_next_reg_C01();  // the rule that made the held value
    Record* again = NewRecord(held);
    code.BetweenOperands(*node, again);
    code.AfterOperands(*node, again);
    registers = {register_of_C01(record->spilled), register_of_C01(record->reload),
                 register_of_C01(record->replacement)};
  }

  CgRegalPhase allocation;
  CgCodegenPhase code;
  std::array<int32_t, 3> registers{};
};

TEST_F(CgCodegenPhaseTest, OneRegisterForAllThreeMakesNoCodeButTakesBothQueueEntries) {
  BothPasses(new_regvar_C01(1, true), [](spill_node_C01&) {});
  EXPECT_EQ(registers[0], registers[1]);
  EXPECT_EQ(registers[1], registers[2]);
  EXPECT_TRUE(target.calls.empty());
  EXPECT_EQ(regal_queue_C01(), nullptr);
}

TEST_F(CgCodegenPhaseTest, AReloadInAnotherRegisterIsSpilledAndReloaded) {
  // Something of the second operand keeps the reload out of the spilled value's register.
  BothPasses(new_regvar_C01(1, true), [](spill_node_C01& r) { interferes_C01(r.reload, r.spilled); });
  ASSERT_NE(registers[0], registers[1]);
  const std::string cls = std::to_string(1);
  EXPECT_EQ(target.calls,
            (std::vector<std::string>{
                "spill " + cls + " " + std::to_string(registers[0]) + " " + std::to_string(registers[1]) + " " +
                    std::to_string(registers[2]) + " word",
                "unspill " + cls + " 77 " + std::to_string(registers[0]) + " " + std::to_string(registers[1]) + " " +
                    std::to_string(registers[2]) + " word"}));
}

TEST_F(CgCodegenPhaseTest, ANodeWithoutSpillRecordsAsksNothingAndTakesNothing) {
  reg_node* v = new_regvar_C01(1, true);
  release_C01(v);
  ASSERT_EQ(assign_colors_C01(nullptr), 0);
  CgCvm* node = Const(1);
  Record* first = NewRecord(nullptr);
  code.BetweenOperands(*node, first);
  code.AfterOperands(*node, first);
  EXPECT_TRUE(target.calls.empty());
  EXPECT_EQ(regal_queue_C01(), v);
  get_next_reg_C01();
}

TEST_F(CgCodegenPhaseTest, CallsOfTheCheckedKindsMustHaveUsedTheirCallInformation) {
  std::unique_ptr<CgIntrinsicCvm> intrinsic(
      maker.MakeIntrinsic(byte, Const(1), 7, 0, 0, CgAccessRef(), nullptr));
  EXPECT_EQ(Stopped([&] { code.AfterTree(*intrinsic); }), "");
  std::unique_ptr<CgCallCvm> call(maker.MakeCall(3, byte, nullptr, maker.MakeBeginCall(nullptr), nullptr, nullptr, 0,
                                                 1, nullptr, 0, 0, 0, nullptr, CgAccessRef(), nullptr, false));
  EXPECT_NE(Stopped([&] { code.AfterTree(*call); }).find("Call Point not used!"), std::string::npos);
  call->CallPoint();
  call->ReturnPoint();
  EXPECT_EQ(Stopped([&] { code.AfterTree(*call); }), "");
}

TEST_F(CgCodegenPhaseTest, ARuleThatTakesOtherVerticesThanItMadeStopsInTheReplayCheck) {
  constexpr int32_t kIntoA = 17, kNoArguments = 61;  // one vertex each; none
  CgRuleReplay replay;
  allocation.NoteRules(&replay);
  Record* in = NewRecord(nullptr);
  allocation.ApplyRule(kIntoA, in, NewRecord(nullptr));
  release_C01(regal_queue_C01());
  allocation.ApplyRule(kIntoA, in, NewRecord(nullptr));
  release_C01(regal_queue_C01()->queue);
  ASSERT_EQ(replay.made, (std::vector<int32_t>{1, 2}));
  ASSERT_EQ(assign_colors_C01(nullptr), 0);
  code.CheckRules(&replay);
  T8CodeListing().StartFunction({});
  T8Operand constant = T8Operand::Of(T8Operand::kImmediate, -1, 5);
  code.ApplyRule(kIntoA, NewRecord(&constant), NewRecord(nullptr));
  EXPECT_NE(Stopped([&] { code.ApplyRule(kNoArguments, in, NewRecord(nullptr)); })
                .find("[CgCodegenPhase::ApplyRule]: Rule 61: 1 vertices taken, the allocation pass had made 2"),
            std::string::npos);
  replay.checked = 1;
  code.ApplyRule(kIntoA, NewRecord(&constant), NewRecord(nullptr));
  EXPECT_TRUE(code.EndForest());
  EXPECT_NE(Stopped([&] { code.ApplyRule(kNoArguments, in, NewRecord(nullptr)); })
                .find("Rule 61 was not run by the allocation pass"),
            std::string::npos);
}

}  // namespace
