// emitprobe: the STM8 instruction model by hand. Reads instruction lines in the compiler's own
// syntax, builds each through the model's creators and prints "size, cycles, text"; with
// --corpus it prints every instruction form the compiler can produce instead. With --run it
// writes the lines as the compiler writes them, assembles them with the built-in assembler at
// 0x8000 followed by BREAK, runs them on the simulator core from the given registers and
// memory and prints the registers and the memory that changed. A test program, not part of
// the toolchain.
//
//   emitprobe [--corpus] [--run] [--reg NAME=VALUE]... [--mem ADDRESS=BYTE]... [--def NAME=VALUE]... [FILE]
//
// The virtual registers ?b0 to ?b15 lie at 0x0000 to 0x000F. Exit status 0; 2 for a line
// the probe cannot read (with its column) or a text the assembler refuses; 3 for an internal
// error of the model, such as a line with no STM8 form ("Malformed instruction.").
#include "compiler_core/assembler/AsMessages.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "driver/sim/core/TdStandaloneCore.h"
#include "tools/stm8/emitprobe/TaCorpus.h"
#include "tools/stm8/emitprobe/TaLineReader.h"
#include "tools/stm8/emitprobe/TaProbeAssembler.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kStart = 0x8000;
constexpr uint32_t kRamEnd = 0x1800;
constexpr uint8_t kBreak = 0x8B;

struct Options {
  bool corpus = false;
  bool run = false;
  std::map<std::string, uint32_t> registers;
  std::map<uint32_t, uint8_t> memory;
  std::map<std::string, int64_t> values;
  std::string path;
};

bool SplitAssignment(const std::string& text, std::string& name, int64_t& value) {
  const size_t equals = text.find('=');
  if (equals == std::string::npos) return false;
  name = text.substr(0, equals);
  size_t used = 0;
  value = std::stoll(text.substr(equals + 1), &used, 0);
  return used == text.size() - equals - 1;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string name;
    int64_t value = 0;
    if (arg == "--corpus") {
      options.corpus = true;
    } else if (arg == "--run") {
      options.run = true;
    } else if ((arg == "--reg" || arg == "--mem" || arg == "--def") && i + 1 < argc) {
      if (!SplitAssignment(argv[++i], name, value)) return false;
      if (arg == "--reg") options.registers[name] = uint32_t(value);
      if (arg == "--def") options.values[name] = value;
      if (arg == "--mem") options.memory[uint32_t(std::stoll(name, nullptr, 0))] = uint8_t(value);
    } else if (options.path.empty() && arg[0] != '-') {
      options.path = arg;
    } else {
      return false;
    }
  }
  return true;
}

std::string Cycles(const TaInstr& instruction) {
  const TaCycles cycles = instruction.Cycles();
  if (cycles.notTaken == cycles.taken) return std::to_string(cycles.taken);
  return std::to_string(cycles.notTaken) + "/" + std::to_string(cycles.taken);
}

void PrintListing(const TaInstr& instruction) {
  std::cout << instruction.ByteSize() << ", " << Cycles(instruction) << ", " << instruction.Text() << "\n";
}

std::vector<std::string> ReadLines(const Options& options, bool& ok) {
  std::ifstream file;
  if (!options.path.empty()) {
    file.open(options.path);
    if (!file) {
      std::cerr << "emitprobe: cannot read " << options.path << "\n";
      ok = false;
      return {};
    }
  }
  std::istream& in = options.path.empty() ? std::cin : file;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
  ok = true;
  return lines;
}

// The registers, then every RAM byte the run changed.
void PrintState(TdState& state, const std::vector<uint8_t>& before) {
  char line[96];
  std::snprintf(line, sizeof line, "A=0x%02X X=0x%04X Y=0x%04X SP=0x%04X CC=0x%02X", state.A(), state.X(), state.Y(),
                state.SP(), state.CC());
  std::cout << line << "\n";
  std::vector<uint8_t> after(kRamEnd);
  state.Memory().Read(0, kRamEnd, after.data(), true);
  for (uint32_t address = 0; address < kRamEnd; ++address) {
    if (after[address] == before[address]) continue;
    std::snprintf(line, sizeof line, "mem 0x%04X=0x%02X", address, after[address]);
    std::cout << line << "\n";
  }
}

int Run(const Options& options, const std::string& text) {
  std::map<std::string, int64_t> values = options.values;
  for (uint32_t n = TaReg::kB0; n <= TaReg::kB15; ++n) values[TaReg(n).Name()] = n - TaReg::kB0;
  TaProbeAssembler assembler(values);
  TaProbeAssembler::Result code = assembler.Assemble(text, kStart);
  if (!code.ok) return 2;
  code.bytes.push_back(kBreak);

  TdStandaloneCore core;
  TdState& state = core.State();
  core.Load(kStart, code.bytes);
  for (const auto& [address, byte] : options.memory) core.Load(address, std::vector<uint8_t>{byte});
  static const std::map<std::string, std::pair<TdRegisterIndex, uint32_t>> kRegisters = {
      {"A", {TdRegA, 8}}, {"X", {TdRegX, 16}}, {"Y", {TdRegY, 16}}, {"SP", {TdRegSP, 16}}, {"CC", {TdRegCC, 8}}};
  for (const auto& [name, value] : options.registers) {
    auto reg = kRegisters.find(name);
    if (reg == kRegisters.end()) {
      std::cerr << "emitprobe: no register " << name << "\n";
      return 2;
    }
    state.SetRegister(reg->second.first, value, reg->second.second);
  }
  state.SetPc(kStart);
  std::vector<uint8_t> before(kRamEnd);
  state.Memory().Read(0, kRamEnd, before.data(), true);
  uint64_t executed = 0;
  core.Run(1'000'000, executed);
  if (state.GetPcValue() != kStart + code.bytes.size() - 1) {
    std::cerr << "emitprobe: the run stopped at 0x" << std::hex << state.GetPcValue() << ", not at the BREAK\n";
    return 2;
  }
  PrintState(state, before);
  return 0;
}

int Probe(const Options& options, OgOutput& output) {
  TaLineReader reader(output);
  if (options.corpus) {
    for (const auto& instruction : TaCorpus(reader)) PrintListing(*instruction);
    return 0;
  }
  bool ok = false;
  const std::vector<std::string> lines = ReadLines(options, ok);
  if (!ok) return 2;
  TaTextSink sink;
  for (size_t i = 0; i < lines.size(); ++i) {
    TaLineReader::Line line = reader.Read(lines[i]);
    if (!line.error.empty()) {
      std::cerr << "emitprobe: line " << i + 1 << ", column " << line.column << ": " << line.error << "\n";
      return 2;
    }
    if (!line.label.empty()) {
      sink.Label(reader.Label(line.label)->Symbol()->OutputName());
      continue;
    }
    if (!options.run) PrintListing(*line.instruction);
    line.instruction->GenerateAt(sink, line.instruction->LongestSpan());
  }
  return options.run ? Run(options, sink.Text()) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  Options options;
  try {
    if (!ParseOptions(argc, argv, options)) throw std::invalid_argument("usage");
  } catch (const std::exception&) {
    std::cerr << "usage: emitprobe [--corpus] [--run] [--reg NAME=VALUE]... [--mem ADDRESS=BYTE]... "
                 "[--def NAME=VALUE]... [FILE]\n";
    return 2;
  }
  InstallMessageGroups();
  RegisterAsMessages();
  try {
    ClAny hook, kobin, elf, both;
    OgSettingsConcrete settings{hook, kobin, elf, both};
    OgOutputConcrete output(settings, OgCompilerObjectWriters());
    output.BeginModule(nullptr);
    TaOgOutput model(output, nullptr);
    TaOutput::Connect(&model);
    const int status = Probe(options, output);
    TaOutput::Connect(nullptr);
    return status;
  } catch (const MsConsoleException&) {
    // The console has reported it: a stop of the model is an internal error.
    return 3;
  }
}
