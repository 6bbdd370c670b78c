// The two alias tables of the unit.
#include "compiler_core/parser/tqf_specific/support/PaIncludeAliases.h"

#include <map>
#include <string>

namespace {

// Holds header-name replacements in two process-wide maps that live from one reset to the next.
std::map<std::string, std::string> tables[2];

std::map<std::string, std::string>& Aliases(int table) { return tables[table != 0]; }

}  // namespace

void pa_add_include_alias(int table, const char* name, const char* alias) { Aliases(table)[name] = alias; }

const char* pa_include_alias(int table, const char* name) {
  const auto& aliases = Aliases(table);
  auto found = aliases.find(name);
  // The alias's characters belong to the map, so the pointer lasts only until that name changes or
  // the tables are cleared.
  return found == aliases.end() ? name : found->second.c_str();
}

void pa_reset_include_aliases() {
  for (auto& aliases : tables) aliases.clear();
}
