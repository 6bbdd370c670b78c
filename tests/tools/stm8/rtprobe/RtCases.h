// The inputs the routine tests run: a routine's operands by its name, the edge values of a
// width, and every case for a routine, exhaustive where its operands are at most 16 bits
// together, else the edge values crossed with each other and seeded random values.
#pragma once

#include "tools/stm8/rtprobe/RtBench.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct RtOperand {
  std::string token;  // a register's library name, "dl", "dw", "db", "0x" or a fixed count
  uint32_t width;     // bits
};

struct RtCase {
  RtState in;
  std::vector<uint8_t> data;
};

// The operands after the result in the routine's name.
std::vector<RtOperand> RtOperands(const std::string& routine);
// 0, 1, -1, the extremes, the powers of two and their neighbours.
std::vector<uint64_t> RtEdges(uint32_t width);
// Every case of the routine: each on a random background of registers, flags and memory.
std::vector<RtCase> RtCasesOf(const std::string& routine, uint64_t randomCases, std::mt19937_64& random);
