// The option "-f file": names a command file, found relative to the current directory or
// with the extension ".xcl", and reported as a dependency of the compilation.
#pragma once

#include "compiler_core/diag/cmdline/ClStringArg.h"

class SuCommandFileArg final : public ClCommandFileArg {
public:
  SuCommandFileArg() : ClCommandFileArg(nullptr, 'f', "file", "Read command line options from file") {}

  std::unique_ptr<std::istream> Open(const std::string& name, GeRcPtr<DiFile>& file) override;
};
