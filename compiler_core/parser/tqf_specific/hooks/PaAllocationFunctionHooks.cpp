// The allocation-function questions of C++ units, answered from the memory lists and the index
// types that the type map hand-over recorded.
#include "compiler_core/parser/tqf_specific/hooks/PaAllocationFunctionHooks.h"

#include <vector>

#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/target/target.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/hooks/PaMemoryLists.h"
#include "compiler_core/parser/tqf_specific/hooks/PaPointerTypes.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaFailures.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"

// Answers from state that the hand-over has already recorded, so these functions must not be
// called before it. The heap list is copied into one static vector that is refilled at each call:
// the returned pointer holds only until the next call, and readers stop at 255 because no length
// is given.
const uint8_t* PaHeapMemoryAttributes() {
  static std::vector<uint8_t> memories;
  memories = pa_memory_lists().heap;
  memories.push_back(255);
  return memories.data();
}

type_entry* PaSizeTypeOfMemory(uint8_t memory) {
  if (memory == pa_default_data_memory) return cached_integer_type(target_config.size_t_int_kind);
  type_entry* size = PaSizeTypeForPointer(PaPointerToVoidIn(memory));
  // An error type means that no index type is known for the memory, which is treated as an
  // internal failure and not as a user's mistake.
  if (type_is_error(size)) PaInternalError("PaSizeTypeOfMemory", "No index type for the memory");
  return size;
}

bool PaMemoryHasHeap(uint8_t memory) { return PaTypeToOther::Instance().HasHeap(memory); }

// The memory is read back from the pointed-to type, so it is whatever PointerTo gives a void that
// names no memory.
uint8_t PaDefaultDataMemoryAttribute() { return PaVoidTypeOf()->PointerTo()->PointedToType()->MemoryAttribute(); }
