// Typedef records as the adapter reads them.
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

#include "compiler_core/parser/tqf/types/types.h"

type_entry* pa_typedef_attached_type(type_entry* typedef_record) { return typedef_record->typeref.attached_type; }
