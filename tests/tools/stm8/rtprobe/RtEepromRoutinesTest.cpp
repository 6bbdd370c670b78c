// The data EEPROM writers on the simulator core without a flash controller: the bytes reach
// the EEPROM address, the unlock keys go to FLASH_DUKR in their order (the core's write log)
// when the EEPROM is locked and not when it is open, the EEPROM is locked again, and the writer returns with the interrupt mask as
// it was (the bench checks CC.I0 and CC.I1 on every call). Each byte waits out its bounded
// wait here, so the counts stay small for the bench's step limit.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kIapsr = 0x505F, kDukr = 0x5064, kEeprom = 0x4000;

TEST(RtEepromRoutines, TheBytesReachTheEepromThroughTheUnlockedController) {
  struct Writer {
    const TaLibfun::Base* routine;
    uint32_t bytes;
  };
  const Writer writers[] = {{&TaLibfun::EepromWrite8(), 1}, {&TaLibfun::EepromWrite16(), 2},
                            {&TaLibfun::EepromWrite24(), 3}, {&TaLibfun::EepromWrite32(), 4},
                            {&TaLibfun::EepromWriteMany(), 0}};
  std::mt19937_64 random(116);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    for (const Writer& writer : writers) {
      // A writer of one value pushes it and calls __eeprom_write_many.
      const RtContract contract =
          FromExpansion(*writer.routine, writer.bytes ? 4 + int32_t(writer.bytes) : 2, int32_t(writer.bytes > 0));
      for (bool locked : {true, false}) {
        for (uint32_t count : writer.bytes ? std::vector<uint32_t>{writer.bytes} : std::vector<uint32_t>{0, 1, 7, 12}) {
          RtState in = RandomState(random);
          const uint32_t destination = kEeprom + uint32_t(random() % 0x700);
          in.x = uint16_t(destination);
          std::vector<uint8_t> value = RandomBytes(random, count);
          RtSetup setup;
          setup.watched = {kDukr};
          setup.memory = {{kIapsr, {uint8_t(locked ? 0x00 : 0x08)}}, {kDukr, {0x00}}, {destination, std::vector<uint8_t>(count, 0xFF)}};
          if (writer.bytes == 1) in.a = value[0];
          if (writer.bytes == 2) in.y = uint16_t(value[0] << 8 | value[1]);
          if (writer.bytes == 3) in.SetLong(0, (in.Long(0) & 0xFF000000) | uint32_t(value[0] << 16 | value[1] << 8 | value[2]));
          if (writer.bytes == 4) in.SetLong(0, uint32_t(value[0]) << 24 | uint32_t(value[1] << 16 | value[2] << 8 | value[3]));
          if (writer.bytes == 0) {
            in.SetLong(0, (in.Long(0) & 0xFF000000) | 0x20400);
            in.y = uint16_t(count);
            setup.memory.push_back({0x20400, value});
          }
          const RtRun run = bench.Call(contract, flavour.far, in, {}, setup);
          ASSERT_TRUE(run.faults.empty()) << flavour.name << " " << contract.name << Faults(run);
          EXPECT_EQ(bench.Read(destination, count), value) << flavour.name << " " << contract.name;
          std::vector<uint32_t> keys;
          for (const RtLoggedWrite& write : run.writes) keys.push_back(write.value);
          const std::vector<uint32_t> expected = locked ? std::vector<uint32_t>{0xAE, 0x56} : std::vector<uint32_t>{};
          EXPECT_EQ(keys, expected)
              << flavour.name << " " << contract.name << " the keys, when locked";
          EXPECT_EQ(bench.Read(kIapsr, 1)[0] & 0x08, 0) << contract.name << " locked again";
        }
      }
    }
  }
}

}  // namespace
