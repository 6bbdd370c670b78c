// A virtual function declared inline and defined nowhere: a warning where the class's table,
// which names the function, is defined in this unit (a class without a key function), nothing
// where another unit defines the table; an error in strict mode either way.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics --ec++ %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --check-prefixes=CHECK,PLAIN --implicit-check-not=Pe825 --implicit-check-not="Internal error" %s
// RUN: not kvcstm8 --NCG --no_wrap_diagnostics --ec++ --strict %s > %t.strict 2>&1
// RUN: FileCheck --input-file=%t.strict --check-prefixes=CHECK,STRICT --implicit-check-not=Pe825 --implicit-check-not="Internal error" %s

struct Local { virtual inline int f(); int g() { return 1; } };
// PLAIN: never-defined.cpp",9  Warning[Pe825]: virtual inline function "Local::f" was never defined
// STRICT: never-defined.cpp",9  Error[Pe825]: virtual inline function "Local::f" was never defined
struct Keyed { virtual int key(); virtual inline int f(); };
// STRICT: never-defined.cpp",12  Error[Pe825]: virtual inline function "Keyed::f" was never defined
struct Defined { virtual inline int f(); };
inline int Defined::f() { return 2; }
int use(Local &l, Keyed &k, Defined &d) { return l.g() + k.key() + d.f(); }
// CHECK: Errors:
