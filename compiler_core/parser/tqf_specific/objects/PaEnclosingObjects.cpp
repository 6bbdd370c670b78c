// The tables of enclosing objects and exception objects. The chain is walked through the
// lowering's lookup only, so the adapter needs to know nothing of the lowering's records.
#include "compiler_core/parser/tqf_specific/objects/PaEnclosingObjects.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

#include <algorithm>
#include <map>

namespace {

PaEnclosingObjectLookup installed_lookup = nullptr;

PaVariableSymbol* ObjectOf(const void* element, const void** outer) {
  if (!installed_lookup) hook_not_installed("enclosing_object_variable");
  PaEnclosingObjectStep step = installed_lookup(element);
  *outer = step.outer;
  return VariableSymbolFor(step.variable);
}

std::map<PaVariableSymbol*, PaEnclosingObjects>& EnclosingObjects() {
  static std::map<PaVariableSymbol*, PaEnclosingObjects> table;
  return table;
}

std::map<std::pair<const PaSymbol*, const PaSymbol*>, PaExceptionObject>& ExceptionObjects() {
  static std::map<std::pair<const PaSymbol*, const PaSymbol*>, PaExceptionObject> table;
  return table;
}

bool NamesBefore(const PaEnclosingObjectRecord& a, const PaEnclosingObjectRecord& b) {
  return std::lexicographical_compare(a.objects.begin(), a.objects.end(), b.objects.begin(), b.objects.end(),
                                      [](PaVariableSymbol* x, PaVariableSymbol* y) { return x->Name() < y->Name(); });
}

}  // namespace

void pa_set_enclosing_object_lookup(PaEnclosingObjectLookup lookup) { installed_lookup = lookup; }

void pa_record_enclosing_objects(variable_entry* variable, std::pair<uintptr_t, uintptr_t> entryWords,
                                 std::pair<uintptr_t, uintptr_t> recordWords, const void* scope, const void* head) {
  std::vector<PaVariableSymbol*> chain;
  for (const void* element = head; element;) chain.push_back(ObjectOf(element, &element));
  std::reverse(chain.begin(), chain.end());
  PaEnclosingObjects& entry = EnclosingObjects()[VariableSymbolFor(variable)];
  entry.words[0] = entryWords.first;
  entry.words[1] = entryWords.second;
  entry.sorted = false;
  for (auto from = chain.begin(); from != chain.end(); ++from)
    entry.records.push_back({{recordWords.first, recordWords.second}, {from, chain.end()}});
  if (scope && !chain.empty()) {
    const void* ignored;
    entry.records.back().objects.push_back(ObjectOf(scope, &ignored));
  }
}

const PaEnclosingObjects* pa_enclosing_objects(PaVariableSymbol* variable) {
  auto found = EnclosingObjects().find(variable);
  if (found == EnclosingObjects().end()) return nullptr;
  PaEnclosingObjects& entry = found->second;
  if (!entry.sorted) {
    std::stable_sort(entry.records.begin(), entry.records.end(), NamesBefore);
    entry.sorted = true;
  }
  return &entry;
}

PaExceptionObject& pa_record_exception_object(const PaSymbol* first, const PaSymbol* second) {
  return ExceptionObjects().try_emplace({first, second}, PaExceptionObject{0, nullptr}).first->second;
}

void pa_reset_enclosing_objects() {
  EnclosingObjects().clear();
  ExceptionObjects().clear();
}
