// Typedef records as the adapter reads them.
#include "compiler_core/parser/tqf_specific/objects/PaTypedefs.h"

// The front end's typedef records carry no attached type yet: every chain is a plain one.
type_entry* pa_typedef_attached_type(type_entry*) { return nullptr; }
