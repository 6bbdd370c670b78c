// goir: reads IR text from a file (or standard input) and writes it back as the IR prints it,
// so tests can check that text survives the trip into IR and out. Never part of the compiler.
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tools/goir/GoIrText.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: goir [file]\n";
    return 2;
  }
  std::ostringstream text;
  if (argc == 2) {
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
      std::cerr << "goir: cannot read " << argv[1] << "\n";
      return 2;
    }
    text << in.rdbuf();
  } else {
    text << std::cin.rdbuf();
  }
  PaConsoleApplicationInterface::Install();
  GoIrUniverse universe;
  GoCvmList roots;
  std::string error;
  if (!GoIrRead(text.str(), universe, roots, &error)) {
    std::cerr << "goir: " << error << "\n";
    return 1;
  }
  std::cout << GoIrPrint(roots, universe);
  return 0;
}
