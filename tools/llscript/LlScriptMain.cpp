// llscript: builds low-level graphs of T8 code from a script and runs graph operations on
// them, printing the node chains with flows, positions, sizes and spans. A test program, not
// part of the toolchain.
//
//   llscript FILE      (FILE "-" reads standard input)
//
// Comments run from ";" to the end of the line. A script declares segments ("segment NAME
// ALIGNMENT") and functions ("function NAME [SEGMENT]" ... "end"; the segment CODE of
// alignment 1 when none is named). Inside a
// function: "label NAME [align N]", a T8 instruction in STM8 assembler text with the node's
// flag word after "@", "switch DEFAULT CASE... [size N] [outside]", "pad KIND [EXTRA]",
// "comment TEXT", "statement", "callpoint", "returnpoint" and "backtrace LABEL". Label and
// function names are module-wide. After the functions, in order: "done" (selection has
// finished every graph: flows are built), "flow", "positions START" (the graphs laid out one
// after the other), "remove FUNCTION NODE [keep]" (with "keep" the flows are repaired),
// "earliest FUNCTION NODE NODE" and "print". Nodes are numbered from 1 in each graph.
//
// Exit status 0; 2 for a script that cannot be read (with its line); 3 for an internal error.
#include "compiler_core/codegen/base/BeOutputGenerator.h"
#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/output/generator/OgOutputConcrete.h"
#include "compiler_core/output/writers/OgCompilerObjectWriters.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tools/llscript/LlScript.h"

#include <fstream>
#include <iostream>

namespace {

int RunScript(std::istream& script) {
  ClAny hook, kobin, elf, both;
  OgSettingsConcrete settings{hook, kobin, elf, both};
  OgOutputConcrete output(settings, OgCompilerObjectWriters());
  output.BeginModule(nullptr);
  ConnectOutputGenerator(&output);
  try {
    LlScript module(output);
    module.Run(script, std::cout);
  } catch (const LlScriptError& error) {
    ConnectOutputGenerator(nullptr);
    std::cout.flush();
    std::cerr << "llscript: line " << error.line << ": " << error.text << "\n";
    return 2;
  }
  ConnectOutputGenerator(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  PaConsoleApplicationInterface::Install();
  if (argc != 2) {
    std::cerr << "usage: llscript FILE\n";
    return 2;
  }
  std::ifstream file;
  if (std::string(argv[1]) != "-") {
    file.open(argv[1]);
    if (!file) {
      std::cerr << "llscript: cannot read " << argv[1] << "\n";
      return 2;
    }
  }
  try {
    return RunScript(file.is_open() ? static_cast<std::istream&>(file) : std::cin);
  } catch (const MsConsoleException&) {
    // The console has reported the internal error.
    return 3;
  }
}
