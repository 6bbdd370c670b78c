// The program's C objects as the debugger shows them: where a variable of a frame lives
// (its DWARF location evaluated against the frame's registers), its bytes, and its value
// written as C would ("{tag = 7, a = {10, 20, 30}}", "(int *) 0x000C", "65 'A'").
#pragma once

#include "platform/kernel/DwarfInfo.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qvuehost {

// How a producer numbers the registers of its frame tables and locations. A, XL, XH, YL
// and YH are 0 to 4 for both producers the debugger knows; the stack pointer and the
// return address are not.
struct RegisterColumns {
  uint64_t sp;
  uint64_t pc;
  int pcBytes;  // the width of the return address saved in the PC column
  std::optional<uint64_t> pcl, pch, pce;
};
// The numbering of the producer whose frame tables name this return-address column.
const RegisterColumns& ColumnsFor(uint64_t returnColumn);

// What a frame knows of its registers: all of them in the innermost frame, the stack
// pointer and the return address (and what the frame table says was kept) further out.
struct FrameState {
  uint32_t pc = 0;
  uint16_t sp = 0;
  uint16_t cfa = 0;  // the caller's stack pointer at the call
  std::optional<uint8_t> a;
  std::optional<uint16_t> x, y;
  bool outer = false;
  // An outer frame's pc is a return address, which may lie past its call's line and
  // function: its code is looked up one byte before.
  uint32_t LookupPc() const { return outer ? pc - 1 : pc; }
};

struct HostValue {
  int32_t type = -1;
  std::vector<uint8_t> bytes;  // in the target's order, most significant first
  std::optional<uint64_t> address;
};

using MemoryReader = std::function<bool(uint64_t address, uint8_t* bytes, int32_t count)>;

class ValueReader {
public:
  ValueReader(platform::kernel::DebugInfo& info, const RegisterColumns& columns, MemoryReader memory)
      : info_(info), columns_(columns), memory_(std::move(memory)) {}

  platform::kernel::DebugInfo& Info() const { return info_; }
  // The variable's value in the frame; false and the reason ("not saved", "optimized out").
  bool Read(const platform::kernel::DwarfVariable& variable, const FrameState& frame,
            const platform::kernel::DwarfFunction* function, HostValue& value, std::string& error) const;
  // `size` bytes at an address, as a value of `type`.
  bool ReadAt(uint64_t address, int32_t type, HostValue& value, std::string& error) const;
  // The value in C's notation; `format` 'x', 'd', 'c' for integers, or 0 for the natural one.
  std::string Format(const HostValue& value, char format = 0) const;
  // An integer, a pointer or an enum as a number; false for others.
  bool Number(const HostValue& value, int64_t& number) const;

private:
  struct Piece {
    enum Kind { Memory, Register, Literal } kind;
    uint64_t where;
    uint64_t size;  // 0: the rest of the object
  };
  bool Evaluate(const platform::kernel::DwarfExpression& expression, const FrameState& frame,
                const platform::kernel::DwarfFunction* function, int depth, std::vector<Piece>& pieces,
                std::string& error) const;
  bool RegisterBytes(uint64_t column, uint64_t size, const FrameState& frame, std::vector<uint8_t>& bytes,
                     std::string& error) const;
  std::optional<uint64_t> RegisterValue(uint64_t column, const FrameState& frame) const;
  void FormatInto(const uint8_t* bytes, std::size_t size, int32_t type, char format, int depth, std::string& out) const;

  platform::kernel::DebugInfo& info_;
  const RegisterColumns& columns_;
  MemoryReader memory_;
};

}  // namespace qvuehost
