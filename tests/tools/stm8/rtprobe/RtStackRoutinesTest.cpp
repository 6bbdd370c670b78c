// The push, pop and epilogue routines and the loads and stores of the 24- and 32-bit virtual
// registers, in each library and flavour, against the conventions of their compiler
// expansions: the bytes land where the stack layout says, only the defined registers and the
// flags change, SP moves by the expansion's stack delta, and the pops, epilogues and loads
// leave what their value models say.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "tests/tools/stm8/rtprobe/RtFrameBench.h"
#include "tests/tools/stm8/rtprobe/RtModels.h"

#include <gtest/gtest.h>

namespace {

using TaLibfun::MemoryForm;

// Register numbers from kW0 to kL3 have to form one unbroken run of the 16-, 24- and 32-bit
// registers, since the loop steps through them by value and includes kL3.
std::vector<uint32_t> WideRegisters() {
  std::vector<uint32_t> registers;
  for (uint32_t reg = TaReg::kW0; reg <= TaReg::kL3; ++reg) registers.push_back(reg);
  return registers;
}

// Any size other than 16 or 24 bits ends at Push32, so the caller must pass a 16-, 24- or 32-bit
// register.
const TaLibfun::Base& Push(uint32_t reg) {
  const uint32_t bits = TaReg(reg).SizeInBits();
  return bits == 16 ? TaLibfun::Push16(reg) : bits == 24 ? TaLibfun::Push24(reg) : TaLibfun::Push32(reg);
}

// The selection mirrors Push, so the same register number yields a matching pair; the two have to
// change together.
const TaLibfun::Base& Pop(uint32_t reg) {
  const uint32_t bits = TaReg(reg).SizeInBits();
  return bits == 16 ? TaLibfun::Pop16(reg) : bits == 24 ? TaLibfun::Pop24(reg) : TaLibfun::Pop32(reg);
}

// The routine is modelled and its model agrees with the run.
void ExpectTheModel(const TaLibfun::Base& routine, const RtState& in, const RtState& out, const RtSetup& setup,
                    const std::vector<uint8_t>& data, const char* flavour) {
  // Passing the setup lets the model rest on SP, the pushed bytes and the loaded memory. An empty
  // answer means the routine has no model, which fails here, unlike an empty list, which means
  // that model and run agree. The assertion leaves only this helper; the calling test goes on.
  const auto faults = RtModelFaults(routine, in, out, &setup, data);
  ASSERT_TRUE(faults) << routine.RoutineName() << " has a model";
  for (const std::string& fault : *faults) ADD_FAILURE() << flavour << " " << routine.RoutineName() << ": " << fault;
}

// The register is reduced to its byte registers, and only those change in the state. `bytes` must
// hold at least one byte for each of them.
void SetRegister(RtState& state, uint32_t reg, const std::vector<uint8_t>& bytes) {
  SmallBitSet leaves(TaReg::kCount);
  leaves.Insert(reg);
  TaReg::ReduceToLeaves(leaves);
  size_t i = 0;
  // The ascending walk fixes the byte order: the lowest-numbered byte register takes the first
  // byte. For a register made of kB4 and kB5, {0x12, 0x34} puts 0x12 in vregs[4] and 0x34 in
  // vregs[5].
  for (uint32_t b = TaReg::kB0; b <= TaReg::kB15; ++b)
    if (leaves.Contains(b)) state.vregs[b - TaReg::kB0] = bytes[i++];
}

TEST(RtStackRoutines, APushLeavesTheBytesAboveSpAndItsPopTakesThemBack) {
  // A fixed seed repeats the same states on every run. All flavours draw from this one generator,
  // so adding a register or a flavour shifts the values of those after it.
  std::mt19937_64 random(106);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    for (uint32_t reg : WideRegisters()) {
      const uint32_t n = TaReg(reg).SizeInBytes();
      // The stack depth given for a push grows with the register, 5, 6 or 7 for 2, 3 or 4 bytes,
      // while a pop gets 3 for every size.
      const RtContract push = FromExpansion(Push(reg), int32_t(n) + 3);
      const RtContract pop = FromExpansion(Pop(reg), 3);
      for (int32_t i = 0; i < 30; ++i) {
        const RtState in = RandomState(random);
        // The far flavour takes the three origins in turn; the near one is called from RAM only.
        const RtOrigin origin = flavour.far ? RtOrigin(i % 3) : RtOrigin::kRam;
        RtSetup at1000;
        at1000.sp = 1000;
        const RtRun pushed = bench.Call(push, flavour.far, in, {}, at1000, origin);
        ASSERT_TRUE(pushed.faults.empty()) << flavour.name << " " << push.name << Faults(pushed);
        // SP points at the free byte below the last one pushed, so the register fills 1000 - n + 1
        // to 1000. With n = 4 that is 997 to 1000, and SP ends at 996. Both checks must come
        // before the pop, which runs on the same bench.
        EXPECT_EQ(bench.Read(1000 - n + 1, n), RegisterBytes(in, reg)) << flavour.name << " " << push.name;
        EXPECT_EQ(bench.Sp(), 1000 - n) << push.name;

        // Zeroing the register first makes the pop prove itself: with the old value still in
        // place, a pop that restored nothing would pass.
        RtState cleared = pushed.out;
        SetRegister(cleared, reg, std::vector<uint8_t>(n, 0));
        RtSetup above;
        above.sp = uint16_t(1000 - n);
        // The pop gets the expected layout from its own setup, so its result is judged against the
        // input register and not against what the push happened to leave.
        above.pushed = RegisterBytes(in, reg);
        const RtRun popped = bench.Call(pop, flavour.far, cleared, {}, above, origin);
        ASSERT_TRUE(popped.faults.empty()) << flavour.name << " " << pop.name << Faults(popped);
        EXPECT_EQ(RegisterBytes(popped.out, reg), RegisterBytes(in, reg)) << flavour.name << " " << pop.name;
        ExpectTheModel(Pop(reg), cleared, popped.out, above, {}, flavour.name);
        EXPECT_EQ(bench.Sp(), 1000) << pop.name;
      }
    }
  }
}

TEST(RtStackRoutines, AnEpilogueRestoresItsRegistersAndReturnsFromTheFunction) {
  // The sums count on W and L registers being numbered consecutively. A second register of kNone
  // stands for an epilogue that restores a single one.
  constexpr uint32_t kW4 = TaReg::kW0 + 4, kW6 = TaReg::kW0 + 6, kL2 = TaReg::kL0 + 2, kL3 = TaReg::kL0 + 3;
  const std::pair<uint32_t, uint32_t> pairs[] = {{kW4, TaReg::kNone}, {kL2, TaReg::kNone}, {kL2, kL3}, {kL2, kW6}};
  std::mt19937_64 random(6);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    for (auto [first, second] : pairs) {
      // Reached by a jump, it goes only up the stack.
      const RtContract epilogue = FromExpansion(TaLibfun::Epilogue(first, second), 0, -1);
      for (int32_t i = 0; i < 20; ++i) {
        const RtState in = RandomState(random);
        RtSetup saved;
        saved.sp = 0x1200;
        saved.jump = true;
        const std::vector<uint8_t> firstBytes = RandomBytes(random, TaReg(first).SizeInBytes());
        std::vector<uint8_t> secondBytes;
        if (second != TaReg::kNone) secondBytes = RandomBytes(random, TaReg(second).SizeInBytes());
        // The second register's bytes lie nearest SP and the first register's above them. For kL2
        // with kW6 and SP at 0x1200, kW6 is at 0x1201 and 0x1202, and kL2 at 0x1203 to 0x1206.
        // Swapping the two would hand each register the other's bytes.
        saved.pushed = secondBytes;
        saved.pushed.insert(saved.pushed.end(), firstBytes.begin(), firstBytes.end());
        const RtRun run = bench.Call(epilogue, flavour.far, in, {}, saved,
                                     flavour.far ? RtOrigin(i % 3) : RtOrigin::kRam);
        ASSERT_TRUE(run.faults.empty()) << flavour.name << " " << epilogue.name << Faults(run);
        EXPECT_EQ(RegisterBytes(run.out, first), firstBytes) << epilogue.name;
        // With kNone there is no second register to read and secondBytes stays empty.
        if (second != TaReg::kNone) {
          EXPECT_EQ(RegisterBytes(run.out, second), secondBytes) << epilogue.name;
        }
        ExpectTheModel(TaLibfun::Epilogue(first, second), in, run.out, saved, {}, flavour.name);
      }
    }
  }
}

// One operand form with the stack figures FromExpansion gets for it; farExtra is nonzero only for
// the by-byte form in the tables below.
struct LoadForm {
  MemoryForm form;
  int32_t nearDepth;
  int32_t farExtra;
};

// Where the routine finds its operand, and the data after the call for the by-byte form.
struct Placement {
  // Absolute address of the operand's first byte; being above or below the caller's SP decides
  // which memory block of the test holds it.
  uint32_t address;
  std::vector<uint8_t> data;
};

// Writes the operand's position into A or X of `in`, so it has to run after the random state is
// drawn and before the call. The kAtX form wraps the offset to stay in 0x400 to 0xBDF: 0x7FC
// becomes 0x1C, address 0x41C. Even a 4-byte operand then ends by 0xBE2, leaving the bytes up to
// 0xC00 to the stack.
Placement Place(MemoryForm form, uint32_t offset, RtState& in, uint16_t sp) {
  switch (form) {
    // Below the stack the call uses under the caller's SP.
    case MemoryForm::kAtX: in.x = uint16_t(0x400 + offset % 0x7E0); return {0x400 + offset % 0x7E0, {}};
    case MemoryForm::kSpPlusA: in.a = uint8_t(offset); return {sp + offset, {}};
    case MemoryForm::kSpPlusX: in.x = uint16_t(offset); return {sp + offset, {}};
    // No register carries this offset: it travels as the data byte behind the call, so it must fit
    // 8 bits.
    case MemoryForm::kSpPlusByte: return {sp + offset, {uint8_t(offset)}};
  }
  return {};
}

// Offsets of a form: every A and every data byte but 0 (the caller's SP itself is the last
// byte of the return address), X across the stack.
std::vector<uint32_t> Offsets(MemoryForm form, std::mt19937_64& random) {
  std::vector<uint32_t> offsets;
  if (form == MemoryForm::kSpPlusX || form == MemoryForm::kAtX) {
    // The values surround the step from one to two offset bytes and end at the largest that fits:
    // 0xC00 + 0x7FC is 0x13FC, whose fourth byte is 0x13FF, the last below the call stub.
    offsets = {1, 2, 255, 256, 257, 0x3F0, 0x7FC};
    for (int32_t i = 0; i < 40; ++i) offsets.push_back(1 + uint32_t(random() % 0x7FB));
  } else {
    for (uint32_t d = 1; d < 256; ++d) offsets.push_back(d);
  }
  return offsets;
}

TEST(RtStackRoutines, LoadsAndStoresReachTheirBytesInEveryForm) {
  // The caller's frame from 0xC01 up to the bench's call stub at 0x1400, other memory at 0x400.
  constexpr uint16_t kSp = 0x0C00;
  // The two widths offer different forms: only the 24-bit routines are tested with SP plus A, only
  // the 32-bit ones with the by-byte form.
  const LoadForm forms24[] = {{MemoryForm::kAtX, 3, 0}, {MemoryForm::kSpPlusA, 5, 0}, {MemoryForm::kSpPlusX, 6, 0}};
  const LoadForm forms32[] = {{MemoryForm::kAtX, 3, 0}, {MemoryForm::kSpPlusX, 6, 0}, {MemoryForm::kSpPlusByte, 5, 1}};
  std::mt19937_64 random(120);
  for (const RtFlavour& flavour : kRtFlavours) {
    RtBench& bench = FrameBench(flavour.library);
    for (uint32_t reg = TaReg::kE0; reg <= TaReg::kL3; ++reg) {
      const bool wide = reg >= TaReg::kL0;
      const uint32_t n = wide ? 4 : 3;
      for (const LoadForm& form : wide ? std::vector<LoadForm>(std::begin(forms32), std::end(forms32))
                                       : std::vector<LoadForm>(std::begin(forms24), std::end(forms24))) {
        const RtContract load =
            FromExpansion(wide ? TaLibfun::Load32(reg, form.form) : TaLibfun::Load24(reg, form.form), form.nearDepth,
                          form.farExtra);
        const RtContract store =
            FromExpansion(wide ? TaLibfun::Store32(reg, form.form) : TaLibfun::Store24(reg, form.form),
                          form.nearDepth, form.farExtra);
        int32_t i = 0;
        for (uint32_t offset : Offsets(form.form, random)) {
          const RtOrigin origin = flavour.far ? RtOrigin(i++ % 3) : RtOrigin::kRam;
          RtState in = RandomState(random);
          const Placement place = Place(form.form, offset, in, kSp);
          // This block fills 0x400 to 0xBFF and frameBytes 0xC01 to 0x13FF; the byte at SP itself
          // belongs to neither.
          const std::vector<uint8_t> around = RandomBytes(random, 0x800);
          RtSetup setup;
          setup.sp = kSp;
          const std::vector<uint8_t> frameBytes = RandomBytes(random, 0x7FF);
          setup.memory = {{0x400, around}, {kSp + 1u, frameBytes}};
          // Turns the address into an index of its block. Address 0xC01 is index 0 of frameBytes,
          // and 0x401 is index 1 of `around`.
          const size_t at = place.address > kSp ? place.address - kSp - 1 : place.address - 0x400;
          const std::vector<uint8_t>& source = place.address > kSp ? frameBytes : around;
          const std::vector<uint8_t> expected(source.begin() + long(at), source.begin() + long(at + n));
          const RtRun loaded = bench.Call(load, flavour.far, in, place.data, setup, origin);
          ASSERT_TRUE(loaded.faults.empty()) << flavour.name << " " << load.name << " offset " << offset << Faults(loaded);
          EXPECT_EQ(RegisterBytes(loaded.out, reg), expected) << flavour.name << " " << load.name << " offset " << offset;
          // The model sees only the bytes it loads.
          RtSetup loadedBytes;
          loadedBytes.sp = kSp;
          loadedBytes.memory = {{place.address, expected}};
          ExpectTheModel(wide ? TaLibfun::Load32(reg, form.form) : TaLibfun::Load24(reg, form.form), in, loaded.out,
                         loadedBytes, place.data, flavour.name);

          // Added only after the load has run, so the load gets no writable range; the store gets
          // one starting at its operand.
          setup.writable = {{place.address, place.address + n}};
          const RtRun stored = bench.Call(store, flavour.far, in, place.data, setup, origin);
          ASSERT_TRUE(stored.faults.empty()) << flavour.name << " " << store.name << " offset " << offset << Faults(stored);
          EXPECT_EQ(bench.Read(place.address, n), RegisterBytes(in, reg)) << flavour.name << " " << store.name;
          // Nothing else of the caller's frame changes.
          std::vector<uint8_t> frame = bench.Read(kSp + 1u, 0x7FF);
          std::vector<uint8_t> before = frameBytes;
          // Only an operand in the frame alters the expectation. For kAtX the store lands below
          // SP, and the whole frame must stay as it was loaded.
          if (place.address > kSp)
            for (uint32_t k = 0; k < n; ++k) before[place.address - kSp - 1 + k] = RegisterBytes(in, reg)[k];
          EXPECT_TRUE(frame == before) << flavour.name << " " << store.name << " offset " << offset;
        }
      }
    }
  }
}

}  // namespace
