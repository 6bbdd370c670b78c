// One line of the emulator's trace as the vendor library writes it: a record number, the
// program counter, eleven event fields, the time in 10 ns units and five more fields,
// separated by tabs; and the row it becomes in the trace windows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The seventeen text fields: 0 record, 1 instruction event, 2 interrupt, 3 to 5 kept but
// not shown, 6 to 8 the read (address, value, event), 9 to 11 the write, 12 time event,
// 13 trace event, 14 trigger, 15 AI, 16 BEM events.
struct TdTraceRecord {
  std::array<std::string, 17> fields;
};

// A field the line does not reach is empty, and a number that cannot be read is 0.
void ParseTraceLine(const std::string& line, TdTraceRecord& record, int64_t& pc, uint64_t& time);
uint64_t GetLineTime(const std::string& line);

class TdTraceElement {
public:
  // The trace clock: the time counts units of 10 ns.
  static constexpr double kClock = 100000000.0;

  explicit TdTraceElement(const std::string& line);
  // The row's sixteen cells in column order.
  void FillCells(std::vector<std::string>& cells) const;
  bool IsInstruction() const { return isInstruction_; }
  int64_t GetPc() const { return pc_; }
  uint64_t GetTime() const { return time_; }

private:
  TdTraceRecord record_;
  int64_t pc_ = 0;
  uint64_t time_ = 0;
  bool isInstruction_ = false;
};
