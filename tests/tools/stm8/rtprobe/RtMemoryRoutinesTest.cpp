// The block copies and the C library's memcpy, memmove and memset on the simulator core, in
// each library and flavour: the bytes compared with the host's, the registers the copies leave
// as their compiler expansions model them (the models themselves checked against the runs),
// nothing written outside the destination.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"
#include "tests/tools/stm8/rtprobe/RtModels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kSource = 0x400, kDestination = 0x900;

void SetE(RtState& state, int32_t n, uint32_t address) {
  state.SetLong(n, (state.Long(n) & 0xFF000000) | (address & 0xFFFFFF));
}

struct Copy {
  const TaLibfun::Base* routine;
  int32_t nearDepth;
  bool destinationFar, sourceFar;
};

// Puts the operands of a copy: destination, source and count where the routine reads them.
void Operands(const std::string& name, RtState& in, RtSetup& setup, uint32_t destination, uint32_t source,
              uint32_t count) {
  if (name == "?move1616_v_x_y_tos16") {
    in.x = uint16_t(destination), in.y = uint16_t(source);
    setup.pushed = {uint8_t(count >> 8), uint8_t(count)};
  } else if (name == "?move1616_v_x_y_a") {
    in.x = uint16_t(destination), in.y = uint16_t(source), in.a = uint8_t(count);
  } else if (name == "?move1624_v_x_e0_y") {
    in.x = uint16_t(destination), SetE(in, 0, source), in.y = uint16_t(count);
  } else if (name == "?move2416_v_e0_x_y") {
    SetE(in, 0, destination), in.x = uint16_t(source), in.y = uint16_t(count);
  } else {
    SetE(in, 0, destination), SetE(in, 1, source), in.x = uint16_t(count);
  }
}

TEST(RtMemoryRoutines, BlockCopiesMoveTheirBytesAndLeaveTheModelledRegisters) {
  const Copy copies[] = {
      {&TaLibfun::Move1616(), 5, false, false},     {&TaLibfun::Move1616Small(), 3, false, false},
      {&TaLibfun::Move1624(), 3, false, true},      {&TaLibfun::Move2416(), 3, true, false},
      {&TaLibfun::Move2424(), 5, true, true},
  };
  std::mt19937_64 random(115);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    for (const Copy& copy : copies) {
      const RtContract contract = FromExpansion(*copy.routine, copy.nearDepth);
      const bool small = contract.name == "?move1616_v_x_y_a";
      std::vector<uint32_t> counts = {0, 1, 2, 255};
      // The small copy goes by rounds of four: every remainder, with and without rounds.
      if (small) counts.insert(counts.end(), {3, 4, 5, 6, 7, 8, 39, 252});
      if (!small) counts.insert(counts.end(), {256, 1000});
      // Between far addresses the whole range of a count.
      if (copy.destinationFar && copy.sourceFar) counts.push_back(65535);
      for (uint32_t count : counts) {
        const bool far = count > 1000;
        const uint32_t source = far ? 0x50000 : copy.sourceFar ? 0x20000 + kSource : kSource;
        const uint32_t destination = far ? 0x60000 : kDestination;
        RtState in = RandomState(random);
        RtSetup setup;
        setup.sp = 0x17F0;
        const std::vector<uint8_t> bytes = RandomBytes(random, std::max<uint32_t>(count, 1) + 8);
        setup.memory = {{source, bytes}, {destination, std::vector<uint8_t>(count + 8, 0xC3)}};
        setup.writable = {{destination, destination + count}};
        Operands(contract.name, in, setup, destination, source, count);
        const RtRun run = bench.Call(contract, flavour.far, in, {}, setup);
        ASSERT_TRUE(run.faults.empty()) << flavour.name << " " << contract.name << " count " << count << Faults(run);
        std::vector<uint8_t> expected(bytes.begin(), bytes.begin() + count);
        expected.insert(expected.end(), 8, 0xC3);
        EXPECT_TRUE(bench.Read(destination, count + 8) == expected) << flavour.name << " " << contract.name << " " << count;
        // The copies between 16-bit addresses are modelled.
        const auto model = RtModelFaults(*copy.routine, in, run.out, &setup);
        EXPECT_EQ(bool(model), contract.name.rfind("?move1616", 0) == 0) << contract.name;
        for (const std::string& fault : model.value_or(std::vector<std::string>{}))
          ADD_FAILURE() << flavour.name << " " << contract.name << " count " << count << ": " << fault;
        if (contract.name == "?move1616_v_x_y_tos16") {
          EXPECT_EQ(run.out.y, uint16_t(destination + count));
          EXPECT_EQ(run.out.x, uint16_t(count));
          EXPECT_EQ(run.out.Word(0), uint16_t(source));
          EXPECT_EQ(bench.Read(setup.sp + 1u, 2), setup.pushed) << "the count stays for the caller to pop";
        } else if (small) {
          EXPECT_EQ(run.out.x, uint16_t(source + count));
          EXPECT_EQ(run.out.y, uint16_t(destination + count));
          EXPECT_EQ(run.out.a, 0);
        }
      }
    }
  }
}

// The C functions: arguments by the calling convention of the library's pointer width, the
// scratch registers free to change (CC.H among them), the destination returned.
RtContract CFunction(const std::string& name, bool wide, int32_t nearDepth) {
  RtContract contract;
  contract.name = name;
  contract.defined = kRtFlags | RtLeaves("a") | RtLeaves("x") | RtLeaves("y") | RtLeaves("l0") | RtLeaves("l1") |
                     RtRegisters(1) << TaReg::kFlagH;
  contract.used = wide ? RtLeaves("e0") | RtLeaves("e1") | RtLeaves("x") : RtLeaves("x") | RtLeaves("y") | RtLeaves("w0");
  contract.writesMemory = true;
  contract.readsMemory = true;
  contract.keepsH = false;
  contract.depth[0] = nearDepth;
  contract.depth[1] = nearDepth + 2;
  return contract;
}

TEST(RtMemoryRoutines, MemcpyMemmoveAndMemsetAgreeWithTheHost) {
  // C functions have the call kind of the code model: no far flavour in the small library. The
  // large data model's libraries take 24-bit pointers.
  const RtFlavour flavours[] = {{"small", RtBench::Library::kSmall, false},
                                {"medium", RtBench::Library::kMedium, true},
                                {"large", RtBench::Library::kLarge, true},
                                {"small code large data", RtBench::Library::kSmallLarge, false},
                                {"medium code large data", RtBench::Library::kMediumLarge, true},
                                {"large code large data", RtBench::Library::kLargeLarge, true}};
  std::mt19937_64 random(17);
  for (const RtFlavour& flavour : flavours) {
    RtBench& bench = FrameBench(flavour.library);
    const bool wide = bench.WideData();
    const RtFlavour& f = flavour;
    for (int32_t i = 0; i < 300; ++i) {
      const int32_t kind = i % 4;  // memcpy, memmove up, memmove down, memset
      const uint32_t count = uint32_t(random() % (i % 10 == 0 ? 1000 : 40));
      const uint32_t source = kSource + uint32_t(random() % 200);
      uint32_t destination = kDestination + uint32_t(random() % 200);
      if (kind == 1) destination = source + uint32_t(random() % (count + 1));  // above the source, inside it
      if (kind == 2) destination = source - std::min<uint32_t>(source - kSource, uint32_t(random() % (count + 1)));
      std::vector<uint8_t> memory = RandomBytes(random, 0xC00);  // up to the stub at 0x1400, below the stack
      const uint8_t value = uint8_t(random());
      std::vector<uint8_t> expected = memory;
      uint8_t* base = expected.data() - kSource;
      if (kind == 3) std::memset(base + destination, value, count);
      else std::memmove(base + destination, base + source, count);
      RtState in = RandomState(random);
      const std::string name = kind == 0 ? "memcpy" : kind == 3 ? "memset" : "memmove";
      if (wide) {
        SetE(in, 0, destination);
        if (kind == 3) in.x = uint16_t(0x5500 | value), in.y = uint16_t(count);
        else SetE(in, 1, source), in.x = uint16_t(count);
      } else {
        in.x = uint16_t(destination);
        in.y = kind == 3 ? uint16_t(0x5500 | value) : uint16_t(source);
        in.SetWord(0, uint16_t(count));
      }
      RtSetup setup;
      setup.memory = {{kSource, memory}};
      setup.writable = {{destination, destination + count}};
      const RtRun run = bench.Call(CFunction(name, wide, 11), f.far, in, {}, setup, f.far ? RtOrigin(i % 3) : RtOrigin::kRam);
      ASSERT_TRUE(run.faults.empty()) << f.name << " " << name << " count " << count << Faults(run);
      EXPECT_TRUE(bench.Read(kSource, 0xC00) == expected)
          << f.name << " " << name << " from " << source << " to " << destination << " count " << count;
      if (wide) EXPECT_EQ(run.out.Long(0) & 0xFFFFFF, destination) << name << " returns the destination";
      else EXPECT_EQ(run.out.x, destination) << name << " returns the destination";
    }
  }
}

}  // namespace
