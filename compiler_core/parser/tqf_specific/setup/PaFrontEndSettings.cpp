// The process-wide objects of the front-end adapter's setup.
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"

#include <cctype>
#include <cstdlib>

namespace {

// A function-local static is built on the first call, so the slot can be used from other static
// initializers.
std::unique_ptr<PaSetupAll>& CurrentSetupSlot() {
  static std::unique_ptr<PaSetupAll> setup;
  return setup;
}

std::optional<PaLanguageMode>& LanguageModeSlot() {
  static std::optional<PaLanguageMode> mode;
  return mode;
}

}  // namespace

PaSetupAll* CurrentSetup() { return CurrentSetupSlot().get(); }
// The previous object is destroyed here, so a pointer obtained earlier from CurrentSetup() dangles
// afterwards.
void ReplaceCurrentSetup(std::unique_ptr<PaSetupAll> setup) { CurrentSetupSlot() = std::move(setup); }

PaCfmSuiteCollection& PaCfmSuiteCollection::Instance() {
  // Allocated and never deleted, so the collection stays usable while static objects are destroyed
  // at exit.
  static PaCfmSuiteCollection* collection = new PaCfmSuiteCollection;
  return *collection;
}

bool CfmRuleActive(int32_t check) { return PaCfmSuiteCollection::Instance().IsRuleActive(check); }

const std::optional<PaLanguageMode>& CurrentLanguageMode() { return LanguageModeSlot(); }
void ReplaceLanguageMode(const PaLanguageMode& mode) { LanguageModeSlot() = mode; }

PaFrontEndSwitches& FrontEndSwitches() {
  static PaFrontEndSwitches switches;
  return switches;
}

std::pair<std::string, int32_t> ParseDefaultPragmaOptimize(const std::string& text) {
  const char* start = text.c_str();
  char* end = nullptr;
  long count = std::strtol(start, &end, 10);
  if (end == start) return {text, 0};
  while (*end == ' ') ++end;
  if (*end != ',') return {text, int32_t(count)};
  // "12 ,s" gives {"s", 12}. Blanks before the comma are skipped, those after it stay in the
  // string.
  return {std::string(end + 1), int32_t(count)};
}
