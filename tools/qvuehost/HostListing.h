// Source and code views of the program for the debugger: "list" shows the source lines
// around a place, "disassemble" the instructions of a function with their bytes.
#pragma once

#include "tools/qvuehost/HostInspection.h"

#include <cstdint>
#include <functional>
#include <string>

// Reads target memory; false when a byte cannot be read.
using HostReadMemory = std::function<bool(uint64_t address, uint8_t* bytes, int32_t count)>;

// The kernel's disassembler: one instruction of the simulator's decode table, its text and
// length; false for bytes that start none.
bool DisassembleStm8(const uint8_t* bytes, uint32_t count, std::string& text, uint32_t& length);

// Lists ten source lines at a time, remembering where the last listing ended.
class SourceLister {
public:
  // `where` is FILE:LINE, LINE (of the file listed last), or a place in code; empty lists
  // around `pc` the first time and on from the last line shown after that. False and the
  // reason when there is nothing to show.
  bool List(const std::string& where, uint64_t pc, const HostSay& say, std::string& error);

private:
  bool Show(const std::string& file, uint32_t first, const HostSay& say, std::string& error);

  std::string file_;
  uint32_t next_ = 0;
};

// The instructions of the function that covers `where` (or `pc` when empty), one a line
// with its address, its offset, its bytes and its text; the line at `pc` marked "=>".
bool DisassembleFunction(const std::string& where, uint64_t pc, const HostReadMemory& read, const HostSay& say,
                         std::string& error);
