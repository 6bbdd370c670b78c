// The setup sequence: the command line with its command files, the chain of component
// hooks around the target's hooks and the innermost step that parses the command line,
// the diagnostic-table dump and the post-setup actions. Failures become "Su" messages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class GePath;
class SuCommandFileArg;
class SuSubSystem;
class SuTargetSetupSystem;

// What the main object hands to the setup.
struct SuSetupContext {
  int32_t variant = 0;
  const char* (*queryCallback)(int32_t variant) = nullptr;
  // 0 and 1: one source file (1: several with "mfc"); 2: any number, kept as a list.
  int sourceFileMode = 1;
  SuCommandFileArg* commandFileOption = nullptr;
  std::string signOnText;
  bool showDiagnosticsTables = true;
  bool codeGeneration = true;
};

struct SuSetupResult {
  bool proceed;
  bool failed;
};

// Records the program directory, then runs the setup: (true, false) when compiling may
// begin; (false, false) after the usage text or a dump; (false, true) after errors.
SuSetupResult SuRunSetup(int argc, const char* const* argv, SuTargetSetupSystem& target,
                         const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context);
bool SuDoSetup(int argc, const char* const* argv, SuTargetSetupSystem& target,
               const std::vector<SuSubSystem*>& subsystems, const SuSetupContext& context);

// The directory of the running executable, recorded by SuRunSetup.
const GePath& SuProgramDirectory();

// Writes the outputs the setup made but holds until the run's inputs are all known (the
// diagnostic-table dump); a run calls it before its summary.
void SuCloseHeldOutputs();
