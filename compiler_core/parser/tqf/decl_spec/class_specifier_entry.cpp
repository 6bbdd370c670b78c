/* `struct`, `union` and `class` among the specifiers: the class specifier is not built yet. */
#include "compiler_core/parser/tqf/decl_spec/specifier_scan.h"

#include "compiler_core/parser/tqf/error/diag_services.h"

void scan_class_specifier(specifier_scan&) { not_built_yet("class_specifier"); }
