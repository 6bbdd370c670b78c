// sstm8 reports the ticks of each run between two stops: with a breakpoint at op() and one
// where its call returns, every second run is one call of op().
#include "tools/stm8/rtprobe/RtSstm8Run.h"

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

// Provides the two ends of a simulator measurement: the text of a main that feeds op() from
// tables, and the timing of the program built from it. Between the two the caller compiles that
// main together with a source defining op(). The timing breaks at op() and at its return address,
// and adds up only the ticks that end at the return. `runs` must therefore equal the number of
// inputs in the main's tables.
void Table(std::ostream& out, const std::string& type, const char* name,
           const std::vector<std::pair<uint32_t, uint32_t>>& inputs, bool second) {
  out << "const " << type << " " << name << "[" << inputs.size() << "] = {" << std::hex;
  for (size_t i = 0; i < inputs.size(); ++i)
    out << (i ? ", " : "") << "0x" << (second ? inputs[i].second : inputs[i].first) << "UL";
  out << std::dec << "};\n";
}

}  // namespace

std::string RtTableMain(const std::string& type, const std::vector<std::pair<uint32_t, uint32_t>>& inputs,
                        bool hasSecond, const std::string& patternType) {
  std::ostringstream program;
  // The variables and op() are only declared here, so `type` must be the one the other source
  // defines them with.
  program << "extern " << type << (hasSecond ? " a, b;\n" : " a;\n") << "void op(void);\n";
  Table(program, patternType, "A", inputs, false);
  if (hasSecond) Table(program, patternType, "B", inputs, true);
  // The pointer cast stores each table entry's bits unchanged, whatever `type` is.
  program << "void main(void) {\n  unsigned int i;\n  for (i = 0; i < " << inputs.size() << "; ++i) {\n"
          << "    *(" << patternType << "*)&a = A[i];\n"
          << (hasSecond ? "    *(" + patternType + "*)&b = B[i];\n" : std::string())
          << "    op();\n  }\n  for (;;);\n}\n";
  return program.str();
}

uint64_t RtSstm8MeanCycles(const RtProgram& program, size_t runs, const std::filesystem::path& folder) {
  const uint32_t op = program.Address("op"), back = RtOpReturn(program);
  {
    std::ofstream commands(folder / "sstm8.cmd");
    // The simulator starts after the cd below, so a relative hex path would be looked up from
    // `folder`.
    commands << "load \"" << program.hex.string() << "\"\n" << std::hex << "break 0x" << op << "\nbreak 0x" << back
             << "\n";
    // Stops alternate between op() and its return, hence two runs for a call: 5 calls need 10.
    for (size_t i = 0; i < 2 * runs; ++i) commands << "run\n";
    commands << "quit\n";
  }
  // A simulation still going after 300 seconds is ended by timeout with a nonzero status, which
  // raises the exception below.
  const std::string line = "cd '" + folder.string() + "' && timeout 300 sstm8 -t STM8S -b -C sstm8.cmd > sstm8.log 2>&1";
  if (std::system(line.c_str()) != 0) throw std::runtime_error("sstm8 failed; see " + (folder / "sstm8.log").string());
  std::ifstream log(folder / "sstm8.log");
  std::ostringstream stop;
  stop << "Stop at 0x" << std::hex << std::setw(6) << std::setfill('0') << back << ":";
  const std::regex ticks(R"(^Simulated (\d+) ticks.*)");
  uint64_t total = 0, returns = 0;
  bool returned = false;
  for (std::string text; std::getline(log, text);) {
    // Any other stop clears the flag, so the ticks main spends between calls stay out of the
    // total.
    if (text.rfind("Stop at ", 0) == 0) returned = text.rfind(stop.str(), 0) == 0;
    if (std::smatch m; returned && std::regex_match(text, m, ticks)) {
      total += std::stoull(m[1]);
      ++returns;
      returned = false;
    }
  }
  if (returns != runs) throw std::runtime_error("sstm8 returned from op() " + std::to_string(returns) + " times");
  return total / runs;
}
