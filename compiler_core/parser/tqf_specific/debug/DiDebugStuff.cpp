// The debug-information container: its records and their enumeration.
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"

void DiDebugStuff::DefineMacro(const std::string& name, const std::string& parameters, const std::string& body,
                               const DiSourceRange& range) {
  macros_.push_back({1, name, parameters, body, range});
}

void DiDebugStuff::UndefineMacro(const std::string& name, const DiSourceRange& range) {
  macros_.push_back({2, name, std::string(), std::string(), range});
}

void DiDebugStuff::Enumerate(DiDebugStuffEnumerator& enumerator) const {
  for (PaType* type : typedefs_) enumerator.Typedef(type);
  for (const MacroRecord& macro : macros_) {
    if (macro.kind == 1)
      enumerator.DefineMacro(macro.name, macro.parameters, macro.body, macro.range);
    else
      enumerator.UndefineMacro(macro.name, macro.range);
  }
}

void DiDebugStuff::AddPublicEquates(const std::vector<DiPublicEquate>& equates) {
  publicEquates_.insert(publicEquates_.end(), equates.begin(), equates.end());
}

const std::vector<PaType*>* DiDebugStuff::RoutineEnums(const PaSymbol* routine) const {
  auto found = routineEnums_.find(routine);
  return found == routineEnums_.end() ? nullptr : &found->second;
}

std::unique_ptr<DiDebugStuff> create_debug_stuff(uint32_t language, bool isC99) {
  return std::make_unique<DiDebugStuff>(language, isC99);
}
