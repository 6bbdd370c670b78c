// The benchmark beside the peer compiler's library: each operation is a C function
// `r = a op b` compiled by the peer (sdcc -mstm8 --opt-code-size) and run on our core from
// its call to its return, loads and stores of the operands included, and our routine run by
// the bench from its call to its return; both over the same seeded operands, the peer's op()
// on sstm8 too. Bytes are the routine's code with the routines it goes on in, and the peer's
// library routine.
#include "tools/stm8/rtprobe/RtPeerBench.h"

#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatPeerBench.h"
#include "tools/stm8/rtprobe/RtPeerProgram.h"
#include "tools/stm8/rtprobe/RtReference.h"
#include "tools/stm8/rtprobe/RtSstm8Peer.h"
#include "tools/stm8/rtprobe/RtStartupBench.h"
#include "tools/stm8link/ObjectFile.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <random>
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

uint32_t WidthOf(const std::string& type) { return type == "signed char" ? 8 : type == "int" ? 16 : 32; }

// The unsigned C type of a width, for storing bit patterns into the peer's operands.
const char* PatternType(uint32_t width) {
  return width == 8 ? "unsigned char" : width == 16 ? "unsigned int" : "unsigned long";
}

// Runs the peer's op() once on a and b; answers its cycles.
uint64_t RunPeer(const RtPeerProgram& program, uint32_t width, uint64_t a, uint64_t b) {
  const uint32_t bytes = width / 8;
  std::vector<uint8_t> va(bytes), vb(bytes);
  for (uint32_t i = 0; i < bytes; ++i) {
    va[i] = uint8_t(a >> (8 * (bytes - 1 - i)));
    vb[i] = uint8_t(b >> (8 * (bytes - 1 - i)));
  }
  return RtRunPeer(program, {{"_a", va}, {"_b", vb}});
}

}  // namespace

int RtPeerBench(std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rtprobe-bench";
  std::filesystem::create_directories(folder);
  RtBench bench(RtBench::Library::kSmall);
  const std::vector<stm8link::ObjectFile> members = RtSmallLibraryMembers();
  out << std::left << std::setw(20) << "routine" << std::right << std::setw(8) << "bytes" << std::setw(10) << "cycles"
      << "   " << std::left << std::setw(12) << "peer" << std::right << std::setw(8) << "bytes" << std::setw(10)
      << "cycles" << std::setw(10) << "sstm8" << "\n";
  // Together each routine counts once, however many operations reach it.
  std::map<std::string, uint32_t> ourAll, peerAll;
  for (const Operation& operation : kOperations) {
    const std::string source = std::string(operation.type) + " a, b, r;\nvoid op(void) { r = a " + operation.op +
                               " b; }\n";
    std::ofstream(folder / "op.c") << source << "void main(void) { op(); }\n";
    const RtPeerProgram peer = RtCompilePeer("op.c", folder);
    const uint32_t width = WidthOf(operation.type);
    std::mt19937_64 random(42);
    const RtContract& contract = *RtFindContract(operation.routine);
    uint64_t ours = 0, theirs = 0;
    std::vector<std::pair<uint32_t, uint32_t>> inputs;
    for (int32_t i = 0; i < kInputs; ++i) {
      const uint64_t mask = (uint64_t(1) << width) - 1;
      const uint64_t a = random() & mask;
      uint64_t b = random() & mask;
      if (operation.op != '*') b = (b >> (random() % width)) | 1;  // divisors of every size, none 0
      theirs += RunPeer(peer, width, a, b);
      inputs.push_back({uint32_t(a), uint32_t(b)});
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
    const std::map<std::string, uint32_t> ourRoutines = RtOurRoutines(members, operation.routine);
    const std::map<std::string, uint32_t> peerRoutines = RtPeerRoutines(peer);
    ourAll.insert(ourRoutines.begin(), ourRoutines.end());
    peerAll.insert(peerRoutines.begin(), peerRoutines.end());
    const uint32_t size = RtTotalBytes(ourRoutines);
    const uint32_t peerSize = peerRoutines.count(operation.peer) ? RtTotalBytes(peerRoutines) : 0;
    out << std::left << std::setw(20) << operation.routine << std::right << std::setw(8) << size << std::setw(10)
        << ours / kInputs << "   " << std::left << std::setw(12) << (peerSize ? operation.peer : "(inline)")
        << std::right << std::setw(8) << peerSize << std::setw(10) << theirs / kInputs << std::setw(10)
        << RtSstm8MeanCycles(source, inputs, true, PatternType(width), folder) << "\n";
  }
  out << "bytes together: " << RtTotalBytes(ourAll) << " against " << RtTotalBytes(peerAll) << "\n";
  RtFloatPeerBench(out);
  return RtStartupBench(out);
}
