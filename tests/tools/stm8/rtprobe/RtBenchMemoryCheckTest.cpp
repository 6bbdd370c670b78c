// The bench's memory check on its own: a routine's write outside what its contract and the
// setup allow is reported byte by byte, and neither the bench's loads nor the writes of an
// earlier call are blamed on the call that follows. The routine is a real one (the in-memory
// shift); only the contract it is held to changes.
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"
#include "tools/stm8/rtprobe/RtContract.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> MemoryFaults(const RtRun& run) {
  std::vector<std::string> faults;
  for (const std::string& fault : run.faults)
    if (fault.rfind("memory at", 0) == 0) faults.push_back(fault);
  return faults;
}

TEST(RtBenchMemoryCheck, WritesOutsideTheAllowedBytesAreReportedAndNothingElse) {
  RtBench& bench = FrameBench(RtBench::Library::kSmall);
  const RtContract* shift = RtFindContract("?sll32_0x_0x_a");
  ASSERT_NE(shift, nullptr);
  RtContract readOnly = *shift;
  readOnly.writesMemory = false;
  RtState in;
  in.x = RtBench::kOperand;
  in.a = 1;
  in.SetMemory32(0x01020304);

  struct Case {
    const char* what;
    const RtContract& contract;
    uint32_t operand;
    std::vector<std::pair<uint32_t, uint32_t>> writable;
    std::vector<std::string> faults;
  };
  const std::vector<std::string> allFour = {"memory at 0x300 changed", "memory at 0x301 changed",
                                            "memory at 0x302 changed", "memory at 0x303 changed"};
  const Case cases[] = {
      {"its contract", *shift, 0x01020304, {}, {}},
      {"a contract without the memory result", readOnly, 0x01020304, {}, allFour},
      // The operand's new value is the bench's load, the last call's result its own.
      {"its contract after a reported call", *shift, 0x80402010, {}, {}},
      {"only the high byte changes", readOnly, 0x80000000, {}, {"memory at 0x300 changed"}},
      {"the setup allows the bytes", readOnly, 0x01020304, {{RtBench::kOperand, RtBench::kOperand + 4u}}, {}},
      {"the setup allows the first two", readOnly, 0x01020304, {{RtBench::kOperand, RtBench::kOperand + 2u}},
       {allFour[2], allFour[3]}},
  };
  for (const Case& c : cases) {
    in.SetMemory32(c.operand);
    RtSetup setup;
    setup.writable = c.writable;
    const RtRun run = bench.Call(c.contract, false, in, {}, setup);
    EXPECT_TRUE(run.returned) << c.what;
    EXPECT_EQ(MemoryFaults(run), c.faults) << c.what << Faults(run);
    std::vector<uint8_t> shifted(4);
    for (int32_t i = 0; i < 4; ++i) shifted[size_t(i)] = uint8_t((c.operand << 1) >> (24 - 8 * i));
    EXPECT_EQ(bench.Read(RtBench::kOperand, 4), shifted) << c.what;
  }
}

}  // namespace
