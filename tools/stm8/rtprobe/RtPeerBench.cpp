// The benchmark beside the peer compiler's library: each operation is a C function
// `r = a op b` compiled by the peer (sdcc -mstm8 --opt-code-size) and run on our core from
// its call to its return, loads and stores of the operands included, and our routine run by
// the bench from its call to its return; both over the same seeded operands. Bytes are the
// routine's code with the routines it goes on in, and the peer's library routine.
#include "tools/stm8/rtprobe/RtPeerBench.h"

#include "tools/sim/IntelHex.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtReference.h"
#include "tools/stm8link/ArchiveReader.h"

#include "driver/sim/core/TdStandaloneCore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <sstream>

namespace {

struct Operation {
  const char* routine;  // ours
  const char* type;     // the C type of a, b and r
  char op;
  const char* peer;     // the peer's library routine
};

const Operation kOperations[] = {
    {"?sdiv8_xl_a_b0", "signed char", '/', "__divschar"}, {"?smod8_a_b0_a", "signed char", '%', "__modschar"},
    {"?mul16_x_x_w0", "int", '*', "__mulint"},           {"?sdiv16_x_x_y", "int", '/', "__divsint"},
    {"?smod16_y_x_y", "int", '%', "__modsint"},           {"?mul32_l0_l0_l1", "long", '*', "__mullong"},
    {"?udiv32_l0_l0_l1", "unsigned long", '/', "__divulong"}, {"?sdiv32_l0_l0_l1", "long", '/', "__divslong"},
    {"?umod32_l1_l0_l1", "unsigned long", '%', "__modulong"}, {"?smod32_l1_l0_l1", "long", '%', "__modslong"},
};

constexpr int32_t kInputs = 2000;
constexpr uint32_t kReturn = 0x1500;

uint32_t WidthOf(const std::string& type) { return type == "signed char" ? 8 : type == "int" ? 16 : 32; }

// The peer's program: its image, and the addresses and sizes of its symbols.
struct PeerProgram {
  std::map<uint32_t, std::vector<uint8_t>> image;
  std::map<std::string, uint32_t> symbols;
  uint32_t codeEnd = 0;
};

PeerProgram CompilePeer(const Operation& operation, const std::filesystem::path& folder) {
  const std::filesystem::path source = folder / "op.c";
  std::ofstream(source) << operation.type << " a, b, r;\nvoid op(void) { r = a " << operation.op
                        << " b; }\nvoid main(void) { op(); }\n";
  const std::string command = "cd '" + folder.string() + "' && sdcc -mstm8 --opt-code-size op.c > sdcc.log 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("sdcc failed; see " + (folder / "sdcc.log").string());
  PeerProgram program;
  program.image = ReadIntelHex((folder / "op.ihx").string());
  std::ifstream map(folder / "op.map");
  const std::regex symbol(R"(^\s+([0-9A-F]{8})\s+(\S+)(\s+\S+)?\s*$)");
  const std::regex code(R"(^CODE\s+([0-9A-F]{8})\s+([0-9A-F]{8}))");
  for (std::string line; std::getline(map, line);) {
    std::smatch m;
    if (std::regex_match(line, m, symbol)) program.symbols[m[2]] = uint32_t(std::stoul(m[1], nullptr, 16));
    if (std::regex_search(line, m, code))
      program.codeEnd = uint32_t(std::stoul(m[1], nullptr, 16) + std::stoul(m[2], nullptr, 16));
  }
  return program;
}

// The peer's library routines the program holds (all after main) with their sizes, each up
// to the next symbol or the end of the code.
std::map<std::string, uint32_t> PeerRoutines(const PeerProgram& program) {
  std::map<uint32_t, std::string> byAddress;
  for (const auto& [name, address] : program.symbols)
    if (address > program.symbols.at("_main") && address < program.codeEnd) byAddress[address] = name;
  std::map<std::string, uint32_t> sizes;
  for (auto it = byAddress.begin(); it != byAddress.end(); ++it) {
    auto next = std::next(it);
    sizes[it->second] = (next == byAddress.end() ? program.codeEnd : next->first) - it->first;
  }
  return sizes;
}

// Our routine and the library's routines it reaches, with their code bytes.
std::map<std::string, uint32_t> OurRoutines(const std::vector<stm8link::ObjectFile>& members,
                                            const std::string& routine) {
  std::set<std::string> seen;
  std::vector<std::string> pending{routine};
  std::map<std::string, uint32_t> sizes;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    if (!seen.insert(name).second) continue;
    for (const stm8link::ObjectFile& member : members) {
      bool defines = false;
      for (const stm8link::Symbol& s : member.symbols) defines |= s.name == name && s.Defined();
      if (!defines) continue;
      for (const stm8link::Section& section : member.sections)
        if (section.Alloc()) sizes[name] += section.size;
      for (const stm8link::Symbol& s : member.symbols)
        if (!s.Defined() && !s.name.empty() && s.name[0] == '?' && s.name.size() > 4) pending.push_back(s.name);
    }
  }
  return sizes;
}

uint32_t Total(const std::map<std::string, uint32_t>& sizes) {
  uint32_t total = 0;
  for (const auto& [name, size] : sizes) total += size;
  return total;
}

// Runs the peer's op() once on a and b; answers its cycles.
uint64_t RunPeer(TdStandaloneCore& core, const PeerProgram& program, uint32_t width, uint64_t a, uint64_t b) {
  const uint32_t bytes = width / 8;
  std::vector<uint8_t> va(bytes), vb(bytes);
  for (uint32_t i = 0; i < bytes; ++i) {
    va[i] = uint8_t(a >> (8 * (bytes - 1 - i)));
    vb[i] = uint8_t(b >> (8 * (bytes - 1 - i)));
  }
  core.Load(program.symbols.at("_a"), va);
  core.Load(program.symbols.at("_b"), vb);
  const std::vector<uint8_t> stack{uint8_t(kReturn >> 8), uint8_t(kReturn)};
  core.Load(0x17FE, stack);
  TdState& cpu = core.State();
  cpu.SetRegister(TdRegSP, 0x17FD, 16);
  cpu.SetPc(program.symbols.at("_op"));
  const uint64_t before = core.Record().cycles;
  uint64_t executed = 0;
  core.Run(100000, executed);
  if (cpu.GetPcValue() != kReturn) throw std::runtime_error("the peer's op did not return");
  return core.Record().cycles - before;
}

}  // namespace

int RtPeerBench(std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rtprobe-bench";
  std::filesystem::create_directories(folder);
  RtBench bench(RtBench::Library::kSmall);
  const std::string archive = std::string(KV_RT_DIR) + "/kvrt_small.a";
  std::ifstream file(archive, std::ios::binary);
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(file),
                                                            std::istreambuf_iterator<char>());
  const std::vector<stm8link::ObjectFile> members = stm8link::ReadArchive(archive, bytes);
  out << std::left << std::setw(20) << "routine" << std::right << std::setw(8) << "bytes" << std::setw(10) << "cycles"
      << "   " << std::left << std::setw(12) << "peer" << std::right << std::setw(8) << "bytes" << std::setw(10)
      << "cycles" << "\n";
  // Together each routine counts once, however many operations reach it.
  std::map<std::string, uint32_t> ourAll, peerAll;
  for (const Operation& operation : kOperations) {
    const PeerProgram peer = CompilePeer(operation, folder);
    TdStandaloneCore core;
    for (const auto& [address, block] : peer.image) core.Load(address, block);
    core.Load(kReturn, std::vector<uint8_t>{0x8B});
    const uint32_t width = WidthOf(operation.type);
    std::mt19937_64 random(42);
    const RtContract& contract = *RtFindContract(operation.routine);
    uint64_t ours = 0, theirs = 0;
    for (int32_t i = 0; i < kInputs; ++i) {
      const uint64_t mask = (uint64_t(1) << width) - 1;
      const uint64_t a = random() & mask;
      uint64_t b = random() & mask;
      if (operation.op != '*') b = (b >> (random() % width)) | 1;  // divisors of every size, none 0
      theirs += RunPeer(core, peer, width, a, b);
      RtState in;
      if (width == 8) {
        in.a = uint8_t(operation.op == '/' ? a : b);
        in.vregs[0] = uint8_t(operation.op == '/' ? b : a);
      } else if (width == 16) {
        in.x = uint16_t(a);
        in.y = uint16_t(b);
        in.SetWord(0, uint16_t(b));
      } else {
        in.SetLong(0, uint32_t(a));
        in.SetLong(1, uint32_t(b));
      }
      const RtRun run = bench.Call(contract, false, in, {});
      if (!run.faults.empty() || !RtCompare(RtReference(operation.routine, in, {}), run.out).empty())
        throw std::runtime_error(std::string(operation.routine) + " failed in the benchmark");
      ours += run.cycles;
    }
    const std::map<std::string, uint32_t> ourRoutines = OurRoutines(members, operation.routine);
    const std::map<std::string, uint32_t> peerRoutines = PeerRoutines(peer);
    ourAll.insert(ourRoutines.begin(), ourRoutines.end());
    peerAll.insert(peerRoutines.begin(), peerRoutines.end());
    const uint32_t size = Total(ourRoutines);
    const uint32_t peerSize = peerRoutines.count(operation.peer) ? Total(peerRoutines) : 0;
    out << std::left << std::setw(20) << operation.routine << std::right << std::setw(8) << size << std::setw(10)
        << ours / kInputs << "   " << std::left << std::setw(12) << (peerSize ? operation.peer : "(inline)")
        << std::right << std::setw(8) << peerSize << std::setw(10) << theirs / kInputs << "\n";
  }
  out << "bytes together: " << Total(ourAll) << " against " << Total(peerAll) << "\n";
  return 0;
}
