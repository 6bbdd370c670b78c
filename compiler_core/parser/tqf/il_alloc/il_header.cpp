/* The IL header of the compilation. */
#include "compiler_core/parser/tqf/il_alloc/il_header.h"

il_header_record il_header = {};
