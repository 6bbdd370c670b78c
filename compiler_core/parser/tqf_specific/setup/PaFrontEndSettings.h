// The process-wide settings that the front-end adapter's hook leaves for the front end: the
// current setup object, the language mode, the rule suites and a few switches.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "compiler_core/diag/misra/CfmSuite.h"
#include "compiler_core/parser/tqf_specific/setup/PaInit.h"

class GoMain;

class PaSetupAll final : public PaInit {
 public:
  using PaInit::PaInit;
};

// The current setup; the front-end adapter's hook replaces (and destroys) the previous one.
PaSetupAll* CurrentSetup();
void ReplaceCurrentSetup(std::unique_ptr<PaSetupAll> setup);

// The rule-suite collection of the front end: checks 17 and 19 are not implemented.
class PaCfmSuiteCollection final : public CfmSuiteCollection {
 public:
  static PaCfmSuiteCollection& Instance();
  bool IsCheckImplemented(int32_t check) const override { return check != 17 && check != 19; }
};

// Whether MISRA C check number `check` is active.
bool CfmRuleActive(int32_t check);

enum class PaLibrary { kNlib, kOlib };

// The front end's language modes from the adapter's options; the front end applies them at
// each start.
struct PaLanguageMode {
  bool languageExtensions = false;
  bool c99 = false;
  bool cplusplus0x = false;
  bool vla = false;
  bool useCplusplusInline = false;
  bool strict = false;
  bool migrationPreprocessorExtensions = false;
  int32_t cplusplusLevel = 0;
  bool gnuCompatibility = false;
  bool preincludeGiven = false;
  PaLibrary library = PaLibrary::kNlib;
};
const std::optional<PaLanguageMode>& CurrentLanguageMode();
void ReplaceLanguageMode(const PaLanguageMode& mode);

struct PaFrontEndSwitches {
  bool discardUnusedPublics = false;
  bool explicitZeroOptimization = true;
  // Without a value the front end keeps its default.
  std::optional<bool> constStringLiterals;
  bool typedefsInDiagnostics = true;
  bool forceTypedefsInDiagnostics = false;
  // "optimize = " and the string, applied with the count (0: no limit).
  std::optional<std::pair<std::string, int32_t>> defaultPragmaOptimize;
  GoMain* optimizerMain = nullptr;
};
PaFrontEndSwitches& FrontEndSwitches();

// Reads "[count,]string": a leading decimal count, blanks after it, then the string after a
// comma; without a count the count is 0 and the whole text is the string.
std::pair<std::string, int32_t> ParseDefaultPragmaOptimize(const std::string& text);
