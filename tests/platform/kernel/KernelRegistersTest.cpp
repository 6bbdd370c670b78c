// The device's registers as the kernel reads them from a device description's register
// file, and as a driver's register lookup (slot 311, flag 1) finds them.
#include "platform/kernel/Kernel.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using namespace platform::kernel;

namespace {

class KernelRegistersTest : public testing::Test {
protected:
  void SetUp() override {
    // The kernel is the process's one: a test before this one may have left other zones in it.
    TheKernel().Reset();
  }
  void TearDown() override { TheKernel().Reset(); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (folder_ / name).string();
    std::ofstream(path) << text;
    return path;
  }

  // A device file naming a register file that holds the lines.
  std::string Device(const std::string& sfrLines) {
    Write("device.sfr", ";; registers\n[Sfr]\n" + sfrLines + "[SfrReset]\nReset = 0x5000 1 0x00\n");
    return Write("device.ddf", "[SfrInclude]\nFile = device.sfr\n[Memory]\nMemory0 = RAM Memory 0 0x7FF RW\n");
  }

  const TemporaryFolder temporary_{"kernel-registers"};
  const std::filesystem::path& folder_ = temporary_.path();
  RegisterTables table_;
  std::string error_;
};

TEST_F(KernelRegistersTest, TheDevicesRegisterFileGivesPlacesSizesAndFieldMasks) {
  const std::string device = std::string(DEVICES_DIR) + "STM8S105C6.ddf";
  ASSERT_TRUE(table_.LoadDeviceFile(device, TheKernel().Zones(), error_)) << error_;
  const struct {
    const char* name;
    uint64_t address;
    int32_t bits;
    uint32_t mask;
  } cases[] = {
      {"TIM4_IER", 0x5341, 8, 0xFF},
      {"TIM4_SR.UIF", 0x5342, 8, 0x01},
      {"ITC_SPR6.VECT23SPR", 0x7F75, 8, 0xC0},
      {"ITC_SPR1.VECT1SPR", 0x7F70, 8, 0x0C},
  };
  for (const auto& c : cases) {
    const RegisterRecord* reg = table_.Find(c.name);
    ASSERT_NE(reg, nullptr) << c.name;
    EXPECT_EQ(reg->location.zone, 0) << c.name;
    EXPECT_EQ(reg->location.address, c.address) << c.name;
    EXPECT_EQ(reg->bits, c.bits) << c.name;
    EXPECT_EQ(reg->mask, c.mask) << c.name;
  }
  EXPECT_EQ(table_.Find("TIM4_SR.NONE"), nullptr);
}

TEST_F(KernelRegistersTest, WiderRegistersAndADeviceFileThatIsItsOwnRegisterFile) {
  const std::string device = Write("one.ddf",
                                   "[Sfr]\n"
                                   "sfr = \"WORD\", \"Memory\", 0x5100, 2, base=16\n"
                                   "sfr = \"WORD.HIGH\", \"Memory\", 0x5100, 2, base=16, bitRange=8-15\n"
                                   "sfr = \"LONG\", \"Memory\", 0x5200, 4\n"
                                   "[Other]\nsfr = not read\n");
  ASSERT_TRUE(table_.LoadDeviceFile(device, TheKernel().Zones(), error_)) << error_;
  EXPECT_EQ(table_.Count(), 3u);
  EXPECT_EQ(table_.Find("WORD")->mask, 0xFFFFu);
  EXPECT_EQ(table_.Find("WORD.HIGH")->mask, 0xFF00u);
  EXPECT_EQ(table_.Find("LONG")->bits, 32);
  EXPECT_EQ(table_.Find("LONG")->mask, 0xFFFFFFFFu);
}

TEST_F(KernelRegistersTest, AnUnreadableFileOrLineIsAnErrorNamingIt) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"sfr \"A\", \"Memory\", 0x5000, 1", "a register reads sfr = "},
      {"sfr = A, \"Memory\", 0x5000, 1", "the register's name and zone are quoted texts"},
      {"sfr = \"A\", \"Memory\", 5000x, 1", "register A: a hexadecimal address and 1 to 4 bytes"},
      {"sfr = \"A\", \"Memory\", 0x5000, 5", "register A: a hexadecimal address and 1 to 4 bytes"},
      {"sfr = \"A\", \"Flash\", 0x5000, 1", "register A: no zone 'Flash'"},
      {"sfr = \"A\", \"Memory\", 0x5000, 1, bitRange=3-8", "register A: bitRange=LOW or LOW-HIGH"},
      {"sfr = \"A\", \"Memory\", 0x5000, 1, bitRange=4-2", "register A: bitRange=LOW or LOW-HIGH"},
  };
  for (const auto& c : cases) {
    const std::string device = Device("sfr = \"GOOD\", \"Memory\", 0x5001, 1\n" + std::string(c.line) + "\n");
    EXPECT_FALSE(table_.LoadDeviceFile(device, TheKernel().Zones(), error_)) << c.line;
    EXPECT_THAT(error_, testing::StartsWith((folder_ / "device.sfr").string() + ":4: " + c.error)) << c.line;
    EXPECT_EQ(table_.Count(), 0u) << c.line;
  }
  EXPECT_FALSE(table_.LoadDeviceFile((folder_ / "missing.ddf").string(), TheKernel().Zones(), error_));
  EXPECT_EQ(error_, "cannot read " + (folder_ / "missing.ddf").string());
  const std::string orphan = Write("orphan.ddf", "[SfrInclude]\nFile = gone.sfr\n");
  EXPECT_FALSE(table_.LoadDeviceFile(orphan, TheKernel().Zones(), error_));
  EXPECT_EQ(error_, "cannot read the register file " + (folder_ / "gone.sfr").string());
}

// A driver's register lookup finds a register before a program symbol of the same name;
// other lookups find only symbols.
TEST_F(KernelRegistersTest, ARegisterLookupThroughTheTableGivesBitsAndMask) {
  Kernel& kernel = TheKernel();
  ASSERT_TRUE(kernel.Registers().LoadDeviceFile(
      Device("sfr = \"CTRL.EN\", \"Memory\", 0x5010, 1, bitRange=2-3\n"), kernel.Zones(), error_))
      << error_;
  kernel.Program().AddSymbol({"CTRL.EN", "CTRL.EN", "", kSymbolCVariable, {0, 0, 0x20}, 2, 0, false, false});
  auto lookup = reinterpret_cast<DkKernelFn_LocationInfoOfName>(kernel.Table()->slot[DK_KERNEL_LocationInfoOfName]);
  DkLocationInfoRecord record{};
  ASSERT_EQ(lookup("CTRL.EN", &record, 1), 0);
  EXPECT_EQ(record.first.address, 0x5010u);
  EXPECT_EQ(record.values[0], 8);
  EXPECT_EQ(record.values[1], 0x0C);
  ASSERT_EQ(lookup("CTRL.EN", &record, 0), 0);
  EXPECT_EQ(record.first.address, 0x20u);
  EXPECT_EQ(lookup("CTRL.OFF", &record, 1), -1);
}

}  // namespace
