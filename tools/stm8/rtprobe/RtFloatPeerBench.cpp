// The floating-point benchmark beside the peer compiler's library, measured as the integer
// one is: each operation a C statement in op() compiled by both compilers, the routine alone
// (ours called by the bench, the peer's the calls its op() makes) and the statement on our
// core and on sstm8, over the same seeded operands, floats of moderate size with random
// mantissas (no special values). Our op()'s result is checked against the host's; the
// peer's library need not round as IEEE arithmetic does. Bytes: our routine with the routines
// it goes on in, and the peer's library routines the program links; together each routine
// counts once.
#include "tools/stm8/rtprobe/RtFloatPeerBench.h"

#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatReference.h"
#include "tools/stm8/rtprobe/RtProgram.h"
#include "tools/stm8/rtprobe/RtSstm8Run.h"
#include "tools/stm8/rtprobe/RtStatement.h"
#include "tools/stm8link/ObjectFile.h"

#include <filesystem>
#include <map>
#include <random>
#include <stdexcept>

namespace {

enum class Kind { kBinary, kCompare, kFromLong, kToLong };

struct FloatOperation {
  const char* routine;
  Kind kind;
  const char* name;
  const char* source;  // op(), over a, b and r
};

const FloatOperation kFloatOperations[] = {
    {"?fadd32_l0_l0_l1", Kind::kBinary, "float +", "float a, b, r;\nvoid op(void) { r = a + b; }\n"},
    {"?fsub32_l0_l0_l1", Kind::kBinary, "float -", "float a, b, r;\nvoid op(void) { r = a - b; }\n"},
    {"?fmul32_l0_l0_l1", Kind::kBinary, "float *", "float a, b, r;\nvoid op(void) { r = a * b; }\n"},
    {"?fdiv32_l0_l0_l1", Kind::kBinary, "float /", "float a, b, r;\nvoid op(void) { r = a / b; }\n"},
    {"?fcmplt32_c_l0_l1", Kind::kCompare, "float <", "float a, b; char r;\nvoid op(void) { r = a < b; }\n"},
    {"?fcmpeq32_c_l0_l1", Kind::kCompare, "float ==", "float a, b; char r;\nvoid op(void) { r = a == b; }\n"},
    {"?fcastf32s32_l0_l0", Kind::kFromLong, "long to float", "long a; float r;\nvoid op(void) { r = a; }\n"},
    {"?fcasts32f32_l0_l0", Kind::kToLong, "float to long", "float a; long r;\nvoid op(void) { r = a; }\n"},
};

constexpr int32_t kFloatInputs = 2000;

bool HasSecond(Kind kind) { return kind == Kind::kBinary || kind == Kind::kCompare; }

// A float of magnitude 2^-27 to 2^27, either sign.
uint32_t Moderate(std::mt19937_64& random) {
  return (uint32_t(random()) & 0x807FFFFF) | uint32_t(100 + random() % 55) << 23;
}

std::vector<uint8_t> BigEndian(uint32_t value) {
  return {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

// Our op()'s r against `want`: the bits of the float or long, or the truth of a compare.
void CheckOurs(const RtProgram& program, const FloatOperation& operation, uint32_t want) {
  uint32_t r = 0;
  for (uint8_t byte : RtReadVariable(program, "r", operation.kind == Kind::kCompare ? 1 : 4)) r = r << 8 | byte;
  if (r != want) throw std::runtime_error(std::string("our ") + operation.name + " gave the wrong result in the benchmark");
}

}  // namespace

void RtFloatPeerBench(std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rtprobe-bench";
  RtBench bench(RtBench::Library::kSmall);
  const std::vector<stm8link::ObjectFile> members = RtSmallLibraryMembers();
  out << "\n";
  RtPrintHeader(out, "float operation");
  std::map<std::string, uint32_t> ourAll, peerAll;
  for (const FloatOperation& operation : kFloatOperations) {
    std::mt19937_64 random(42);
    std::vector<std::pair<uint32_t, uint32_t>> inputs;
    for (int32_t i = 0; i < kFloatInputs; ++i) {
      uint32_t a = Moderate(random), b = Moderate(random);
      if (operation.kind == Kind::kCompare && i % 4 == 0) b = a;
      if (operation.kind == Kind::kFromLong) a = uint32_t(random() >> (random() % 33));
      if (operation.kind == Kind::kToLong) a = (a & 0x807FFFFF) | uint32_t(127 + random() % 31) << 23;
      inputs.push_back({a, b});
    }
    RtStatement statement = RtBuildStatement(
        operation.source,
        RtTableMain(operation.kind == Kind::kFromLong ? "long" : "float", inputs, HasSecond(operation.kind),
                    "unsigned long"),
        folder);
    const RtContract& contract = *RtFindContract(operation.routine);
    uint64_t alone = 0;
    for (const auto& [a, b] : inputs) {
      std::map<std::string, std::vector<uint8_t>> variables{{"a", BigEndian(a)}};
      if (HasSecond(operation.kind)) variables["b"] = BigEndian(b);
      RtRunStatement(statement, variables);
      RtState in;
      in.SetLong(0, a);
      in.SetLong(1, b);
      const RtExpectation expected = RtFloatReference(operation.routine, in, {});
      const float x = RtFloatValue(a), y = RtFloatValue(b);
      const bool truth = operation.routine == std::string("?fcmpeq32_c_l0_l1") ? x == y : x < y;
      CheckOurs(statement.ours, operation, operation.kind == Kind::kCompare ? truth : expected.expected.Long(0));
      const RtRun run = bench.Call(contract, false, in, {});
      std::vector<std::string> faults = run.faults;
      for (const std::string& difference : RtCompare(expected, run.out)) faults.push_back(difference);
      if (!faults.empty())
        throw std::runtime_error(std::string(operation.routine) + " failed in the benchmark: " + faults[0]);
      alone += run.cycles;
    }
    const std::map<std::string, uint32_t> ourRoutines = RtOurRoutines(members, operation.routine);
    const std::map<std::string, uint32_t> peerRoutines = RtPeerRoutines(statement.peer);
    ourAll.insert(ourRoutines.begin(), ourRoutines.end());
    peerAll.insert(peerRoutines.begin(), peerRoutines.end());
    RtRow row;
    row.operation = operation.name;
    row.routine = operation.routine;
    row.bytes = RtTotalBytes(ourRoutines);
    row.alone = alone / kFloatInputs;
    row.peerRoutine = "(library)";
    row.peerBytes = RtTotalBytes(peerRoutines);
    RtStatementColumns(row, statement, folder);
    RtPrintRow(out, row);
  }
  out << "float bytes together: " << RtTotalBytes(ourAll) << " against " << RtTotalBytes(peerAll) << "\n";
}
