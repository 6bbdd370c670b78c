// The benchmark beside the peer compiler: each operation is the C statement `r = a op b` in
// a function op(), compiled by the peer (sdcc -mstm8 --opt-code-size) and by ours (kvcstm8
// -Ohs, small code model) into a program whose main calls op() once per input. Both run
// over the same seeded operands, in the same ways:
// - the routine alone, from its call to its return (the call and the return included): ours
//   called by the bench, the peer's the calls its op() makes, counted on our core;
// - the statement, op() from its first instruction to its return: both programs on our core
//   (with the part spent in the calls op() makes, which for ours may be other routines than
//   the one the row names) and on sstm8.
// Bytes are the routine's code with the routines it goes on in, and the peer's library
// routines its program links.
#include "tools/stm8/rtprobe/RtPeerBench.h"

#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatPeerBench.h"
#include "tools/stm8/rtprobe/RtProgram.h"
#include "tools/stm8/rtprobe/RtReference.h"
#include "tools/stm8/rtprobe/RtSstm8Run.h"
#include "tools/stm8/rtprobe/RtStatement.h"
#include "tools/stm8/rtprobe/RtStartupBench.h"
#include "tools/stm8link/ObjectFile.h"

#include <filesystem>
#include <map>
#include <random>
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

// The unsigned C type of a width, for storing bit patterns into the operands.
const char* PatternType(uint32_t width) {
  return width == 8 ? "unsigned char" : width == 16 ? "unsigned int" : "unsigned long";
}

std::vector<uint8_t> BigEndianBytes(uint64_t value, uint32_t width) {
  std::vector<uint8_t> bytes(width / 8);
  for (uint32_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(value >> (8 * (bytes.size() - 1 - i)));
  return bytes;
}

// What C gives for r = a op b (b is never 0), as the bit pattern of r.
uint64_t CResult(const Operation& operation, uint64_t a, uint64_t b) {
  const uint32_t width = WidthOf(operation.type);
  const uint64_t mask = (uint64_t(1) << width) - 1;
  if (operation.op == '*') return (a * b) & mask;
  if (std::string(operation.type) == "unsigned long") return (operation.op == '/' ? a / b : a % b) & mask;
  const auto value = [width](uint64_t bits) { return int64_t(bits << (64 - width)) >> (64 - width); };
  const int64_t x = value(a), y = value(b);
  return uint64_t(operation.op == '/' ? x / y : x % y) & mask;
}

uint64_t FromBigEndian(const std::vector<uint8_t>& bytes) {
  uint64_t value = 0;
  for (uint8_t byte : bytes) value = value << 8 | byte;
  return value;
}

// Our routine called by the bench on the inputs as the routine takes them.
uint64_t RoutineCycles(RtBench& bench, const Operation& operation, uint64_t a, uint64_t b) {
  const uint32_t width = WidthOf(operation.type);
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
  const RtRun run = bench.Call(*RtFindContract(operation.routine), false, in, {});
  if (!run.faults.empty() || !RtCompare(RtReference(operation.routine, in, {}), run.out).empty())
    throw std::runtime_error(std::string(operation.routine) + " failed in the benchmark");
  return run.cycles;
}

// Checks r as the side's op() left it.
void CheckSide(const RtProgram& program, const Operation& operation, uint64_t a, uint64_t b) {
  const uint32_t width = WidthOf(operation.type);
  const uint64_t r = FromBigEndian(RtReadVariable(program, "r", width / 8));
  if (r == CResult(operation, a, b)) return;
  std::ostringstream text;
  text << (program.compiler == RtCompiler::kPeer ? "the peer's" : "our") << " " << operation.type << " " << std::hex
       << "0x" << a << " " << operation.op << " 0x" << b << " gave 0x" << r;
  throw std::runtime_error(text.str());
}

}  // namespace

int RtPeerBench(std::ostream& out) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "rtprobe-bench";
  RtBench bench(RtBench::Library::kSmall);
  const std::vector<stm8link::ObjectFile> members = RtSmallLibraryMembers();
  out << "mean cycles over " << kInputs << " seeded operands; routine: from its call to its return; "
      << "statement: op() { r = a op b; } on our core (in calls) and on sstm8\n";
  RtPrintHeader(out, "operation");
  // Together each routine counts once, however many operations reach it.
  std::map<std::string, uint32_t> ourAll, peerAll;
  int32_t fasterAlone = 0, fasterStatement = 0;
  for (const Operation& operation : kOperations) {
    const uint32_t width = WidthOf(operation.type);
    std::mt19937_64 random(42);
    std::vector<std::pair<uint32_t, uint32_t>> inputs;
    for (int32_t i = 0; i < kInputs; ++i) {
      const uint64_t mask = (uint64_t(1) << width) - 1;
      const uint64_t a = random() & mask;
      uint64_t b = random() & mask;
      if (operation.op != '*') b = (b >> (random() % width)) | 1;  // divisors of every size, none 0
      inputs.push_back({uint32_t(a), uint32_t(b)});
    }
    RtStatement statement = RtBuildStatement(
        std::string(operation.type) + " a, b, r;\nvoid op(void) { r = a " + operation.op + " b; }\n",
        RtTableMain(operation.type, inputs, true, PatternType(width)), folder);
    uint64_t alone = 0;
    for (const auto& [a, b] : inputs) {
      RtRunStatement(statement, {{"a", BigEndianBytes(a, width)}, {"b", BigEndianBytes(b, width)}});
      CheckSide(statement.peer, operation, a, b);
      CheckSide(statement.ours, operation, a, b);
      alone += RoutineCycles(bench, operation, a, b);
    }
    const std::map<std::string, uint32_t> ourRoutines = RtOurRoutines(members, operation.routine);
    const std::map<std::string, uint32_t> peerRoutines = RtPeerRoutines(statement.peer);
    ourAll.insert(ourRoutines.begin(), ourRoutines.end());
    peerAll.insert(peerRoutines.begin(), peerRoutines.end());
    RtRow row;
    row.operation = std::string(operation.type) + " " + operation.op;
    row.routine = operation.routine;
    row.bytes = RtTotalBytes(ourRoutines);
    row.alone = alone / kInputs;
    const bool called = peerRoutines.count(operation.peer) != 0;
    row.peerRoutine = called ? operation.peer : "(inline)";
    row.peerBytes = called ? RtTotalBytes(peerRoutines) : 0;
    RtStatementColumns(row, statement, folder);
    RtPrintRow(out, row);
    fasterAlone += row.alone < row.peerAlone;
    fasterStatement += row.statement < row.peerStatement;
  }
  const int32_t operations = int32_t(std::size(kOperations));
  out << "bytes together: " << RtTotalBytes(ourAll) << " against " << RtTotalBytes(peerAll) << "\n"
      << "fewer cycles than the peer: routine alone " << fasterAlone << " of " << operations << ", statement "
      << fasterStatement << " of " << operations << "\n";
  RtFloatPeerBench(out);
  return RtStartupBench(out);
}
