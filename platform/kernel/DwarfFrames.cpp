// Reading ".debug_frame": the common entries and the frame entries are checked when the
// section is read; a frame entry's program runs when its row is asked for. Producers
// differ in small ways a reader has to take: a set_loc to the very address the row
// already stands at, and the DWARF 2 form of the return-address column (one byte).
#include "platform/kernel/DwarfFrames.h"

#include "platform/kernel/DwarfCursor.h"

#include <algorithm>
#include <vector>

namespace platform::kernel {

namespace {

// Stands where a frame entry holds the section offset of its common entry, and so tells the two
// kinds apart.
constexpr uint64_t kCommonId32 = 0xFFFFFFFF;

// The first three keep their operation in the top two bits and an operand in the low six; the
// others use the whole byte, with their operands after it.
enum : uint8_t {
  kAdvanceLoc = 0x40,
  kOffset = 0x80,
  kRestore = 0xC0,
  kNop = 0x00,
  kSetLoc = 0x01,
  kAdvanceLoc1 = 0x02,
  kAdvanceLoc2 = 0x03,
  kAdvanceLoc4 = 0x04,
  kOffsetExtended = 0x05,
  kRestoreExtended = 0x06,
  kUndefined = 0x07,
  kSameValue = 0x08,
  kRegister = 0x09,
  kRememberState = 0x0A,
  kRestoreState = 0x0B,
  kDefCfa = 0x0C,
  kDefCfaRegister = 0x0D,
  kDefCfaOffset = 0x0E,
  kDefCfaExpression = 0x0F,
  kExpression = 0x10,
  kOffsetExtendedSf = 0x11,
  kDefCfaSf = 0x12,
  kDefCfaOffsetSf = 0x13,
  kValOffset = 0x14,
  kValOffsetSf = 0x15,
  kValExpression = 0x16,
  kArgsSize = 0x2E,
};

// A state may be remembered at most this deep; a program that nests deeper is refused
// rather than grown without bound.
constexpr std::size_t kDeepestRemember = 64;

// The state of one run: the row being built, the row that restore instructions go back to, and the
// stack of remembered rows. `initial` stays null while the common entry's own instructions run.
struct FrameMachine {
  FrameRow row;
  const FrameRow* initial = nullptr;
  std::vector<FrameRow> remembered;
  int64_t dataAlign = 1;

  // Puts back the rule the common entry set for the column. Where it set none, the rule is erased
  // rather than made Undefined, so the column again counts as having no rule.
  void Restore(uint64_t column) {
    if (initial && initial->rules.count(column))
      row.rules[column] = initial->rules.at(column);
    else
      row.rules.erase(column);
  }
};

// A column's rule of a cell at a factored offset from the CFA.
void SetCellRule(DwarfCursor& in, FrameMachine& m, FrameRuleKind kind, bool isSigned) {
  // The column precedes the offset in the program, so it is read in a statement of its own; an
  // assignment evaluates its right side first and would swap the two reads.
  const uint64_t column = in.Uleb();
  const int64_t factored = isSigned ? in.Sleb() : static_cast<int64_t>(in.Uleb());
  m.row.rules[column] = {kind, factored * m.dataAlign, 0};
}

// Runs the instructions until the row's address passes `address`; answers when it stopped
// early. The expression rules are not evaluated: the register becomes undefined.
bool RunFrameProgram(DwarfCursor in, FrameMachine& m, uint64_t codeAlign, int addressSize, uint64_t& location,
                     uint64_t address) {
  // Moves the location and tells whether the row still applies. With a code alignment of 2, a
  // delta of 4 adds 8 to the address.
  auto advance = [&](uint64_t delta) {
    location += delta * codeAlign;
    return location <= address;
  };
  while (!in.AtEnd()) {
    const uint8_t op = static_cast<uint8_t>(in.Unsigned(1));
    const uint8_t low = op & 0x3F;
    // Tries the packed forms first: 0x8E is kOffset for column 14, and an operand of 2 with data
    // alignment -4 gives the offset -8. Top bits of zero fall through to the second switch.
    switch (op & 0xC0) {
      case kAdvanceLoc:
        if (!advance(low)) return true;
        continue;
      case kOffset:
        m.row.rules[low] = {FrameRuleKind::Offset, static_cast<int64_t>(in.Uleb()) * m.dataAlign, 0};
        continue;
      case kRestore: m.Restore(low); continue;
      default: break;
    }
    switch (op) {
      case kNop: break;
      case kSetLoc: {
        const uint64_t to = in.Unsigned(addressSize);
        // Only a step backwards is refused; an equal address passes and changes nothing.
        if (to < location) throw DwarfMalformed("a set_loc goes back");
        location = to;
        if (location > address) return true;
        break;
      }
      case kAdvanceLoc1:
        if (!advance(in.Unsigned(1))) return true;
        break;
      case kAdvanceLoc2:
        if (!advance(in.Unsigned(2))) return true;
        break;
      case kAdvanceLoc4:
        if (!advance(in.Unsigned(4))) return true;
        break;
      case kOffsetExtended: SetCellRule(in, m, FrameRuleKind::Offset, false); break;
      case kOffsetExtendedSf: SetCellRule(in, m, FrameRuleKind::Offset, true); break;
      case kValOffset: SetCellRule(in, m, FrameRuleKind::ValueOffset, false); break;
      case kValOffsetSf: SetCellRule(in, m, FrameRuleKind::ValueOffset, true); break;
      case kRestoreExtended: m.Restore(in.Uleb()); break;
      case kUndefined: m.row.rules[in.Uleb()] = {FrameRuleKind::Undefined, 0, 0}; break;
      case kSameValue: m.row.rules[in.Uleb()] = {FrameRuleKind::SameValue, 0, 0}; break;
      case kRegister: {
        const uint64_t column = in.Uleb();
        m.row.rules[column] = {FrameRuleKind::Register, 0, in.Uleb()};
        break;
      }
      case kRememberState:
        if (m.remembered.size() == kDeepestRemember) throw DwarfMalformed("states remembered too deep");
        // Keeps the whole row, so the matching restore brings back the CFA as well as the column
        // rules.
        m.remembered.push_back(m.row);
        break;
      case kRestoreState:
        if (m.remembered.empty()) throw DwarfMalformed("a state restored that was not remembered");
        m.row = m.remembered.back();
        m.remembered.pop_back();
        break;
      case kDefCfa:
        m.row.cfaRegister = in.Uleb();
        // This offset is in plain bytes; the signed forms are multiplied by the data alignment.
        m.row.cfaOffset = static_cast<int64_t>(in.Uleb());
        break;
      case kDefCfaSf:
        m.row.cfaRegister = in.Uleb();
        m.row.cfaOffset = in.Sleb() * m.dataAlign;
        break;
      case kDefCfaRegister: m.row.cfaRegister = in.Uleb(); break;
      case kDefCfaOffset: m.row.cfaOffset = static_cast<int64_t>(in.Uleb()); break;
      case kDefCfaOffsetSf: m.row.cfaOffset = in.Sleb() * m.dataAlign; break;
      case kDefCfaExpression: throw DwarfMalformed("a CFA given by an expression is not read");
      case kExpression:
      case kValExpression: {
        const uint64_t column = in.Uleb();
        // The expression is a length followed by that many bytes, which must be stepped over to
        // reach the next instruction.
        in.Skip(in.Uleb());
        m.row.rules[column] = {FrameRuleKind::Undefined, 0, 0};
        break;
      }
      // Sets no rule, but its operand has to be consumed or it would be run as an instruction.
      case kArgsSize: in.Uleb(); break;
      default: throw DwarfMalformed("unknown call-frame instruction " + std::to_string(op));
    }
  }
  return false;
}

}  // namespace

// Builds the row afresh on each call by running the common entry's instructions and then the frame
// entry's. `error` is written only when a program is refused; an address that no entry covers
// leaves it as it was.
std::optional<FrameRow> CallFrameTable::RowAt(uint64_t address, std::string& error) const {
  // Finds the first entry starting after the address; the one before it is the only candidate.
  // With entries at 0x100 and 0x200, address 0x180 gets the first, provided its end, which is
  // exclusive, lies beyond 0x180.
  auto after = std::upper_bound(entries_.begin(), entries_.end(), address,
                                [](uint64_t a, const Entry& e) { return a < e.begin; });
  if (after == entries_.begin()) return std::nullopt;
  const Entry& entry = *(after - 1);
  if (address >= entry.end) return std::nullopt;
  const Common& common = commons_[entry.common];
  try {
    FrameMachine m;
    m.dataAlign = common.dataAlign;
    m.row.returnColumn = common.returnColumn;
    uint64_t location = entry.begin;
    // The highest address as the limit lets the initial instructions run to their end.
    RunFrameProgram(DwarfCursor(section_, common.program, common.programEnd, bigEndian_), m, common.codeAlign,
                    addressSize_, location, UINT64_MAX);
    // A copy is needed because the second run changes m.row, while restores must still see the row
    // as the common entry left it.
    const FrameRow initial = m.row;
    m.initial = &initial;
    // States remembered by the common entry's program are not available to the frame entry's.
    m.remembered.clear();
    location = entry.begin;
    // Stops before the instructions of a later row: if the program advances from 0x100 to 0x104,
    // address 0x103 gets the rules set before the advance and 0x104 also those after it.
    RunFrameProgram(DwarfCursor(section_, entry.program, entry.programEnd, bigEndian_), m, common.codeAlign,
                    addressSize_, location, address);
    return m.row;
  } catch (const DwarfMalformed& problem) {
    error = std::string(".debug_frame: ") + problem.what();
    return std::nullopt;
  }
}

// One malformed entry refuses the whole section; no partial table is returned.
std::optional<CallFrameTable> ReadDwarfFrames(const std::vector<uint8_t>& section, bool bigEndian, int addressSize,
                                              std::string& error) {
  CallFrameTable table;
  // The table owns a copy of the section, and its entries hold offsets into it, so programs can be
  // run after the caller's bytes are gone.
  table.section_ = section;
  table.bigEndian_ = bigEndian;
  table.addressSize_ = addressSize;
  std::map<uint64_t, std::size_t> commonAt;
  try {
    DwarfCursor in(table.section_, 0, table.section_.size(), bigEndian);
    while (!in.AtEnd()) {
      const uint64_t start = in.Offset();
      const uint64_t length = in.Unsigned(4);
      // In 32-bit DWARF, lengths from here up are reserved, and 0xFFFFFFFF introduces the 64-bit
      // format.
      if (length >= 0xFFFFFFF0) throw DwarfMalformed("64-bit entries are not read");
      DwarfCursor entry(table.section_, in.Offset(), in.Offset() + length, bigEndian);
      // Checks the length against the section before anything is read through `entry`, whose range
      // has not been checked. It also puts `in` at the next entry, whatever part of this one is
      // used.
      in.Skip(length);
      // An empty entry has no id to read and is passed over.
      if (length == 0) continue;
      const uint64_t id = entry.Unsigned(4);
      if (id == kCommonId32) {
        const uint64_t version = entry.Unsigned(1);
        if (version != 1 && version != 3 && version != 4)
          throw DwarfMalformed("common entry version " + std::to_string(version) + " is not read");
        // An augmentation may change the layout of what follows, so only an empty string is
        // accepted.
        if (!entry.Text().empty()) throw DwarfMalformed("augmented common entries are not read");
        if (version == 4) {
          if (entry.Unsigned(1) != static_cast<uint64_t>(addressSize)) throw DwarfMalformed("another address size");
          // The segment selector size, read only to reach the alignment factors.
          entry.Unsigned(1);
        }
        CallFrameTable::Common common{};
        common.codeAlign = entry.Uleb();
        common.dataAlign = entry.Sleb();
        common.returnColumn = version == 1 ? entry.Unsigned(1) : entry.Uleb();
        common.program = entry.Offset();
        common.programEnd = entry.End();
        // Keyed by the offset of the length field, which is what the frame entries refer to.
        commonAt[start] = table.commons_.size();
        table.commons_.push_back(common);
        continue;
      }
      auto common = commonAt.find(id);
      if (common == commonAt.end()) throw DwarfMalformed("a frame entry names no common entry before it");
      const uint64_t begin = entry.Unsigned(addressSize);
      const uint64_t size = entry.Unsigned(addressSize);
      // The unsigned sum wraps when the range passes the top; the lookup relies on end not being
      // below begin.
      if (begin + size < begin) throw DwarfMalformed("a frame entry wraps around the address space");
      table.entries_.push_back({common->second, begin, begin + size, entry.Offset(), entry.End()});
    }
  } catch (const DwarfMalformed& problem) {
    error = std::string(".debug_frame: ") + problem.what();
    return std::nullopt;
  }
  // RowAt searches by halves and needs this order. Entries with equal starts keep their section
  // order, so the last of them is the one found.
  std::stable_sort(table.entries_.begin(), table.entries_.end(),
                   [](const CallFrameTable::Entry& a, const CallFrameTable::Entry& b) { return a.begin < b.begin; });
  return table;
}

}  // namespace platform::kernel
