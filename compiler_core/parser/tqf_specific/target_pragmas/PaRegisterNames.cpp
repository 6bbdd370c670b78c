#include "compiler_core/parser/tqf_specific/target_pragmas/PaRegisterNames.h"

#include "compiler_core/parser/tqf/decls/placement.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"

#include <set>
#include <string_view>

namespace {

// The nodes keep their texts where they are: a location holds the registered text itself.
std::set<std::string, std::less<>> registered;

const char* registered_name(const identifier_entry* identifier) {
  location_record location{};
  return pa_register_location(identifier->spelling, identifier->length, &location) ? location.name : nullptr;
}

}  // namespace

void pa_set_register_names(const std::vector<std::string>& names) {
  registered = std::set<std::string, std::less<>>(names.begin(), names.end());
  // Without names the parser asks for an address or a segment only, and says so when neither
  // is written.
  placement_hooks.register_name = pa_has_register_names() ? registered_name : nullptr;
}

bool pa_register_location(const char* name, size_t length, location_record* location) {
  auto found = registered.find(std::string_view(name, length));
  if (found == registered.end()) return false;
  location->kind = lk_register;
  location->name = found->c_str();
  return true;
}

bool pa_has_register_names() { return !registered.empty(); }
