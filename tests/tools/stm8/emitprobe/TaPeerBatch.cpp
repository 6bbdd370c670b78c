// Runs a batch image on the simulator core and on sstm8 (one session: a `pc`, `run`,
// register and RAM dump per case) and compares what each case leaves.
#include "tests/tools/stm8/emitprobe/TaPeerBatch.h"

#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

constexpr uint32_t kData = 0x8000;  // zeros, read by the "near" and "far" operands
constexpr uint32_t kCode = 0x8100;
constexpr uint32_t kCodeEnd = 0x10000;
constexpr uint32_t kRamBytes = 0x1800;
// Bytes past 64 KB that an index carries into, the same on both (their never-written
// memory differs); a write there reaches flash, which only the core takes.
constexpr uint32_t kFar = 0x10000, kFarBytes = 0x100;
constexpr uint8_t kFarByte = 0xC3;
constexpr uint8_t kBreak = 0x8B;
// Bit 6 of CC is no flag: the core keeps it clear and sstm8 keeps what POP CC puts there, so
// the prologue puts 0 there and the comparison leaves it out (a case may POP CC).
constexpr uint32_t kNoFlag = 0x40;
// sstm8's Z after DIV and DIVW does not tell a zero quotient (5/10 leaves it clear, 100/7
// sets it); the core sets it for a zero quotient, as the instruction is defined.
constexpr uint32_t kFlagZ = 0x02;
// By a zero divisor sstm8 keeps V, H and N where the core clears them, as the instruction is
// defined; the model leaves all three unknown there, so it holds whichever is right.
constexpr uint32_t kDivideByZeroFlags = 0x80 | 0x10 | 0x04 | kFlagZ;
// The bytes each prologue sets: the virtual registers and the pointer at 0x40.
constexpr uint32_t kSetBytes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x40, 0x41};
// A dump of all RAM costs sstm8 far more than the case itself. Each case dumps the page its
// prologue sets and the bytes the core changed (so a write sstm8 leaves out shows at once);
// every kFullDumpEvery-th case and the last dump all of it (so a write only sstm8 makes
// shows there, since the cases run on one memory).
constexpr uint32_t kSetPage = 0x80;
constexpr size_t kFullDumpEvery = 25;

struct Machine {
  uint32_t pc = 0, a = 0, x = 0, y = 0, sp = 0, cc = 0;  // pc: the BREAK the run stopped at
  std::vector<uint8_t> ram;
  std::vector<bool> dumped;  // sstm8's answer holds only the bytes asked for
};

// The address ranges, first and last byte, dumped after each case.
using Dumps = std::vector<std::vector<std::pair<uint32_t, uint32_t>>>;

Dumps DumpsAfter(const std::vector<uint8_t>& ram, const std::vector<Machine>& core) {
  Dumps dumps(core.size());
  const std::vector<uint8_t>* before = &ram;
  for (size_t n = 0; n < core.size(); ++n) {
    const std::vector<uint8_t>& after = core[n].ram;
    if (n % kFullDumpEvery == kFullDumpEvery - 1 || n + 1 == core.size()) {
      dumps[n].push_back({0, kRamBytes - 1});
    } else {
      dumps[n].push_back({0, kSetPage - 1});
      for (uint32_t address = kSetPage; address < kRamBytes; ++address) {
        if (after[address] == (*before)[address]) continue;
        if (dumps[n].back().second + 1 == address)
          dumps[n].back().second = address;
        else
          dumps[n].push_back({address, address});
      }
    }
    before = &after;
  }
  return dumps;
}

struct Image {
  std::vector<uint8_t> bytes;  // from kData
  std::vector<uint32_t> starts, breaks;
  std::string error;
};

Image Build(const std::vector<TaDiffCase>& cases) {
  Image image;
  image.bytes.assign(kCode - kData, 0);
  TaProbeAssembler assembler(TaProbeNames(TaDiffValues()));
  auto emit = [&image](std::initializer_list<uint32_t> bytes) {
    for (uint32_t b : bytes) image.bytes.push_back(uint8_t(b));
  };
  for (const TaDiffCase& c : cases) {
    image.starts.push_back(kData + uint32_t(image.bytes.size()));
    for (uint32_t address : kSetBytes) emit({0x35, c.start.memory.at(address), 0x00, address});  // MOV
    const auto& r = c.start.registers;
    const uint32_t sp = r.at("SP"), x = r.at("X"), y = r.at("Y");
    emit({0xAE, sp >> 8, sp, 0x94});        // LDW X,#sp  LDW SP,X
    emit({0x90, 0xAE, y >> 8, y});          // LDW Y,#y
    emit({0xAE, x >> 8, x, 0xA6, r.at("A")});  // LDW X,#x  LD A,#a
    emit({0x4B, r.at("CC") & ~kNoFlag, 0x86});  // PUSH #cc  POP CC: the flags last
    const TaProbeAssembler::Result code = assembler.Assemble(c.text, kData + int64_t(image.bytes.size()));
    if (!code.ok) {
      image.error = "the assembler refuses " + c.text;
      return image;
    }
    image.bytes.insert(image.bytes.end(), code.bytes.begin(), code.bytes.end());
    image.breaks.push_back(kData + uint32_t(image.bytes.size()));
    emit({kBreak});
  }
  if (kData + image.bytes.size() > kCodeEnd) image.error = "the batch does not fit below 64 KB";
  return image;
}

std::vector<Machine> RunOnTheCore(const Image& image, const std::vector<uint8_t>& ram) {
  TdStandaloneCore core;
  TdState& state = core.State();
  core.Load(0, ram);
  core.Load(kData, image.bytes);
  core.Load(kFar, std::vector<uint8_t>(kFarBytes, kFarByte));
  std::vector<Machine> machines;
  for (uint32_t start : image.starts) {
    state.SetPc(start);
    uint64_t executed = 0;
    core.Run(100'000, executed);
    Machine m{state.GetPcValue(), state.A(), state.X(), state.Y(), state.SP(), state.CC(),
              std::vector<uint8_t>(kRamBytes), {}};
    state.Memory().Read(0, kRamBytes, m.ram.data(), true);
    machines.push_back(std::move(m));
  }
  return machines;
}

// An Intel hex file of the blocks, each at its address (none crosses a 64 KB boundary).
void WriteIhx(const std::string& path, const std::vector<std::pair<uint32_t, const std::vector<uint8_t>*>>& blocks) {
  std::ofstream out(path);
  auto record = [&out](uint32_t type, uint32_t address, const uint8_t* bytes, size_t n) {
    char field[16];
    uint32_t sum = uint32_t(n) + (address >> 8 & 0xFF) + (address & 0xFF) + type;
    std::snprintf(field, sizeof field, ":%02X%04X%02X", unsigned(n), unsigned(address & 0xFFFF), type);
    out << field;
    for (size_t i = 0; i < n; ++i) {
      std::snprintf(field, sizeof field, "%02X", bytes[i]);
      out << field;
      sum += bytes[i];
    }
    std::snprintf(field, sizeof field, "%02X\n", unsigned(-sum & 0xFF));
    out << field;
  };
  for (const auto& [base, bytes] : blocks) {
    const uint8_t upper[] = {uint8_t(base >> 24), uint8_t(base >> 16)};
    record(4, 0, upper, 2);
    for (size_t at = 0; at < bytes->size(); at += 16)
      record(0, base + uint32_t(at), bytes->data() + at, std::min<size_t>(16, bytes->size() - at));
  }
  out << ":00000001FF\n";
}

// The hexadecimal number after `key` in `text`, from `from` on.
bool HexAfter(const std::string& text, const std::string& key, size_t from, uint32_t& value) {
  const size_t at = text.find(key, from);
  if (at == std::string::npos) return false;
  value = uint32_t(std::strtoul(text.c_str() + at + key.size(), nullptr, 16));
  return true;
}

// sstm8's answer, a stop record, registers and the RAM dumps per case.
bool Parse(const std::string& output, const Dumps& dumps, std::vector<Machine>& machines) {
  const size_t cases = dumps.size();
  size_t at = output.find("\nStop at 0x");
  while (at != std::string::npos && machines.size() < cases) {
    const size_t next = output.find("\nStop at 0x", at + 1);
    const std::string record = output.substr(at, next == std::string::npos ? std::string::npos : next - at);
    Machine m;
    if (!HexAfter(record, "Stop at 0x", 0, m.pc) || !HexAfter(record, "Flags= 0x", 0, m.cc) ||
        !HexAfter(record, " A= 0x", 0, m.a) || !HexAfter(record, "X= 0x", 0, m.x) ||
        !HexAfter(record, "Y= 0x", 0, m.y) || !HexAfter(record, "SP= 0x", 0, m.sp))
      return false;
    m.pc -= 1;  // sstm8 stops past the BREAK
    m.ram.assign(kRamBytes, 0);
    m.dumped.assign(kRamBytes, false);
    size_t asked = 0;
    for (const auto& [first, last] : dumps[machines.size()]) asked += last - first + 1;
    std::istringstream lines(record);
    std::string line;
    size_t dumped = 0;
    while (std::getline(lines, line)) {
      unsigned address = 0;
      int used = 0;
      if (line.size() < 8 || line[7] != ' ' || std::sscanf(line.c_str(), "0x%5x%n", &address, &used) != 1 ||
          used != 7)
        continue;
      // A short line's text could read as one more byte: count the bytes the range still has.
      uint32_t count = 0;
      for (const auto& [first, last] : dumps[machines.size()])
        if (first <= address && address <= last) count = std::min<uint32_t>(8, last - address + 1);
      std::istringstream bytes(line.substr(7));
      unsigned b = 0;
      for (uint32_t i = 0; i < count && bytes >> std::hex >> b && b < 0x100; ++i, ++address, ++dumped) {
        m.ram[address] = uint8_t(b);
        m.dumped[address] = true;
      }
    }
    if (dumped != asked) return false;
    machines.push_back(std::move(m));
    at = next;
  }
  return machines.size() == cases;
}

std::string RunOnSstm8(const Image& image, const std::vector<uint8_t>& ram, const Dumps& dumps,
                       const std::string& sstm8, std::vector<Machine>& machines) {
  char work[] = "/tmp/kv-peer-XXXXXX";
  if (!mkdtemp(work)) return "no temporary directory";
  const std::string dir = work, ihx = dir + "/batch.ihx", commands = dir + "/commands.txt";
  const std::vector<uint8_t> far(kFarBytes, kFarByte);
  WriteIhx(ihx, {{0, &ram}, {kData, &image.bytes}, {kFar, &far}});
  {
    std::ofstream out(commands);
    // sstm8 stops on an SP below its stack limit (0x1500); the cases range down to 0x500.
    out << "set error stack off\nload \"" << ihx << "\"\n";
    char line[96];
    for (size_t n = 0; n < image.starts.size(); ++n) {
      std::snprintf(line, sizeof line, "pc 0x%x\nrun\ninfo registers\n", image.starts[n]);
      out << line;
      for (const auto& [first, last] : dumps[n]) {
        std::snprintf(line, sizeof line, "dch 0x%x 0x%x\n", first, last);
        out << line;
      }
    }
    out << "quit\n";
  }
  const std::string command = "'" + sstm8 + "' -t STM8S -b -C '" + commands + "' 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (pclose(pipe) != 0) output.clear();
  }
  std::filesystem::remove_all(dir);
  if (output.empty()) return "sstm8 did not run: " + sstm8;
  if (!Parse(output, dumps, machines)) return "sstm8's answer does not read as a record per case";
  return {};
}

// The CC bits both simulators define alike after the case's instruction.
uint32_t ComparedFlags(const TaDiffCase& c) {
  std::istringstream line(c.text);
  std::string mnemonic;
  line >> mnemonic;
  const auto& r = c.start.registers;
  if (mnemonic == "DIV" && (r.at("A") & 0xFF) == 0) return 0xFF & ~kDivideByZeroFlags & ~kNoFlag;
  if (mnemonic == "DIVW" && r.at("Y") == 0) return 0xFF & ~kDivideByZeroFlags & ~kNoFlag;
  if (mnemonic == "DIV" || mnemonic == "DIVW") return 0xFF & ~kFlagZ & ~kNoFlag;
  return 0xFF & ~kNoFlag;
}

std::string Describe(size_t n, const TaDiffCase& c) {
  std::ostringstream text;
  const auto& r = c.start.registers;
  text << "case " << n << " " << c.text << std::hex << " from A=0x" << r.at("A") << " X=0x" << r.at("X") << " Y=0x"
       << r.at("Y") << " SP=0x" << r.at("SP") << " CC=0x" << r.at("CC") << ": ";
  return text.str();
}

}  // namespace

std::vector<std::string> TaComparePeerBatch(const std::vector<TaDiffCase>& cases, const std::string& sstm8,
                                            size_t maxReported) {
  if (cases.empty()) return {};
  const Image image = Build(cases);
  if (!image.error.empty()) return {image.error};
  std::vector<uint8_t> ram(kRamBytes);
  for (uint32_t address = 0; address < kRamBytes; ++address) ram[address] = cases[0].start.memory.at(address);
  const std::vector<Machine> core = RunOnTheCore(image, ram);
  std::vector<Machine> peer;
  const Dumps dumps = DumpsAfter(ram, core);
  if (std::string error = RunOnSstm8(image, ram, dumps, sstm8, peer); !error.empty()) return {error};
  std::vector<std::string> faults;
  auto fault = [&](size_t n, const std::string& what, uint32_t held, uint32_t peerHeld) {
    if (faults.size() >= maxReported) return;
    std::ostringstream text;
    text << Describe(n, cases[n]) << what << std::hex << " core 0x" << held << " sstm8 0x" << peerHeld;
    faults.push_back(text.str());
  };
  for (size_t n = 0; n < cases.size(); ++n) {
    const Machine &c = core[n], &p = peer[n];
    if (c.pc != image.breaks[n] || p.pc != image.breaks[n]) {
      fault(n, "stopped at", c.pc, p.pc);
      continue;
    }
    const uint32_t flags = ComparedFlags(cases[n]);
    for (const auto& [name, held, peerHeld] : {std::tuple{"A", c.a, p.a}, {"X", c.x, p.x}, {"Y", c.y, p.y},
                                               {"SP", c.sp, p.sp}, {"CC", c.cc & flags, p.cc & flags}})
      if (held != peerHeld) fault(n, name, held, peerHeld);
    for (uint32_t address = 0; address < kRamBytes; ++address)
      if (p.dumped[address] && c.ram[address] != p.ram[address]) {
        char what[16];
        std::snprintf(what, sizeof what, "mem 0x%04X", unsigned(address));
        fault(n, what, c.ram[address], p.ram[address]);
      }
  }
  return faults;
}
