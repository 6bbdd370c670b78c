// The benchmarks' programs: compiled by sdcc or by kvcstm8 in a folder, read back from the
// peer's HEX and map files or from our link, and run on our core one instruction at a time
// from op()'s entry to its return, so that the instructions outside op() (a call, the routine
// it reaches, its return) are counted apart.
#include "tools/stm8/rtprobe/RtProgram.h"

#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/sim/IntelHex.h"
#include "tools/stm8link/ArchiveReader.h"
#include "tools/stm8link/Linker.h"
#include "tools/stm8link/MemoryMap.h"
#include "tools/stm8link/ObjectFile.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <stdexcept>

namespace {

// Where op() returns to: a BREAK.
constexpr uint32_t kReturn = 0x1500;
// Bounds the stepping loops of RtRunOp and RtOpReturn, so a program that never gets to the awaited
// address ends in an exception.
constexpr uint64_t kProgramSteps = 1'000'000;

// Each command overwrites its log. As the first failure throws, the log named in the message holds
// the output of the command that failed.
void RunIn(const std::filesystem::path& folder, const std::string& command, const std::string& log) {
  const std::string line = "cd '" + folder.string() + "' && " + command + " > '" + log + "' 2>&1";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command + "; see " + (folder / log).string());
}

std::string Stem(const std::string& source) { return std::filesystem::path(source).stem().string(); }

// Compiles each source to its own .rel file and links them in the order given. `sources` must not
// be empty, since the first one names the outputs.
void BuildPeer(const std::vector<std::string>& sources, const std::filesystem::path& folder, RtProgram& program) {
  std::string objects;
  for (const std::string& source : sources) {
    RunIn(folder, "sdcc -mstm8 --opt-code-size -c '" + source + "'", "sdcc.log");
    objects += " '" + Stem(source) + ".rel'";
  }
  const std::string stem = Stem(sources.front());
  RunIn(folder, "sdcc -mstm8 --opt-code-size --out-fmt-ihx" + objects + " -o '" + stem + ".ihx'", "sdcc.log");
  program.hex = folder / (stem + ".ihx");
  program.image = ReadIntelHex(program.hex.string());
  std::ifstream map(folder / (stem + ".map"));
  // The pattern must cover the whole line, so headings and area lines fall through; "  0000808D
  // _op" sets symbols["_op"] to 0x808D.
  const std::regex symbol(R"(^\s+([0-9A-F]{8})\s+(\S+)(\s+\S+)?\s*$)");
  const std::regex code(R"(^CODE\s+([0-9A-F]{8})\s+([0-9A-F]{8}))");
  for (std::string line; std::getline(map, line);) {
    std::smatch m;
    if (std::regex_match(line, m, symbol)) program.symbols[m[2]] = uint32_t(std::stoul(m[1], nullptr, 16));
    if (std::regex_search(line, m, code))
      program.codeEnd = uint32_t(std::stoul(m[1], nullptr, 16) + std::stoul(m[2], nullptr, 16));
  }
}

// Only the compiler runs through the shell; the link is a call in this process, over the start-up
// object, the compiled sources and the archive. codeEnd stays 0 on this path.
void BuildOurs(const std::vector<std::string>& sources, const std::filesystem::path& folder, RtProgram& program) {
  const std::filesystem::path runtime = KV_RT_DIR;
  const std::filesystem::path compiler = runtime / ".." / ".." / "bin" / "kvcstm8";
  const std::filesystem::path startup = runtime / "startup_small.o", archive = runtime / "kvrt_small.a";
  std::vector<stm8link::InputFile> inputs = {{startup.string(), RtReadFile(startup)}};
  for (const std::string& source : sources) {
    const std::filesystem::path object = folder / (Stem(source) + ".o");
    // The command runs after a cd into `folder`, yet the output path contains `folder` too, so
    // `folder` has to be absolute for both to mean the same place.
    RunIn(folder, "'" + compiler.string() + "' --code_model=small -Ohs '" + source + "' -o '" + object.string() + "'",
          "kvcstm8.log");
    inputs.push_back({object.string(), RtReadFile(object)});
  }
  inputs.push_back({archive.string(), RtReadFile(archive)});
  const stm8link::LinkOutputs linked =
      stm8link::Link(inputs, stm8link::ParseMemoryMap(stm8link::DefaultMemoryMapText(), "default"), "bench");
  program.image = linked.image;
  // Local symbols stay out: different objects may use the same local name, and a local label
  // inside op() would make OpEnd() cut the function short.
  for (const stm8link::FinalSymbol& symbol : linked.symbols)
    if (symbol.binding != stm8link::kStbLocal) program.symbols[symbol.name] = symbol.value;
  program.hex = folder / (Stem(sources.front()) + ".hex");
  // The temporary stream closes at the end of the statement, so the file is written out before the
  // function returns.
  std::ofstream(program.hex) << linked.hex;
}

}  // namespace

// Lets callers use one C name for both compilers: "op" is looked up as "_op" in the peer's program
// and as "op" in ours.
uint32_t RtProgram::Address(const std::string& cName) const {
  const auto found = symbols.find(compiler == RtCompiler::kPeer ? "_" + cName : cName);
  if (found == symbols.end()) throw std::runtime_error("the program has no " + cName);
  return found->second;
}

// The strict comparison skips other names at op()'s own address. With no symbol above op() the end
// is UINT32_MAX, and all code from op() upwards counts as its own.
uint32_t RtProgram::OpEnd() const {
  const uint32_t op = Address("op");
  uint32_t end = UINT32_MAX;
  for (const auto& [name, address] : symbols)
    if (address > op) end = std::min(end, address);
  return end;
}

RtProgram RtBuildProgram(RtCompiler compiler, const std::vector<std::string>& sources,
                         const std::filesystem::path& folder) {
  RtProgram program;
  program.compiler = compiler;
  if (compiler == RtCompiler::kPeer)
    BuildPeer(sources, folder, program);
  else
    BuildOurs(sources, folder, program);
  program.core = std::make_shared<TdStandaloneCore>();
  for (const auto& [address, block] : program.image) program.core->Load(address, block);
  // Loaded last, so that no block of the image can replace the BREAK.
  program.core->Load(kReturn, std::vector<uint8_t>{0x8B});
  return program;
}

// Serves the peer's programs only: it looks up the link name "_main" and needs the codeEnd that
// BuildPeer reads. Of several names at one address the last in sort order is kept.
std::map<std::string, uint32_t> RtPeerRoutines(const RtProgram& program) {
  std::map<uint32_t, std::string> byAddress;
  for (const auto& [name, address] : program.symbols)
    if (address > program.symbols.at("_main") && address < program.codeEnd) byAddress[address] = name;
  std::map<std::string, uint32_t> sizes;
  for (auto it = byAddress.begin(); it != byAddress.end(); ++it) {
    auto next = std::next(it);
    // Each size runs to the next kept symbol, so any padding between two routines counts with the
    // first.
    sizes[it->second] = (next == byAddress.end() ? program.codeEnd : next->first) - it->first;
  }
  return sizes;
}

// Steps the core and sorts the cycles of each instruction by where the PC was before and after it.
// Memory is not reset between runs, and RtReadVariable can fetch op()'s results afterwards.
RtOpCycles RtRunOp(const RtProgram& program, const std::map<std::string, std::vector<uint8_t>>& variables) {
  TdStandaloneCore& core = *program.core;
  for (const auto& [name, bytes] : variables) core.Load(program.Address(name), bytes);
  const std::vector<uint8_t> stack{uint8_t(kReturn >> 8), uint8_t(kReturn)};
  // Forges the stack of a CALL: 0x15 at 0x17FE, 0x00 at 0x17FF, SP just below at 0x17FD.
  core.Load(0x17FE, stack);
  TdState& cpu = core.State();
  cpu.SetRegister(TdRegSP, 0x17FD, 16);
  const uint32_t op = program.Address("op"), end = program.OpEnd();
  const auto inOp = [op, end](uint32_t pc) { return pc >= op && pc < end; };
  cpu.SetPc(op);
  RtOpCycles cycles;
  // The address is tested before each step, so the BREAK at kReturn is never executed or counted.
  for (uint64_t steps = 0; cpu.GetPcValue() != kReturn; ++steps) {
    const uint32_t pc = cpu.GetPcValue();
    const uint64_t before = core.Record().cycles;
    if (steps == kProgramSteps || core.Step() != 0) throw std::runtime_error("op() did not return");
    const uint64_t spent = core.Record().cycles - before;
    cycles.total += spent;
    // A call out of op() counts with the routine it reaches; op()'s own return does not.
    const uint32_t next = cpu.GetPcValue();
    // If a CALL costs 4 cycles, its routine 20 and the routine's RET 4, all 28 go into both sums:
    // the CALL because it leaves op(), the rest because they start outside it. op()'s RET goes to
    // kReturn and adds to total alone. A jump out of op() counts as a call too.
    if (!inOp(pc) || (!inOp(next) && next != kReturn)) cycles.calls += spent;
  }
  return cycles;
}

// The bytes come in address order, which on this big-endian core puts the high byte first: a
// 32-bit 258 reads 00 00 01 02.
std::vector<uint8_t> RtReadVariable(const RtProgram& program, const std::string& cName, uint32_t bytes) {
  std::vector<uint8_t> value(bytes);
  program.core->State().Memory().Read(program.Address(cName), bytes, value.data(), true);
  return value;
}

std::shared_ptr<const std::vector<uint8_t>> RtReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(file),
                                                      std::istreambuf_iterator<char>());
}

// Sets SP and PC only; the other registers and the RAM keep what an earlier run left.
void RtStartAtReset(TdStandaloneCore& core) {
  TdState& cpu = core.State();
  uint8_t reset[4] = {};
  cpu.Memory().Read(0x8000, 4, reset, true);
  // 0x82 is the opcode of INT, which a 24-bit address follows. The bytes 82 00 80 80 start the
  // program at 0x8080.
  if (reset[0] != 0x82) throw std::runtime_error("no reset vector at 0x8000");
  cpu.SetRegister(TdRegSP, 0x17FF, 16);
  cpu.SetPc(uint32_t(reset[1]) << 16 | uint32_t(reset[2]) << 8 | reset[3]);
}

// Runs the start-up code and main on the program's shared core, and stops before op()'s first
// instruction.
uint32_t RtOpReturn(const RtProgram& program) {
  TdStandaloneCore& core = *program.core;
  TdState& cpu = core.State();
  RtStartAtReset(core);
  const uint32_t op = program.Address("op");
  for (uint64_t steps = 0; cpu.GetPcValue() != op; ++steps)
    if (steps == kProgramSteps || core.Step() != 0) throw std::runtime_error("the program did not reach op()");
  uint8_t back[2] = {};
  // SP points at the free byte below the last push, so the return address begins at SP + 1, high
  // byte first: 80 A5 gives 0x80A5. This relies on a CALL with its two-byte address; a CALLF
  // pushes three.
  cpu.Memory().Read(cpu.SP() + 1u, 2, back, true);
  return uint32_t(back[0]) << 8 | back[1];
}

std::vector<stm8link::ObjectFile> RtSmallLibraryMembers() {
  const std::string archive = std::string(KV_RT_DIR) + "/kvrt_small.a";
  return stm8link::ReadArchive(archive, RtReadFile(archive));
}

uint32_t RtTotalBytes(const std::map<std::string, uint32_t>& sizes) {
  uint32_t total = 0;
  for (const auto& [name, size] : sizes) total += size;
  return total;
}

// Searches outward from `routine` over the undefined symbols of the members that define each name.
// The size of a name is that of its whole member, all allocated sections together.
std::map<std::string, uint32_t> RtOurRoutines(const std::vector<stm8link::ObjectFile>& members,
                                              const std::string& routine) {
  std::set<std::string> seen;
  std::vector<std::string> pending{routine};
  std::map<std::string, uint32_t> sizes;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    // A name can be pending several times; only its first visit counts, which also ends cycles of
    // references.
    if (!seen.insert(name).second) continue;
    for (const stm8link::ObjectFile& member : members) {
      bool defines = false;
      for (const stm8link::Symbol& s : member.symbols) defines |= s.name == name && s.Defined();
      if (!defines) continue;
      for (const stm8link::Section& section : member.sections)
        if (section.Alloc()) sizes[name] += section.size;
      // Names of up to four characters, such as ?w0, are virtual registers and not code to follow.
      for (const stm8link::Symbol& s : member.symbols)
        if (!s.Defined() && !s.name.empty() && s.name[0] == '?' && s.name.size() > 4) pending.push_back(s.name);
    }
  }
  return sizes;
}
