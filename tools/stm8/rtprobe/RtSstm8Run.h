// The benchmarks' programs on the peer's simulator (sstm8): a main that stores each input of
// a list into a and b and calls op(), compiled by either compiler, run from reset with a
// breakpoint at op() and one where its call returns.
#pragma once

#include "tools/stm8/rtprobe/RtProgram.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The C source of that main: the inputs' bit patterns in tables of the unsigned C type
// `patternType` of their width, stored into `type` a and b (b only when `hasSecond`).
std::string RtTableMain(const std::string& type, const std::vector<std::pair<uint32_t, uint32_t>>& inputs,
                        bool hasSecond, const std::string& patternType);
// op()'s mean cycles on sstm8 over `runs` calls, from its first instruction to its return;
// throws std::runtime_error when sstm8 fails or stops elsewhere.
uint64_t RtSstm8MeanCycles(const RtProgram& program, size_t runs, const std::filesystem::path& folder);
