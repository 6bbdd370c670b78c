// What the label table's tests share: a name quoter, the label tables' naming for ELF and
// the visitors' calls as a writer receives them.
#pragma once

#include "compiler_core/assembler/AsInterface.h"
#include "compiler_core/output/generator/OgModuleLabels.h"
#include "tests/compiler_core/output/generator/LoggingFilter.h"

#include <sstream>
#include <string>
#include <vector>

// Quotes names with a space, as the assembler does with names that are no plain symbols.
class SpaceQuoter final : public OgAssemblerInterface {
public:
  std::optional<std::string> QuoteName(const std::string& name) const override {
    if (name.find(' ') == std::string::npos) return std::nullopt;
    return "`" + name + "`";
  }
  bool IsReservedName(const char*) const override { return false; }
  int32_t Assemble(bool, int32_t, int32_t, int32_t, InlineAsmEntry&, AssemblerSymbolResolver&,
                   AsSourcePositionProvider*) override {
    return 0;
  }
  int32_t MeasureSize(int32_t, int32_t, InlineAsmEntry&, AssemblerSymbolResolver&) override { return 0; }
  AsHandedObject* CreateListing(AsListFile&, int32_t, const OgAssemblerListFlags&) override { return nullptr; }
  void Release(AsHandedObject*) override {}
};

// The visitors' calls, as a writer receives them.
inline std::vector<std::string> Visited(const OgModuleLabels& labels) {
  std::vector<std::string> log;
  std::ostringstream stream;
  LoggingOptions options;
  {
    LoggingFilter filter(log, stream, options);
    labels.VisitExternals(filter);
    labels.VisitDefinitions(filter);
  }
  log.pop_back();  // the filter's destructor
  return log;
}

inline OgModuleLabels::Naming ElfNaming() {
  OgModuleLabels::Naming naming;
  naming.elf = true;
  naming.linkageNames = true;
  return naming;
}
