// The DWARF line-number program: unit headers, the file table and the state
// machine of standard, extended and special opcodes.
#include "platform/kernel/DwarfLines.h"

#include "platform/kernel/DwarfCursor.h"

namespace platform::kernel {

namespace {

// Runs the line-number program of each unit in the section and collects the rows in one vector.
// ReadDwarfLines cuts out a unit, ReadHeader reads the parameters and tables and leaves the cursor
// at the first opcode, and RunProgram executes up to the unit's end. The header stays changeable
// during the run because an opcode can add files to it. A malformed read anywhere discards the
// rows of all units.
struct Header {
  uint8_t minLength;
  int8_t lineBase;
  uint8_t lineRange;
  uint8_t opcodeBase;
  std::vector<uint8_t> argumentCounts;
  std::vector<std::string> folders;
  std::vector<std::string> files;  // index 1 is the first file
};

// Folder numbers start at 1; 0 leaves the name as it is, as does an absolute path. Folder 2 of
// "src", "inc" turns "x.h" into "inc/x.h". Time and length are read only to get past them.
std::string FileEntry(DwarfCursor& in, const std::vector<std::string>& folders) {
  std::string name = in.Text();
  uint64_t folder = in.Uleb();
  in.Uleb();  // time
  in.Uleb();  // length
  if (folder == 0 || name.empty() || name[0] == '/') return name;
  if (folder > folders.size()) throw DwarfMalformed("a file names a folder that is not in the table");
  return folders[folder - 1] + "/" + name;
}

Header ReadHeader(DwarfCursor& in, int version, int offsetSize) {
  uint64_t headerLength = in.Unsigned(offsetSize);
  Header h{};
  // Counted from just behind the length field, so it must be taken before any further read.
  uint64_t programStart = in.Offset() + headerLength;
  h.minLength = static_cast<uint8_t>(in.Unsigned(1));
  if (version >= 4) in.Skip(1);  // operations per instruction: one on every target this reads
  in.Skip(1);                    // default is_stmt
  h.lineBase = static_cast<int8_t>(in.Unsigned(1));
  h.lineRange = static_cast<uint8_t>(in.Unsigned(1));
  h.opcodeBase = static_cast<uint8_t>(in.Unsigned(1));
  if (h.lineRange == 0) throw DwarfMalformed("line range 0");
  if (h.opcodeBase == 0) throw DwarfMalformed("opcode base 0");
  // Opcode base 10 means 9 counts, for opcodes 1 to 9; the count of opcode n is at n - 1.
  for (int i = 1; i < h.opcodeBase; ++i) h.argumentCounts.push_back(static_cast<uint8_t>(in.Unsigned(1)));
  for (std::string folder; !(folder = in.Text()).empty();) h.folders.push_back(folder);
  // An empty name fills index 0, so the program's file numbers index the vector directly.
  h.files.emplace_back();
  while (true) {
    // A copy looks at the next byte: 0 ends the table, anything else is the first letter of a name
    // that FileEntry must still read.
    DwarfCursor peek = in;
    if (peek.Unsigned(1) == 0) {
      in.Skip(1);
      break;
    }
    h.files.push_back(FileEntry(in, h.folders));
  }
  if (in.Offset() > programStart) throw DwarfMalformed("header longer than its length");
  // Passes over header fields not known here. The check above keeps this unsigned difference from
  // wrapping.
  in.Skip(programStart - in.Offset());
  return h;
}

void RunProgram(DwarfCursor& in, Header& h, std::vector<LineRow>& rows) {
  uint64_t address = 0;
  int64_t line = 1;
  uint64_t column = 0;
  uint64_t file = 1;
  auto emit = [&](bool end) {
    // Checked per row, not when the file is set, since the table can grow in between.
    if (file >= h.files.size()) throw DwarfMalformed("a row names a file that is not in the table");
    if (line < 0 || line > UINT32_MAX) throw DwarfMalformed("a line number out of range");
    rows.push_back({address, static_cast<uint32_t>(line), static_cast<uint32_t>(column), h.files[file], end});
  };
  // A row checks its line; on the way there the line may go anywhere a 64-bit count reaches.
  auto advanceLine = [&](int64_t by) {
    if (__builtin_add_overflow(line, by, &line)) throw DwarfMalformed("a line number out of range");
  };
  auto reset = [&] {
    address = 0;
    line = 1;
    column = 0;
    file = 1;
  };
  while (!in.AtEnd()) {
    uint8_t op = static_cast<uint8_t>(in.Unsigned(1));
    if (op >= h.opcodeBase) {
      // One byte moves both registers. With base 10, line base -3, line range 12 and minimum
      // length 2, opcode 75 gives 65: the address grows by 65 / 12 * 2 = 10, the line by -3 + 65 %
      // 12 = 2.
      uint8_t adjusted = static_cast<uint8_t>(op - h.opcodeBase);
      address += static_cast<uint64_t>(adjusted / h.lineRange) * h.minLength;
      advanceLine(h.lineBase + adjusted % h.lineRange);
      emit(false);
      continue;
    }
    switch (op) {
    case 0: {
      uint64_t length = in.Uleb();
      if (length == 0) throw DwarfMalformed("an extended opcode of length 0");
      // The length covers the extended code and its operands, so unknown codes can be skipped
      // whole.
      uint64_t next = in.Offset() + length;
      uint8_t extended = static_cast<uint8_t>(in.Unsigned(1));
      if (extended == 1) {
        emit(true);
        reset();
      } else if (extended == 2) {
        if (length - 1 > 8) throw DwarfMalformed("an address wider than 64 bits");
        address = in.Unsigned(static_cast<int>(length - 1));
      } else if (extended == 3) {
        h.files.push_back(FileEntry(in, h.folders));
      }
      if (in.Offset() > next) throw DwarfMalformed("an extended opcode longer than its length");
      in.Skip(next - in.Offset());
      break;
    }
    case 1: emit(false); break;
    case 2: address += in.Uleb() * h.minLength; break;
    case 3: advanceLine(in.Sleb()); break;
    case 4: file = in.Uleb(); break;
    case 5: column = in.Uleb(); break;
    // Advances the address as special opcode 255 would, but leaves the line alone and adds no row.
    case 8: address += static_cast<uint64_t>((255u - h.opcodeBase) / h.lineRange) * h.minLength; break;
    // A plain 2-byte operand, not scaled by the minimum length.
    case 9: address += in.Unsigned(2); break;
    default:
      // The header's counts tell how many operands to pass over, so opcodes without a case here do
      // not derail the program.
      for (uint8_t i = 0; i < h.argumentCounts[op - 1u]; ++i) in.Uleb();
      break;
    }
  }
}

}  // namespace

std::optional<std::vector<LineRow>> ReadDwarfLines(const std::vector<uint8_t>& section, bool bigEndian,
                                                   std::string& error) {
  std::vector<LineRow> rows;
  try {
    DwarfCursor units(section, 0, section.size(), bigEndian);
    while (!units.AtEnd()) {
      uint64_t length = units.Unsigned(4);
      int offsetSize = 4;
      // This value announces the 64-bit format: the true length follows in 8 bytes, and the header
      // length is 8 bytes wide too.
      if (length == 0xFFFFFFFF) {
        length = units.Unsigned(8);
        offsetSize = 8;
      }
      uint64_t begin = units.Offset();
      units.Skip(length);
      DwarfCursor in(section, begin, begin + length, bigEndian);
      int version = static_cast<int>(in.Unsigned(2));
      if (version < 2 || version > 4) throw DwarfMalformed("version " + std::to_string(version) + " is not read");
      Header header = ReadHeader(in, version, offsetSize);
      RunProgram(in, header, rows);
    }
  } catch (const DwarfMalformed& problem) {
    error = std::string(".debug_line: ") + problem.what();
    return std::nullopt;
  }
  return rows;
}

}  // namespace platform::kernel
