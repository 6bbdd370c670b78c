// gdishell: drives a vendor debug library through the hardware drivers' binding, without
// an IDE or a debugger host, to check a library (the stand-in, or a real one).
//
//   gdishell [SCRIPT]      commands from the file, or from standard input
//
// Commands, one a line ("#" starts a comment): open MCU MODE, connect, log FILE,
// download FILE [verify], reset, regs, x/N ADDRESS, break ADDRESS, watch ADDRESS LENGTH
// r|w|rw, clear ADDRESS [LENGTH], run, step, stop, cmd TEXT, map, close. Exit status 0
// when every command succeeded, 1 otherwise.
#include "tools/gdishell/GdiShell.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: gdishell [SCRIPT]\n";
    return 2;
  }
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1]);
    if (!file) {
      std::cerr << "gdishell: cannot read " << argv[1] << "\n";
      return 2;
    }
  }
  std::istream& in = argc == 2 ? static_cast<std::istream&>(file) : std::cin;
  bool allGood = true;
  {
    GdiShell shell(std::cout);
    for (std::string line; std::getline(in, line);) allGood = shell.Execute(line) && allGood;
  }
  return allGood ? 0 : 1;
}
