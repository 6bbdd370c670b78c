// Unwinding by the rows of ".debug_frame". The return address is a cell of the PC column
// (one producer), or its byte parts PCL, PCH and PCE each with its own rule (the other).
// A register without a rule is taken as lost in the callee: both producers' callees
// clobber A, X and Y unless the table says they were kept.
#include "tools/qvuehost/HostFrames.h"

using platform::kernel::FrameRow;
using platform::kernel::FrameRule;
using platform::kernel::FrameRuleKind;

namespace qvuehost {

namespace {

// A corrupted stack that points back into itself would otherwise be walked for ever.
constexpr std::size_t kDeepestStack = 64;

std::optional<uint64_t> Cell(const FrameRow& row, uint64_t column, uint64_t cfa, int bytes,
                             const MemoryReader& memory) {
  auto rule = row.rules.find(column);
  if (rule == row.rules.end() || rule->second.kind != FrameRuleKind::Offset) return std::nullopt;
  uint8_t cell[4] = {};
  if (!memory(cfa + static_cast<uint64_t>(rule->second.offset), cell, bytes)) return std::nullopt;
  uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value = value << 8 | cell[i];
  return value;
}

std::optional<uint64_t> ReturnAddress(const FrameRow& row, const RegisterColumns& columns, const FrameState& frame,
                                      const MemoryReader& memory) {
  if (std::optional<uint64_t> pc = Cell(row, row.returnColumn, frame.cfa, columns.pcBytes, memory)) return pc;
  if (!columns.pcl || !columns.pch) return std::nullopt;
  const std::optional<uint64_t> low = Cell(row, *columns.pcl, frame.cfa, 1, memory);
  const std::optional<uint64_t> high = Cell(row, *columns.pch, frame.cfa, 1, memory);
  if (!low || !high) return std::nullopt;
  uint64_t extension = 0;
  if (columns.pce) {
    auto rule = row.rules.find(*columns.pce);
    if (rule != row.rules.end() && rule->second.kind == FrameRuleKind::SameValue)
      extension = frame.pc >> 16;
    else if (std::optional<uint64_t> saved = Cell(row, *columns.pce, frame.cfa, 1, memory))
      extension = *saved;
  }
  return extension << 16 | *high << 8 | *low;
}

// The caller's value of a byte register: kept, or saved in a cell.
std::optional<uint8_t> CallerByte(const FrameRow& row, uint64_t column, std::optional<uint8_t> now, uint64_t cfa,
                                  const MemoryReader& memory) {
  auto rule = row.rules.find(column);
  if (rule == row.rules.end()) return std::nullopt;
  if (rule->second.kind == FrameRuleKind::SameValue) return now;
  if (std::optional<uint64_t> saved = Cell(row, column, cfa, 1, memory)) return static_cast<uint8_t>(*saved);
  return std::nullopt;
}

std::optional<uint16_t> CallerPair(const FrameRow& row, uint64_t low, uint64_t high, std::optional<uint16_t> now,
                                   uint64_t cfa, const MemoryReader& memory) {
  auto part = [&](int shift) {
    return now ? std::optional<uint8_t>(static_cast<uint8_t>(*now >> shift)) : std::nullopt;
  };
  const std::optional<uint8_t> l = CallerByte(row, low, part(0), cfa, memory);
  const std::optional<uint8_t> h = CallerByte(row, high, part(8), cfa, memory);
  if (!l || !h) return std::nullopt;
  return static_cast<uint16_t>(*h << 8 | *l);
}

}  // namespace

std::vector<FrameState> UnwindFrames(FrameState frame, const platform::kernel::CallFrameTable& table,
                                     const RegisterColumns& columns, const MemoryReader& memory,
                                     const std::function<bool(const FrameState&)>& outermost, std::string& why) {
  std::vector<FrameState> frames;
  for (;;) {
    std::string error;
    const std::optional<FrameRow> row = table.RowAt(frame.LookupPc(), error);
    if (!row) {
      why = error;
      frames.push_back(frame);
      return frames;
    }
    if (row->cfaRegister != columns.sp) {
      why = "the frame is not counted from the stack pointer";
      frames.push_back(frame);
      return frames;
    }
    frame.cfa = static_cast<uint16_t>(frame.sp + row->cfaOffset);
    frames.push_back(frame);
    if (outermost(frame)) return frames;
    if (frames.size() == kDeepestStack) {
      why = "the stack goes deeper than " + std::to_string(kDeepestStack) + " frames";
      return frames;
    }
    const std::optional<uint64_t> pc = ReturnAddress(*row, columns, frame, memory);
    if (!pc || *pc == 0 || frame.cfa <= frame.sp) {
      why = "the stack does not go on";
      return frames;
    }
    FrameState caller;
    caller.outer = true;
    caller.pc = static_cast<uint32_t>(*pc);
    caller.sp = frame.cfa;
    caller.a = CallerByte(*row, 0, frame.a, frame.cfa, memory);
    caller.x = CallerPair(*row, 1, 2, frame.x, frame.cfa, memory);
    caller.y = CallerPair(*row, 3, 4, frame.y, frame.cfa, memory);
    frame = caller;
  }
}

}  // namespace qvuehost
