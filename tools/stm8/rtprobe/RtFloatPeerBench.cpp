// The floating-point benchmark beside the peer compiler's library: each operation a C
// function compiled by the peer (sdcc -mstm8 --opt-code-size) and run on our core from its
// call to its return, loads and stores of the operands included, and our routine run by the
// bench from its call to its return with the operands in place; both over the same seeded
// operands, floats of moderate size with random mantissas (no special values); the peer's
// op() on sstm8 too, over the same operands. Bytes: our
// routine with the routines it goes on in, and the peer's library routines the program
// links; together each routine counts once.
#include "tools/stm8/rtprobe/RtFloatPeerBench.h"

#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatReference.h"
#include "tools/stm8/rtprobe/RtPeerProgram.h"
#include "tools/stm8/rtprobe/RtSstm8Peer.h"
#include "tools/stm8link/ObjectFile.h"

#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>

namespace {

enum class Kind { kBinary, kCompare, kFromLong, kToLong };

struct FloatOperation {
  const char* routine;
  Kind kind;
  const char* source;  // the peer's op(), over a, b and r
};

const FloatOperation kFloatOperations[] = {
    {"?fadd32_l0_l0_l1", Kind::kBinary, "float a, b, r;\nvoid op(void) { r = a + b; }\n"},
    {"?fsub32_l0_l0_l1", Kind::kBinary, "float a, b, r;\nvoid op(void) { r = a - b; }\n"},
    {"?fmul32_l0_l0_l1", Kind::kBinary, "float a, b, r;\nvoid op(void) { r = a * b; }\n"},
    {"?fdiv32_l0_l0_l1", Kind::kBinary, "float a, b, r;\nvoid op(void) { r = a / b; }\n"},
    {"?fcmplt32_c_l0_l1", Kind::kCompare, "float a, b; char r;\nvoid op(void) { r = a < b; }\n"},
    {"?fcmpeq32_c_l0_l1", Kind::kCompare, "float a, b; char r;\nvoid op(void) { r = a == b; }\n"},
    {"?fcastf32s32_l0_l0", Kind::kFromLong, "long a; float r;\nvoid op(void) { r = a; }\n"},
    {"?fcasts32f32_l0_l0", Kind::kToLong, "float a; long r;\nvoid op(void) { r = a; }\n"},
};

constexpr int32_t kFloatInputs = 2000;

// A float of magnitude 2^-27 to 2^27, either sign.
bool HasSecond(Kind kind) { return kind == Kind::kBinary || kind == Kind::kCompare; }

uint32_t Moderate(std::mt19937_64& random) {
  return (uint32_t(random()) & 0x807FFFFF) | uint32_t(100 + random() % 55) << 23;
}

std::vector<uint8_t> BigEndian(uint32_t value) {
  return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

}  // namespace

void RtFloatPeerBench(std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rtprobe-bench";
  std::filesystem::create_directories(folder);
  RtBench bench(RtBench::Library::kSmall);
  const std::vector<stm8link::ObjectFile> members = RtSmallLibraryMembers();
  out << std::left << std::setw(20) << "float routine" << std::right << std::setw(8) << "bytes" << std::setw(10)
      << "cycles" << "   " << std::left << std::setw(12) << "peer" << std::right << std::setw(8) << "bytes"
      << std::setw(10) << "cycles" << std::setw(10) << "sstm8" << "\n";
  std::map<std::string, uint32_t> ourAll, peerAll;
  for (const FloatOperation& operation : kFloatOperations) {
    std::ofstream(folder / "fop.c") << operation.source << "void main(void) { op(); }\n";
    const RtPeerProgram peer = RtCompilePeer("fop.c", folder);
    std::mt19937_64 random(42);
    const RtContract& contract = *RtFindContract(operation.routine);
    uint64_t ours = 0, theirs = 0;
    std::vector<std::pair<uint32_t, uint32_t>> inputs;
    for (int32_t i = 0; i < kFloatInputs; ++i) {
      uint32_t a = Moderate(random), b = Moderate(random);
      if (operation.kind == Kind::kCompare && i % 4 == 0) b = a;
      if (operation.kind == Kind::kFromLong) a = uint32_t(random() >> (random() % 33));
      if (operation.kind == Kind::kToLong) a = (a & 0x807FFFFF) | uint32_t(127 + random() % 31) << 23;
      std::map<std::string, std::vector<uint8_t>> variables{{"_a", BigEndian(a)}};
      if (HasSecond(operation.kind)) variables["_b"] = BigEndian(b);
      theirs += RtRunPeer(peer, variables);
      inputs.push_back({a, b});
      RtState in;
      in.SetLong(0, a);
      in.SetLong(1, b);
      const RtRun run = bench.Call(contract, false, in, {});
      std::vector<std::string> faults = run.faults;
      for (const std::string& difference : RtCompare(RtFloatReference(operation.routine, in, {}), run.out))
        faults.push_back(difference);
      if (!faults.empty())
        throw std::runtime_error(std::string(operation.routine) + " failed in the benchmark: " + faults[0]);
      ours += run.cycles;
    }
    const std::map<std::string, uint32_t> ourRoutines = RtOurRoutines(members, operation.routine);
    const std::map<std::string, uint32_t> peerRoutines = RtPeerRoutines(peer);
    ourAll.insert(ourRoutines.begin(), ourRoutines.end());
    peerAll.insert(peerRoutines.begin(), peerRoutines.end());
    out << std::left << std::setw(20) << operation.routine << std::right << std::setw(8) << RtTotalBytes(ourRoutines)
        << std::setw(10) << ours / kFloatInputs << "   " << std::left << std::setw(12) << "(library)" << std::right
        << std::setw(8) << RtTotalBytes(peerRoutines) << std::setw(10) << theirs / kFloatInputs << std::setw(10)
        << RtSstm8MeanCycles(operation.source, inputs, HasSecond(operation.kind), "unsigned long", folder) << "\n";
  }
  out << "float bytes together: " << RtTotalBytes(ourAll) << " against " << RtTotalBytes(peerAll) << "\n";
}
