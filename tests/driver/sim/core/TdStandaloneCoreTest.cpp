// The standalone core with breakpoint checks of its own: they see the data accesses of
// the instructions, reads before and writes after the memory changes, and none while
// they say no data breakpoint is set.
#include "driver/sim/core/TdStandaloneCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RecordingChecks : TdBreakpointChecks {
  TdState* state = nullptr;
  bool armed = true;
  std::vector<std::string> seen;
  bool HasDataBreakpoints() const override { return armed; }
  void CheckReadAccess(const TdLocation& location, uint32_t bits) override { Note("read", location, bits); }
  void CheckWriteAccess(const TdLocation& location, uint32_t bits) override { Note("write", location, bits); }
  void Note(const char* what, const TdLocation& location, uint32_t bits) {
    uint8_t byte = 0;
    state->Memory().Read(location.address, 1, &byte, false);
    seen.push_back(std::string(what) + " " + std::to_string(location.address) + "/" + std::to_string(bits) + "=" +
                   std::to_string(byte));
  }
};

TEST(TdStandaloneCore, InjectedChecksSeeEveryDataAccessWhileArmed) {
  RecordingChecks checks;
  TdStandaloneCore core(nullptr, nullptr, &checks);
  checks.state = &core.State();
  // LD A,$30; LD $20,A; LDW X,$40
  const std::vector<uint8_t> code = {0xB6, 0x30, 0xB7, 0x20, 0xBE, 0x40};
  core.Load(0x8000, code);
  core.Load(0x30, std::vector<uint8_t>{7});
  core.State().SetPc(0x8000);
  for (int i = 0; i < 3; ++i) ASSERT_EQ(core.Step(), 0);
  // $40 was never written: it holds the memory image's fill byte.
  EXPECT_EQ(checks.seen, (std::vector<std::string>{"read 48/8=7", "write 32/8=7", "read 64/16=157"}))
      << "a write is seen with the new value in memory";
  checks.seen.clear();
  checks.armed = false;
  core.State().SetPc(0x8000);
  ASSERT_EQ(core.Step(), 0);
  EXPECT_TRUE(checks.seen.empty());
}

}  // namespace
