// The header without a file declares va_list at its #include line, and a later declaration of
// the name is told so.
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not="Internal error" %s

#include <stdarg.h>
int va_list;
// CHECK: va-list-redeclaration.c",7  Error[Pe101]: "va_list" has already been declared in the current scope (at line 6)
