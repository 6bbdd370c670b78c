// What exception-handling lowering records for the optimizer and the output generator: for a
// variable, the objects that enclose it while it is built (outermost first), and for a pair of
// symbols the object a thrown exception is kept in. Both tables hold the records of every unit
// of the compilation (a later unit's IL joins the earlier ones', the back end reads them all),
// and are emptied when a compilation starts: their keys live in the IL of one compilation.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class PaSymbol;
class PaVariableSymbol;
struct variable_entry;

// One step of the front end's exception-handling lookup along a chain of enclosing objects:
// the variable of the object that a scope or chain element stands for, and the element
// further out (null at the chain's end).
struct PaEnclosingObjectStep {
  variable_entry* variable;
  const void* outer;
};
using PaEnclosingObjectLookup = PaEnclosingObjectStep (*)(const void* element);
// The lowering installs its lookup; until then recording stops the run loudly.
void pa_set_enclosing_object_lookup(PaEnclosingObjectLookup lookup);

struct PaEnclosingObjectRecord {
  uintptr_t words[2];
  std::vector<PaVariableSymbol*> objects;
};

struct PaEnclosingObjects {
  uintptr_t words[2];
  bool sorted;
  std::vector<PaEnclosingObjectRecord> records;
};

// Walks the chain from `head`, outermost object first, and gives the variable's entry the words
// `entryWords` (to be sorted again). Appends one record per object on the chain, carrying
// `recordWords` and the objects from that one inwards; the variable of `scope`'s own object,
// when a scope is given, ends the last record.
void pa_record_enclosing_objects(variable_entry* variable, std::pair<uintptr_t, uintptr_t> entryWords,
                                 std::pair<uintptr_t, uintptr_t> recordWords, const void* scope, const void* head);
// The variable's entry, or null; the first request after recording sorts its records (stably)
// by the names of their objects.
const PaEnclosingObjects* pa_enclosing_objects(PaVariableSymbol* variable);

struct PaExceptionObject {
  uint32_t typeCode;
  PaVariableSymbol* variable;
};
// The exception object of the pair, made empty on the first request for it.
PaExceptionObject& pa_record_exception_object(const PaSymbol* first, const PaSymbol* second);
// Empties both tables (at each compilation's start).
void pa_reset_enclosing_objects();
