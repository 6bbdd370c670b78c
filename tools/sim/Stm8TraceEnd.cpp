// The end report of a run. Text ranges are the run harness's output buffer: the counter says
// how many characters were written, of which at most kTextLimit are kept in the buffer. With
// stm8link's map the run watches the map's stack block: the deepest use is reported, and a
// stack that grows down into the data placed below the block ends the run, which would
// otherwise go on over that data. Below the block and above the data the memory is free: a
// stack that only reaches there is reported, not stopped.
#include "tools/sim/Stm8TraceEnd.h"

#include "tools/sim/LinkMap.h"

#include <cctype>
#include <cstdio>
#include <optional>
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

// The stack block, and the end of the highest section placed below it in its region (where
// the stack meets data): the byte at SP+1 is the deepest in use.
struct StackBlock {
  uint32_t base = 0;
  uint32_t end = 0;
  uint32_t floor = 0;
  std::string below;  // the section that ends at the floor, if any
};

std::optional<StackBlock> StackBlockOf(const LinkMap& map) {
  auto block = map.FindSection("CSTACK");
  if (!block || block->size == 0) return std::nullopt;
  StackBlock stack{block->address, block->address + block->size, 0, ""};
  for (const LinkMap::Section& section : map.Sections())
    if (section.region == block->region && section.address < block->address &&
        section.address + section.size > stack.floor) {
      stack.floor = section.address + section.size;
      stack.below = section.name;
    }
  return stack;
}

struct RunResult {
  int16_t result = 0;
  uint64_t executed = 0;
  bool intoData = false;
  uint32_t lowestSp = 0;
};

// Step by step while SP is watched, else at the core's full speed. The watch starts once SP is
// in the block (the start-up loads it; --sp may place it elsewhere).
RunResult Run(TdStandaloneCore& core, uint64_t limit, const std::optional<StackBlock>& stack) {
  RunResult run;
  if (!stack) {
    run.result = core.Run(limit, run.executed);
    return run;
  }
  TdState& state = core.State();
  run.lowestSp = stack->end - 1;
  bool inside = false;
  while (run.executed != limit) {
    run.result = core.Step();
    if (run.result != 0) break;
    ++run.executed;
    const uint32_t sp = state.SP();
    inside = inside || (sp >= stack->base && sp < stack->end);
    if (!inside) continue;
    if (sp < run.lowestSp) run.lowestSp = sp;
    if (sp + 1 < stack->floor) {
      run.intoData = true;
      break;
    }
  }
  return run;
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
  std::optional<StackBlock> stack;
  if (!request.mapPath.empty()) {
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
      stack = StackBlockOf(map);
    } catch (const std::runtime_error& e) {
      err << "stm8trace: " << e.what() << "\n";
      return 2;
    }
  }
  TdState& state = core.State();
  const uint64_t cyclesBefore = core.Record().cycles;
  const RunResult run = Run(core, request.maxSteps, stack);
  out << "instructions " << run.executed << "\n";
  out << "cycles " << core.Record().cycles - cyclesBefore << "\n";
  out << Registers(state) << "\n";
  if (stack) out << "stack " << stack->end - 1 - run.lowestSp << " of " << stack->end - stack->base << " bytes\n";
  for (const Resolved& r : resolved) {
    if (r.range->counter.empty()) {
      Dump(state, r.range->name, r.address, r.range->length, out);
    } else {
      const uint32_t count = uint32_t(ReadByte(state, r.counter)) << 8 | ReadByte(state, r.counter + 1);
      Text(state, r.range->name, r.address, count, out);
    }
  }
  if (run.intoData) {
    char line[160];
    std::snprintf(line, sizeof line, "stm8trace: the stack grew out of its block CSTACK %04X-%04X into %s (below %04X): "
                  "SP=%04X at PC=%06X\n", stack->base, stack->end - 1, stack->below.c_str(), stack->floor, state.SP(),
                  state.GetPcValue());
    err << line;
    return 3;
  }
  if (run.result == 0) {
    err << "stm8trace: no end within " << request.maxSteps << " instructions\n";
    return 1;
  }
  return 0;
}
