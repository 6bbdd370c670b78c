// The long-argument routines on the simulator core: after the return the argument's bytes lie
// pushed in memory order at SP + 1 upwards and SP moved down by their count, in each library
// and flavour, with the count in X or in A and the source at a 16- or 24-bit address.
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"

#include <gtest/gtest.h>

namespace {

TEST(RtLongArgRoutines, TheArgumentLiesPushedInMemoryOrder) {
  constexpr uint16_t kSp = 0x17F0;
  std::mt19937_64 random(118);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    // The far flavour keeps a byte of its return address, which its expansion says when the
    // calls are far.
    TaSetCodeModel(flavour.far ? 2 : 0);
    for (int32_t form = 0; form < 3; ++form) {
      for (uint32_t count : {0u, 1u, 2u, 254u, 255u, 1000u}) {
        if (form == 1 && count > 255) continue;
        const TaLibfun::Base& routine = form == 0   ? TaLibfun::LongArg16(int32_t(count))
                                        : form == 1 ? TaLibfun::LongArg16Small(int32_t(count))
                                                    : TaLibfun::LongArg24(int32_t(count));
        const RtContract contract = FromExpansion(routine, int32_t(count) + 2);
        const uint32_t source = form == 2 ? 0x20400 : 0x400;
        RtState in = RandomState(random);
        if (form == 2) in.SetLong(0, (in.Long(0) & 0xFF000000) | source);
        else in.SetWord(0, uint16_t(source));
        if (form == 1) in.a = uint8_t(count);
        else in.x = uint16_t(count);
        RtSetup setup;
        setup.sp = kSp;
        const std::vector<uint8_t> bytes = RandomBytes(random, count + 4);
        setup.memory = {{source, bytes}};
        const RtRun run = bench.Call(contract, flavour.far, in, {}, setup);
        ASSERT_TRUE(run.faults.empty()) << flavour.name << " " << contract.name << " count " << count << Faults(run);
        EXPECT_EQ(bench.Sp(), kSp - count) << contract.name;
        EXPECT_TRUE(bench.Read(kSp - count + 1, count) == std::vector<uint8_t>(bytes.begin(), bytes.begin() + count))
            << flavour.name << " " << contract.name << " count " << count;
      }
    }
  }
  TaSetCodeModel(1);
}

}  // namespace
