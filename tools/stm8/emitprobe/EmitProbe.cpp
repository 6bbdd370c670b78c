// emitprobe: the STM8 instruction model by hand. Reads instruction lines in the compiler's own
// syntax, builds each through the model's creators and prints "size, cycles, text"; with
// --corpus it prints every instruction form the compiler can produce instead. --pseudo, --const
// and --libcall make one pseudo instruction, constant load or library call through the
// instruction factory and print the real instructions it stands for, with their total size;
// --action runs one emission routine of the selection table with the operands and registers
// given (--speed and --huge-function set the function's goal and kind).
// With --run it writes the lines as the compiler writes them, assembles them with the built-in
// assembler at 0x8000 followed by BREAK, runs them on the simulator core from the given
// registers and memory and prints the registers and the memory that changed. --switch weighs
// every switch generator for a switch of a width on case values and prints the candidates,
// the one chosen (for size, or for speed with --speed), its code and its table. --graph reads
// functions of instruction lines from a script, runs the machine-level pass schedule over each
// function's graph and prints it before and after; --ect runs the context tracker's passes in
// it. A test program, not part of the toolchain.
//
//   emitprobe [--corpus] [--run] [--reg NAME=VALUE]... [--mem ADDRESS=BYTE]... [--def NAME=VALUE]...
//             [--model small|medium|large] [--far-function]
//             [--pseudo LINE | --const WIDTH VALUE REGISTER [--scratch A|X|AX] | --libcall NAME |
//              --action N [--operand OP]... [--give REG|-]... [--speed] [--huge-function]] [FILE]
//   emitprobe --switch 8|16|32 VALUE,VALUE,... [--signed] [--speed] [--model small|medium|large]
//   emitprobe --graph [--ect] [--model small|medium|large] [FILE]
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
#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaOgOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "tools/stm8/emitprobe/TaCorpus.h"
#include "tools/stm8/emitprobe/TaExpandingSink.h"
#include "tools/stm8/emitprobe/TaGraphProbe.h"
#include "tools/stm8/emitprobe/TaLineReader.h"
#include "tools/stm8/emitprobe/TaProbeAction.h"
#include "tools/stm8/emitprobe/TaProbeRun.h"
#include "tools/stm8/emitprobe/TaRoutineNames.h"
#include "tools/stm8/emitprobe/TaSwitchProbe.h"
#include "tools/stm8/emitprobe/TaTextSink.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The one sequence --pseudo, --const or --libcall asks for.
struct Sequence {
  std::string pseudo;
  uint32_t constWidth = 0;
  int64_t constValue = 0;
  std::string constRegister;
  std::string scratch;
  std::string libcall;
  TaProbeActionRequest action;
  bool Given() const { return !pseudo.empty() || constWidth != 0 || !libcall.empty() || action.action >= 0; }
};

// The switch --switch asks for.
struct SwitchRequest {
  uint32_t bits = 0;
  std::vector<uint64_t> values;
  bool isSigned = false;
  int32_t goal = 0;
};

struct Options {
  SwitchRequest switchRequest;
  bool graph = false;
  bool tracker = false;
  bool corpus = false;
  bool run = false;
  TaProbeMachine start;
  std::map<std::string, int64_t> values;
  int32_t codeModel = 1;
  bool farFunction = false;
  bool hugeFunction = false;
  bool speed = false;
  Sequence sequence;
  std::string path;
};

int32_t CodeModelNamed(const std::string& name) {
  if (name == "small") return 0;
  if (name == "medium") return 1;
  if (name == "large") return 2;
  throw std::invalid_argument("code model");
}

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
    } else if (arg == "--graph") {
      options.graph = true;
    } else if (arg == "--ect") {
      options.tracker = true;
    } else if (arg == "--switch" && i + 2 < argc) {
      options.switchRequest.bits = uint32_t(std::stoul(argv[++i], nullptr, 0));
      std::istringstream list(argv[++i]);
      for (std::string value; std::getline(list, value, ',');)
        options.switchRequest.values.push_back(std::stoull(value, nullptr, 0));
    } else if (arg == "--signed") {
      options.switchRequest.isSigned = true;
    } else if (arg == "--run") {
      options.run = true;
    } else if ((arg == "--reg" || arg == "--mem" || arg == "--def") && i + 1 < argc) {
      if (!SplitAssignment(argv[++i], name, value)) return false;
      if (arg == "--reg") options.start.registers[name] = uint32_t(value);
      if (arg == "--def") options.values[name] = value;
      if (arg == "--mem") options.start.memory[uint32_t(std::stoll(name, nullptr, 0))] = uint8_t(value);
    } else if (arg == "--model" && i + 1 < argc) {
      options.codeModel = CodeModelNamed(argv[++i]);
    } else if (arg == "--huge-function") {
      options.hugeFunction = options.farFunction = true;
    } else if (arg == "--speed") {
      // The goal of the function an action runs in, and of the switch weighed.
      options.speed = true;
      options.switchRequest.goal = 2;
    } else if (arg == "--action" && i + 1 < argc && !options.sequence.Given()) {
      options.sequence.action.action = int32_t(std::stol(argv[++i], nullptr, 0));
    } else if (arg == "--operand" && i + 1 < argc) {
      options.sequence.action.operands.push_back(argv[++i]);
    } else if (arg == "--give" && i + 1 < argc) {
      options.sequence.action.registers.push_back(argv[++i]);
    } else if (arg == "--far-function") {
      options.farFunction = true;
    } else if (arg == "--pseudo" && i + 1 < argc && !options.sequence.Given()) {
      options.sequence.pseudo = argv[++i];
    } else if (arg == "--libcall" && i + 1 < argc && !options.sequence.Given()) {
      options.sequence.libcall = argv[++i];
    } else if (arg == "--const" && i + 3 < argc && !options.sequence.Given()) {
      options.sequence.constWidth = uint32_t(std::stoul(argv[++i], nullptr, 0));
      options.sequence.constValue = std::stoll(argv[++i], nullptr, 0);
      options.sequence.constRegister = argv[++i];
    } else if (arg == "--scratch" && i + 1 < argc) {
      options.sequence.scratch = argv[++i];
      if (options.sequence.scratch != "A" && options.sequence.scratch != "X" && options.sequence.scratch != "AX")
        return false;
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

int Run(const Options& options, const std::string& text) {
  const TaProbeOutcome outcome = TaProbeRun(text, options.start, options.values);
  if (!outcome.error.empty()) {
    std::cerr << "emitprobe: " << outcome.error << "\n";
    return 2;
  }
  std::cout << outcome.Text();
  return 0;
}

TaOp RegisterNamed(const std::string& name) {
  for (uint32_t n = 0; n < TaReg::kCount; ++n)
    if (TaReg(n).Name() == name) return TaOp::FromRegisterIndex(n);
  return {};
}

// Makes the sequence into the sink; false, with a message, for a request the probe cannot read.
bool MakeSequence(const Sequence& sequence, TaLineReader& reader, OgOutput& output) {
  if (sequence.action.action >= 0) return TaProbeAction(sequence.action, output);
  if (!sequence.pseudo.empty()) {
    TaLineReader::Line line = reader.Read(sequence.pseudo);
    if (!line.error.empty()) {
      std::cerr << "emitprobe: --pseudo, column " << line.column << ": " << line.error << "\n";
      return false;
    }
    if (!line.instruction || !line.instruction->IsPseudo()) {
      std::cerr << "emitprobe: --pseudo: \"" << sequence.pseudo << "\" is no pseudo instruction\n";
      return false;
    }
    TaInstrFactory::Insert(line.instruction.release());
    return true;
  }
  if (!sequence.libcall.empty()) {
    const TaLibfun::Base* routine = TaRoutineNamed(sequence.libcall);
    if (!routine) {
      std::cerr << "emitprobe: no routine " << sequence.libcall << "\n";
      return false;
    }
    TaGen::LibCall(*routine);
    return true;
  }
  const TaOp dst = RegisterNamed(sequence.constRegister);
  if (dst.IsEmpty()) {
    std::cerr << "emitprobe: no register " << sequence.constRegister << "\n";
    return false;
  }
  TaInstrFactory::P_LDC(dst, TaOp::MakeImm(sequence.constWidth, sequence.constValue),
                        sequence.scratch.find('A') != std::string::npos, sequence.scratch.find('X') != std::string::npos);
  return true;
}

// The real instructions of the sequence with their total, or a run of them.
int ProbeSequence(const Options& options, TaLineReader& reader, OgOutput& output) {
  TaExpandingSink expanded;
  {
    const TaTransceiver::Scope scope(&expanded);
    if (!MakeSequence(options.sequence, reader, output)) return 2;
  }
  TaTextSink sink;
  uint32_t bytes = 0;
  for (const auto& instruction : expanded.Instructions()) {
    if (options.run && instruction->IsLibcall()) {
      std::cerr << "emitprobe: --run: the probe has no code for " << instruction->Libfun()->RoutineName() << "\n";
      return 2;
    }
    if (!options.run) PrintListing(*instruction);
    bytes += instruction->ByteSize();
    instruction->GenerateAt(sink, instruction->LongestSpan());
  }
  if (options.run) return Run(options, sink.Text());
  std::cout << "total " << bytes << " bytes\n";
  return 0;
}

int Probe(const Options& options, OgOutput& output) {
  if (options.switchRequest.bits != 0) {
    const SwitchRequest& request = options.switchRequest;
    if (TaProbeSwitch(request.bits, request.isSigned, request.values, request.goal, output, std::cout) == 0) return 0;
    std::cerr << "emitprobe: --switch: no switch of " << request.bits << " bits\n";
    return 2;
  }
  if (options.graph) {
    bool ok = false;
    const std::vector<std::string> lines = ReadLines(options, ok);
    return ok ? TaProbeGraph(lines, output, std::cout, std::cerr, options.tracker) : 2;
  }
  TaLineReader reader(output);
  if (options.corpus) {
    for (const auto& instruction : TaCorpus(reader)) PrintListing(*instruction);
    return 0;
  }
  if (options.sequence.Given()) return ProbeSequence(options, reader, output);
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
                 "[--def NAME=VALUE]... [--model small|medium|large] [--far-function] [--pseudo LINE | --const WIDTH "
                 "VALUE REGISTER [--scratch A|X|AX] | --libcall NAME | --action N [--operand OP]... [--give REG|-]... "
                 "[--speed] [--huge-function]] [FILE]\n"
                 "       emitprobe --switch 8|16|32 VALUE,... [--signed] [--speed] [--model small|medium|large]\n"
                 "       emitprobe --graph [--ect] [--model small|medium|large] [FILE]\n";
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
    TaSetCodeModel(options.codeModel);
    TaFunctionTraits traits;
    traits.far = options.farFunction;
    traits.huge = options.hugeFunction;
    traits.goal = options.speed ? 2 : 1;
    TaTargetSettings function(nullptr, nullptr, traits);
    TaTargetSettings::Install(&function);
    const int status = Probe(options, output);
    TaTargetSettings::Uninstall();
    TaOutput::Connect(nullptr);
    return status;
  } catch (const MsConsoleException&) {
    // The console has reported it: a stop of the model is an internal error.
    return 3;
  }
}
