// vncalc [file]: runs the commands of the file (or of standard input). A line it cannot carry
// out ends the run with status 1; a consistency failure of the value numbers with status 3.
#include "compiler_core/diag/MsConsoleException.h"
#include "compiler_core/parser/tqf_specific/PaConsoleApplicationInterface.h"
#include "tools/vncalc/VnCalc.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: vncalc [file]\n";
    return 2;
  }
  std::ifstream file;
  if (argc == 2) {
    file.open(argv[1]);
    if (!file) {
      std::cerr << "vncalc: cannot read " << argv[1] << "\n";
      return 2;
    }
  }
  std::istream& in = argc == 2 ? file : std::cin;
  PaConsoleApplicationInterface::Install();
  VnCalc calc(std::cout);
  int lineNumber = 0;
  try {
    for (std::string line; std::getline(in, line);) {
      ++lineNumber;
      calc.Run(line);
    }
  } catch (const VnCalc::Error& error) {
    std::cout.flush();
    std::cerr << "vncalc: line " << lineNumber << ": " << error.what() << "\n";
    return 1;
  } catch (const MsConsoleException&) {
    return 3;
  }
  return 0;
}
