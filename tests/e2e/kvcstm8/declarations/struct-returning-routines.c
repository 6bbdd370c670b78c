// A routine returning a structure, declared twice with a meaningless qualifier on the result:
// the qualifier is dropped from a copy of the routine type (warning 815 each time) and the
// unit compiles.
// RUN: kvcstm8 --NCG --no_wrap_diagnostics %s > %t.out 2>&1
// RUN: FileCheck --input-file=%t.out --implicit-check-not=Error[ --implicit-check-not=Warning[ %s

struct pair { int a; int b; };
static const struct pair make(void);
// CHECK: struct-returning-routines.c",8  Warning[Pe815]: type qualifier on return type is meaningless
static const struct pair make(void) { struct pair p; p.a = 1; p.b = 2; return p; }
// CHECK: struct-returning-routines.c",10  Warning[Pe815]: type qualifier on return type is meaningless
int use(void) { return make().a; }
// CHECK: Errors: none
