#include "compiler_core/parser/tqf/types/segment_hooks.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

type_entry* (*pa_segment_type)(const char*) = [](const char*) -> type_entry* { not_built_yet("pa_segment_type"); };
