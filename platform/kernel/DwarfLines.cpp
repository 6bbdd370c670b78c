// The DWARF line-number program: unit headers, the file table and the state
// machine of standard, extended and special opcodes.
#include "platform/kernel/DwarfLines.h"

#include <stdexcept>

namespace platform::kernel {

namespace {

struct Malformed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Cursor {
public:
  Cursor(const std::vector<uint8_t>& bytes, uint64_t begin, uint64_t end, bool big)
      : bytes_(bytes), at_(begin), end_(end), big_(big) {}

  bool AtEnd() const { return at_ >= end_; }
  uint64_t Offset() const { return at_; }
  void Skip(uint64_t count) {
    Need(count);
    at_ += count;
  }
  uint64_t Unsigned(int size) {
    Need(static_cast<uint64_t>(size));
    uint64_t value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | bytes_[at_ + static_cast<uint64_t>(big_ ? i : size - 1 - i)];
    at_ += static_cast<uint64_t>(size);
    return value;
  }
  uint64_t Uleb() {
    uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t byte = static_cast<uint8_t>(Unsigned(1));
      if (shift < 64) value |= uint64_t{byte & 0x7Fu} << shift;
      if (!(byte & 0x80)) return value;
    }
  }
  int64_t Sleb() {
    int64_t value = 0;
    int shift = 0;
    uint8_t byte;
    do {
      byte = static_cast<uint8_t>(Unsigned(1));
      if (shift < 64) value |= static_cast<int64_t>(uint64_t{byte & 0x7Fu} << shift);
      shift += 7;
    } while (byte & 0x80);
    if (shift < 64 && (byte & 0x40)) value |= static_cast<int64_t>(~uint64_t{0} << shift);
    return value;
  }
  std::string Text() {
    std::string text;
    for (uint8_t c; (c = static_cast<uint8_t>(Unsigned(1))) != 0;) text += static_cast<char>(c);
    return text;
  }

private:
  void Need(uint64_t count) const {
    if (at_ > end_ || count > end_ - at_) throw Malformed("runs past its end");
  }
  const std::vector<uint8_t>& bytes_;
  uint64_t at_;
  uint64_t end_;
  bool big_;
};

struct Header {
  uint8_t minLength;
  int8_t lineBase;
  uint8_t lineRange;
  uint8_t opcodeBase;
  std::vector<uint8_t> argumentCounts;
  std::vector<std::string> folders;
  std::vector<std::string> files;  // index 1 is the first file
};

std::string FileEntry(Cursor& in, const std::vector<std::string>& folders) {
  std::string name = in.Text();
  uint64_t folder = in.Uleb();
  in.Uleb();  // time
  in.Uleb();  // length
  if (folder == 0 || name.empty() || name[0] == '/') return name;
  if (folder > folders.size()) throw Malformed("a file names a folder that is not in the table");
  return folders[folder - 1] + "/" + name;
}

Header ReadHeader(Cursor& in, int version, int offsetSize) {
  uint64_t headerLength = in.Unsigned(offsetSize);
  Header h{};
  uint64_t programStart = in.Offset() + headerLength;
  h.minLength = static_cast<uint8_t>(in.Unsigned(1));
  if (version >= 4) in.Skip(1);  // operations per instruction: one on every target this reads
  in.Skip(1);                    // default is_stmt
  h.lineBase = static_cast<int8_t>(in.Unsigned(1));
  h.lineRange = static_cast<uint8_t>(in.Unsigned(1));
  h.opcodeBase = static_cast<uint8_t>(in.Unsigned(1));
  if (h.lineRange == 0) throw Malformed("line range 0");
  if (h.opcodeBase == 0) throw Malformed("opcode base 0");
  for (int i = 1; i < h.opcodeBase; ++i) h.argumentCounts.push_back(static_cast<uint8_t>(in.Unsigned(1)));
  for (std::string folder; !(folder = in.Text()).empty();) h.folders.push_back(folder);
  h.files.emplace_back();
  while (true) {
    Cursor peek = in;
    if (peek.Unsigned(1) == 0) {
      in.Skip(1);
      break;
    }
    h.files.push_back(FileEntry(in, h.folders));
  }
  if (in.Offset() > programStart) throw Malformed("header longer than its length");
  in.Skip(programStart - in.Offset());
  return h;
}

void RunProgram(Cursor& in, Header& h, std::vector<LineRow>& rows) {
  uint64_t address = 0;
  int64_t line = 1;
  uint64_t column = 0;
  uint64_t file = 1;
  auto emit = [&](bool end) {
    if (file >= h.files.size()) throw Malformed("a row names a file that is not in the table");
    if (line < 0 || line > UINT32_MAX) throw Malformed("a line number out of range");
    rows.push_back({address, static_cast<uint32_t>(line), static_cast<uint32_t>(column), h.files[file], end});
  };
  // A row checks its line; on the way there the line may go anywhere a 64-bit count reaches.
  auto advanceLine = [&](int64_t by) {
    if (__builtin_add_overflow(line, by, &line)) throw Malformed("a line number out of range");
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
      uint8_t adjusted = static_cast<uint8_t>(op - h.opcodeBase);
      address += static_cast<uint64_t>(adjusted / h.lineRange) * h.minLength;
      advanceLine(h.lineBase + adjusted % h.lineRange);
      emit(false);
      continue;
    }
    switch (op) {
    case 0: {
      uint64_t length = in.Uleb();
      if (length == 0) throw Malformed("an extended opcode of length 0");
      uint64_t next = in.Offset() + length;
      uint8_t extended = static_cast<uint8_t>(in.Unsigned(1));
      if (extended == 1) {
        emit(true);
        reset();
      } else if (extended == 2) {
        if (length - 1 > 8) throw Malformed("an address wider than 64 bits");
        address = in.Unsigned(static_cast<int>(length - 1));
      } else if (extended == 3) {
        h.files.push_back(FileEntry(in, h.folders));
      }
      if (in.Offset() > next) throw Malformed("an extended opcode longer than its length");
      in.Skip(next - in.Offset());
      break;
    }
    case 1: emit(false); break;
    case 2: address += in.Uleb() * h.minLength; break;
    case 3: advanceLine(in.Sleb()); break;
    case 4: file = in.Uleb(); break;
    case 5: column = in.Uleb(); break;
    case 8: address += static_cast<uint64_t>((255u - h.opcodeBase) / h.lineRange) * h.minLength; break;
    case 9: address += in.Unsigned(2); break;
    default:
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
    Cursor units(section, 0, section.size(), bigEndian);
    while (!units.AtEnd()) {
      uint64_t length = units.Unsigned(4);
      int offsetSize = 4;
      if (length == 0xFFFFFFFF) {
        length = units.Unsigned(8);
        offsetSize = 8;
      }
      uint64_t begin = units.Offset();
      units.Skip(length);
      Cursor in(section, begin, begin + length, bigEndian);
      int version = static_cast<int>(in.Unsigned(2));
      if (version < 2 || version > 4) throw Malformed("version " + std::to_string(version) + " is not read");
      Header header = ReadHeader(in, version, offsetSize);
      RunProgram(in, header, rows);
    }
  } catch (const Malformed& problem) {
    error = std::string(".debug_line: ") + problem.what();
    return std::nullopt;
  }
  return rows;
}

}  // namespace platform::kernel
