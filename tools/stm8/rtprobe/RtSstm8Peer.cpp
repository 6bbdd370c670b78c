// A program of the peer that stores each input into a and b and calls op(), compiled by sdcc
// and run by sstm8 with a breakpoint at op() and one at its return: sstm8 reports the ticks
// of each run between two stops, which are op()'s cycles.
#include "tools/stm8/rtprobe/RtSstm8Peer.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

// Times op() on sstm8 by wrapping it in a generated C program that calls it once for each input.
// The steps hand over through files in the folder: sdcc turns fsim.c into a map, a listing and a
// hex image, the first two give the breakpoint addresses, and sstm8's log gives the ticks. Each
// step reads what the one before left, so their order is fixed.
void Table(std::ostream& out, const std::string& type, const char* name,
           const std::vector<std::pair<uint32_t, uint32_t>>& inputs, bool second) {
  out << "const " << type << " " << name << "[" << inputs.size() << "] = {" << std::hex;
  for (size_t i = 0; i < inputs.size(); ++i)
    out << (i ? ", " : "") << "0x" << (second ? inputs[i].second : inputs[i].first) << "UL";
  out << std::dec << "};\n";
}

// The command runs inside the folder, so its relative file names and its log resolve there; a
// nonzero exit status becomes an exception that names the log.
void Run(const std::string& command, const std::filesystem::path& folder, const char* log) {
  const std::string line = "cd '" + folder.string() + "' && " + command + " > " + log + " 2>&1";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("failed: " + command + "; see " + (folder / log).string());
}

}  // namespace

uint64_t RtSstm8MeanCycles(const std::string& source, const std::vector<std::pair<uint32_t, uint32_t>>& inputs,
                           bool hasSecond, const std::string& patternType, const std::filesystem::path& folder) {
  {
    // The block closes the stream at its end, so the source is completely written before sdcc
    // reads it.
    std::ofstream program(folder / "fsim.c");
    program << source;
    Table(program, patternType, "A", inputs, false);
    if (hasSecond) Table(program, patternType, "B", inputs, true);
    // Storing through a pointer to the pattern type copies bits without converting: 0x3F800000 put
    // into a float is 1.0, not 1065353216. The final endless loop keeps main from returning.
    program << "void main(void) {\n  unsigned int i;\n  for (i = 0; i < " << inputs.size() << "; ++i) {\n"
            << "    *(" << patternType << "*)&a = A[i];\n"
            << (hasSecond ? "    *(" + patternType + "*)&b = B[i];\n" : std::string())
            << "    op();\n  }\n  for (;;);\n}\n";
  }
  Run("sdcc -mstm8 --opt-code-size fsim.c", folder, "sdcc-sim.log");
  // op()'s address from the map, its return address after the CALL in main from the listing.
  uint32_t op = 0, back = 0;
  std::ifstream map(folder / "fsim.map");
  const std::regex symbol(R"(^\s+([0-9A-F]{8})\s+_op\s.*)");
  for (std::string line; std::getline(map, line);)
    if (std::smatch m; std::regex_match(line, m, symbol)) op = uint32_t(std::stoul(m[1], nullptr, 16));
  std::ifstream listing(folder / "fsim.rst");
  // CD is a CALL with a two-byte address, three bytes in all, so a call at 0x8050 returns to
  // 0x8053.
  const std::regex call(R"(^\s+([0-9A-F]{6})\s+CD [0-9A-F]{2} [0-9A-F]{2}\s.*\scall\s+_op\s*$)");
  for (std::string line; std::getline(listing, line);)
    if (std::smatch m; std::regex_match(line, m, call)) back = uint32_t(std::stoul(m[1], nullptr, 16)) + 3;
  if (!op || !back) throw std::runtime_error("no op() or no call of it in " + (folder / "fsim.rst").string());
  {
    std::ofstream commands(folder / "fsim.cmd");
    commands << std::hex << "load \"fsim.ihx\"\nbreak 0x" << op << "\nbreak 0x" << back << "\n";
    // Each input takes two runs, one up to op() and one up to its return.
    for (size_t i = 0; i < 2 * inputs.size(); ++i) commands << "run\n";
    commands << "quit\n";
  }
  Run("timeout 300 sstm8 -t STM8S -b -C fsim.cmd", folder, "sstm8.log");
  std::ifstream log(folder / "sstm8.log");
  std::ostringstream stop;
  // Matches the log's address form of six padded hex digits, as in "Stop at 0x008053:".
  stop << "Stop at 0x" << std::hex << std::setw(6) << std::setfill('0') << back << ":";
  const std::regex ticks(R"(^Simulated (\d+) ticks.*)");
  uint64_t total = 0, runs = 0;
  bool returned = false;
  for (std::string line; std::getline(log, line);) {
    // The latest stop decides whether the next tick count belongs to op(); ticks of the way to
    // op() are main's loop and are skipped.
    if (line.rfind("Stop at ", 0) == 0) returned = line.rfind(stop.str(), 0) == 0;
    if (std::smatch m; returned && std::regex_match(line, m, ticks)) {
      total += std::stoull(m[1]);
      ++runs;
      returned = false;
    }
  }
  // A missed or extra return would distort the mean, so the count must match. The input list must
  // not be empty, as `runs` is the divisor.
  if (runs != inputs.size()) throw std::runtime_error("sstm8 returned from op() " + std::to_string(runs) + " times");
  return total / runs;
}
