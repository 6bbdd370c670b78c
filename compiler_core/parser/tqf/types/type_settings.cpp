/* The type system's configuration, unset until the adapter fills it. */
#include "compiler_core/parser/tqf/types/type_settings.h"

target_type_config target_types = {};
type_language_config type_language = {};
