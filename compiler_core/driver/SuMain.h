// The main object of a compiler program: one run over a command line, answering the exit status.
#pragma once

class SuMain {
public:
  virtual ~SuMain() = default;
  virtual int Run(int argc, char** argv) = 0;
};
