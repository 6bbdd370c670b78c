// Registers a node clobbers, as the target names them: one vertex per register class it
// answers, the last first; in the code pass one register per dynamic register, or a stop.
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

using C01::reg_node;

class ClobberingInterface final : public RecordingInterface {
 public:
  void GetDynamicRegisters(std::vector<int32_t>& registers, const BeCvm&) override { registers = clobbered; }
  std::vector<int32_t> clobbered;
};

class CgRegalDynamicTest : public TreeFixture {
 protected:
  CgRegalDynamicTest() {
    setup_regal_C01(&target, nullptr, 2, 0);
    release_regal_memory_C01();
    init_regal_C01(32, target, function);
  }
  ~CgRegalDynamicTest() override {
    release_regal_memory_C01();
    shutdown_regal_C01();
  }

  ClobberingInterface target;
  CgFunctionInfo function{CgFunctionInfo::Fields{}};
};

TEST_F(CgRegalDynamicTest, ClobberedRegistersMeetEveryLiveValueAndComeBackInTheCodePass) {
  CgCvm* node = Const(1);
  target.clobbered = {2, 3};  // A and X
  reg_node* live = new_regvar_C01(0, true);
  C01NodeList clobbers = dynamic_regs_list_C01(*node);
  ASSERT_EQ(clobbers->kind, C01::kCell);
  reg_node* first = clobbers->first;
  reg_node* second = clobbers->second->first;
  EXPECT_EQ(first->cls, 3);  // the last number first
  EXPECT_EQ(second->cls, 2);
  EXPECT_FALSE(first->flags & C01::kLive);
  dynamic_C01(clobbers);
  EXPECT_TRUE(interfere_hard_C01(live, second));
  EXPECT_FALSE(second->flags & C01::kLive);
  release_C01(live);
  EXPECT_EQ(assign_colors_C01(nullptr), 0);
  EXPECT_NE(register_of_C01(live), 0);  // A was clobbered while it lived
  EXPECT_EQ(get_next_reg_C01(), register_of_C01(live));
  get_dynamic_regs_C01(*node);
  EXPECT_EQ(regal_queue_C01(), nullptr);
  EXPECT_NE(Stopped([&] { get_dynamic_regs_C01(*node); }).find("[get_next_reg_C01]: Queue empty"), std::string::npos);
}

}  // namespace
