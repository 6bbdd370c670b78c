// llscript: builds low-level graphs of T8 code from a script and runs graph operations on
// them, printing the node chains with flows, positions, sizes and spans, or runs the module
// steps and writes the module as an STM8 ELF object. A test program, not part of the
// toolchain.
//
//   llscript [--object FILE] [--module-flags N] [--debug] SCRIPT   (SCRIPT "-" reads standard input)
//
// Comments run from ";" to the end of the line. A script declares segments ("segment NAME
// ALIGNMENT") and functions ("function NAME [SEGMENT]" ... "end"; the segment CODE of
// alignment 1 when none is named; "main" is a primary entry). Inside a function: "label NAME
// [align N]", a T8 instruction in STM8 assembler text with the node's flag word after "@",
// "switch DEFAULT CASE... [size N] [outside]", "pad KIND [EXTRA]", "comment TEXT",
// "statement", "callpoint", "returnpoint" and "backtrace LABEL". Label and function names are
// module-wide. After the functions, in order: "done" (selection has finished every graph:
// flows are built), "flow", "positions START" (the graphs laid out one after the other),
// "remove FUNCTION NODE [keep]" (with "keep" the flows are repaired), "earliest FUNCTION
// NODE NODE", "print", "pass PASS [FUNCTION]" (a clean-up pass: unreachable,
// unreachable-forced, labels, branches, jumps or process, or crossjump inside the function; on
// FUNCTION the graph is printed before and after with whether the pass changed it, on every
// function quietly otherwise), "share [relays|calls]" (the module's cross-jump until it changes
// nothing, with "relays" the relay step of every group, with "calls" the cross-call and the
// chop-up; each shared graph with the graphs that go on into it or call it, then every graph),
// "reach FUNCTION [statements]" (after each node, the sync nodes of every live outline passed
// last, by node number; "unreached" where no flow comes; with "statements" only statement
// sync nodes count), and "module [print]": the module steps of T8's module handler (module
// optimisation word N, 0x139F by default) write every graph, and with "print" first print
// each group of graphs (segment, then its graphs as "print" does) at its final layout; with
// --object the module is then written to FILE. Nothing may follow "module". --debug asks
// for debug information.
// Nodes are numbered from 1 in each graph.
//
// Exit status 0; 2 for a script or command line that cannot be read (with its line); 3 for an
// internal error, and no object is left then.
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tests/support/Stm8Interface.h"
#include "tools/llscript/LlScript.h"
#include "tools/llscript/t8/T8Handlers.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

struct Options {
  std::string script;
  std::string object;
  uint32_t moduleFlags = T8OptimizationHandler::kStm8ModuleFlags;
  bool debug = false;
  bool ect = false;
  bool ectTime = false;
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int at = 1; at < argc; ++at) {
    const std::string arg = argv[at];
    if ((arg == "--object" || arg == "--module-flags") && at + 1 < argc) {
      const std::string value = argv[++at];
      if (arg == "--object") {
        options.object = value;
        continue;
      }
      size_t used = 0;
      try {
        options.moduleFlags = static_cast<uint32_t>(std::stoul(value, &used, 0));
      } catch (const std::exception&) {
        return false;
      }
      if (used != value.size()) return false;
    } else if (arg == "--debug") {
      options.debug = true;
    } else if (arg == "--ect") {
      options.ect = true;
    } else if (arg == "--ect-time") {
      options.ect = options.ectTime = true;
    } else if (options.script.empty() && (arg == "-" || arg[0] != '-')) {
      options.script = arg;
    } else {
      return false;
    }
  }
  return !options.script.empty();
}

int RunScript(const Options& options, std::istream& script) {
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  if (!options.object.empty())
    UseStm8ElfObject(settings, std::make_shared<AsFactory>(Stm8Backend(), &Stm8AssemblerLanguage()), options.object);
  settings.debugInfo = options.debug;
  OgOutputConcrete output(settings, OgCompilerObjectWriters());
  output.BeginModule(nullptr);
  ConnectOutputGenerator(&output);
  try {
    // The symbols of the script's functions live until the module is written.
    LlScript module(output, options.moduleFlags, std::cout);
    module.Run(script, std::cout);
    if (options.ect) module.RunTracker(std::cout, options.ectTime, std::cerr);
    if (module.ModuleWritten() && !options.object.empty()) output.EndModule(true, true);
  } catch (const LlScriptError& error) {
    ConnectOutputGenerator(nullptr);
    std::cout.flush();
    std::cerr << "llscript: line " << error.line << ": " << error.text << "\n";
    return 2;
  }
  ConnectOutputGenerator(nullptr);
  // The size check reports what the built-in assembler finds in the written lines.
  return MsConsole::Instance().ErrorCount() == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  InstallMessageGroups();
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::cerr << "usage: llscript [--object FILE] [--module-flags N] [--debug] [--ect | --ect-time] SCRIPT\n";
    return 2;
  }
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file) {
      std::cerr << "llscript: cannot read " << options.script << "\n";
      return 2;
    }
  }
  try {
    return RunScript(options, file.is_open() ? static_cast<std::istream&>(file) : std::cin);
  } catch (const MsConsoleException&) {
    // The console has reported the internal error.
    if (!options.object.empty()) std::filesystem::remove(options.object);
    return 3;
  }
}
