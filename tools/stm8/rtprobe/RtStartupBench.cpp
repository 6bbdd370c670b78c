// The start-up's and memcpy's benchmark beside the peer compiler's: a program with 16 bytes of
// initialised and 16 of zeroed data run from reset to main on our core, linked from our
// start-up (main assembled by asmprobe) and compiled by the peer (sdcc -mstm8
// --opt-code-size); and memcpy of 16 and 256 bytes, ours called by the bench, the peer's from
// a C function that calls it. Bytes: our start-up's code (the vector table apart) and the
// peer's reset entry, initialisation and its end (HOME, GSINIT, GSFINAL); memcpy with the
// routines it reaches.
#include "tools/stm8/rtprobe/RtStartupBench.h"

#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtProgram.h"
#include "tools/stm8link/ArchiveReader.h"
#include "tools/stm8link/Linker.h"
#include "tools/stm8link/ObjectFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <stdexcept>

namespace {

constexpr uint64_t kStepLimit = 1'000'000;

void Run(const std::string& command, const std::filesystem::path& log) {
  if (std::system((command + " > '" + log.string() + "' 2>&1").c_str()) != 0)
    throw std::runtime_error("failed: " + command + "; see " + log.string());
}

// Cycles from reset to the BREAK at main: from where the INT at 0x8000 leads.
uint64_t FromReset(const std::map<uint32_t, std::vector<uint8_t>>& image) {
  TdStandaloneCore core;
  for (const auto& [address, bytes] : image) core.Load(address, bytes);
  RtStartAtReset(core);
  const uint64_t before = core.Record().cycles;
  for (uint64_t steps = 0; steps < kStepLimit; ++steps)
    if (core.Step() != 0) return core.Record().cycles - before;
  throw std::runtime_error("the start-up did not reach main");
}

void Row(std::ostream& out, const std::string& what, uint32_t bytes, uint64_t cycles, uint32_t peerBytes,
         uint64_t peerCycles) {
  out << std::left << std::setw(20) << what << std::right << std::setw(8) << bytes << std::setw(10) << cycles
      << "   " << std::left << std::setw(12) << "sdcc" << std::right << std::setw(8) << peerBytes << std::setw(10)
      << peerCycles << "\n";
}

}  // namespace

int RtStartupBench(std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rtprobe-startup";
  std::filesystem::create_directories(folder);
  const std::filesystem::path runtime = KV_RT_DIR;
  const std::filesystem::path asmprobe = runtime / ".." / ".." / "bin" / "asmprobe";

  // Ours: the start-up object, the program's data and a main that stops.
  std::ofstream(folder / "main.s") << "        MODULE  ?main\n        PUBLIC  main\n"
                                      "        SECTION .near.data:DATA:NOROOT(0)\n"
                                      "        DC8     1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16\n"
                                      "        SECTION .near.bss:DATA:NOROOT(0)\n        DS8     16\n"
                                      "        SECTION .near_func.text:CODE:NOROOT(0)\nmain:   DC8     0x8B\n"
                                      "        END\n";
  Run("'" + asmprobe.string() + "' --source --elf -o '" + (folder / "main.o").string() + "' '" +
          (folder / "main.s").string() + "'",
      folder / "asmprobe.log");
  const std::filesystem::path startup = runtime / "startup_small.o", archive = runtime / "kvrt_small.a";
  const stm8link::LinkOutputs linked =
      stm8link::Link({{startup.string(), RtReadFile(startup)}, {(folder / "main.o").string(), RtReadFile(folder / "main.o")},
                      {archive.string(), RtReadFile(archive)}},
                     stm8link::ParseMemoryMap(stm8link::DefaultMemoryMapText(), "default"), "startup");
  // The start-up's code is its object's one code section.
  uint32_t ourBytes = 0;
  const std::shared_ptr<const std::vector<uint8_t>> startupBytes = RtReadFile(startup);
  for (const stm8link::Section& section : stm8link::ReadObject(startup.string(), startupBytes, *startupBytes).sections)
    if (section.Alloc() && section.name == ".near_func.text") ourBytes += section.size;
  const uint64_t ourCycles = FromReset(linked.image);

  // The peer's.
  std::ofstream(folder / "startup.c") << "unsigned char d[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};\n"
                                         "unsigned char z[16];\nvoid main(void) { __asm__(\"break\"); }\n";
  const RtProgram peer = RtBuildProgram(RtCompiler::kPeer, {"startup.c"}, folder);
  // The peer's start-up: its reset entry, the initialisation and its end.
  const uint32_t peerBytes = peer.symbols.at("l_HOME") + peer.symbols.at("l_GSINIT") + peer.symbols.at("l_GSFINAL");
  const uint64_t peerCycles = FromReset(peer.image);


  out << "\n" << std::left << std::setw(20) << "start-up" << std::right << std::setw(8) << "bytes" << std::setw(10)
      << "cycles" << "\n";
  Row(out, "__program_start", ourBytes, ourCycles, peerBytes, peerCycles);

  // memcpy: ours through the bench, the peer's through a C caller.
  std::ofstream(folder / "copy.c") << "#include <string.h>\nunsigned char s[256], t[256];\nsize_t n;\n"
                                      "void op(void) { memcpy(t, s, n); }\nvoid main(void) { op(); }\n";
  const RtProgram copy = RtBuildProgram(RtCompiler::kPeer, {"copy.c"}, folder);
  const std::map<std::string, uint32_t> peerRoutines = RtPeerRoutines(copy);
  const auto found = peerRoutines.find("_memcpy");
  const uint32_t peerCopyBytes = found == peerRoutines.end() ? 0 : found->second;
  RtBench bench(RtBench::Library::kSmall);
  RtContract contract;
  contract.name = "memcpy";
  contract.defined = ~RtRegisters(0);
  contract.writesMemory = contract.readsMemory = true;
  contract.keepsH = false;
  contract.depth[0] = contract.depth[1] = 64;
  const std::shared_ptr<const std::vector<uint8_t>> library = RtReadFile(archive);
  uint32_t ours = 0;
  for (const auto& [name, size] : RtOurRoutines(stm8link::ReadArchive(archive.string(), library), "memcpy"))
    ours += size;
  for (uint16_t count : {uint16_t(16), uint16_t(256)}) {
    RtState in;
    in.x = 0x900;
    in.y = 0x400;
    in.SetWord(0, count);
    RtSetup setup;
    setup.writable = {{0x900, 0x900u + count}};
    const RtRun run = bench.Call(contract, false, in, {}, setup);
    if (!run.faults.empty()) throw std::runtime_error("memcpy failed in the benchmark");
    const uint64_t peerRun = RtRunOp(copy, {{"n", {uint8_t(count >> 8), uint8_t(count)}}}).total;
    Row(out, "memcpy " + std::to_string(count), ours, run.cycles, peerCopyBytes, peerRun);
  }
  return 0;
}
