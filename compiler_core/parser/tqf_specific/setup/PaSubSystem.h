// The front-end adapter's part in the setup sequence: the language, dialect, preprocessor,
// include and library options; the front-end setup object that the target fills; and,
// after the parse, the front end's configuration from the option values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler_core/driver/SuSubSystem.h"
#include "compiler_core/output/setup/OgOptionKinds.h"

class PaSubSystem final : public SuSubSystem {
 public:
  static PaSubSystem* Create() { return new PaSubSystem; }
  void Setup(SuSetup& setup, SuContinuation& next) override;

 private:
  uint8_t mode_ = 0;
};

// The entry, ending in exactly one separator when it names an existing directory.
std::string WithDirectorySeparator(const std::string& entry);
// The entries of a ";"-separated list, empty ones dropped.
void AppendSeparatedList(const char* text, std::vector<std::string>& list);
// Whether one of the list files asked for prints the C source (an assembler file without it does
// not).
bool ListsSourceLines(const std::vector<OgCompilerListRequest>& requests);
// A quoted definition value: every double quote and backslash preceded by a backslash.
std::string EscapeForDefinition(const std::string& text);
