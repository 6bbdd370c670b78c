// Registration of the target's pragmas and the dispatch of its immediate pragmas.
#include "compiler_core/parser/tqf_specific/target_pragmas/PaTargetPragmas.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/parser/tqf/pragma/pragma.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetDescription.h"

#include <cstring>
#include <map>
#include <string>

namespace {

std::map<std::string, PaTargetPragmaObserver*> observers;

// Kinds 1 to 73 are the front end's own pragmas; the target kinds after them are placeholders.
void check_name(const PaPragmaEntry& pragma) {
  // An override may reuse a front end name, so the search for a clash is skipped for it.
  if (pragma.override) return;
  for (uint8_t kind = 1; kind < first_target_pragma_kind; ++kind)
    if (pragma.name == pragma_kind_names[kind]) FatalGeneralError(("#pragma " + pragma.name + " already exists\n").c_str());
}

}  // namespace

void PaRegisterTargetPragmas(const PaTargetDescription& description, bool assemblerMode) {
  for (const PaPragmaEntry& pragma : description.objectPragmas) {
    check_name(pragma);
    // The entry's value becomes two flags: 0 gives false and false, 1 gives true and false, 2
    // gives true and true. A false result means that the table of kinds is full.
    if (!register_target_object_pragma(pragma.name.c_str(), !assemblerMode, pragma.value != 0, pragma.value == 2))
      PaInternalError("PaInit -- Initialize", "Too many object pragmas entered");
  }
  for (const PaPragmaEntry& pragma : description.immediatePragmas) {
    check_name(pragma);
    if (!register_target_immediate_pragma(pragma.name.c_str(), !assemblerMode))
      PaInternalError("PaInit -- Initialize", "Too many target pragmas entered");
  }
  pragma_handlers.target_immediate = PaHandleTargetImmediatePragma;
}

// Adding a second observer under the same name replaces the first.
void pa_add_target_pragma_observer(const char* name, PaTargetPragmaObserver* observer) { observers[name] = observer; }

void PaHandleTargetImmediatePragma(pending_pragma* pragma, void*, statement_entry*) {
  const char* name = pragma_kind_names[pragma->description->kind];
  auto found = observers.find(name);
  if (found == observers.end())
    PaInternalError("PaHandleTargetImmediatePragma", (std::string("Missing observer for #pragma ") + name).c_str());
  found->second->Observe(name, pragma->text ? pragma->text : "",
                         pa_source_range(&pragma->position, &pragma->end_position));
}
