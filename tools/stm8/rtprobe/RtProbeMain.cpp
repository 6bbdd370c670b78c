// rtprobe: runs one runtime-library routine on the simulator core and prints what it left,
// or (--bench) measures every routine against the peer compiler's library.
//
//   rtprobe [--far] [--library small|medium|large] ROUTINE [REG=VALUE]... [data=VALUE]
//   rtprobe --bench
//
// REG is a register by its library name (a, x, y, b0 ... b15, w0 ... w7, e0 ... e3, l0 ... l3,
// cc) or mem, the 4 bytes at the operand address the memory forms take in X; VALUE is a
// number in C syntax, negative ones too, or a float in decimal ("1.5", "-2e-3", "inf",
// "nan"), which stands for its IEEE binary32 bits. data is the constant after the call. The probe
// prints the registers the routine's result lives in, the registers it changed, the stack
// delta, the deepest stack use and the cycles, and every rule of its contract it broke.
// Exit status 0, 1 when the routine broke its contract, 2 for a usage error.
#include "tools/stm8/rtprobe/RtBench.h"
#include "tools/stm8/rtprobe/RtFloatReference.h"
#include "tools/stm8/rtprobe/RtPeerBench.h"
#include "tools/stm8/rtprobe/RtReference.h"

#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

int Usage(const std::string& why) {
  std::cerr << "rtprobe: " << why << "\n"
            << "usage: rtprobe [--far] [--library small|medium|large] ROUTINE [REG=VALUE]... [data=VALUE]\n"
               "       rtprobe --bench\n";
  return 2;
}

// An integer, or a float's bits when the text has a point, an exponent or names an
// infinity or a NaN. An integer too large for 64 bits is no number: read as a float it would
// pass for other bits.
std::optional<int64_t> Number(const std::string& text) {
  const bool hex = text.find_first_of("xX") != std::string::npos;
  const bool looksFloat = !hex && text.find_first_of(".eEiInN") != std::string::npos;
  try {
    size_t used = 0;
    const int64_t value = std::stoll(text, &used, 0);
    if (used == text.size()) return value;
  } catch (const std::exception&) {
  }
  if (!looksFloat) return std::nullopt;
  try {
    size_t used = 0;
    const float number = std::stof(text, &used);
    if (used == text.size()) return int64_t(RtFloatBits(number));
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// Whether the value is one of the width's, unsigned or signed: a=300 is no byte.
bool Fits(int64_t value, uint32_t bits) {
  return bits >= 64 || (value >= -(int64_t(1) << (bits - 1)) && value < (int64_t(1) << bits));
}

// The width of the register of the library name; 0 for a name that is none.
uint32_t RegisterBits(const std::string& name) {
  if (name == "a" || name == "cc") return 8;
  if (name == "x" || name == "y") return 16;
  if (name == "mem") return 32;
  if (name.size() < 2) return 0;
  const std::optional<int64_t> n = Number(name.substr(1));
  if (!n || *n < 0 || name.substr(1) != std::to_string(*n)) return 0;
  switch (name[0]) {
  case 'b': return *n < 16 ? 8 : 0;
  case 'w': return *n < 8 ? 16 : 0;
  case 'e': return *n < 4 ? 24 : 0;
  case 'l': return *n < 4 ? 32 : 0;
  default: return 0;
  }
}

// The routines whose ?l0 holds a float when they return.
bool FloatResult(const std::string& routine) {
  for (const char* prefix : {"?fadd", "?fsub", "?fmul", "?fdiv", "?fcastf32"})
    if (routine.rfind(prefix, 0) == 0) return true;
  return false;
}

std::string FloatText(uint32_t bits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", double(RtFloatValue(bits)));
  return text;
}

// Sets the register of the library name, one RegisterBits knows.
void SetRegister(RtState& state, const std::string& name, int64_t value) {
  const uint64_t v = uint64_t(value);
  if (name == "a") state.a = uint8_t(v);
  else if (name == "x") state.x = uint16_t(v);
  else if (name == "y") state.y = uint16_t(v);
  else if (name == "cc") state.cc = uint8_t(v);
  else if (name == "mem") state.SetMemory32(uint32_t(v));
  else {
    const int32_t n = std::stoi(name.substr(1));
    if (name[0] == 'b') state.vregs[size_t(n)] = uint8_t(v);
    else if (name[0] == 'w') state.SetWord(n, uint16_t(v));
    else if (name[0] == 'l') state.SetLong(n, uint32_t(v));
    else state.SetLong(n, (state.Long(n) & 0xFF000000) | (uint32_t(v) & 0xFFFFFF));
  }
}

std::string Hex(uint64_t value, int digits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%0*llx", digits, static_cast<unsigned long long>(value));
  return text;
}

// A value as hexadecimal, unsigned and signed decimal.
std::string Value(uint64_t value, uint32_t bits) {
  const uint64_t sign = uint64_t(1) << (bits - 1);
  const int64_t asSigned = (value & sign) ? int64_t(value) - int64_t(sign << 1) : int64_t(value);
  std::string text = Hex(value, int(bits / 4)) + " " + std::to_string(value);
  if (asSigned < 0) text += " (" + std::to_string(asSigned) + ")";
  return text;
}

void PrintState(const RtState& before, const RtState& after, RtRegisters results, bool floatResult) {
  struct Named {
    const char* name;
    RtRegisters leaves;
    uint64_t before, after;
    uint32_t bits;
  };
  const Named named[] = {
      {"a", RtLeaves("a"), before.a, after.a, 8},       {"x", RtLeaves("x"), before.x, after.x, 16},
      {"xl", RtLeaves("xl"), before.x & 0xFFu, after.x & 0xFFu, 8},
      {"b0", RtLeaves("b0"), before.vregs[0], after.vregs[0], 8},
      {"y", RtLeaves("y"), before.y, after.y, 16},       {"l0", RtLeaves("l0"), before.Long(0), after.Long(0), 32},
      {"l1", RtLeaves("l1"), before.Long(1), after.Long(1), 32}, {"l2", RtLeaves("l2"), before.Long(2), after.Long(2), 32},
      {"l3", RtLeaves("l3"), before.Long(3), after.Long(3), 32},
  };
  std::string changed;
  for (const Named& n : named) {
    const bool result = (n.leaves & results) == n.leaves && !(n.bits == 8 && n.name[0] == 'x' && (results & RtLeaves("x")) == RtLeaves("x")) &&
                        !(n.name == std::string("b0") && (results & RtLeaves("l0")) == RtLeaves("l0"));
    if (result && floatResult && n.name == std::string("l0"))
      std::cout << "l0 = " << Hex(n.after, 8) << " " << FloatText(uint32_t(n.after)) << "\n";
    else if (result)
      std::cout << n.name << " = " << Value(n.after, n.bits) << "\n";
    if (n.before != n.after && n.name != std::string("xl") && n.name != std::string("b0")) changed += std::string(changed.empty() ? "" : " ") + n.name;
  }
  const uint8_t flags = after.cc;
  std::cout << "flags: C=" << (flags & 1) << " Z=" << (flags >> 1 & 1) << " N=" << (flags >> 2 & 1)
            << " V=" << (flags >> 7 & 1) << "\n";
  if (before.memory != after.memory) {
    std::cout << "mem = " << Value(after.Memory32(), 32) << "\n";
    changed += std::string(changed.empty() ? "" : " ") + "mem";
  }
  std::cout << "changed: " << (changed.empty() ? "nothing" : changed) << "\n";
}

int Probe(int argc, char** argv) {
  bool far = false;
  RtBench::Library library = RtBench::Library::kSmall;
  std::string routine;
  RtState in;
  std::vector<uint8_t> data;
  bool hasData = false;
  int64_t dataValue = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--far") {
      far = true;
    } else if (arg == "--library" && i + 1 < argc) {
      const std::string name = argv[++i];
      if (name == "small") library = RtBench::Library::kSmall;
      else if (name == "medium") library = RtBench::Library::kMedium;
      else if (name == "large") library = RtBench::Library::kLarge;
      else return Usage("no library " + name);
    } else if (routine.empty() && !arg.empty() && arg[0] == '?') {
      routine = arg;
    } else if (const size_t equals = arg.find('='); equals != std::string::npos && !routine.empty()) {
      const std::string name = arg.substr(0, equals);
      const std::optional<int64_t> value = Number(arg.substr(equals + 1));
      if (!value) return Usage("not a number: " + arg);
      if (name == "data") {
        hasData = true;
        dataValue = *value;
        continue;
      }
      const uint32_t bits = RegisterBits(name);
      if (!bits) return Usage("no register " + name);
      if (!Fits(*value, bits)) return Usage(arg + " does not fit " + std::to_string(bits) + " bits");
      SetRegister(in, name, *value);
    } else {
      return Usage("unexpected argument " + arg);
    }
  }
  if (routine.empty()) return Usage("no routine");
  const RtContract* contract = RtFindContract(routine);
  if (!contract) return Usage("no routine " + routine);
  if (hasData != (contract->dataBits != 0)) return Usage(routine + (hasData ? " takes no data" : " needs data=VALUE"));
  if (!Fits(dataValue, contract->dataBits ? contract->dataBits : 64))
    return Usage("data=" + std::to_string(dataValue) + " does not fit " + std::to_string(contract->dataBits) + " bits");
  for (uint32_t shift = contract->dataBits; shift > 0; shift -= 8) data.push_back(uint8_t(uint64_t(dataValue) >> (shift - 8)));
  // The float routines read their memory operand without announcing it.
  if (contract->readsMemory || contract->writesMemory || routine.find("_0x") != std::string::npos)
    in.x = RtBench::kOperand;
  RtBench bench(library);
  if (!bench.HasNear()) far = true;
  const RtRun run = bench.Call(*contract, far, in, data);
  RtRegisters results = 0;
  try {
    results = RtReference(routine, in, data).results;
  } catch (const std::invalid_argument&) {
  }
  std::cout << bench.FlavourName(routine, far) << "\n";
  PrintState(in, run.out, results, FloatResult(routine));
  std::cout << "stack delta: " << run.stackDelta << "\ndeepest stack use: " << run.depth << "\ncycles: " << run.cycles
            << "\n";
  for (const std::string& fault : run.faults) std::cout << "contract broken: " << fault << "\n";
  return run.faults.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  try {
    if (argc == 2 && std::string(argv[1]) == "--bench") return RtPeerBench(std::cout);
    return Probe(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "rtprobe: " << e.what() << "\n";
    return 2;
  }
}
