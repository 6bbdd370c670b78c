// The end report of a run. Text ranges are the run harness's output buffer: the counter says
// how many characters were written, of which at most kTextLimit are kept in the buffer.
#include "tools/sim/Stm8TraceEnd.h"

#include "tools/sim/LinkMap.h"

#include <cctype>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace {

constexpr uint32_t kTextLimit = 256;
constexpr uint32_t kDumpLimit = 0x10000;

uint8_t ReadByte(TdState& state, uint32_t address) {
  uint8_t byte = 0;
  state.Memory().Read(address, 1, &byte, true);
  return byte;
}

std::string Registers(TdState& state) {
  char line[96];
  std::snprintf(line, sizeof line, "registers PC=%06X A=%02X X=%04X Y=%04X SP=%04X CC=%02X", state.GetPcValue(),
                state.A(), state.X(), state.Y(), state.SP(), state.CC());
  return line;
}

void Dump(TdState& state, const std::string& name, uint32_t address, uint32_t length, std::ostream& out) {
  for (uint32_t offset = 0; offset < length; offset += 16) {
    char line[96];
    std::snprintf(line, sizeof line, "ram %s+%04X:", name.c_str(), offset);
    out << line;
    for (uint32_t i = offset; i < length && i < offset + 16; ++i) {
      std::snprintf(line, sizeof line, " %02X", ReadByte(state, address + i));
      out << line;
    }
    out << "\n";
  }
}

// The text as written; a byte that is not printable (other than a newline) shows as \xNN.
void Text(TdState& state, const std::string& name, uint32_t address, uint32_t count, std::ostream& out) {
  out << "text " << name << ": " << count << " bytes";
  if (count > kTextLimit) out << ", the first " << kTextLimit << " kept";
  out << "\n";
  bool lineOpen = false;
  for (uint32_t i = 0; i < count && i < kTextLimit; ++i) {
    const uint8_t c = ReadByte(state, address + i);
    if (c == '\n') {
      out << "\n";
      lineOpen = false;
      continue;
    }
    lineOpen = true;
    if (std::isprint(c)) {
      out << static_cast<char>(c);
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
      out << escaped;
    }
  }
  if (lineOpen) out << "\n";
}

}  // namespace

bool ParseEndRange(const std::string& text, Stm8EndRange& range) {
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string::npos || colon + 1 == text.size()) return false;
  range.name = text.substr(0, colon);
  const std::string after = text.substr(colon + 1);
  if (std::isdigit(static_cast<unsigned char>(after[0]))) {
    size_t used = 0;
    unsigned long length = 0;
    try {
      length = std::stoul(after, &used, 0);
    } catch (const std::exception&) {
      return false;
    }
    if (used != after.size() || length == 0 || length > kDumpLimit) return false;
    range.length = static_cast<uint32_t>(length);
    range.counter.clear();
  } else {
    range.counter = after;
  }
  return true;
}

int RunToEnd(TdStandaloneCore& core, const Stm8EndRequest& request, std::ostream& out, std::ostream& err) {
  // The symbols are looked up before the run, so that a bad request costs no run.
  struct Resolved {
    const Stm8EndRange* range;
    uint32_t address;
    uint32_t counter;
  };
  std::vector<Resolved> resolved;
  if (!request.ranges.empty()) {
    try {
      const LinkMap map = LinkMap::Read(request.mapPath);
      for (const Stm8EndRange& range : request.ranges) {
        auto address = map.Find(range.name);
        auto counter = range.counter.empty() ? std::optional<uint32_t>(0) : map.Find(range.counter);
        if (!address || !counter) {
          err << "stm8trace: " << request.mapPath << ": no symbol " << (address ? range.counter : range.name) << "\n";
          return 2;
        }
        resolved.push_back({&range, *address, *counter});
      }
    } catch (const std::runtime_error& e) {
      err << "stm8trace: " << e.what() << "\n";
      return 2;
    }
  }
  TdState& state = core.State();
  const uint64_t cyclesBefore = core.Record().cycles;
  uint64_t executed = 0;
  const int16_t result = core.Run(request.maxSteps, executed);
  out << "instructions " << executed << "\n";
  out << "cycles " << core.Record().cycles - cyclesBefore << "\n";
  out << Registers(state) << "\n";
  for (const Resolved& r : resolved) {
    if (r.range->counter.empty()) {
      Dump(state, r.range->name, r.address, r.range->length, out);
    } else {
      const uint32_t count = uint32_t(ReadByte(state, r.counter)) << 8 | ReadByte(state, r.counter + 1);
      Text(state, r.range->name, r.address, count, out);
    }
  }
  if (result == 0) {
    err << "stm8trace: no end within " << request.maxSteps << " instructions\n";
    return 1;
  }
  return 0;
}
