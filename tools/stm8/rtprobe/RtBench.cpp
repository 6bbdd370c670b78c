// Links the library with its bench program, loads the image into the simulator core and
// runs one call at a time: a call instruction, the data and a BREAK placed where the call
// comes from, registers and memory set, the core run to the BREAK, everything read back
// and checked against the contract.
#include "tools/stm8/rtprobe/RtBench.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "driver/sim/core/TdBlockObserver.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/stm8link/Linker.h"

#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace {

// The far flavour lies above 64 KiB, so that its calls and data cross pages.
constexpr const char* kMemoryMap = R"(region FLASH 0x8000 0xFFFF flash
region FARFLASH 0x10000 0x17FFF flash
region RAM 0x0000 0x17FF ram
vectors 0x8000 128
stack RAM 512
heap RAM 256
place FLASH .near_func.* code
place FARFLASH .far_func.* code
place FLASH * code
place FLASH * const
init-table FLASH
load-images FLASH
place RAM VREGS below 0x100
place RAM * data
)";

constexpr uint8_t kBreak = 0x8B;
// Counted in instructions for each call. A routine that loops ends here with PC away from the
// BREAK and is reported as not returning.
constexpr uint64_t kStepLimit = 1'000'000;
// The flags that must survive even when a contract lists them as defined. Check takes H out again
// for a contract without keepsH.
constexpr RtRegisters kKept = RtRegisters(1) << TaReg::kFlagH | RtRegisters(1) << TaReg::kFlagI0 |
                              RtRegisters(1) << TaReg::kFlagI1;

std::shared_ptr<const std::vector<uint8_t>> ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(file),
                                                      std::istreambuf_iterator<char>());
}

// The CC bit of a flag register.
uint8_t FlagBit(uint32_t reg) {
  // The default answers V for every number not listed, so callers have to sort out the other
  // registers first, as Leaf does.
  switch (reg) {
  case TaReg::kFlagC: return TdCc::C;
  case TaReg::kFlagZ: return TdCc::Z;
  case TaReg::kFlagN: return TdCc::N;
  case TaReg::kFlagI0: return TdCc::I0;
  case TaReg::kFlagH: return TdCc::H;
  case TaReg::kFlagI1: return TdCc::I1;
  default: return TdCc::V;
  }
}

// The leaves up to ?b15 whose values differ between two states, field by field.
RtRegisters ChangedLeaves(const RtState& a, const RtState& b) {
  RtRegisters changed = 0;
  // Bit n of the result stands for leaf register n. X going from 0x1234 to 0x1334 sets the kXH bit
  // and leaves kXL clear.
  const auto note = [&changed](uint32_t reg, bool differs) { changed |= RtRegisters(differs) << reg; };
  note(TaReg::kA, a.a != b.a);
  note(TaReg::kXL, uint8_t(a.x) != uint8_t(b.x));
  note(TaReg::kXH, (a.x >> 8) != (b.x >> 8));
  note(TaReg::kYL, uint8_t(a.y) != uint8_t(b.y));
  note(TaReg::kYH, (a.y >> 8) != (b.y >> 8));
  for (uint32_t flag = TaReg::kFlagC; flag <= TaReg::kFlagV; ++flag) note(flag, ((a.cc ^ b.cc) & FlagBit(flag)) != 0);
  for (uint32_t i = 0; i < 16; ++i) note(TaReg::kB0 + i, a.vregs[i] != b.vregs[i]);
  return changed;
}

uint32_t StubAddress(bool far, RtOrigin origin) {
  // The near flavour ignores the origin. From 0x1FFFA a far call fills four bytes up to 0x1FFFD,
  // so two data bytes end page 1 and the BREAK lies at 0x20000.
  if (!far || origin == RtOrigin::kRam) return 0x1400;
  return origin == RtOrigin::kBoundary ? 0x1FFFA : 0x3C000;
}

}  // namespace

uint32_t RtState::Long(int32_t n) const {
  // Long(1) joins Word(2) and Word(3), which are bytes 4 to 7. The index is not checked: n runs
  // from 0 to 3 here and from 0 to 7 for words.
  return uint32_t(Word(2 * n)) << 16 | Word(2 * n + 1);
}
void RtState::SetLong(int32_t n, uint32_t value) {
  SetWord(2 * n, uint16_t(value >> 16));
  SetWord(2 * n + 1, uint16_t(value));
}
uint16_t RtState::Word(int32_t n) const { return uint16_t(vregs[2 * n] << 8 | vregs[2 * n + 1]); }
void RtState::SetWord(int32_t n, uint16_t value) {
  vregs[2 * n] = uint8_t(value >> 8);
  vregs[2 * n + 1] = uint8_t(value);
}
uint32_t RtState::Memory32() const {
  return uint32_t(memory[0]) << 24 | uint32_t(memory[1]) << 16 | uint32_t(memory[2]) << 8 | memory[3];
}
void RtState::SetMemory32(uint32_t value) {
  // Most significant byte first: 0x12345678 is stored as 12 34 56 78.
  for (int32_t i = 0; i < 4; ++i) memory[i] = uint8_t(value >> (24 - 8 * i));
}

uint8_t RtState::Leaf(uint32_t reg) const {
  switch (reg) {
  case TaReg::kA: return a;
  case TaReg::kXL: return uint8_t(x);
  case TaReg::kXH: return uint8_t(x >> 8);
  case TaReg::kYL: return uint8_t(y);
  case TaReg::kYH: return uint8_t(y >> 8);
  default:
    if (reg >= TaReg::kB0 && reg <= TaReg::kB15) return vregs[reg - TaReg::kB0];
    return (cc & FlagBit(reg)) ? 1 : 0;
  }
}

// Links the image, lays it over a filled RAM, then records the page pointers and symbols that
// later calls rely on. Throws when a file cannot be read or ?b0 is not among the symbols.
RtBench::RtBench(Library library, const std::string& folder, const std::vector<std::string>& extra)
    : library_(library) {
  const std::string dir = folder.empty() ? KV_RT_DIR : folder;
  // Indexed by the enum's value, so the order must follow Library exactly.
  const char* archives[kLibraries] = {"/kvrt_small.a",       "/kvrt_medium.a",       "/kvrt_large.a",
                                      "/kvrt_small_large.a", "/kvrt_medium_large.a", "/kvrt_large_large.a"};
  const char* archive = archives[int(library)];
  // HasNear is asked first: kSmallLarge has wide data as well, yet takes bench_small.o.
  const char* program = HasNear()    ? "/bench/bench_small.o"
                        : WideData() ? "/bench/bench_far_data.o"
                                     : "/bench/bench_far.o";
  std::vector<stm8link::InputFile> inputs = {{dir + program, ReadFile(dir + program)}};
  for (const std::string& path : extra) inputs.push_back({path, ReadFile(path)});
  inputs.push_back({dir + archive, ReadFile(dir + archive)});
  const stm8link::LinkOutputs linked = stm8link::Link(inputs, stm8link::ParseMemoryMap(kMemoryMap, "bench"), "bench");
  // The core keeps reporting to writeLog_, which is declared before core_ and is therefore
  // destroyed after it.
  core_ = std::make_unique<TdStandaloneCore>(nullptr, &writeLog_);
  // Memory nobody should read holds a pattern, so that a stray read shows.
  std::vector<uint8_t> fill(kRamEnd);
  // The factor is odd, so any 256 consecutive bytes are all different; address 1 gets 228 and
  // address 2 gets 123.
  for (uint32_t i = 0; i < kRamEnd; ++i) fill[i] = uint8_t(i * 151 + 77);
  core_->Load(0, fill);
  for (const auto& [address, bytes] : linked.image) core_->Load(address, bytes);
  // The fill made every RAM page, and pages stay where they are.
  for (uint32_t n = 0; n < kRamPages; ++n) {
    ramPages_[n] = core_->State().Memory().Find(n);
    if (!ramPages_[n]) throw std::logic_error("RtBench: a RAM page was not made");
    // One less than the present count differs from it even when the subtraction wraps, which
    // forces that first copy.
    ramWrites_[n] = ramPages_[n]->writes - 1;  // copied by the first call
  }
  for (const stm8link::FinalSymbol& symbol : linked.symbols)
    if (symbol.binding != stm8link::kStbLocal) symbols_[symbol.name] = {symbol.value, symbol.size};
  // Has to follow the symbol loop, since Address searches the map filled there.
  vregs_ = Address("?b0");
}

// Defined here because the header only declares TdStandaloneCore, and unique_ptr needs the
// complete type to delete it.
RtBench::~RtBench() = default;

std::string RtBench::FlavourName(const std::string& routine, bool far) const {
  // The suffix marks the far flavour where a near one exists beside it. In the other libraries the
  // plain name already is the far routine.
  return far && HasNear() ? routine + "_f" : routine;
}

uint32_t RtBench::Address(const std::string& symbol) const {
  auto found = symbols_.find(symbol);
  if (found == symbols_.end()) throw std::runtime_error("the library has no " + symbol);
  return found->second.value;
}

uint32_t RtBench::Size(const std::string& symbol) const {
  auto found = symbols_.find(symbol);
  // Unlike Address, an unknown name is not an error here.
  return found == symbols_.end() ? 0 : found->second.size;
}

std::vector<std::string> RtBench::Routines() const {
  std::vector<std::string> names;
  // Drops the "_f" flavours, so that a routine appears under the plain name FlavourName starts
  // from, and passes over names with the virtual registers' prefixes. The length test also keeps
  // the size() - 2 comparison meaningful for short names.
  for (const auto& [name, symbol] : symbols_)
    if (!name.empty() && name[0] == '?' && name.rfind("_f") != name.size() - 2 && name.size() > 3 &&
        name.compare(0, 2, "?b") && name.compare(0, 2, "?w") && name.compare(0, 2, "?e") && name.compare(0, 2, "?l"))
      names.push_back(name);
  return names;
}

RtState RtBench::Read() const {
  TdState& cpu = core_->State();
  RtState state;
  state.a = cpu.A();
  state.x = cpu.X();
  state.y = cpu.Y();
  state.cc = cpu.CC();
  cpu.Memory().Read(vregs_, 16, state.vregs.data(), true);
  cpu.Memory().Read(kOperand, 4, state.memory.data(), true);
  return state;
}

void RtBench::Write(const RtState& state) {
  // SP and PC are left alone here; Call sets them once the stack contents are loaded.
  TdState& cpu = core_->State();
  cpu.SetRegister(TdRegA, state.a, 8);
  cpu.SetRegister(TdRegX, state.x, 16);
  cpu.SetRegister(TdRegY, state.y, 16);
  cpu.SetRegister(TdRegCC, state.cc, 8);
  core_->Load(vregs_, state.vregs);
  core_->Load(kOperand, state.memory);
}

RtRun RtBench::Call(const RtContract& contract, bool far, const RtState& in, const std::vector<uint8_t>& data,
                    RtOrigin origin) {
  return Call(contract, far, in, data, RtSetup(), origin);
}

std::vector<uint8_t> RtBench::Read(uint32_t address, uint32_t bytes) const {
  std::vector<uint8_t> memory(bytes);
  core_->State().Memory().Read(address, bytes, memory.data(), true);
  return memory;
}

std::vector<std::pair<uint32_t, std::vector<uint8_t>>> RtBench::StartupData() const {
  // A record: its kind (1 copy, 2 clear), the RAM address, the image's address for a copy (all
  // 24-bit) and the size, big-endian.
  const uint32_t base = Address(".init_table$$Base");
  const std::vector<uint8_t> table = Read(base, Address(".init_table$$Limit") - base);
  const auto number = [&](size_t at, int32_t bytes) {
    uint32_t value = 0;
    // Reading through at() makes a record cut off by the table's end throw instead of running past
    // it.
    for (int32_t i = 0; i < bytes; ++i) value = value << 8 | table.at(at + i);
    return value;
  };
  std::vector<std::pair<uint32_t, std::vector<uint8_t>>> data;
  for (size_t at = 0; at < table.size();) {
    // Every kind but 1 is handled as a clear. The bytes 02 00 01 00 00 10 give address 0x100 and
    // sixteen zeros.
    const bool copy = table[at] == 1;
    const uint32_t address = number(at + 1, 3);
    const uint32_t size = number(at + (copy ? 7 : 4), 2);
    data.emplace_back(address, copy ? Read(number(at + 4, 3), size) : std::vector<uint8_t>(size, 0));
    // A copy record takes 1 + 3 + 3 + 2 bytes, a clear record 1 + 3 + 2.
    at += copy ? 9 : 6;
  }
  return data;
}

uint16_t RtBench::Sp() const { return core_->State().SP(); }

// Places the call, loads the state, copies the RAM, runs, then compares. The order matters:
// whatever the bench writes itself must be in place before the RAM copy, or Check would blame the
// routine for it.
RtRun RtBench::Call(const RtContract& contract, bool far, const RtState& in, const std::vector<uint8_t>& data,
                    const RtSetup& setup, RtOrigin origin) {
  // Runs of cases call one routine: its address is looked up when the routine changes.
  if (contract.name != lastRoutine_.first || far != lastRoutine_.second) {
    // Set before lastRoutine_, so that a name on which Address throws is not remembered as found.
    lastTarget_ = Address(FlavourName(contract.name, far));
    lastRoutine_ = {contract.name, far};
  }
  const uint32_t target = lastTarget_;
  const uint32_t stub = StubAddress(far, origin);
  std::vector<uint8_t> code;
  // The near forms carry a 16-bit target and the far forms a 24-bit one, high byte first: a far
  // call to 0x012345 is 8D 01 23 45.
  const uint8_t nearOpcode = setup.jump ? 0xCC : 0xCD, farOpcode = setup.jump ? 0xAC : 0x8D;
  if (far)
    code = {farOpcode, uint8_t(target >> 16), uint8_t(target >> 8), uint8_t(target)};
  else
    code = {nearOpcode, uint8_t(target >> 8), uint8_t(target)};
  code.insert(code.end(), data.begin(), data.end());
  code.push_back(kBreak);
  // The call left in place by the last case is not written again: a write to its page would
  // make the core decode it anew.
  loaded_.resize(code.size());
  // Compared with the memory itself, not with a remembered copy, so a stub overwritten by the last
  // run is loaded again.
  core_->State().Memory().Read(stub, uint32_t(code.size()), loaded_.data(), true);
  if (loaded_ != code) core_->Load(stub, code);
  Write(in);
  std::vector<uint8_t> stack = setup.pushed;
  // The BREAK's address, where a routine that steps over its data returns. A near call at 0x1400
  // with two data bytes is six bytes long, so this is 0x1405.
  const uint32_t back = stub + uint32_t(code.size()) - 1;
  // A call pushes its return address during the run, and the return takes it off again. For a jump
  // the bench puts it there beforehand, so just the removal would show in SP.
  const int32_t returnBytes = setup.jump ? (far ? 3 : 2) : 0;
  if (setup.jump) {
    if (far) stack.push_back(uint8_t(back >> 16));
    stack.push_back(uint8_t(back >> 8));
    stack.push_back(uint8_t(back));
  }
  // SP points at the next free byte, so the contents begin one above it. The setup's SP must leave
  // room below the stack top: four pushed bytes and a far return address need 0x17F8 or lower.
  core_->Load(setup.sp + 1u, stack);
  // Comes after the registers, operand and stack, so a range given here wins where they overlap.
  for (const auto& [address, bytes] : setup.memory) core_->Load(address, bytes);
  TdState& cpu = core_->State();
  cpu.SetRegister(TdRegSP, setup.sp, 16);
  cpu.SetPc(stub);
  CopyWrittenRam();

  TduSimReadWrite& access = core_->ReadWrite();
  const auto watch = [&](uint32_t address) {
    return TdDataLogBreak{{kTdMemoryZone, address}, TduSimReadWrite::kDataLogWrite, 0xFFFFFFFF, "write @ watched"};
  };
  // Emptied after all loading, so that the log holds the routine's writes and none of the bench's.
  writeLog_.Clear();
  for (uint32_t address : setup.watched)
    if (access.AddDataLog(watch(address)) != 0) throw std::runtime_error("RtBench: more than four watched addresses");
  access.SetDataLogging(!setup.watched.empty());

  RtRun run;
  // The record keeps counting across calls, so a call's cycles are a difference.
  const uint64_t cycles = core_->Record().cycles;
  // One run to the BREAK (which the core does not know, so the run ends on it with PC
  // there), the stack's low point taken after each instruction.
  struct LowestSp final : TdBlockObserver {
    TdState& cpu;
    uint16_t lowest;
    uint64_t executed = 0;
    LowestSp(TdState& state, uint16_t sp) : cpu(state), lowest(sp) {}
    void Before(uint32_t) override {}
    bool After(uint32_t, uint32_t) override {
      // Sampled after each instruction, because SP is back up by the time the routine has returned
      // and the depth could no longer be told.
      lowest = std::min(lowest, cpu.SP());
      return ++executed < kStepLimit;
    }
  } observer(cpu, setup.sp);
  // A stop flag that stays false; with the cycle bound at its maximum, the observer's step limit
  // is what ends an endless run.
  static const std::atomic<bool> kNoStop{false};
  uint64_t executed = 0;
  core_->Executor().RunToCycles(core_->ReadWrite(), core_->Record(), UINT64_MAX, kNoStop, executed, nullptr,
                                &observer);
  const uint16_t lowestSp = observer.lowest;
  // The break is built again with the same fields, so that it matches the one added above. Left in
  // place, it would use up the few slots later calls need.
  for (uint32_t address : setup.watched) access.RemoveDataLog(watch(address));
  access.SetDataLogging(false);
  run.writes = writeLog_.Writes();
  run.returned = cpu.GetPcValue() == back;
  run.cycles = core_->Record().cycles - cycles;
  // A far epilogue entered at SP 0x17F0 that drops two pushed bytes and returns ends at 0x17F5;
  // less the three return bytes, the delta is 2.
  run.stackDelta = int32_t(cpu.SP()) - setup.sp - returnBytes;
  run.depth = setup.sp - lowestSp;
  run.out = Read();
  ChangedRam(changed_);
  std::vector<uint8_t> codeAfter(code.size());
  cpu.Memory().Read(stub, uint32_t(code.size()), codeAfter.data(), true);
  // Compared separately because a far stub can lie above the RAM, where ChangedRam does not look.
  if (codeAfter != code) run.faults.push_back("the call and its data changed");
  Check(contract, far, in, setup, run, changed_, lowestSp);
  return run;
}

void RtBench::CopyWrittenRam() {
  for (uint32_t n = 0; n < kRamPages; ++n) {
    const TduPagedMemory::Page& page = *ramPages_[n];
    // An equal write count means that the copy still matches the page, so the page is passed over.
    if (page.writes == ramWrites_[n]) continue;
    std::memcpy(&ram_[n * TdState::kPageSize], page.bytes.data(), TdState::kPageSize);
    ramWrites_[n] = page.writes;
  }
}

void RtBench::ChangedRam(std::vector<uint32_t>& changed) const {
  // The vector is reused between calls and must be emptied first. The write counts are left as
  // they are, so the next CopyWrittenRam still sees these pages as written.
  changed.clear();
  for (uint32_t n = 0; n < kRamPages; ++n) {
    const TduPagedMemory::Page& page = *ramPages_[n];
    if (page.writes == ramWrites_[n]) continue;
    const uint8_t* before = &ram_[n * TdState::kPageSize];
    // A written page mostly differs in a few bytes: equal runs are passed whole.
    constexpr uint32_t kRun = 32;
    // The run length must divide the page size, or the last comparison would read past the page.
    for (uint32_t at = 0; at < TdState::kPageSize; at += kRun) {
      if (std::memcmp(&page.bytes[at], before + at, kRun) == 0) continue;
      for (uint32_t i = at; i < at + kRun; ++i)
        if (page.bytes[i] != before[i]) changed.push_back(n * TdState::kPageSize + i);
    }
  }
}

void RtBench::Check(const RtContract& contract, bool far, const RtState& in, const RtSetup& setup, RtRun& run,
                    const std::vector<uint32_t>& changed, uint16_t lowestSp) const {
  std::vector<std::string>& faults = run.faults;
  // Without a return, the registers and stack are those of an unfinished run, and comparing them
  // would only bury this fault under others.
  if (!run.returned) {
    faults.push_back("no return to the caller");
    return;
  }
  const RtRegisters keptFlags = contract.keepsH ? kKept : kKept & ~(RtRegisters(1) << TaReg::kFlagH);
  // The flags are added after the complement, so a contract that defines them does not release
  // them. The complement's bits above ?b15 do no harm, as ChangedLeaves leaves those clear.
  const RtRegisters kept = ~contract.defined | keptFlags;
  // Each pass clears the lowest set bit, whose position is the register's number: 0b1010 reports
  // register 1, then 3.
  for (RtRegisters broken = kept & ChangedLeaves(in, run.out); broken != 0; broken &= broken - 1) {
    const uint32_t reg = uint32_t(std::countr_zero(broken));
    faults.push_back(TaReg(reg).Name() + " changed outside the defined set");
  }
  if (run.stackDelta != contract.stackDelta)
    faults.push_back("SP moved by " + std::to_string(run.stackDelta) + ", not " + std::to_string(contract.stackDelta));
  // The limits are separate because a far return address takes one byte more than a near one.
  if (run.depth > contract.depth[far ? 1 : 0])
    faults.push_back("stack depth " + std::to_string(run.depth) + " beyond " +
                     std::to_string(contract.depth[far ? 1 : 0]));
  for (uint32_t address : changed) {
    // Let through here because the register comparison above has already judged these bytes.
    const bool vreg = address >= vregs_ && address < vregs_ + 16;
    // The byte at lowestSp itself was still free, hence the strict comparison. The upper end is
    // the stack top and not the SP of the setup, so bytes the caller pushed may change too.
    const bool stack = address > lowestSp && address <= kStackTop;
    const bool operand = contract.writesMemory && address >= kOperand && address < kOperand + 4u;
    bool writable = false;
    // The end is exclusive: a range {0x400, 0x404} allows 0x403 but not 0x404.
    for (const auto& [first, end] : setup.writable) writable = writable || (address >= first && address < end);
    if (!vreg && !stack && !operand && !writable) {
      std::ostringstream text;
      text << "memory at 0x" << std::hex << address << " changed";
      faults.push_back(text.str());
    }
  }
}
