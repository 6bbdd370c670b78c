// A __typeof__ type is named in messages by its operand: the expression when it is kept with the
// type (file scope), otherwise the type it denotes; naming a local one no longer stops.
// RUN: not kvcstm8 --NCG --enable_gnu_compatibility --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not="Internal error" %s

int c;
__typeof__(c) *q = 1.5;
// CHECK: Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "__typeof__(c) *"
void f(void) { __typeof__(c) *w = 1.5; }
// CHECK: Error[Pe144]: a value of type "double" cannot be used to initialize an entity of type "__typeof__(int) *"
// CHECK: Errors: 2
