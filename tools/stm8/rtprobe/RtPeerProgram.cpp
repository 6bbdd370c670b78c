// The peer compiler's programs for the benchmarks: compiled by sdcc in a folder, read back
// from its HEX and map files, and run on our core from op()'s call to its return.
#include "tools/stm8/rtprobe/RtPeerProgram.h"

#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/sim/IntelHex.h"
#include "tools/stm8link/ArchiveReader.h"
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

}  // namespace

// Compiles from inside `folder`, so sdcc leaves its outputs beside the source and they are found
// again by the source's stem: mul.c gives mul.ihx and mul.map. Copies of the returned program
// share one core through the shared_ptr.
RtPeerProgram RtCompilePeer(const std::string& source, const std::filesystem::path& folder) {
  const std::string stem = std::filesystem::path(source).stem().string();
  const std::string command =
      "cd '" + folder.string() + "' && sdcc -mstm8 --opt-code-size '" + source + "' > sdcc.log 2>&1";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("sdcc failed; see " + (folder / "sdcc.log").string());
  RtPeerProgram program;
  program.image = ReadIntelHex((folder / (stem + ".ihx")).string());
  std::ifstream map(folder / (stem + ".map"));
  // Matches a whole line: indentation, eight upper-case hex digits, a name and at most one more
  // word. A line "  00008080  _main  main" sets symbols["_main"] to 0x8080.
  const std::regex symbol(R"(^\s+([0-9A-F]{8})\s+(\S+)(\s+\S+)?\s*$)");
  const std::regex code(R"(^CODE\s+([0-9A-F]{8})\s+([0-9A-F]{8}))");
  for (std::string line; std::getline(map, line);) {
    std::smatch m;
    if (std::regex_match(line, m, symbol)) program.symbols[m[2]] = uint32_t(std::stoul(m[1], nullptr, 16));
    // The CODE line gives start and size, so 00008080 and 00000120 make codeEnd 0x81A0, the first
    // address past the area. Without such a line codeEnd stays 0 and RtPeerRoutines keeps no
    // symbol.
    if (std::regex_search(line, m, code))
      program.codeEnd = uint32_t(std::stoul(m[1], nullptr, 16) + std::stoul(m[2], nullptr, 16));
  }
  program.core = std::make_shared<TdStandaloneCore>();
  for (const auto& [address, block] : program.image) program.core->Load(address, block);
  // Loaded after the image, so the BREAK stands even if a block covers that address.
  program.core->Load(kReturn, std::vector<uint8_t>{0x8B});
  return program;
}

// Turning the map round sorts the symbols by address. Names that share an address become one
// entry, under the name that sorts last, so the same bytes are not counted twice.
std::map<std::string, uint32_t> RtPeerRoutines(const RtPeerProgram& program) {
  std::map<uint32_t, std::string> byAddress;
  for (const auto& [name, address] : program.symbols)
    if (address > program.symbols.at("_main") && address < program.codeEnd) byAddress[address] = name;
  std::map<std::string, uint32_t> sizes;
  for (auto it = byAddress.begin(); it != byAddress.end(); ++it) {
    auto next = std::next(it);
    // With routines at 0x8100 and 0x8130 and codeEnd 0x8150, the sizes are 0x30 and 0x20.
    sizes[it->second] = (next == byAddress.end() ? program.codeEnd : next->first) - it->first;
  }
  return sizes;
}

// The core keeps its memory and registers from run to run; only the given variables, the return
// address, SP and PC are set here. Names are link names, with the underscore, and an unknown one
// throws from at().
uint64_t RtRunPeer(const RtPeerProgram& program, const std::map<std::string, std::vector<uint8_t>>& variables) {
  TdStandaloneCore& core = *program.core;
  for (const auto& [name, bytes] : variables) core.Load(program.symbols.at(name), bytes);
  const std::vector<uint8_t> stack{uint8_t(kReturn >> 8), uint8_t(kReturn)};
  // Lays out the stack as a CALL would leave it: the return address 0x1500 at 0x17FE, high byte
  // first, and SP on the free byte below. op()'s RET then lands on the BREAK.
  core.Load(0x17FE, stack);
  TdState& cpu = core.State();
  cpu.SetRegister(TdRegSP, 0x17FD, 16);
  cpu.SetPc(program.symbols.at("_op"));
  const uint64_t before = core.Record().cycles;
  uint64_t executed = 0;
  core.Run(100000, executed);
  // Run can also end at its limit or elsewhere, so the PC tells whether op() came back.
  if (cpu.GetPcValue() != kReturn) throw std::runtime_error("the peer's op did not return");
  return core.Record().cycles - before;
}

std::vector<stm8link::ObjectFile> RtSmallLibraryMembers() {
  const std::string archive = std::string(KV_RT_DIR) + "/kvrt_small.a";
  std::ifstream file(archive, std::ios::binary);
  auto bytes = std::make_shared<const std::vector<uint8_t>>(std::istreambuf_iterator<char>(file),
                                                            std::istreambuf_iterator<char>());
  return stm8link::ReadArchive(archive, bytes);
}

uint32_t RtTotalBytes(const std::map<std::string, uint32_t>& sizes) {
  uint32_t total = 0;
  for (const auto& [name, size] : sizes) total += size;
  return total;
}

// Follows undefined symbols from member to member with a list of pending names. A name that no
// member defines gets no entry.
std::map<std::string, uint32_t> RtOurRoutines(const std::vector<stm8link::ObjectFile>& members,
                                              const std::string& routine) {
  std::set<std::string> seen;
  std::vector<std::string> pending{routine};
  std::map<std::string, uint32_t> sizes;
  while (!pending.empty()) {
    const std::string name = pending.back();
    pending.pop_back();
    // Routines that refer to each other would otherwise keep the loop going for good.
    if (!seen.insert(name).second) continue;
    for (const stm8link::ObjectFile& member : members) {
      bool defines = false;
      for (const stm8link::Symbol& s : member.symbols) defines |= s.name == name && s.Defined();
      if (!defines) continue;
      for (const stm8link::Section& section : member.sections)
        if (section.Alloc()) sizes[name] += section.size;
      // The length test leaves out short names such as ?l0 and ?b15, which are virtual registers;
      // ?fadd, with five characters, is followed.
      for (const stm8link::Symbol& s : member.symbols)
        if (!s.Defined() && !s.name.empty() && s.name[0] == '?' && s.name.size() > 4) pending.push_back(s.name);
    }
  }
  return sizes;
}
