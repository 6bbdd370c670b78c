// The bench's contract checks on their own: a register changed outside the defined set is
// named, a write outside what the contract and the setup allow is reported byte by byte, and
// neither the bench's loads nor the writes of an earlier call are blamed on the call that
// follows. The routine is a real one (the in-memory shift); only the contract it is held to
// changes.
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"
#include "tools/stm8/rtprobe/RtContract.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> FaultsStarting(const RtRun& run, const std::string& start) {
  std::vector<std::string> faults;
  for (const std::string& fault : run.faults)
    if (fault.rfind(start, 0) == 0) faults.push_back(fault);
  return faults;
}
std::vector<std::string> MemoryFaults(const RtRun& run) { return FaultsStarting(run, "memory at"); }

TEST(RtBenchChecks, OnlyRegistersThatChangeOutsideTheDefinedSetAreNamed) {
  RtBench& bench = FrameBench(RtBench::Library::kSmall);
  const RtContract* shift = RtFindContract("?sll32_0x_0x_a");
  ASSERT_NE(shift, nullptr);
  RtState in;
  in.x = RtBench::kOperand;
  in.a = 1;
  in.SetMemory32(0x01020304);
  for (size_t i = 0; i < in.vregs.size(); ++i) in.vregs[i] = uint8_t(17 * i);
  // The shift takes its count from A and ends with A at 0 and Z set (CC 0x02); X, Y and the
  // virtual registers stay.
  struct Case {
    const char* what;
    RtRegisters defined;
    uint8_t cc;
    std::vector<std::string> faults;
  };
  const Case cases[] = {
      {"its contract", shift->defined, 0x00, {}},
      {"A left out", shift->defined & ~RtLeaves("a"), 0x02, {"A changed outside the defined set"}},
      {"only A, Z set before", RtLeaves("a"), 0x02, {}},
      {"only A, Z clear before", RtLeaves("a"), 0x00, {"CC.Z changed outside the defined set"}},
      {"nothing, with A and Z", 0, 0x00, {"A changed outside the defined set", "CC.Z changed outside the defined set"}},
  };
  for (const Case& c : cases) {
    RtContract contract = *shift;
    contract.defined = c.defined;
    in.cc = c.cc;
    const RtRun run = bench.Call(contract, false, in, {});
    std::vector<std::string> faults = FaultsStarting(run, "");
    std::erase_if(faults, [](const std::string& f) { return f.find("outside the defined set") == std::string::npos; });
    EXPECT_EQ(faults, c.faults) << c.what << Faults(run);
  }
}

TEST(RtBenchChecks, WritesOutsideTheAllowedBytesAreReportedAndNothingElse) {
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
