// One C statement's op() compiled by both compilers, each into a program whose main calls it
// once per input (in `folder`/peer and `folder`/ours), run side by side on our core: the
// benchmarks' statement columns, and the peer's routine alone (the calls its op() makes).
#pragma once

#include "tools/stm8/rtprobe/RtProgram.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

struct RtStatement {
  RtProgram peer, ours;
  RtOpCycles peerCycles, ourCycles;  // summed over the runs
  uint64_t runs = 0;
};

// `op` defines the variables and op(), `main` the loop over the inputs.
RtStatement RtBuildStatement(const std::string& op, const std::string& main, const std::filesystem::path& folder);
// Runs both op()s once with the C variables given their bytes.
void RtRunStatement(RtStatement& statement, const std::map<std::string, std::vector<uint8_t>>& variables);
// The mean of a sum over the runs.
uint64_t RtMean(const RtStatement& statement, uint64_t sum);

// A row of the benchmarks' tables: our routine alone and the peer's, then the statement on
// each side (on our core, the part of it in calls, on sstm8).
struct RtRow {
  std::string operation, routine, peerRoutine;
  uint32_t bytes = 0, peerBytes = 0;
  uint64_t alone = 0, peerAlone = 0;
  uint64_t statement = 0, calls = 0, sstm8 = 0, peerStatement = 0, peerSstm8 = 0;
};
// Fills the row's statement columns and the peer's routine alone from the runs, running both
// programs on sstm8 over the inputs (in `folder`/peer and `folder`/ours).
void RtStatementColumns(RtRow& row, const RtStatement& statement, const std::filesystem::path& folder);
void RtPrintHeader(std::ostream& out, const std::string& first);
void RtPrintRow(std::ostream& out, const RtRow& row);
