// The call-frame information of ".debug_frame" (CIE versions 1, 3 and 4): for a code
// address, how to find the caller's frame (the CFA as a register plus an offset) and where
// each register of the caller was saved. Columns are the producer's register numbers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::kernel {

enum class FrameRuleKind { Undefined, SameValue, Offset, ValueOffset, Register };

struct FrameRule {
  FrameRuleKind kind;
  int64_t offset;  // from the CFA, for Offset and ValueOffset
  uint64_t reg;    // for Register
};

// The rules that hold at one address. A column without a rule is left to the unwinder.
struct FrameRow {
  uint64_t cfaRegister = 0;
  int64_t cfaOffset = 0;
  uint64_t returnColumn = 0;
  std::map<uint64_t, FrameRule> rules;
};

class CallFrameTable {
public:
  // The row at `address`, or none when no entry covers it or its program cannot be run
  // (then `error` says why).
  std::optional<FrameRow> RowAt(uint64_t address, std::string& error) const;
  bool Empty() const { return entries_.empty(); }
  // The return-address column of the first common entry: it tells producers apart.
  std::optional<uint64_t> ReturnColumn() const {
    return commons_.empty() ? std::nullopt : std::optional<uint64_t>(commons_[0].returnColumn);
  }

private:
  friend std::optional<CallFrameTable> ReadDwarfFrames(const std::vector<uint8_t>&, bool, int, std::string&);
  struct Common {
    uint64_t codeAlign;
    int64_t dataAlign;
    uint64_t returnColumn;
    uint64_t program, programEnd;  // the initial instructions
  };
  struct Entry {
    std::size_t common;
    uint64_t begin, end;
    uint64_t program, programEnd;
  };
  std::vector<uint8_t> section_;
  bool bigEndian_ = false;
  int addressSize_ = 4;
  std::vector<Common> commons_;
  std::vector<Entry> entries_;  // by start address
};

// The table of a ".debug_frame" section, or nothing and a one-line error.
std::optional<CallFrameTable> ReadDwarfFrames(const std::vector<uint8_t>& section, bool bigEndian, int addressSize,
                                              std::string& error);

}  // namespace platform::kernel
