// The old pragmas that set defaults for the declarations after them: "#pragma function" (the
// memory, type and object attributes and the interrupt vector of routines) and "#pragma
// memory" (the memory of data), and the segment pragmas "dataseg" and "constseg". The target
// description says whether the old forms are accepted; otherwise they draw a warning.
#pragma once

#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"

#include <cstdint>

struct pending_pragma;
struct statement_entry;

struct PaPragmaDefaults {
  // "#pragma function".
  qualifier_set functionWord{};
  pa_object_attribute_set functionObjectAttributes{};
  uint32_t functionVector = 0;
  bool functionVectorGiven = false;
  // "#pragma memory" and the segment pragmas: the default memory of data and the target's
  // handle of the current segment.
  qualifier_set memoryWord{};
  uintptr_t segmentHandle = 0;
  // Whether the target accepts "#pragma function" (its intrinsic pragma) and "#pragma memory",
  // "dataseg" and "constseg" (its segment pragmas).
  bool functionPragmaEnabled = false;
  bool segmentPragmasEnabled = false;
};

const PaPragmaDefaults& pa_pragma_defaults();
// Forgets the defaults and the enabling flags (a new module, or a test).
void pa_reset_pragma_defaults();
void pa_enable_old_pragmas(bool functionPragma, bool segmentPragmas);

// The front end's handler of "#pragma function" and "#pragma memory".
void PaFunctionAndMemoryPragma(pending_pragma* pragma, void* entity, statement_entry* statement);
// The tokens of "#pragma dataseg" or "#pragma constseg" after the pragma's name; false when
// the pragma failed (after its message).
bool PaDatasegPragma(const pending_pragma& pragma, bool constants);
