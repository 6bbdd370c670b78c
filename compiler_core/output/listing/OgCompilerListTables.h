// The two tables at the end of a compiler list file: the largest stack use of every function
// with the calls it makes, and the size of every listed segment part by the function or label
// that owns it.
#pragma once

#include "compiler_core/output/generator/OgFunctionRecord.h"

#include <cstdint>
#include <string>
#include <vector>

// One function of the stack table; every size vector is indexed by frame kind number, and
// OgFunctionRecord::kNoSize (or a position beyond the end) marks a stack it does not use.
struct OgStackUsageRow {
  struct Call {
    // "  -> callee" or "  -- Indirect call".
    std::string text;
    OgFrameSizes usage;
  };
  std::string name;
  OgFrameSizes usage;
  std::vector<Call> calls;
};

struct OgStackKind {
  std::string name;
  uint32_t number = 0;
};

// "\n   Maximum stack usage in bytes:\n\n" and the table: functions by name, the calls of each
// below it by call text, calls with equal text as one row with the largest value of each
// stack. A stack is a column when a function uses it (the first one when none does). Empty
// without functions.
std::string OgStackUsageTable(const std::vector<OgStackKind>& stacks, std::vector<OgStackUsageRow> functions);

struct OgPartSizeRow {
  std::string owner;
  uint64_t size = 0;
};

// "\n   Section sizes:\n\n" ("Segment part" outside ELF) and the table: rows by owner, then by
// size, and "-- Other" for what no owner claims. Empty when there is neither.
std::string OgPartSizesTable(std::vector<OgPartSizeRow> rows, uint64_t other, bool elf);
