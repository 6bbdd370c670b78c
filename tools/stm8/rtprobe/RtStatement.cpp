// Both programs are built from the same two sources and run one after the other on each
// input; the tables print every figure of a row in one line.
#include "tools/stm8/rtprobe/RtStatement.h"

#include "tools/stm8/rtprobe/RtSstm8Run.h"

#include <fstream>
#include <iomanip>

// Builds one statement with both compilers, runs the two programs on the same inputs and turns the
// summed cycles into table columns. RtBuildStatement comes first, then RtRunStatement once for
// each input, then RtStatementColumns, which divides the sums by the number of runs and times both
// programs again on sstm8. The folder must be the same in the first and last step, as each side
// works in its own subfolder.
RtStatement RtBuildStatement(const std::string& op, const std::string& main, const std::filesystem::path& folder) {
  const std::filesystem::path peerFolder = folder / "peer", ourFolder = folder / "ours";
  for (const std::filesystem::path& side : {peerFolder, ourFolder}) {
    std::filesystem::create_directories(side);
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // build reads it.
    std::ofstream(side / "op.c") << op;
    std::ofstream(side / "main.c") << main;
  }
  // The values follow the member order of RtStatement, peer first; both cycle sums start at zero.
  return {RtBuildProgram(RtCompiler::kPeer, {"op.c", "main.c"}, peerFolder),
          RtBuildProgram(RtCompiler::kOurs, {"op.c", "main.c"}, ourFolder), {}, {}, 0};
}

void RtRunStatement(RtStatement& statement, const std::map<std::string, std::vector<uint8_t>>& variables) {
  // The pairs hold pointers, so the sums are added to the caller's statement and not to copies.
  for (auto [program, cycles] : {std::pair{&statement.peer, &statement.peerCycles},
                                 std::pair{&statement.ours, &statement.ourCycles}}) {
    const RtOpCycles run = RtRunOp(*program, variables);
    cycles->total += run.total;
    cycles->calls += run.calls;
  }
  // Counted once for both programs, so one divisor serves both sides.
  ++statement.runs;
}

// Rounds down, as a sum of 7 over 2 runs gives 3, and answers 0 before any run.
uint64_t RtMean(const RtStatement& statement, uint64_t sum) { return statement.runs ? sum / statement.runs : 0; }

void RtStatementColumns(RtRow& row, const RtStatement& statement, const std::filesystem::path& folder) {
  row.peerAlone = RtMean(statement, statement.peerCycles.calls);
  row.statement = RtMean(statement, statement.ourCycles.total);
  row.calls = RtMean(statement, statement.ourCycles.calls);
  // The run count doubles as the number of calls expected from main, so RtRunStatement must have
  // run once for each entry of main's tables.
  row.sstm8 = RtSstm8MeanCycles(statement.ours, statement.runs, folder / "ours");
  row.peerStatement = RtMean(statement, statement.peerCycles.total);
  row.peerSstm8 = RtSstm8MeanCycles(statement.peer, statement.runs, folder / "peer");
}

void RtPrintHeader(std::ostream& out, const std::string& first) {
  // The widths here and in RtPrintRow must change together, or the headings drift off their
  // columns.
  out << std::left << std::setw(16) << first << std::setw(20) << "routine" << std::right << std::setw(6) << "bytes"
      << std::setw(7) << "cycles" << "   " << std::left << std::setw(12) << "peer" << std::right << std::setw(6)
      << "bytes" << std::setw(7) << "cycles" << " | " << std::setw(6) << "ours" << std::setw(8) << "(calls)"
      << std::setw(7) << "sstm8" << std::setw(7) << "peer" << std::setw(7) << "sstm8" << "\n";
}

void RtPrintRow(std::ostream& out, const RtRow& row) {
  out << std::left << std::setw(16) << row.operation << std::setw(20) << row.routine << std::right << std::setw(6)
      << row.bytes << std::setw(7) << row.alone << "   " << std::left << std::setw(12) << row.peerRoutine
      << std::right << std::setw(6) << row.peerBytes << std::setw(7) << row.peerAlone << " | " << std::setw(6)
      << row.statement << std::setw(8) << "(" + std::to_string(row.calls) + ")" << std::setw(7) << row.sstm8
      << std::setw(7) << row.peerStatement << std::setw(7) << row.peerSstm8 << "\n";
}
