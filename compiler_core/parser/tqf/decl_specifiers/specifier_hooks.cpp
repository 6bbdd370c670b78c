/* The hook table through which the specifiers reach the declaration code and the adapter. */
#include "compiler_core/parser/tqf/decl_specifiers/specifier_hooks.h"

specifier_hook_table specifier_hooks;
