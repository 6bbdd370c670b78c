// The main object of the compiler: one compile run over the command line, framed by the
// phase timers "Compilation", "Setup" and "Parser".
#pragma once

#include "compiler_core/driver/SuMain.h"
#include "compiler_core/driver/SuTargetFactory.h"

#include <cstdint>

class PaMain0 final : public SuMain {
public:
  PaMain0(SuTargetFactory factory, int32_t variant) : factory_(factory), variant_(variant) {}

  // "--NCG" as argument 1 runs the front end only; it takes the place of argument 0.
  int Run(int argc, char** argv) override;

private:
  SuTargetFactory factory_;
  int32_t variant_;
};

// Builds the main object and runs it inside the run wrapper; answers the exit status.
int DriverMain(int argc, char** argv, SuTargetFactory factory, int32_t variant);
