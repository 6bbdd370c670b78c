// stm8trace: runs an STM8 program (Intel HEX) on the simulator core from reset until an
// instruction the core does not know (a BREAK ends the fixture programs), printing the
// registers before every instruction and the written RAM at the end; or compares that
// trace with a recorded one; or measures simulated instructions per second and tells where
// the run stopped; or runs to the end and reports only the end (--end, Stm8TraceEnd.h).
// The trace is printed or compared line by line as the run goes, so a long one never sits
// in memory; TRAP and IRET are traced like any other instruction.
//
//   stm8trace [--sp HEX] [--peer-memory] [--watch HEX:LENGTH ...] [--expect TRACE] [--measure] [--max-steps N]
//             PROGRAM.ihx
//   stm8trace --end [--map MAP [--ram NAME:LENGTH|NAME:COUNTER ...]] [--sp HEX] [--max-steps N] PROGRAM.ihx
//
// With stm8link's map --end also watches the stack block CSTACK: it reports the deepest use
// against the block's size, and ends with status 3 when the stack grows into the data below.
//
// --ram NAME:LENGTH dumps LENGTH bytes from the symbol NAME of the link map (stm8link's or
// sdcc's); NAME:COUNTER shows as text as many bytes as the 16-bit variable COUNTER says.
//
// --peer-memory makes the addresses that sstm8 does not map (0x028000 and above) read 0, as
// they do there: the compiler skips code bytes with an LDF opcode, which reads such an
// address into A.
//
// --watch HEX:LENGTH adds the LENGTH bytes from address HEX to every trace line, as one field
// "mHEX=BYTES" (two hexadecimal digits a byte): the stack and the virtual registers, say, for
// a check of where a function keeps what it saved.
//
// Trace lines: "PC A X Y SP CC" in hexadecimal (and the watched ranges); then "ram ADDR: 16 bytes" for every line of
// RAM (0x0000-0x17FF) that holds a byte other than the fill byte 0x9D.
#include "driver/sim/core/TdCoreSeams.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/sim/IntelHex.h"
#include "tools/sim/Stm8TraceEnd.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kRamEnd = 0x1800;
constexpr uint8_t kFill = 0x9D;
constexpr uint32_t kPeerMemoryEnd = 0x28000;

struct Options {
  std::string program;
  std::string expect;
  bool measure = false;
  bool end = false;
  Stm8EndRequest endRequest;
  bool peerMemory = false;
  bool hasSp = false;
  uint16_t sp = 0;
  uint64_t maxSteps = 100'000'000;
  std::vector<std::pair<uint32_t, uint32_t>> watched;  // address, length
};

int Usage() {
  std::cerr << "usage: stm8trace [--sp HEX] [--peer-memory] [--watch HEX:LENGTH ...] [--expect TRACE] [--measure] "
               "[--max-steps N] PROGRAM.ihx\n"
               "       stm8trace --end [--map MAP [--ram NAME:LENGTH|NAME:COUNTER ...]] [--sp HEX] [--max-steps N] "
               "PROGRAM.ihx\n";
  return 2;
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    bool hasValue = i + 1 < argc;
    if (arg == "--sp" && hasValue) {
      options.hasSp = true;
      options.sp = static_cast<uint16_t>(std::stoul(argv[++i], nullptr, 16));
    } else if (arg == "--expect" && hasValue) {
      options.expect = argv[++i];
    } else if (arg == "--max-steps" && hasValue) {
      options.maxSteps = std::stoull(argv[++i]);
    } else if (arg == "--watch" && hasValue) {
      const std::string range = argv[++i];
      const size_t colon = range.find(':');
      if (colon == std::string::npos) return false;
      const unsigned long address = std::stoul(range.substr(0, colon), nullptr, 16);
      const unsigned long length = std::stoul(range.substr(colon + 1));
      if (length == 0 || address + length > kAddressSpaceEnd) return false;
      options.watched.emplace_back(static_cast<uint32_t>(address), static_cast<uint32_t>(length));
    } else if (arg == "--peer-memory") {
      options.peerMemory = true;
    } else if (arg == "--map" && hasValue) {
      options.endRequest.mapPath = argv[++i];
    } else if (arg == "--ram" && hasValue) {
      Stm8EndRange range;
      if (!ParseEndRange(argv[++i], range)) return false;
      options.endRequest.ranges.push_back(range);
    } else if (arg == "--end") {
      options.end = true;
    } else if (arg == "--measure") {
      options.measure = true;
    } else if (!arg.empty() && arg[0] != '-' && options.program.empty()) {
      options.program = arg;
    } else {
      return false;
    }
  }
  // Ranges need a map and make sense only at the end.
  if (!options.endRequest.ranges.empty() && (!options.end || options.endRequest.mapPath.empty())) return false;
  // A recorded trace has no watched bytes to compare.
  if (!options.watched.empty() && (options.end || options.measure || !options.expect.empty())) return false;
  return !options.program.empty() && !(options.end && (options.measure || !options.expect.empty()));
}

std::string StateLine(TdState& state, const std::vector<std::pair<uint32_t, uint32_t>>& watched) {
  char line[64];
  std::snprintf(line, sizeof line, "%06X %02X %04X %04X %04X %02X", state.GetPcValue(), state.A(), state.X(),
                state.Y(), state.SP(), state.CC());
  std::string text = line;
  for (const auto& [address, length] : watched) {
    std::vector<uint8_t> bytes(length);
    state.Memory().Read(address, length, bytes.data(), true);
    std::snprintf(line, sizeof line, " m%04X=", address);
    text += line;
    for (uint8_t b : bytes) {
      std::snprintf(line, sizeof line, "%02X", b);
      text += line;
    }
  }
  return text;
}

// The interrupt side of a core without peripherals: TRAP is the only way in, no priority
// is kept to restore, so an IRET is traced like any other instruction.
class TraceInterrupts : public TdInterruptApi {
public:
  void ReturnFromInterrupt(uint64_t, bool) override {}
};

// One line of the trace, and the instruction executed to reach it (none for the first
// line and the RAM lines).
struct TraceLine {
  std::string text;
  Stm8Mnemonic executed = Stm8Mnemonic::Unknown;
};

// Where the trace goes, line by line as the run makes it: a trace of a long run never
// sits in memory.
class TraceSink {
public:
  virtual ~TraceSink() = default;
  // False ends the run.
  virtual bool Add(const TraceLine& line) = 0;
  virtual int Finish() = 0;
};

class PrintSink : public TraceSink {
public:
  bool Add(const TraceLine& line) override {
    std::cout << line.text << '\n';
    return static_cast<bool>(std::cout);
  }
  int Finish() override {
    std::cout.flush();
    if (std::cout)
      return 0;
    std::cerr << "stm8trace: cannot write the trace\n";
    return 2;
  }
};

// sstm8 departs from the STM8 programming manual in one flag: after DIV and DIVW it sets Z
// when the quotient is not zero. The comparison forgives a Z that differs after them,
// until an instruction writes Z again and the lines agree.
bool DiffersInZOnly(const std::string& got, const std::string& expected) {
  if (got.size() != expected.size() || got.size() < 2)
    return false;
  size_t ccAt = got.size() - 2;
  if (got.compare(0, ccAt, expected, 0, ccAt) != 0)
    return false;
  unsigned gotCc = std::stoul(got.substr(ccAt), nullptr, 16);
  unsigned expectedCc = std::stoul(expected.substr(ccAt), nullptr, 16);
  return (gotCc ^ expectedCc) == TdCc::Z;
}

// The first difference between the run and the recording, with the line before it.
class CompareSink : public TraceSink {
public:
  CompareSink(std::istream& expected, std::string path) : expected_(expected), path_(std::move(path)) {}

  bool Add(const TraceLine& line) override {
    ++count_;
    std::string e;
    if (!NextExpected(e))
      e = "<end>";
    const bool afterDivide = line.executed == Stm8Mnemonic::DIV || line.executed == Stm8Mnemonic::DIVW;
    if (line.text == e) {
      zForgiven_ = false;
    } else if ((afterDivide || zForgiven_) && DiffersInZOnly(line.text, e)) {
      zForgiven_ = true;
    } else {
      Report(line.text, e);
      return false;
    }
    previous_ = line.text;
    return true;
  }

  int Finish() override {
    if (failed_)
      return 1;
    if (std::string e; NextExpected(e)) {
      ++count_;
      Report("<end>", e);
      return 1;
    }
    std::cout << "stm8trace: " << count_ << " lines match\n";
    return 0;
  }

private:
  bool NextExpected(std::string& line) {
    while (std::getline(expected_, line))
      if (!line.empty())
        return true;
    return false;
  }

  void Report(const std::string& got, const std::string& expected) {
    failed_ = true;
    std::cerr << "stm8trace: line " << count_ << " differs from " << path_ << "\n";
    if (count_ > 1)
      std::cerr << "  before:   " << previous_ << "\n";
    std::cerr << "  expected: " << expected << "\n  got:      " << got << "\n";
  }

  std::istream& expected_;
  std::string path_;
  std::string previous_;
  uint64_t count_ = 0;
  bool zForgiven_ = false;
  bool failed_ = false;
};

// The RAM lines that end a trace; false when the sink ended the run.
bool AddRam(TdState& state, TraceSink& sink) {
  for (uint32_t address = 0; address < kRamEnd; address += 16) {
    uint8_t bytes[16];
    state.Memory().Read(address, sizeof bytes, bytes, true);
    bool written = false;
    for (uint8_t b : bytes)
      written |= b != kFill;
    if (!written)
      continue;
    std::string line(64, '\0');
    int n = std::snprintf(line.data(), line.size(), "ram %04X:", address);
    for (uint8_t b : bytes)
      n += std::snprintf(line.data() + n, line.size() - n, " %02X", b);
    line.resize(n);
    if (!sink.Add({line}))
      return false;
  }
  return true;
}

// Runs from the reset state, one line per instruction, then the RAM.
int Trace(TdStandaloneCore& core, const Options& options, TraceSink& sink) {
  TdState& state = core.State();
  const uint64_t maxSteps = options.maxSteps;
  bool going = sink.Add({StateLine(state, options.watched)});
  for (uint64_t steps = 0; going && steps < maxSteps; ++steps) {
    TdOpCode next;
    state.FetchInstruction({kTdMemoryZone, state.GetPcValue()}, next);
    next.Decode();
    if (core.Step() != 0)
      break;
    going = sink.Add({StateLine(state, options.watched), next.mnemonic});
  }
  if (going)
    AddRam(state, sink);
  return sink.Finish();
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  try {
    if (!Parse(argc, argv, options))
      return Usage();
  } catch (const std::exception&) {  // a number that does not read
    return Usage();
  }
  TraceInterrupts interrupts;
  TdStandaloneCore core(&interrupts);
  TdState& state = core.State();
  try {
    for (const auto& [address, bytes] : ReadIntelHex(options.program))
      core.Load(address, bytes);
  } catch (const std::exception& e) {
    std::cerr << "stm8trace: " << e.what() << "\n";
    return 2;
  }
  if (options.peerMemory) {
    // In whole chunks: a chunk running past the end would wrap to address 0.
    const std::vector<uint8_t> zeros(0x8000, 0);
    static_assert((kAddressSpaceEnd - kPeerMemoryEnd) % 0x8000 == 0);
    for (uint32_t address = kPeerMemoryEnd; address < kAddressSpaceEnd; address += zeros.size())
      core.Load(address, zeros);
  }
  // The program's start-up code does not set SP; the reset keeps what is there.
  if (options.hasSp)
    state.SetRegister(TdRegSP, options.sp, 16);
  state.Reset();

  if (options.measure) {
    auto start = std::chrono::steady_clock::now();
    uint64_t steps = 0;
    core.Run(options.maxSteps, steps);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%llu instructions in %.3f s: %.0f instructions per second; stopped at %06X\n",
                static_cast<unsigned long long>(steps), seconds, steps / seconds, state.GetPcValue());
    return 0;
  }

  if (options.end) {
    options.endRequest.maxSteps = options.maxSteps;
    return RunToEnd(core, options.endRequest, std::cout, std::cerr);
  }

  if (options.expect.empty()) {
    PrintSink sink;
    return Trace(core, options, sink);
  }
  std::ifstream expected(options.expect);
  if (!expected) {
    std::cerr << "stm8trace: cannot open " << options.expect << "\n";
    return 2;
  }
  CompareSink sink(expected, options.expect);
  return Trace(core, options, sink);
}
