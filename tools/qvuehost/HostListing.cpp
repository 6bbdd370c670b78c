// The debugger's source listing and disassembly, from the kernel's line rows, symbols and
// disassembler.
#include "tools/qvuehost/HostListing.h"

#include "driver/sim/core/TdDisassembly.h"
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelSources.h"
#include "tools/qvuehost/DriverLibrary.h"
#include "tools/qvuehost/HostLines.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <vector>

using platform::kernel::LineRow;
using platform::kernel::TheKernel;

namespace {

// Lines a listing shows, and how many of them come before the line asked for.
constexpr uint32_t kListLines = 10;
constexpr uint32_t kLinesBefore = 5;

// Accepts only a whole decimal number of at least 1. "12" gives 12, while "12x", "0x10", "0", an
// empty text and a number too large for 32 bits give none, which lets List try another reading.
std::optional<uint32_t> LineNumber(const std::string& text) {
  uint32_t line = 0;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), line);
  if (text.empty() || problem != std::errc() || end != text.data() + text.size() || line == 0)
    return std::nullopt;
  return line;
}

// The file of the line table that `name` stands for: its whole name or its last names.
std::optional<std::string> TableFile(const std::string& name) {
  // The first matching row decides when several files of the program share the same last name.
  for (const LineRow& row : TheKernel().Program().Lines())
    if (platform::kernel::NamesSourceFile(row.file, name))
      return row.file;
  return std::nullopt;
}

// Pads to six digits, so that 0x8000 is written "0x008000".
std::string HexAddress(uint64_t address) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%06llX", static_cast<unsigned long long>(address));
  return text;
}

}  // namespace

bool DisassembleStm8(const uint8_t* bytes, uint32_t count, std::string& text, uint32_t& length) {
  TdOpCode record;
  // The record has room for a fixed number of bytes; more are cut off, and fewer are announced by
  // byteCount so that decoding knows how many it was given.
  record.byteCount = std::min<uint32_t>(count, sizeof record.bytes);
  std::copy(bytes, bytes + record.byteCount, record.bytes);
  record.Decode();
  if (record.mnemonic == Stm8Mnemonic::Unknown || record.length == 0)
    return false;
  text = TdDisassemblyText(record);
  length = record.length;
  return true;
}

bool SourceLister::Show(const std::string& file, uint32_t first, const HostSay& say, std::string& error) {
  std::vector<std::string> lines;
  if (!platform::kernel::ReadSourceLines(file, lines)) {
    error = "cannot read " + BaseName(file);
    return false;
  }
  // Also the end of a continued listing: after the last line of a 12-line file `next_` is 13, and
  // the next request is refused here with the remembered position unchanged.
  if (first > lines.size()) {
    error = "line " + std::to_string(first) + " is past the end of " + BaseName(file) + " (" + std::to_string(lines.size()) +
            " lines)";
    return false;
  }
  // Cut at the end of the file: in a file of 12 lines a listing from 8 stops at 12, not 17.
  const uint32_t last = std::min<uint32_t>(first + kListLines - 1, static_cast<uint32_t>(lines.size()));
  for (uint32_t line = first; line <= last; ++line)
    say(std::to_string(line) + "\t" + lines[line - 1]);
  // Remembered only once lines were shown, so a failed request does not disturb where the next one
  // goes on.
  file_ = file;
  next_ = last + 1;
  return true;
}

bool SourceLister::List(const std::string& where, uint64_t pc, const HostSay& say, std::string& error) {
  const auto around = [](uint32_t line) { return line > kLinesBefore ? line - kLinesBefore : 1; };
  if (where.empty()) {
    if (!file_.empty())
      return Show(file_, next_, say, error);
    const LineRow* row = LineCovering(pc);
    if (!row) {
      error = "no source line covers " + HexAddress(pc);
      return false;
    }
    return Show(row->file, around(row->line), say, error);
  }
  // A plain number is taken as a line before the kernel sees it, so a code address has to be
  // written in another form, such as 0x8000.
  if (const std::optional<uint32_t> line = LineNumber(where)) {
    if (file_.empty()) {
      error = "no file listed yet for line " + where;
      return false;
    }
    return Show(file_, around(*line), say, error);
  }
  // Splits at the last colon, which leaves earlier ones in the file name. If the tail is no line
  // number, as in "Memory:0x8000", or the file is not in the table, the text goes on to the kernel
  // as a location.
  const std::size_t colon = where.rfind(':');
  if (colon != std::string::npos)
    if (const std::optional<uint32_t> line = LineNumber(where.substr(colon + 1)))
      if (const std::optional<std::string> file = TableFile(where.substr(0, colon)))
        return Show(*file, around(*line), say, error);
  std::vector<DkKernelLocation> places;
  if (!ResolveCodeInKernel(where, places, error))
    return false;
  // There is at least one place after a successful resolve; when a line has code in several, the
  // first is used.
  const LineRow* row = LineCovering(places.front().address);
  if (!row) {
    error = "no source line covers " + where;
    return false;
  }
  return Show(row->file, around(row->line), say, error);
}

bool DisassembleFunction(const std::string& where, uint64_t pc, const HostReadMemory& read, const HostSay& say,
                         std::string& error) {
  uint64_t address = pc;
  if (!where.empty()) {
    std::vector<DkKernelLocation> places;
    if (!ResolveCodeInKernel(where, places, error))
      return false;
    address = places.front().address;
  }
  const platform::kernel::ProgramTables& program = TheKernel().Program();
  // An address anywhere inside the function will do; the dump starts at the function's own
  // beginning.
  const platform::kernel::SymbolRecord* function =
      program.Symbol(program.SymbolCovering({0, 0, address}));
  if (!function || function->kind != platform::kernel::kSymbolFunction || function->size == 0) {
    error = "no function covers " + HexAddress(address);
    return false;
  }
  const uint64_t start = function->location.address;
  std::vector<uint8_t> bytes(function->size);
  // All the code is read before the first line is said, so an unreadable function leaves no
  // partial dump.
  if (!read(start, bytes.data(), static_cast<int32_t>(bytes.size()))) {
    error = "cannot read the code of " + function->name;
    return false;
  }
  // May be empty; every byte is then shown as ".byte".
  const platform::kernel::Kernel::Disassembler& disassemble = TheKernel().GetDisassembler();
  say("Dump of assembler code for function " + function->name + ":");
  for (std::size_t offset = 0; offset < bytes.size();) {
    std::string text;
    uint32_t length = 0;
    const auto left = static_cast<uint32_t>(bytes.size() - offset);
    // A byte that starts no instruction (data among the code) is shown as itself.
    if (!disassemble || !disassemble(bytes.data() + offset, left, text, length) || length == 0 || length > left) {
      char data[16];
      std::snprintf(data, sizeof data, ".byte 0x%02X", bytes[offset]);
      text = data;
      length = 1;
    }
    // With the function at 0x8000 and `pc` at 0x8003, the line at offset 3 starts "=> 0x008003
    // <+3>:". The mark appears only if `pc` is where a shown line begins.
    std::string line = (start + offset == pc ? "=> " : "   ") + HexAddress(start + offset) + " <+" +
                       std::to_string(offset) + ">:\t";
    for (uint32_t i = 0; i < length; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, i ? " %02X" : "%02X", bytes[offset + i]);
      line += hex;
    }
    say(line + "\t" + text);
    offset += length;
  }
  say("End of assembler dump.");
  return true;
}
