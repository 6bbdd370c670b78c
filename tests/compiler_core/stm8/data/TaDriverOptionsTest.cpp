// The STM8 driver options: what each value sets, and the whole road from the command line
// and the options environment variable through the parse to the queries of the target model.
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/driver/SuCommandFileArg.h"
#include "compiler_core/driver/SuConcreteSetup.h"
#include "compiler_core/stm8/data/TaDriverOptions.h"
#include "compiler_core/stm8/data/TtSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Checks how option text becomes driver settings. The early tests call the apply steps on a local
// settings object, which keeps earlier results when a later value is refused. The last test sends
// a command line and an environment variable through registration, parse, check and apply, in that
// order, and reads the outcome through the global queries, so the defaults have to be read before
// it parses.
class TaDriverOptions : public testing::Test {
protected:
  // The settings steps report refused values, and the console must know their group.
  static void SetUpTestSuite() { InstallMessageGroups(); }
};

TEST_F(TaDriverOptions, WithoutOptionsTheDefaultsHold) {
  TaDriverSettings settings;
  EXPECT_EQ(settings.virtualRegisterCount, 48);
  EXPECT_EQ(settings.lowLevelLevel, -1);
  EXPECT_EQ(settings.lowLevelGoal, 1);
  EXPECT_TRUE(settings.memoryTracker);
  EXPECT_FALSE(settings.divIsrWorkaroundOff);
}

TEST_F(TaDriverOptions, OnlyTwelveAndSixteenVirtualRegistersAreUsable) {
  for (auto [value, count] : {std::pair{12, 25}, std::pair{16, 48}, std::pair{14, 48}, std::pair{32, 48}}) {
    TaDriverSettings settings;
    TaApplyVregs(value, settings);
    EXPECT_EQ(settings.virtualRegisterCount, count) << value;
  }
  // From the default, an accepted 16 and a refused 14 both read 48. Starting at 25 shows that a
  // refused value keeps the earlier count instead of restoring the default.
  TaDriverSettings settings;
  TaApplyVregs(12, settings);
  TaApplyVregs(14, settings);
  EXPECT_EQ(settings.virtualRegisterCount, 25);
}

TEST_F(TaDriverOptions, EbkItemsApplyLeftToRight) {
  struct Case {
    const char* value;
    int32_t level;
    int32_t goal;
    bool tracker;
  };
  // In "Ol,z5,no_memory_tracker", Ol gives level 1 and goal 1, z5 then replaces them with level 2
  // and goal 0, and the last item turns the tracker off. Empty or unknown items change nothing, so
  // "s10,x5,z" leaves level -1.
  for (Case c : {Case{"On", 0, 1, true}, Case{"Ol", 1, 1, true}, Case{"Om", 2, 1, true}, Case{"Ohz", 3, 0, true},
                 Case{"O", 3, 1, true}, Case{"Oh", 3, 1, true}, Case{"Os", 3, 2, true}, Case{"s0", 0, 1, true},
                 Case{"s3", 1, 1, true}, Case{"z4", 2, 0, true}, Case{"s9", 3, 1, true}, Case{"z7", 3, 0, true},
                 Case{"Ol,z5,no_memory_tracker", 2, 0, false}, Case{"Os,,bogus,os,OS,s", 3, 2, true},
                 Case{"no_memory_tracker,s10,x5,z", -1, 1, false}, Case{"", -1, 1, true}}) {
    TaDriverSettings settings;
    TaApplyEbk(c.value, settings);
    EXPECT_EQ(settings.lowLevelLevel, c.level) << c.value;
    EXPECT_EQ(settings.lowLevelGoal, c.goal) << c.value;
    EXPECT_EQ(settings.memoryTracker, c.tracker) << c.value;
  }
}

TEST_F(TaDriverOptions, OnlyTheDivIsrWorkaroundCanBeDisabled) {
  TaDriverSettings settings;
  // Names in the first list, the enabled ones, leave the flag alone; it is set once the second
  // list holds the name, here after an unknown one.
  TaApplyHardwareWorkarounds({"DIV_ISR", "foo"}, {"bar"}, settings);
  EXPECT_FALSE(settings.divIsrWorkaroundOff);
  TaApplyHardwareWorkarounds({}, {"bar", "div_isr"}, settings);
  EXPECT_TRUE(settings.divIsrWorkaroundOff);
}

// The queries before and after one parse; registration happens once per process.
TEST_F(TaDriverOptions, ValuesReachTheQueriesFromTheCommandLineAndTheEnvironment) {
  EXPECT_EQ(TaVirtualRegisterCount(), 48);
  EXPECT_TRUE(TaCrossCallOn());
  EXPECT_TRUE(TaContextTrackerOn());
  EXPECT_FALSE(TaEbkGiven());
  EXPECT_TRUE(TaMemoryTrackerOn());
  EXPECT_FALSE(TtSetup::MemoryTrackingSwitch().off);

  // A value may follow "=" or stand as the next argument, and repeated options add up: "a,b" and
  // then "c" give three names. "Os" and "c" are consumed as values, which leaves x.c as the one
  // source.
  const char* argv[] = {"kvcstm8", "--enable_hardware_workaround=a,b", "--no_cross_call", "--ebk", "Os",
                        "--disable_hardware_workaround=Div_Isr", "--enable_hardware_workaround", "c", "x.c"};
  SuCommandFileArg commandFiles;
  ClLine line(std::size(argv), argv, &commandFiles);
  ClAny root;
  SuConcreteSetup setup(root, line, 0, nullptr, true);
  // The variable has to be set before the two registration calls: it is removed again before
  // Parse, yet its values still reach the queries.
  setenv("QVCSTM8", "--vregs=12 --no_leaf_opt --no_memory_tracking", 1);
  TtSetup::RegisterOptions(setup);
  TaRegisterDriverOptions(setup);
  unsetenv("QVCSTM8");
  std::vector<ClItem> sources;
  line.Parse(sources, setup.Options(), false);
  setup.Options().Check();
  // The queries answer from applied settings, so both apply calls come after the parse and its
  // check.
  TaApplyDriverOptions();
  TtSetup::ApplyOptions();

  ASSERT_EQ(sources.size(), 1u);
  // The 25 comes from --vregs=12 in the environment; the level 3 and goal 2 below come from "Os"
  // on the command line.
  EXPECT_EQ(TaVirtualRegisterCount(), 25);
  EXPECT_FALSE(TaCrossCallOn());
  EXPECT_TRUE(TaNoLeafOptGiven());
  EXPECT_FALSE(TaNoShatteringGiven());
  EXPECT_TRUE(TaEbkGiven());
  EXPECT_EQ(TaLowLevelOptimizerLevel(), 3);
  EXPECT_EQ(TaLowLevelOptimizerGoal(), 2);
  EXPECT_TRUE(TaDivIsrWorkaroundOff());
  EXPECT_EQ(TaEnabledHardwareWorkarounds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(TaDisabledHardwareWorkarounds(), (std::vector<std::string>{"Div_Isr"}));
  // The environment's --no_memory_tracking turns off its own switch and leaves the context tracker
  // on.
  EXPECT_TRUE(TaContextTrackerOn());
  EXPECT_TRUE(TtSetup::MemoryTrackingSwitch().off);
}

}  // namespace
