/*
 * Stops at any enum specifier, because scanning one is not built yet.
 */
#include "compiler_core/parser/tqf/decl_spec/specifier_scan.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

void scan_enum_specifier(specifier_scan&) { not_built_yet("enum_specifier"); }
