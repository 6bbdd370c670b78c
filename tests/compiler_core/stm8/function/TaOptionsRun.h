// Reads an STM8 command line into the driver options as kvcstm8 does, for the tests whose
// answers follow options such as --vregs, --no_leaf_opt or --ebk. The options are read once
// per run: a test program calls it at most once, after the tests that need the defaults.
#pragma once

#include "compiler_core/diag/cmdline/ClGroupParser.h"
#include "compiler_core/diag/cmdline/ClLine.h"
#include "compiler_core/driver/SuCommandFileArg.h"
#include "compiler_core/driver/SuConcreteSetup.h"
#include "compiler_core/stm8/data/TaDriverOptions.h"

#include <vector>

inline void TaReadOptions(std::vector<const char*> argv) {
  SuCommandFileArg commandFiles;
  ClLine line(int(argv.size()), argv.data(), &commandFiles);
  ClAny root;
  SuConcreteSetup setup(root, line, 0, nullptr, true);
  TaRegisterDriverOptions(setup);
  std::vector<ClItem> sources;
  line.Parse(sources, setup.Options(), false);
  setup.Options().Check();
  TaApplyDriverOptions();
}
